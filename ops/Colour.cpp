/*
 * Changes pixel colours in place, through lookup tables wherever the result depends on few enough
 * values. Brightness, contrast and both balance methods build 256-entry tables and share
 * ApplyLuts, while Colorize indexes its tables by the channel sum. HueSatShift reduces the
 * channels to 100 levels and runs HsvShift either per pixel or once per possible colour, depending
 * on the picture's size.
 */
#include "ops/Colour.h"

#include <algorithm>
#include <array>
#include <vector>

#include "gfx/Numbers.h"

namespace ops {

namespace {

using Lut = std::array<uint8_t, 256>;

// Applies one table per channel to every pixel; alpha stays.
void ApplyLuts(gfx::Bitmap32& bmp, const Lut& r, const Lut& g, const Lut& b) {
  uint32_t* p = bmp.Bits();
  const size_t n = bmp.PixelCount();
  for (size_t i = 0; i < n; ++i) {
    const uint32_t c = p[i];
    p[i] = (c & 0xFF000000u) | (uint32_t(r[(c >> 16) & 0xFF]) << 16) | (uint32_t(g[(c >> 8) & 0xFF]) << 8) |
           b[c & 0xFF];
  }
}

// With num 200 a channel of 100 becomes 100 + 78 = 178, with -200 it becomes 22. Zero stays zero,
// so scaling cannot lift black.
Lut ScaleLut(int64_t num) {  // c + c × num / 255
  Lut t{};
  for (int c = 0; c < 256; ++c) t[c] = gfx::ClampByte(c + c * num / 255);
  return t;
}

Lut AddLut(int64_t d) {
  Lut t{};
  for (int c = 0; c < 256; ++c) t[c] = gfx::ClampByte(c + d);
  return t;
}

}  // namespace

void Colorize(gfx::Dib24& dib, uint32_t winColor) {
  if (dib.Empty()) return;
  const int r = winColor & 0xFF, g = (winColor >> 8) & 0xFF, b = (winColor >> 16) & 0xFF;
  // The tint depends only on B + G + R.
  std::array<uint8_t, 766> tr{}, tg{}, tb{};
  for (int s = 0; s <= 765; ++s) {
    const double lum = double(s) / 765.0;
    tr[s] = gfx::ClampByte(gfx::Round((long double)r * lum));
    tg[s] = gfx::ClampByte(gfx::Round((long double)g * lum));
    tb[s] = gfx::ClampByte(gfx::Round((long double)b * lum));
  }
  const int W = dib.Width();
  for (int y = 0; y < dib.Height(); ++y) {
    uint8_t* p = dib.ScanLine(y);
    for (int x = 0; x < W; ++x, p += 3) {
      // The sum is taken before the writes, which overwrite the bytes it is made of. Bytes lie in
      // blue, green, red order; three of 255 give 765, the last table index.
      const int s = p[0] + p[1] + p[2];
      p[0] = tb[s];
      p[1] = tg[s];
      p[2] = tr[s];
    }
  }
}

void AdjustBrightness(gfx::Bitmap32& bmp, int A) {
  if (bmp.Empty() || A == 0) return;
  const Lut t = ScaleLut(A);
  ApplyLuts(bmp, t, t, t);
}

void AdjustContrast(gfx::Bitmap32& bmp, int A) {
  if (bmp.Empty() || A == 0) return;
  Lut t{};
  for (int c = 0; c < 256; ++c) {
    // Moves levels away from 127 for positive A and towards it for small negative A. With A 51,
    // level 27 drops by 20 to 7 and level 227 rises by 20 to 247; with A -51, level 27 becomes 47.
    const int64_t d = int64_t(std::abs(127 - c)) * A / 255;
    t[c] = gfx::ClampByte(c <= 127 ? c - d : c + d);
  }
  ApplyLuts(bmp, t, t, t);
}

void ColorBalanceQuality(gfx::Bitmap32& bmp, int dR, int dG, int dB) {
  if (bmp.Empty() || (dR == 0 && dG == 0 && dB == 0)) return;
  // Doubling happens in 64 bits so that any int delta fits. Delta 50 takes a channel of 100 to 139
  // here and to 150 in the fast method, which also lifts 0 to 50.
  ApplyLuts(bmp, ScaleLut(2 * int64_t(dR)), ScaleLut(2 * int64_t(dG)), ScaleLut(2 * int64_t(dB)));
}

void ColorBalanceFast(gfx::Bitmap32& bmp, int dR, int dG, int dB) {
  if (bmp.Empty() || (dR == 0 && dG == 0 && dB == 0)) return;
  ApplyLuts(bmp, AddLut(dR), AddLut(dG), AddLut(dB));
}

namespace {

// One pixel of the HSV shift, on channels already scaled to 0..99; returns opaque ARGB.
struct HsvShift {
  int64_t dh, ds;
  std::array<uint8_t, 100> up{};  // 0..99 back to 0..255

