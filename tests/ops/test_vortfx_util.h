#pragma once
// Small pictures for the effect tests.
#include <cstdint>
#include <random>

#include "gfx/Bitmap32.h"
#include "gfx/Dib24.h"

namespace testpix {

inline uint8_t& At(gfx::Dib24& d, int x, int y, int c) { return d.ScanLine(y)[3 * x + c]; }
inline uint8_t At(const gfx::Dib24& d, int x, int y, int c) { return d.ScanLine(y)[3 * x + c]; }

inline void SetPixel(gfx::Dib24& d, int x, int y, int b, int g, int r) {
  At(d, x, y, 0) = uint8_t(b);
  At(d, x, y, 1) = uint8_t(g);
  At(d, x, y, 2) = uint8_t(r);
}

// Noise with some flat runs and the extreme values, so clamping and ties both occur.
inline gfx::Dib24 RandomDib(int w, int h, uint32_t seed) {
  std::mt19937 rng(seed);
  gfx::Dib24 d(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int c = 0; c < 3; ++c) {
        const uint32_t k = rng() % 8;
        At(d, x, y, c) = k == 0 ? 0 : k == 1 ? 255 : uint8_t(rng());
      }
  return d;
}

inline gfx::Bitmap32 RandomBitmap(int w, int h, uint32_t seed) {
  std::mt19937 rng(seed);
  gfx::Bitmap32 b(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b.SetPixel(x, y, rng());
  return b;
}

// Sizes that catch edge handling: single pixels, single rows and columns, odd widths.
struct Size {
  int w, h;
};
inline const Size kOddSizes[] = {{1, 1}, {1, 9}, {9, 1}, {2, 2}, {3, 7}, {7, 3}, {13, 11}, {33, 17}, {5, 64}, {16, 3}, {61, 29}};

}  // namespace testpix
