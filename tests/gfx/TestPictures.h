#pragma once
// Small pictures for the gfx tests.
#include <cstdint>

#include "gfx/Bitmap32.h"

// Every pixel different, alpha included; the same for the same seed.
inline gfx::Bitmap32 Pattern(int w, int h, uint32_t seed = 1) {
  gfx::Bitmap32 b(w, h);
  uint32_t v = seed;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      v = v * 1664525u + 1013904223u;
      b.SetPixel(x, y, v);
    }
  return b;
}
