// Resampling a 6000 × 4000 picture to 1600 × 1067 (and back up) with each filter.
// Items are SOURCE pixels when shrinking, destination pixels when enlarging.
// Argument "threads": 1 = one core, 0 = the default number of threads.
#include <benchmark/benchmark.h>

#include "bench/gfx_picture.h"
#include "gfx/Parallel.h"
#include "gfx/Resample.h"

namespace {

// Times gfx::Resample shrinking one synthetic picture and enlarging another, each built once on
// first use, before the timed loop, and then shared by later runs. The two benchmark arguments
// choose the filter and the thread limit, and a guard object keeps that limit in force until the
// benchmark returns.
const gfx::Bitmap32& Big() {
  static const gfx::Bitmap32 picture = SyntheticPhoto(6000, 4000);
  return picture;
}

const gfx::Bitmap32& Small() {
  static const gfx::Bitmap32 picture = SyntheticPhoto(1600, 1067);
  return picture;
}

// Restores the earlier global limit on exit, so one run cannot change the next. With n = 0 the
// limit is left as it was.
struct ThreadLimit {
  explicit ThreadLimit(int64_t n) : saved(gfx::detail::g_maxBandThreads) {
    if (n > 0) gfx::detail::g_maxBandThreads = static_cast<unsigned>(n);
  }
  ~ThreadLimit() { gfx::detail::g_maxBandThreads = saved; }
  unsigned saved;
};

void Shrink(benchmark::State& state) {
  const auto filter = static_cast<gfx::StretchFilter>(state.range(0));
  const ThreadLimit limit(state.range(1));
  const gfx::Bitmap32& src = Big();
  gfx::Bitmap32 out;
  for (auto _ : state) {
    gfx::Resample(src, 1600, 1067, filter, out);
    benchmark::DoNotOptimize(out.Bits());
  }
  state.SetItemsProcessed(state.iterations() * int64_t(src.Width()) * src.Height());
}

void Enlarge(benchmark::State& state) {
  const auto filter = static_cast<gfx::StretchFilter>(state.range(0));
  const ThreadLimit limit(state.range(1));
  const gfx::Bitmap32& src = Small();
  gfx::Bitmap32 out;
  for (auto _ : state) {
    gfx::Resample(src, 6000, 4000, filter, out);
    benchmark::DoNotOptimize(out.Bits());
  }
  // iterations() is a 64-bit count; in plain int the product would overflow at the 90th pass.
  state.SetItemsProcessed(state.iterations() * 6000 * 4000);  // destination pixels here
}

}  // namespace

// Wall-clock time is used because the main thread's CPU time leaves out work done on other
// threads.
BENCHMARK(Shrink)->ArgNames({"filter", "threads"})->ArgsProduct({{0, 1, 2, 3}, {1, 0}})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Enlarge)->ArgNames({"filter", "threads"})->ArgsProduct({{0, 1, 2, 3}, {1, 0}})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
