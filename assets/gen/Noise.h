#pragma once
// Seeded hashing and periodic noise: the same seed always gives the same pictures, and
// every noise here wraps at a whole number of cells, so a tile made from it is seamless.
#include <cstdint>

namespace assetgen {

uint32_t Hash(uint32_t seed, int32_t x, int32_t y);
// Uniform in [0, 1).
float Hash01(uint32_t seed, int32_t x, int32_t y);

// A small stream generator (SplitMix64), for placing things.
class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed) {}
  uint64_t Next();
  float Uniform();                          // [0, 1)
  float Range(float lo, float hi) { return lo + (hi - lo) * Uniform(); }
  int Int(int lo, int hi);                  // lo..hi inclusive

 private:
  uint64_t state_;
};

// Gradient noise about -1..1 at (x, y) in cell units, repeating every px cells across
// and py cells down.
float Perlin(float x, float y, int px, int py, uint32_t seed);
// Sum of `octaves` layers of Perlin noise, each at twice the frequency and `gain` times
// the amplitude of the one before, normalised to about -1..1. (x, y) in cell units of
// the first octave, which repeats every px × py cells.
float Fbm(float x, float y, int px, int py, int octaves, float gain, uint32_t seed);
// The same with absolute values (ridges), about 0..1.
float Turbulence(float x, float y, int px, int py, int octaves, float gain, uint32_t seed);
// Distance to the nearest of the seeded points of a periodic cell grid (one point per
// cell), in cell units; second nearest in *second and a hash of the nearest point's
// cell in *cell when given.
float Cellular(float x, float y, int px, int py, uint32_t seed, float* second = nullptr, uint32_t* cell = nullptr);

}  // namespace assetgen
