#pragma once
// Surfaces more than one folder paints: wood, gilt, silver, marble, and the light that
// falls on relief.
#include <vector>

#include "assets/gen/Paint.h"
#include "assets/gen/Shapes.h"

namespace assetgen {

// Wood grain running along u (0..1 repeats periodU noise cells), rings across v, the
// rings wandering by up to about `warp` of their spacing; 0..1.
float WoodGrain(float u, float v, int periodU, float rings, uint32_t seed, float warp = 0.9f);

extern const std::vector<Rgb> kGoldRamp, kSilverRamp;
// A polished metal: the ramp by the light falling on it, darkened by patina, plus a
// highlight.
Rgb Metal(const std::vector<Rgb>& ramp, Rgb shine, float diffuse, float gloss, float patina);

// White marble with grey veins at (u, v) in repeats of the period (period cells across
// one repeat, so a tile of one repeat is seamless).
Rgb Marble(float u, float v, int period, uint32_t seed);

// Light on a relief: a surface rising with `slope` (height per pixel) in the direction
// `uphill` (unit vector, y down), lit from the upper left. Diffuse 0..1 and, in *gloss,
// a highlight 0..1 of the given sharpness.
float Lit(Vec uphill, float slope, float sharpness = 0, float* gloss = nullptr);

}  // namespace assetgen
