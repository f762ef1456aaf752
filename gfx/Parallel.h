#pragma once
// Runs a row loop in consecutive bands on a few threads. Callers make every row's result
// independent of the others, so the output never depends on how the rows are split.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

namespace gfx {

namespace detail {
// Upper bound on the threads of one row loop (tests compare 1 with the default).
inline std::atomic<unsigned> g_maxBandThreads{8};
}  // namespace detail

// band(first, last) is called for consecutive bands covering rows 0..rows-1. Small jobs
// (below about a million units of work) stay on the calling thread. An exception from a
// band is passed on after every band has finished.
template <class Band>
void ForEachRowBand(int rows, int64_t workPerRow, const Band& band) {
  if (rows <= 0) return;
  unsigned n = std::clamp(std::thread::hardware_concurrency(), 1u, std::max(1u, detail::g_maxBandThreads.load()));
  if (int64_t(rows) * workPerRow < (int64_t(1) << 20)) n = 1;
  n = std::min(n, static_cast<unsigned>(rows));
  if (n == 1) {
    band(0, rows);
    return;
  }
  std::vector<std::exception_ptr> errors(n);
  auto run = [&](unsigned i) {
    try {
      band(static_cast<int>(int64_t(rows) * i / n), static_cast<int>(int64_t(rows) * (i + 1) / n));
    } catch (...) {
      errors[i] = std::current_exception();
    }
  };
  std::vector<std::thread> threads;
  threads.reserve(n - 1);
  unsigned i = 1;
  try {
    for (; i < n; ++i) threads.emplace_back(run, i);
  } catch (const std::system_error&) {
    // No more threads to be had: the remaining bands run here.
  }
  for (unsigned k = i; k < n; ++k) run(k);
  run(0);
  for (auto& t : threads) t.join();
  for (auto& e : errors)
    if (e) std::rethrow_exception(e);
}

}  // namespace gfx
