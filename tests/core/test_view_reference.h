#pragma once
// Plain computations the smoothly drawn view, strip and full-screen view are checked against.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

#include "gfx/Bitmap32.h"
#include "gfx/Numbers.h"

namespace view_reference {

// Plainly computed: the source pixels and weights a smoothly sampled viewport pixel v takes
// on one axis. Shrinking, the share of the pixel's span each source pixel covers; enlarging,
// linear between the two nearest source pixel centres.
inline std::vector<std::pair<int, double>> SmoothReference(double v, double origin, double scale, int lo, int hi,
                                                           int pictureSize, int size) {
  const double per = double(size) / (hi - lo);
  auto source = [&](double x) { return ((x - origin) / scale - lo) * per; };
  std::vector<std::pair<int, double>> taps;
  if (scale < per) {
    const double a = std::max(source(v), (std::max(lo, 0) - lo) * per);
    const double b = std::min(source(v + 1), (std::min(hi, pictureSize) - lo) * per);
    for (int j = int(std::floor(a)); j < int(std::ceil(b)); ++j)
      taps.push_back({j, (std::min(b, j + 1.0) - std::max(a, double(j))) / (b - a)});
  } else {
    const double c = std::clamp(source(v + 0.5) - 0.5, 0.0, size - 1.0);
    const int j = int(std::floor(c));
    taps.push_back({j, 1 - (c - j)});
    if (j + 1 < size) taps.push_back({j + 1, c - j});
  }
  return taps;
}

// The colour of a bitmap at viewport pixel (x, y) under those weights, each channel rounded.
inline uint32_t SmoothColour(const gfx::Bitmap32& bm, const std::vector<std::pair<int, double>>& tx,
                             const std::vector<std::pair<int, double>>& ty) {
  double sum[4] = {0, 0, 0, 0};
  for (const auto& [row, wy] : ty)
    for (const auto& [col, wx] : tx)
      for (int ch = 0; ch < 4; ++ch) sum[ch] += wx * wy * double((bm.Pixel(col, row) >> (8 * ch)) & 255);
  uint32_t c = 0;
  for (int ch = 0; ch < 4; ++ch) c |= uint32_t(std::lround(sum[ch])) << (8 * ch);
  return c;
}

inline bool Near(uint32_t a, uint32_t b, int tolerance) {
  for (int ch = 0; ch < 3; ++ch)
    if (std::abs(int((a >> (8 * ch)) & 255) - int((b >> (8 * ch)) & 255)) > tolerance) return false;
  return true;
}

inline gfx::Bitmap32 RandomOpaque(int w, int h, uint32_t seed) {
  gfx::SetRandomSeed(seed);
  gfx::Bitmap32 b(w, h);
  for (size_t i = 0; i < b.PixelCount(); ++i) b.Bits()[i] = gfx::Random(0xFFFFFFFFu) | 0xFF000000u;
  return b;
}

// Black columns one pixel wide every `period` pixels on white: thin strokes and hatching.
inline gfx::Bitmap32 ThinColumns(int w, int h, int period) {
  gfx::Bitmap32 b(w, h);
  b.Fill(0xFFFFFFFFu);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; x += period) b.SetPixel(x, y, 0xFF000000u);
  return b;
}

}  // namespace view_reference
