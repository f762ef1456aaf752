#pragma once
// Number conventions shared by every pixel routine.
#include <cstdint>

namespace gfx {

// Round to nearest, halves to the even neighbour, in 80-bit extended precision.
// Callers form the argument in long double in the order their formula is written.
// NaN gives 0; values beyond the 64-bit range saturate.
int64_t Round(long double x);

// Clamp to 0..255 (the effects call it IntToByte).
inline uint8_t ClampByte(int64_t v) { return v < 0 ? 0 : (v > 255 ? 255 : static_cast<uint8_t>(v)); }

// The program-wide pseudo-random generator: one 32-bit seed, 0 at start, never seeded
// from the clock, so random effects repeat exactly from run to run.
uint32_t Random(uint32_t n);
uint32_t RandomSeed();
void SetRandomSeed(uint32_t seed);  // tests and benchmarks only

}  // namespace gfx
