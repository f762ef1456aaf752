#pragma once
// Small pictures for the decoration tests.
#include "gfx/Bitmap32.h"

namespace decor_test {

// Every pixel of a picture up to 256 × 256 differs from the others; alpha varies too.
inline gfx::Bitmap32 Distinct(int w, int h, int salt = 0) {
  gfx::Bitmap32 b(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      b.SetPixel(x, y, gfx::ARGB(uint8_t(255 - ((x + y + salt) % 3) * 40), uint8_t(x * 37 + salt),
                                 uint8_t(y * 23 + 5 + salt), uint8_t(x * 11 + y * 13 + salt)));
  return b;
}

}  // namespace decor_test