  uint32_t operator()(int R, int G, int B) const {
    const int V = std::max({R, G, B}), m = std::min({R, G, B});
    int64_t S = V == 0 ? 0 : (V - m) * 99 / V;
    int64_t h = 0;
    // V is at most 99, so S is 0 only when all three channels are equal; a nonzero S therefore
    // guarantees that V - m can be divided by.
    if (S != 0) {
      if (V == R) h = (G - B) * 60 / (V - m);
      else if (V == G) h = (B - R) * 60 / (V - m) + 120;
      else h = (R - G) * 60 / (V - m) + 240;
      if (h < 0) h += 360;
    }
    // A hue stops at the ends: 350 moved by 20 gives 359, not 10. Greys arrive with hue 0, so
    // raising their saturation tints them from red, moved by dh.
    h = std::clamp<int64_t>(h + dh, 0, 359);
    S = std::clamp<int64_t>(S + ds, 0, 99);
    int r = V, g = V, b = V;
    if (S != 0) {
      const int64_t f = h % 60;
      const int p = int(V - V * S / 99);
      // 5940 is 99 × 60, full saturation times the width of one hue sector. For V 99, S 99 and h
      // 30, p is 0 and t is 99 - 49 = 50, giving the levels (99, 50, 0).
      const int q = int(V - V * S * f / 5940);
      const int t = int(V - V * S * (60 - f) / 5940);
      switch (h / 60) {
        case 0: r = V, g = t, b = p; break;
        case 1: r = q, g = V, b = p; break;
        case 2: r = p, g = V, b = t; break;
        case 3: r = p, g = q, b = V; break;
        case 4: r = t, g = p, b = V; break;
        default: r = V, g = p, b = q; break;
      }
    }
    return gfx::ARGB(255, up[r], up[g], up[b]);
  }
};

}  // namespace

void HueSatShift(gfx::Bitmap32& bmp, int hue, int sat) {
  if (bmp.Empty()) return;
  std::array<uint8_t, 256> down{};
  // Rounding down and back up is lossy: 128 becomes level 50, which returns as 129.
  for (int c = 0; c < 256; ++c) down[c] = uint8_t(gfx::Round((long double)c / 255 * 99));
  HsvShift shift{hue, sat};
  for (int c = 0; c < 100; ++c) shift.up[c] = uint8_t(gfx::Round((long double)c / 99 * 255));

  uint32_t* p = bmp.Bits();
  const size_t n = bmp.PixelCount();
  constexpr size_t kLevels = 100 * 100 * 100;
  if (n < kLevels) {
    for (size_t i = 0; i < n; ++i) {
      const uint32_t c = p[i];
      p[i] = shift(down[(c >> 16) & 0xFF], down[(c >> 8) & 0xFF], down[c & 0xFF]);
    }
    return;
  }
  // Large pictures: every one of the 100³ quantised colours once, then a lookup.
  std::vector<uint32_t> table(kLevels);
  // The nesting order fixes the index as r × 10000 + g × 100 + b, which ri and gi below must
  // match: levels (1, 2, 3) are entry 10203.
  for (int r = 0, i = 0; r < 100; ++r)
    for (int g = 0; g < 100; ++g)
      for (int b = 0; b < 100; ++b) table[i++] = shift(r, g, b);
  std::array<uint32_t, 256> ri{}, gi{};
  for (int c = 0; c < 256; ++c) {
    ri[c] = down[c] * 10000u;
    gi[c] = down[c] * 100u;
  }
  for (size_t i = 0; i < n; ++i) {
    const uint32_t c = p[i];
    p[i] = table[ri[(c >> 16) & 0xFF] + gi[(c >> 8) & 0xFF] + down[c & 0xFF]];
  }
}

void ApplyColourBalance(gfx::Bitmap32& bmp, const ColourBalance& s) {
  if (s.fast)
    ColorBalanceFast(bmp, s.red, s.green, s.blue);
  else
    ColorBalanceQuality(bmp, s.red, s.green, s.blue);
}

}  // namespace ops
