#pragma once
// Pictures and plain references shared by the decoration tests.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include <gtest/gtest.h>

#include "gfx/Bitmap32.h"
#include "gfx/Draw.h"
#include "ops/Decoration.h"
#include "tests/ops/test_fills_pictures.h"

namespace decor_test {

inline gfx::Bitmap32 Uniform(int w, int h, uint32_t c) {
  gfx::Bitmap32 b(w, h);
  b.Fill(c);
  return b;
}

// The bevel rectangle written out pixel by pixel: which lines cover (x, y), in the
// order top, bottom, left, right.
inline void ReferenceBevel(gfx::Bitmap32& b, const gfx::Rect& r, int c) {
  if (c == 0 || r.Empty() || r.right <= 0 || r.bottom <= 0 || r.left >= b.Width() || r.top >= b.Height()) return;
  const int a = std::abs(c);
  const uint32_t whiteA = std::min(255, 512 * a / 100), blackA = std::min(255, 255 * a / 100);
  const uint32_t light = c > 0 ? (whiteA << 24 | 0xFFFFFF) : (blackA << 24);
  const uint32_t dark = c > 0 ? (blackA << 24) : (whiteA << 24 | 0xFFFFFF);
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x) {
      uint32_t p = b.Pixel(x, y);
      const bool inRow = x >= r.left && x < r.right, inColumn = y > r.top && y < r.bottom - 1;
      if (y == r.top && inRow) p = gfx::BlendPixel(p, light, 255);
      if (y == r.bottom - 1 && inRow) p = gfx::BlendPixel(p, dark, 255);
      if (x == r.left && inColumn) p = gfx::BlendPixel(p, light, 255);
      if (x == r.right - 1 && inColumn) p = gfx::BlendPixel(p, dark, 255);
      b.SetPixel(x, y, p);
    }
}

// n nested bevel rectangles with contrast n − 2j.
inline void ReferenceRings(gfx::Bitmap32& b, int n) {
  for (int j = 0; j < n; ++j) ReferenceBevel(b, gfx::Rect{j, j, b.Width() - j, b.Height() - j}, n - 2 * j);
}

// The one layer of a routine's result (and a failure when it is not just that).
inline gfx::BitmapLayer OnlyLayer(ops::DecorationResult r) {
  EXPECT_TRUE(r.ok()) << r.error;
  EXPECT_FALSE(r.hasPicture);
  if (r.layers.size() != 1 || !r.layers[0]) {
    ADD_FAILURE() << r.layers.size() << " layers";
    return {};
  }
  return std::move(*r.layers[0]);
}

}  // namespace decor_test
