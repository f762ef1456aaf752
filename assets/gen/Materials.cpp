/*
 * Computes colours and light for painted surfaces one point at a time, sharing no state beyond two
 * constant ramps. Lit turns a relief's slope into diffuse and gloss numbers in the ranges Metal
 * works with, and Metal turns those into a colour. WoodGrain gives a bare 0..1 value that still
 * needs colouring, while Marble returns its colour outright; both build on Fbm, whose periods
 * decide where they repeat.
 */
#include "assets/gen/Materials.h"

#include "assets/gen/Noise.h"

namespace assetgen {

const std::vector<Rgb> kGoldRamp = {Hex(0x2E1C08), Hex(0x6B4715), Hex(0xA9792B), Hex(0xD9AC4F), Hex(0xF4D88A)};
const std::vector<Rgb> kSilverRamp = {Hex(0x202226), Hex(0x50545A), Hex(0x868B92), Hex(0xAEB3B9), Hex(0xD4D8DC)};

float WoodGrain(float u, float v, int periodU, float rings, uint32_t seed, float warp) {
  // Growth rings gently warped, and long fibres.
  const float ring = v * rings + warp * Fbm(u * float(periodU), v * 2.0f, periodU, 1000, 3, 0.5f, seed);
  // Cubing the wave leaves narrow light crests: halfway up, 0.5 falls to 0.125.
  const float band = std::pow(0.5f + 0.5f * std::sin(2.0f * kPi * ring), 3.0f);
  const float fibre = Fbm(u * float(periodU) * 2.0f, v * 70.0f, periodU * 2, 1000, 3, 0.5f, seed + 5u);
  return Clamp01(0.55f * band + 0.45f * (fibre * 0.6f + 0.5f));
}

Rgb Metal(const std::vector<Rgb>& ramp, Rgb shine, float diffuse, float gloss, float patina) {
  Rgb c = Ramp(ramp, std::pow(diffuse, 1.4f));
  c = Mix(c, c * 0.72f, patina);
  // The highlight is added unclamped, so channels may pass 1; Canvas::ToBitmap clamps them.
  return c + shine * (gloss * 0.85f);
}

Rgb Marble(float u, float v, int period, uint32_t seed) {
  // Veins follow the zero lines of warped noise: thin, branching, never repeating
  // within the period.
  const int p2 = period * 2, p4 = period * 4;
  // The shift is itself periodic, so warping keeps the tile seamless.
  const float wu = u + 0.08f * Fbm(u * p2, v * p2, p2, p2, 3, 0.5f, seed) / float(period);
  const float wv = v + 0.08f * Fbm(u * p2, v * p2, p2, p2, 3, 0.5f, seed + 5u) / float(period);
  const float big0 = 1.0f - std::fabs(Fbm(wu * p2, wv * p2, p2, p2, 4, 0.5f, seed + 1u));
  // A high power thins the vein: 0.9 becomes about 0.015 in big but 0.43 in halo.
  const float big = std::pow(big0, 40.0f), halo = std::pow(big0, 8.0f);
  const float fine = std::pow(1.0f - std::fabs(Fbm(wu * p4, wv * p4, p4, p4, 3, 0.5f, seed + 3u)), 28.0f);
  const float cloud = Fbm(u * p2, v * p2, p2, p2, 5, 0.6f, seed + 2u);
  Rgb c = Mix(Hex(0xF4F2EE), Hex(0xE0DCD5), Clamp01(0.5f + 0.7f * cloud));
  c = Mix(c, Hex(0xC9C8C8), halo * 0.35f);
  c = Mix(c, Hex(0x6E727A), big * 0.75f);
  return Mix(c, Hex(0x9F9C97), fine * 0.5f);
}

float Lit(Vec uphill, float slope, float sharpness, float* gloss) {
  // Normal of the surface z = slope * (p . uphill).
  const float nx = -slope * uphill.x, ny = -slope * uphill.y, nz = 1.0f;
  const float nn = std::sqrt(nx * nx + ny * ny + nz * nz);
  constexpr float lx = -0.42f, ly = -0.58f, lz = 0.70f;  // towards the light, unit length
  const float d = std::max(0.0f, (nx * lx + ny * ly + nz * lz) / nn);
  // With sharpness 0 the highlight is 1 whatever the slope.
  if (gloss) {
    // Half vector between the light and a viewer straight above.
    const float hx = lx, hy = ly, hz = lz + 1.0f, hn = std::sqrt(hx * hx + hy * hy + hz * hz);
    *gloss = std::pow(std::max(0.0f, (nx * hx + ny * hy + nz * hz) / (nn * hn)), sharpness);
  }
  return d;
}

}  // namespace assetgen
