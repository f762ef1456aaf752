/*
 * Turns a seed and integer cell coordinates into repeatable pseudo-random values, and builds
 * periodic noise from them. Perlin and Cellular wrap lattice cells before hashing, which makes
 * opposite tile edges match; Fbm and Turbulence stack Perlin layers and inherit that. Rng is
 * separate: it carries a running state, so its results depend on the order of calls, whereas the
 * hash functions depend on their arguments alone.
 */
#include "assets/gen/Noise.h"

#include <cmath>

namespace assetgen {

namespace {
// C++ remainders keep the sign of v, hence the second step: for period 8, -1 gives -1, then 7. The
// period must be positive.
int Wrap(int v, int period) { return ((v % period) + period) % period; }
float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }
}  // namespace

uint32_t Hash(uint32_t seed, int32_t x, int32_t y) {
  uint32_t h = seed * 0x9E3779B9u ^ uint32_t(x) * 0x85EBCA6Bu ^ uint32_t(y) * 0xC2B2AE35u;
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  h *= 0x846CA68Bu;
  h ^= h >> 16;
  return h;
}

// 24 bits fit a float exactly, so the largest result is 16777215/16777216 and 1 is never reached.
float Hash01(uint32_t seed, int32_t x, int32_t y) { return float(Hash(seed, x, y) >> 8) * (1.0f / 16777216.0f); }

uint64_t Rng::Next() {
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

float Rng::Uniform() { return float(Next() >> 40) * (1.0f / 16777216.0f); }

// Needs lo <= hi; hi = lo - 1 would divide by zero.
int Rng::Int(int lo, int hi) { return lo + int(Next() % uint64_t(hi - lo + 1)); }

float Perlin(float x, float y, int px, int py, uint32_t seed) {
  const float fx = std::floor(x), fy = std::floor(y);
  const int ix = int(fx), iy = int(fy);
  const float tx = x - fx, ty = y - fy;
  auto corner = [&](int cx, int cy, float dx, float dy) {
    // Eight directions at equal angles: smooth noise without a trigonometric call.
    static constexpr float kDir[8][2] = {{1, 0},       {0.7071f, 0.7071f},  {0, 1},  {-0.7071f, 0.7071f},
                                         {-1, 0},      {-0.7071f, -0.7071f}, {0, -1}, {0.7071f, -0.7071f}};
    const uint32_t h = Hash(seed, Wrap(cx, px), Wrap(cy, py));
    const float* g = kDir[h & 7];
    // A random length as well keeps the lattice from showing.
    const float len = 0.6f + 0.4f * float((h >> 8) & 255) / 255.0f;
    return (g[0] * dx + g[1] * dy) * len;
  };
  const float n00 = corner(ix, iy, tx, ty);
  const float n10 = corner(ix + 1, iy, tx - 1, ty);
  const float n01 = corner(ix, iy + 1, tx, ty - 1);
  const float n11 = corner(ix + 1, iy + 1, tx - 1, ty - 1);
  // The fade is flat at 0 and 1, so slopes match across cell borders.
  const float u = Fade(tx), v = Fade(ty);
  const float a = n00 + (n10 - n00) * u;
  const float b = n01 + (n11 - n01) * u;
  return (a + (b - a) * v) * 1.6f;
}

float Fbm(float x, float y, int px, int py, int octaves, float gain, uint32_t seed) {
  float sum = 0, amp = 1, norm = 0;
  for (int o = 0; o < octaves; ++o) {
    sum += amp * Perlin(x, y, px, py, seed + uint32_t(o) * 101u);
    norm += amp;
    amp *= gain;
    // Coordinates and periods double together, so the finer layer still repeats on the same tile.
    x *= 2;
    y *= 2;
    px *= 2;
    py *= 2;
  }
  // norm stays 0 without octaves, so at least one is needed.
  return sum / norm;
}

float Turbulence(float x, float y, int px, int py, int octaves, float gain, uint32_t seed) {
  float sum = 0, amp = 1, norm = 0;
  for (int o = 0; o < octaves; ++o) {
    sum += amp * std::fabs(Perlin(x, y, px, py, seed + uint32_t(o) * 101u));
    norm += amp;
    amp *= gain;
    x *= 2;
    y *= 2;
    px *= 2;
    py *= 2;
  }
  return sum / norm;
}

float Cellular(float x, float y, int px, int py, uint32_t seed, float* second, uint32_t* cell) {
  const int ix = int(std::floor(x)), iy = int(std::floor(y));
  float d1 = 1e9f, d2 = 1e9f;
  uint32_t nearest = 0;
  for (int cy = iy - 1; cy <= iy + 1; ++cy)
    for (int cx = ix - 1; cx <= ix + 1; ++cx) {
      const int wx = Wrap(cx, px), wy = Wrap(cy, py);
      // The hash takes the wrapped cell but the position keeps the unwrapped one, so distances
      // stay right across a tile edge.
      const float ox = cx + Hash01(seed, wx, wy), oy = cy + Hash01(seed + 7u, wx, wy);
      const float d = std::hypot(x - ox, y - oy);
      if (d < d1) {
        d2 = d1;
        d1 = d;
        nearest = Hash(seed + 13u, wx, wy);
      } else if (d < d2) {
        d2 = d;
      }
    }
  if (second) *second = d2;
  if (cell) *cell = nearest;
  return d1;
}

}  // namespace assetgen
