// Composite of a 6000 × 4000 base and two half-transparent full-size layers, and the
// blend row on its own. Items are picture pixels.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/gfx_picture.h"
#include "gfx/Draw.h"
#include "gfx/Layer.h"
#include "gfx/Parallel.h"

namespace {

constexpr int kW = 6000, kH = 4000;

// range(0) = 1: a fresh output bitmap each time (new pixel memory), 0: the same one again.
// range(1) = 1: one core, 0: the default number of threads.
void Composite(benchmark::State& state) {
  const unsigned savedThreads = gfx::detail::g_maxBandThreads;
  if (state.range(1) > 0) gfx::detail::g_maxBandThreads = static_cast<unsigned>(state.range(1));
  const gfx::Bitmap32 base = SyntheticPhoto(kW, kH);
  std::vector<std::unique_ptr<gfx::BitmapLayer>> layers;
  for (int i = 0; i < 2; ++i) {
    auto l = std::make_unique<gfx::BitmapLayer>();
    l->bitmap = SyntheticPhoto(kW, kH, 128);
    l->bitmap.drawMode = gfx::dmBlend;
    l->bitmap.masterAlpha = i == 0 ? 255 : 200;
    l->location = gfx::FloatRect{0, 0, float(kW), float(kH)};
    layers.push_back(std::move(l));
  }
  gfx::Bitmap32 out;
  for (auto _ : state) {
    if (state.range(0)) out = gfx::Bitmap32();
    gfx::RenderComposite(out, base, layers);
    benchmark::DoNotOptimize(out.Bits());
  }
  state.SetItemsProcessed(state.iterations() * int64_t(kW) * kH);
  gfx::detail::g_maxBandThreads = savedThreads;
}

void BlendRowOnly(benchmark::State& state) {
  const gfx::Bitmap32 src = SyntheticPhoto(kW, 400, 128);
  gfx::Bitmap32 dst = SyntheticPhoto(kW, 400);
  for (auto _ : state) {
    for (int y = 0; y < 400; ++y) gfx::BlendRow(dst.ScanLine(y), src.ScanLine(y), kW, 200);
    benchmark::DoNotOptimize(dst.Bits());
  }
  state.SetItemsProcessed(state.iterations() * int64_t(kW) * 400);
}

}  // namespace

BENCHMARK(Composite)->ArgNames({"fresh", "threads"})->ArgsProduct({{0, 1}, {1, 0}})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BlendRowOnly)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
