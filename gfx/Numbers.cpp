#include "gfx/Numbers.h"

#include <cfenv>
#include <cmath>
#include <cstdint>

namespace gfx {

int64_t Round(long double x) {
  // nearbyintl honours the current rounding mode, which the program never changes
  // from the default round-to-nearest-even.
  const long double r = std::nearbyintl(x);
  // Values beyond the 64-bit range (corrupt input) saturate instead of being undefined.
  if (std::isnan(r)) return 0;
  if (r >= 9223372036854775808.0L) return INT64_MAX;
  if (r < -9223372036854775808.0L) return INT64_MIN;
  return static_cast<int64_t>(r);
}

namespace {
uint32_t g_seed = 0;
}

uint32_t Random(uint32_t n) {
  g_seed = g_seed * 134775813u + 1u;
  return static_cast<uint32_t>((static_cast<uint64_t>(g_seed) * n) >> 32);
}

uint32_t RandomSeed() { return g_seed; }
void SetRandomSeed(uint32_t seed) { g_seed = seed; }

}  // namespace gfx
