// Classic frames, the drop shadow, light frames, masks and the fills on a 6000 × 4000
// photograph ($TARNELO_PHOTOS, else a synthetic picture), one core. Each routine should
// take under a second and hold at most four times the result picture at its peak: the
// counter peak_x_result is the most memory alive during the call (the input picture
// included) divided by the size of the result.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "bench/CountedHeap.h"
#include "bench_codecs_photos.h"
#include "codecs/Codecs.h"
#include "gfx/Dib24.h"
#include "gfx/Numbers.h"
#include "gfx/Parallel.h"
#include "gfx_picture.h"
#include "ops/Fills.h"
#include "ops/Frames.h"
#include "ops/LiteFrame.h"
#include "ops/Masks.h"
#include "ops/Shadow.h"
#include "ops/Vortfx.h"

namespace {

using gfx::Bitmap32;

const Bitmap32& Photo() {
  static const Bitmap32 photo = [] {
    const std::string path = FirstBenchPhoto();
    return path.empty() ? SyntheticPhoto(6000, 4000) : codecs::LoadPicture(path);
  }();
  return photo;
}

// A 200-pixel edge tile: a moulding across, a repeating ornament along.
const Bitmap32& Tile() {
  static const Bitmap32 tile = [] {
    Bitmap32 t(200, 200);
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 200; ++x) {
        const double v = 0.5 + 0.4 * std::sin(y * 0.08) + 0.1 * std::cos(x * 0.0628 * 4);
        const uint8_t g = gfx::ClampByte(int(v * 200));
        t.SetPixel(x, y, gfx::ARGB(255, g, uint8_t(g * 4 / 5), uint8_t(g * 2 / 5)));
      }
    return t;
  }();
  return tile;
}

// A 3000 × 2000 light frame with a flat key-coloured window.
const Bitmap32& LightFrame() {
  static const Bitmap32 frame = [] {
    Bitmap32 f = SyntheticPhoto(3000, 2000);
    f.FillRect(300, 250, 2700, 1750, 0xFF00FF00u);
    return f;
  }();
  return frame;
}

// A 1000 × 800 soft oval mask.
const Bitmap32& Mask() {
  static const Bitmap32 mask = [] {
    Bitmap32 m(1000, 800);
    for (int y = 0; y < 800; ++y)
      for (int x = 0; x < 1000; ++x) {
        const double u = (x - 500) / 420.0, v = (y - 400) / 330.0, r = std::sqrt(u * u + v * v);
        const uint8_t g = gfx::ClampByte(int((1.1 - r) * 10 * 255));
        m.SetPixel(x, y, gfx::ARGB(255, g, g, g));
      }
    return m;
  }();
  return mask;
}

const Bitmap32& Texture() {
  static const Bitmap32 texture = SyntheticPhoto(512, 512);
  return texture;
}

struct OneCore {
  OneCore() { gfx::detail::g_maxBandThreads = 1; }
} g_oneCore;

// Times fn, and reports the peak of one call against the result's size.
template <class Fn>
void Measure(benchmark::State& state, Fn&& fn, int64_t inputBytes) {
  int64_t resultBytes = 0;
  for (auto _ : state) {
    const int64_t before = bench_heap::RestartPeak();
    const int64_t bytes = fn();
    const int64_t peak = bench_heap::peak.load() - before;
    state.PauseTiming();
    resultBytes = bytes;
    state.counters["peak_x_result"] = double(peak + inputBytes) / double(resultBytes);
    state.counters["extra_MB"] = double(peak) / 1e6;
    state.ResumeTiming();
  }
  state.counters["result_MB"] = double(resultBytes) / 1e6;
}

int64_t Bytes(const Bitmap32& b) { return int64_t(b.PixelCount()) * 4; }

int64_t LayerBytes(const ops::DecorationResult& r) {
  int64_t n = 0;
  for (const auto& l : r.layers) n += Bytes(l->bitmap);
  return n;
}

void BM_ClassicFrame(benchmark::State& state) {
  ops::ClassicFrameSettings s;
  s.Dal = int(state.range(0));
  s.shadow.CheckBox2 = state.range(1) != 0;
  Measure(state, [&] {
    const ops::DecorationResult r = ops::Framing(Photo(), Tile(), s);
    if (!r.ok()) state.SkipWithError(r.error.c_str());
    return Bytes(r.picture);
  }, Bytes(Photo()));
}

void BM_Shadow(benchmark::State& state) {
  ops::ShadowSettings s;
  s.Rasm = int(state.range(0));
  Measure(state, [&] { return Bytes(ops::ApplyShadow(Photo(), s).picture); }, Bytes(Photo()));
}

// The shadow's blur alone: Rasm + 1 passes over the enlarged picture.
void BM_ShadowBlur(benchmark::State& state) {
  const ops::ShadowLayout l = ops::ShadowLayoutFor(6000, 4000, 7);
  gfx::Dib24 work(l.width, l.height);
  const int rasm = 5;
  for (auto _ : state) ops::RepeatBlur(work, rasm);
  state.counters["Mpix/s"] = benchmark::Counter(double(l.width) * l.height * (rasm + 1) * double(state.iterations()) / 1e6,
                                                benchmark::Counter::kIsRate);
}

void BM_LiteFrame(benchmark::State& state) {
  ops::LiteFrameSettings s;
  s.Dal = int(state.range(0));
  Measure(state, [&] { return Bytes(ops::LiteFrame(Photo(), LightFrame(), s).picture); }, Bytes(Photo()));
}

void BM_Mask(benchmark::State& state) {
  ops::MaskSettings s;
  s.fill = int(state.range(0));
  s.texture.TeNamo = "texture";
  s.MEFECTS = int(state.range(1));
  s.MCont = state.range(2) != 0;
  s.Opina = 60;
  Measure(state, [&] {
    const ops::DecorationResult r = ops::Framo(Photo(), Mask(), &Texture(), s);
    if (!r.ok()) state.SkipWithError(r.error.c_str());
    return LayerBytes(r);
  }, 0);  // the picture stays as it is: only the layers count
}

void BM_GradientDown(benchmark::State& state) {
  Bitmap32 b(6000, 4000);
  for (auto _ : state) ops::GradientDown(0x00E35400, 0x00FF00FF, b);
}

void BM_TextureFill(benchmark::State& state) {
  Bitmap32 b(6000, 4000);
  for (auto _ : state) benchmark::DoNotOptimize(ops::TextureFill(b, &Texture(), 2, 6000));
}

}  // namespace

// Dal, shadow on.
BENCHMARK(BM_ClassicFrame)->Args({10, 0})->Args({1, 0})->Args({35, 0})->Args({10, 1})->Unit(benchmark::kMillisecond);
// Rasm.
BENCHMARK(BM_Shadow)->Arg(5)->Arg(35)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShadowBlur)->Unit(benchmark::kMillisecond);
// Dal.
BENCHMARK(BM_LiteFrame)->Arg(3)->Arg(0)->Arg(30)->Unit(benchmark::kMillisecond);
// Fill kind, effect, contour.
BENCHMARK(BM_Mask)->Args({1, 0, 0})->Args({2, 0, 1})->Args({3, 2, 1})->Args({1, 4, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GradientDown)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextureFill)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
