#pragma once
// Every allocation of the program is counted, so that a benchmark can read the most memory
// alive during one call. The global operators are replaced here: include this header in one
// source of a benchmark program only.
#include <malloc.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace bench_heap {
inline std::atomic<int64_t> live{0}, peak{0};

inline void* Counted(size_t n) {
  void* p = std::malloc(n ? n : 1);
  if (!p) throw std::bad_alloc();
  const int64_t size = int64_t(malloc_usable_size(p));
  const int64_t now = live.fetch_add(size) + size;
  int64_t top = peak.load();
  while (now > top && !peak.compare_exchange_weak(top, now)) {
  }
  return p;
}

inline void Uncounted(void* p) {
  if (!p) return;
  live.fetch_sub(int64_t(malloc_usable_size(p)));
  std::free(p);
}

// Bytes alive now; the peak is restarted from them.
inline int64_t RestartPeak() {
  const int64_t now = live.load();
  peak = now;
  return now;
}
}  // namespace bench_heap

void* operator new(size_t n) { return bench_heap::Counted(n); }
void* operator new[](size_t n) { return bench_heap::Counted(n); }
void operator delete(void* p) noexcept { bench_heap::Uncounted(p); }
void operator delete[](void* p) noexcept { bench_heap::Uncounted(p); }
void operator delete(void* p, size_t) noexcept { bench_heap::Uncounted(p); }
void operator delete[](void* p, size_t) noexcept { bench_heap::Uncounted(p); }
