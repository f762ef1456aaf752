// Effects and colour routines on a 6000 × 4000 picture, one core. Each result also
// shows its speed as a fraction of a plain copy of the same picture (the memory limit).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <functional>
#include <random>
#include <vector>

#include "gfx/Numbers.h"
#include "ops/Colour.h"
#include "ops/EffectFrame.h"
#include "ops/Vortfx.h"

namespace {

// Times effects and colour routines that work in place on one generated picture, held in a 32-bit
// and a 24-bit form. Run24 and Run32 pass a routine to RunOn, which restores the picture and the
// random seed outside the timed part before each call. Report then sets the pixel rate beside that
// of a plain memcpy, measured once for each format. Pictures and copy rates are function-local
// statics, made when first asked for.
constexpr int kW = 6000, kH = 4000;

// Photo-like content: smooth light and colour gradients, a few hard edges, sensor noise.
const gfx::Bitmap32& Photo32() {
  static const gfx::Bitmap32 pic = [] {
    gfx::Bitmap32 b(kW, kH);
    // A fixed seed gives the same picture in each run of the program, so timings can be compared.
    std::mt19937 rng(1);
    for (int y = 0; y < kH; ++y) {
      uint32_t* row = b.ScanLine(y);
      for (int x = 0; x < kW; ++x) {
        const double u = double(x) / kW, v = double(y) / kH;
        double r = 128 + 100 * std::sin(6 * u + 2 * v), g = 110 + 90 * std::cos(5 * v - 3 * u),
               bl = 90 + 80 * std::sin(9 * u * v + 1);
        // The picture is cut into blocks of 700 × 500. Block (1, 2) is darkened because 1 + 2
        // divides by 3, while its neighbour (1, 1) is not, which leaves a sharp edge between them.
        if ((x / 700 + y / 500) % 3 == 0) r *= 0.5, g *= 0.6;  // edges
        // The remainder 0 to 8 becomes noise of -4 to 4. One value serves all three channels of a
        // pixel.
        const int n = int(rng() % 9) - 4;
        row[x] = gfx::ARGB(uint8_t(rng()), gfx::ClampByte(int(r) + n), gfx::ClampByte(int(g) + n),
                           gfx::ClampByte(int(bl) + n));
      }
    }
    return b;
  }();
  return pic;
}

const gfx::Dib24& Photo24() {
  // Converted from the 32-bit picture, so both formats show the same content.
  static const gfx::Dib24 d(Photo32());
  return d;
}

// Pixels per second of a plain copy of a picture buffer, best of a few runs.
double CopyRate(const void* src, size_t bytes) {
  // The vector's zero fill touches its memory before the first timed copy, so first-use page
  // faults stay out of the rate.
  std::vector<uint8_t> dst(bytes);
  double best = 0;
  for (int i = 0; i < 5; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    std::memcpy(dst.data(), src, bytes);
    // Keeps the compiler from dropping a copy whose result is never read.
    benchmark::ClobberMemory();
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    // The fastest run counts: 24,000,000 pixels in 10 ms give 2,400 Mpix/s. Counting pixels rather
    // than bytes lets the rate stand directly beside that of an effect.
    best = std::max(best, double(kW) * kH / s);
  }
  return best;
}

double CopyRate24() {
  static const double rate = CopyRate(Photo24().Bits(), size_t(Photo24().Stride()) * kH);
  return rate;
}

double CopyRate32() {
  static const double rate = CopyRate(Photo32().Bits(), Photo32().PixelCount() * 4);
  return rate;
}

void Report(benchmark::State& state, double copyRate) {
  const double pixels = double(kW) * kH * double(state.iterations());
  // kIsRate makes the library divide this total by the measured time, so pixels must cover all
  // iterations and not just one.
  state.counters["Mpix/s"] = benchmark::Counter(pixels / 1e6, benchmark::Counter::kIsRate);
  state.counters["copy_Mpix/s"] = copyRate / 1e6;
}

// Times op on a fresh copy of the picture each iteration (generator reset too).
template <class Pic>
void RunOn(benchmark::State& state, const Pic& photo, double copyRate, const std::function<void(Pic&)>& op) {
  Pic p;
  for (auto _ : state) {
    // The routines change the picture they are given, so without this copy the second pass would
    // work on the output of the first. The pause keeps the copy out of the result.
    state.PauseTiming();
    p = photo;
    gfx::SetRandomSeed(0);
    state.ResumeTiming();
    op(p);
    benchmark::DoNotOptimize(p.Bits());
  }
  Report(state, copyRate);
}

// Run24 and Run32 name the picture type because a lambda handed straight to RunOn would fail
// template deduction against its std::function parameter.
void Run24(benchmark::State& state, const std::function<void(gfx::Dib24&)>& op) {
  RunOn(state, Photo24(), CopyRate24(), op);
}
void Run32(benchmark::State& state, const std::function<void(gfx::Bitmap32&)>& op) {
  RunOn(state, Photo32(), CopyRate32(), op);
}

// Makes the same memcpy as CopyRate, but timed by the library, so its Mpix/s should come out near
// copy_Mpix/s. It bypasses RunOn, since the copy is itself the thing measured.
void BM_Copy24(benchmark::State& state) {
  gfx::Dib24 d = Photo24();
  for (auto _ : state) {
    std::memcpy(d.Bits(), Photo24().Bits(), size_t(d.Stride()) * d.Height());
    benchmark::ClobberMemory();
  }
  Report(state, CopyRate24());
}

void BM_Invert(benchmark::State& s) { Run24(s, [](gfx::Dib24& d) { ops::Invert(d); }); }
void BM_GrayScale(benchmark::State& s) { Run24(s, [](gfx::Dib24& d) { ops::GrayScale(d); }); }
void BM_ColorNoise(benchmark::State& s) { Run24(s, [](gfx::Dib24& d) { ops::AddColorNoise(d, 70); }); }
void BM_MonoNoise(benchmark::State& s) { Run24(s, [](gfx::Dib24& d) { ops::AddMonoNoise(d, 70); }); }
void BM_Colorize(benchmark::State& s) { Run24(s, [](gfx::Dib24& d) { ops::Colorize(d, 0x77BFC8); }); }
void BM_Emboss(benchmark::State& s) { Run24(s, [](gfx::Dib24& d) { ops::Emboss(d); }); }
void BM_Mosaic(benchmark::State& s) { Run24(s, [](gfx::Dib24& d) { ops::Mosaic(d, 60); }); }
void BM_Ripple(benchmark::State& s) { Run24(s, [](gfx::Dib24& d) { ops::Ripple(d, 16); }); }
void BM_WaveMask(benchmark::State& s) { Run24(s, [](gfx::Dib24& d) { ops::Wave(d, 30, 15, 1); }); }
void BM_WaveLarge(benchmark::State& s) { Run24(s, [](gfx::Dib24& d) { ops::Wave(d, 100, 15, 2); }); }
void BM_DiagonalBlur3(benchmark::State& s) { Run24(s, [](gfx::Dib24& d) { ops::DiagonalBlur(d, 3); }); }
void BM_DiagonalBlur100(benchmark::State& s) { Run24(s, [](gfx::Dib24& d) { ops::DiagonalBlur(d, 100); }); }
void BM_Spray(benchmark::State& s) { Run24(s, [](gfx::Dib24& d) { ops::Spray(d, 7); }); }

void BM_Brightness(benchmark::State& s) { Run32(s, [](gfx::Bitmap32& b) { ops::AdjustBrightness(b, 70); }); }
void BM_Contrast(benchmark::State& s) { Run32(s, [](gfx::Bitmap32& b) { ops::AdjustContrast(b, 90); }); }
void BM_BalanceQuality(benchmark::State& s) {
  Run32(s, [](gfx::Bitmap32& b) { ops::ColorBalanceQuality(b, -50, 20, 10); });
}
void BM_BalanceFast(benchmark::State& s) { Run32(s, [](gfx::Bitmap32& b) { ops::ColorBalanceFast(b, 50, -20, 10); }); }
void BM_HueSat(benchmark::State& s) { Run32(s, [](gfx::Bitmap32& b) { ops::HueSatShift(b, 30, 20); }); }
// The effect passed in does nothing, so the time is that of RunEffectFrame's own work around an
// effect. BM_FrameLayer differs only in the second argument.
void BM_FrameBase(benchmark::State& s) {
  gfx::Bitmap32 before;
  Run32(s, [&](gfx::Bitmap32& b) { ops::RunEffectFrame(b, false, [](gfx::Dib24&) {}, {&before, nullptr}); });
}
void BM_FrameLayer(benchmark::State& s) {
  gfx::Bitmap32 before;
  Run32(s, [&](gfx::Bitmap32& b) { ops::RunEffectFrame(b, true, [](gfx::Dib24&) {}, {&before, nullptr}); });
}

}  // namespace

// Asks for at least one second of timed work, so a routine of 20 ms gets about 50 iterations. The
// paused copies do not count towards it.
#define EFFECT(fn) BENCHMARK(fn)->Unit(benchmark::kMillisecond)->MinTime(1.0)
EFFECT(BM_Copy24);
EFFECT(BM_Invert);
EFFECT(BM_GrayScale);
EFFECT(BM_ColorNoise);
EFFECT(BM_MonoNoise);
EFFECT(BM_Colorize);
EFFECT(BM_Brightness);
EFFECT(BM_Contrast);
EFFECT(BM_BalanceQuality);
EFFECT(BM_BalanceFast);
EFFECT(BM_Emboss);
EFFECT(BM_Mosaic);
EFFECT(BM_Ripple);
EFFECT(BM_WaveMask);
EFFECT(BM_WaveLarge);
EFFECT(BM_DiagonalBlur3);
EFFECT(BM_DiagonalBlur100);
EFFECT(BM_HueSat);
EFFECT(BM_Spray);
EFFECT(BM_FrameBase);
EFFECT(BM_FrameLayer);

BENCHMARK_MAIN();
