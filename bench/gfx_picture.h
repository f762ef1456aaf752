#pragma once
// A photo-like 32-bit picture for the gfx benchmarks: smooth shading, edges and grain,
// the same on every run.
#include <cstdint>

#include "gfx/Bitmap32.h"

inline gfx::Bitmap32 SyntheticPhoto(int w, int h, uint8_t alpha = 255) {
  gfx::Bitmap32 b(w, h);
  uint32_t seed = 12345;
  for (int y = 0; y < h; ++y) {
    uint32_t* row = b.ScanLine(y);
    for (int x = 0; x < w; ++x) {
      seed = seed * 1664525u + 1013904223u;
      const int grain = static_cast<int>(seed >> 28) - 8;
      const bool edge = ((x / 97) + (y / 61)) % 3 == 0;
      auto ch = [&](int v) { return static_cast<uint32_t>(v < 0 ? 0 : v > 255 ? 255 : v); };
      const uint32_t r = ch(int(x * 255 / w) + grain + (edge ? 40 : 0));
      const uint32_t g = ch(int(y * 255 / h) + grain);
      const uint32_t bl = ch(int((x + y) * 127 / (w + h)) + 60 + grain - (edge ? 30 : 0));
      row[x] = (uint32_t(alpha) << 24) | (r << 16) | (g << 8) | bl;
    }
  }
  return b;
}
