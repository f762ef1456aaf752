// Counts the heap: under AddressSanitizer through its allocator hooks, otherwise by
// standing in for glibc's malloc family and passing every call on to it.
#include "AllocMeter.h"

#include <malloc.h>

#include <atomic>
#include <cerrno>
#include <cstdint>

namespace {

// Keeps a running total of heap bytes and its highest value in two process-wide atomics. Add moves
// the total, fed either by the sanitizer's hooks or by the replaced allocation functions, which
// count usable block sizes rather than the sizes asked for. AllocMeter notes the total when built
// and later subtracts it from the peak. Meters share that one peak, so constructing another
// restarts it for all.
std::atomic<long long> held{0}, peak{0};

void Add(long long n) {
  const long long now = held.fetch_add(n, std::memory_order_relaxed) + n;
  long long p = peak.load(std::memory_order_relaxed);
  // A failed exchange reloads p, so the loop ends once another thread has stored a higher peak.
  while (now > p && !peak.compare_exchange_weak(p, now, std::memory_order_relaxed)) {
  }
}

}  // namespace

#if defined(__SANITIZE_ADDRESS__)

extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, size_t),
                                                         void (*)(const volatile void*));
extern "C" size_t __sanitizer_get_allocated_size(const volatile void*);

namespace {
void OnMalloc(const volatile void*, size_t n) { Add((long long)n); }
void OnFree(const volatile void* p) { Add(-(long long)__sanitizer_get_allocated_size(p)); }
[[maybe_unused]] const int installed = __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree);
}  // namespace

#else

extern "C" {
void* __libc_malloc(size_t);
void __libc_free(void*);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);

static void* Counted(void* p) {
  if (p) Add((long long)malloc_usable_size(p));
  return p;
}

void* malloc(size_t n) { return Counted(__libc_malloc(n)); }
void* calloc(size_t n, size_t size) { return Counted(__libc_calloc(n, size)); }
void free(void* p) {
  if (p) Add(-(long long)malloc_usable_size(p));
  __libc_free(p);
}
void* realloc(void* p, size_t n) {
  // Read before the call, which may free p.
  const long long old = p ? (long long)malloc_usable_size(p) : 0;
  void* q = __libc_realloc(p, n);
  // A failed resize leaves the old block held, so its bytes stay counted. Subtracting before
  // Counted adds the new size keeps old and new from both entering the peak.
  if (q || n == 0) Add(-old);  // moved, resized or freed
  return Counted(q);
}
void* memalign(size_t align, size_t n) { return Counted(__libc_memalign(align, n)); }
void* aligned_alloc(size_t align, size_t n) { return Counted(__libc_memalign(align, n)); }
void* valloc(size_t n) { return Counted(__libc_memalign(4096, n)); }
// Rounds up to whole pages: 5000 becomes 8192.
void* pvalloc(size_t n) { return Counted(__libc_memalign(4096, (n + 4095) & ~size_t(4095))); }
int posix_memalign(void** out, size_t align, size_t n) {
  if (align % sizeof(void*) != 0 || (align & (align - 1)) != 0) return EINVAL;
  void* p = Counted(__libc_memalign(align, n));
  if (!p && n) return ENOMEM;
  *out = p;
  return 0;
}
}

#endif

namespace codectest {

AllocMeter::AllocMeter() : base_(held.load()) { peak.store(base_); }

size_t AllocMeter::Peak() const {
  const long long p = peak.load() - base_;
  // Guards the unsigned conversion when a later meter has reset the peak below this base_.
  return p > 0 ? size_t(p) : 0;
}

}  // namespace codectest
