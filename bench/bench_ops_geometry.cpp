// Turns, flips and resampling on a 6000 × 4000 picture, against a plain copy of it.
// The pixel values do not matter to these routines, so the picture is made here.
#include <benchmark/benchmark.h>

#include <cstring>

#include "gfx/Numbers.h"
#include "ops/Geometry.h"

namespace {

const gfx::Bitmap32& Photo() {
  static const gfx::Bitmap32 pic = [] {
    gfx::Bitmap32 b(6000, 4000);
    uint32_t* p = b.Bits();
    for (size_t i = 0; i < b.PixelCount(); ++i) p[i] = 0xFF000000u | static_cast<uint32_t>(i * 2654435761u >> 8);
    return b;
  }();
  return pic;
}

void BM_PlainCopy(benchmark::State& state) {
  for (auto _ : state) {
    gfx::Bitmap32 copy = Photo();
    benchmark::DoNotOptimize(copy.Bits());
  }
}
BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMillisecond);

// The same copy into pixels that are already there: no allocation, no page faults.
void BM_CopyIntoExisting(benchmark::State& state) {
  gfx::Bitmap32 copy = Photo();
  for (auto _ : state) {
    std::memcpy(copy.Bits(), Photo().Bits(), Photo().PixelCount() * sizeof(uint32_t));
    benchmark::DoNotOptimize(copy.Bits());
  }
}
BENCHMARK(BM_CopyIntoExisting)->Unit(benchmark::kMillisecond);

void BM_Turn(benchmark::State& state, const char* name) {
  gfx::Bitmap32 pic = Photo();
  for (auto _ : state) {
    ops::RotateFlipByName(pic, name);
    benchmark::DoNotOptimize(pic.Bits());
  }
}
BENCHMARK_CAPTURE(BM_Turn, Rot90CW, "Rot90CW")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Turn, Rot90CCW, "Rot90CCW")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Turn, Rot180, "Rot180")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Turn, Mirror, "Mirror")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Turn, Flip, "Flip")->Unit(benchmark::kMillisecond);

void BM_ResizeTo1600(benchmark::State& state) {
  const int filter = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    gfx::Bitmap32 pic = Photo();
    state.ResumeTiming();
    ops::ResizeBitmap(pic, 1600, static_cast<int>(gfx::Round(4000.0L * 1600 / 6000)), filter);
    benchmark::DoNotOptimize(pic.Bits());
  }
}
BENCHMARK(BM_ResizeTo1600)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
