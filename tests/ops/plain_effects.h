/*
 * Applies each effect with simple loops over single pixels. The 24-bit routines reach the bytes
 * through At and overwrite the picture as they go, so the walking order is part of the result:
 * Blur and Spray read pixels they have already changed. The noise and spray routines draw from
 * gfx::Random, so a comparison needs the same draws in the same order. Through lends a Bitmap32 to
 * a 24-bit routine, while Brightness, Turned and the hue routines work on Bitmap32 directly.
 */
#pragma once
// Plain versions of the effects, colour routines and turns, written straight from the
// algorithm: pixel by pixel, in place, drawing from the generator one call at a time. The
// effect tests compare the fast routines with them; the command and replay tests compare
// what the program did with them, rather than with the routine the program calls.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "gfx/Bitmap32.h"
#include "gfx/Color.h"
#include "gfx/Dib24.h"
#include "gfx/Numbers.h"

namespace plain {

// Channel c runs blue 0, green 1, red 2. At checks no range, so callers must keep x, y and c
// inside the picture.
inline uint8_t& At(gfx::Dib24& d, int x, int y, int c) { return d.ScanLine(y)[3 * x + c]; }
inline uint8_t At(const gfx::Dib24& d, int x, int y, int c) { return d.ScanLine(y)[3 * x + c]; }
using gfx::Dib24;


// One draw per channel, so the three channels of a pixel move apart. Subtracting a >> 1 centres
// the offset around zero.
inline void ColorNoise(Dib24& d, int a) {
  for (int y = 0; y < d.Height(); ++y)
    for (int x = 0; x < d.Width(); ++x)
      for (int c = 0; c < 3; ++c) {
        const int64_t v = int64_t(gfx::Random(uint32_t(a))) - (a >> 1);
        At(d, x, y, c) = gfx::ClampByte(At(d, x, y, c) + v);
      }
}

// One draw per pixel, shared by its channels; drawing inside the channel loop would give
// ColorNoise.
inline void MonoNoise(Dib24& d, int a) {
  for (int y = 0; y < d.Height(); ++y)
    for (int x = 0; x < d.Width(); ++x) {
      const int64_t v = int64_t(gfx::Random(uint32_t(a))) - (a >> 1);
      for (int c = 0; c < 3; ++c) At(d, x, y, c) = gfx::ClampByte(At(d, x, y, c) + v);
    }
}

// Averages the four diagonal neighbours at distance r. Rows above are already blurred when they
// are read, so blur carries downwards. Four bytes sum to at most 1020, and 1020 >> 2 = 255 still
// fits a byte.
inline void Blur(Dib24& d, int r) {
  const int W = d.Width(), H = d.Height();
  for (int y = 0; y < H; ++y) {
    const int up = y - r >= 0 ? y - r : y;
    int lo = y + r < H ? y + r : H - y;
    // At y = 0 in a picture of r rows or fewer, H - y is H, one past the last row.
    if (lo > H - 1) lo = H - 1;
    for (int x = 0; x < W; ++x) {
      const int lc = x - r >= 0 ? x - r : x;
      int rc = x + r < W ? x + r : W - x;
      if (rc > W - 1) rc = W - 1;
      for (int c = 0; c < 3; ++c)
        At(d, x, y, c) = uint8_t((At(d, lc, up, c) + At(d, lc, lo, c) + At(d, rc, up, c) + At(d, rc, lo, c)) >> 2);
    }
  }
}

inline void Spray(Dib24& d, int a) {
  const int W = d.Width(), H = d.Height();
  for (int x = 0; x < W; ++x)
    for (int y = 0; y < H; ++y) {
      // Three draws per pixel, column by column, even if the source falls outside and the pixel
      // stays as it was. The first draw sets the reach for both axes; x is drawn before y.
      const uint32_t v = gfx::Random(uint32_t(a));
      const int64_t sx = x + int64_t(v) - gfx::Random(2 * v);
      const int64_t sy = y + int64_t(v) - gfx::Random(2 * v);
      if (sx >= 0 && sx < W && sy >= 0 && sy < H)
        for (int c = 0; c < 3; ++c) At(d, x, y, c) = At(d, int(sx), int(sy), c);
    }
}

inline void Mosaic(Dib24& d, int s) {
  // A step of 0 would keep the block loops from ever advancing. Size 1 leaves the picture
  // unchanged.
  if (s < 1) s = 1;
  const int W = d.Width(), H = d.Height();
  for (int y0 = 0; y0 < H; y0 += s)
    for (int y = y0; y < y0 + s && y < H; ++y)
      for (int x0 = 0; x0 < W; x0 += s)
        for (int x = x0; x < x0 + s && x < W; ++x)
          for (int c = 0; c < 3; ++c) At(d, x, y, c) = At(d, x0, y0, c);
}

inline void Wave(Dib24& d, int A, int I, int style) {
  const Dib24 src = d;
  const long double pi = 3.14159265358979323846264338327950288L;
  const double k = double((pi / 2) / A);
  const int W = d.Width(), H = d.Height();
  // Each row lands at y + A + s with s from -A to A, so y stops at H - 1 - 2A to stay inside. With
  // A = 10, a picture under 31 rows is left alone.
  if (H - 1 - 2 * A < A) return;
  for (int y = H - 1 - 2 * A; y >= A; --y) {
    int s = 0;
    for (int x = 0; x < W; ++x) {
      // Uses the shift worked out at the previous column, and 0 at column 0. For style 0 and A =
      // 10, x = 10 gives sin(pi / 2), so s = 10 applies from column 11.
      for (int c = 0; c < 3; ++c) At(d, x, y + A + s, c) = At(src, x, y, c);
      const long double xk = x * (long double)k;
      if (style == 0) s = int(gfx::Round(double(A) * double(sinl(xk))));
      if (style == 1) s = int(gfx::Round(double(A) * double(sinl(xk) * cosl(xk))));
      if (style == 2) s = int(gfx::Round(double(A) * double(sinl(xk) * sinl(I * (long double)k * x))));
    }
  }
}

// The pixel three to the right and one down is still unchanged when read. Equal pixels give 255 >>
// 1 = 127; the last row and last three columns have no such partner and keep their values.
inline void Emboss(Dib24& d) {
  for (int y = 0; y <= d.Height() - 2; ++y)
    for (int x = 0; x <= d.Width() - 4; ++x)
      for (int c = 0; c < 3; ++c) At(d, x, y, c) = uint8_t((At(d, x, y, c) + 255 - At(d, x + 3, y + 1, c)) >> 1);
}

inline void Invert(Dib24& d) {
  for (int y = 0; y < d.Height(); ++y)
    for (int x = 0; x < d.Width(); ++x)
      for (int c = 0; c < 3; ++c) At(d, x, y, c) = uint8_t(255 - At(d, x, y, c));
}

inline void Ripple(Dib24& d, int amount) {
  const int H = d.Height();
  const int A = std::min(H / 2, amount);
  // Bottom to top, because pixels move down by b rows: row y is still original when read. For A =
  // 2 the columns shift by 0, 1, 2, 0, 1, 2, and y + b never passes H - 1.
  for (int y = H - 1 - A; y >= 0; --y) {
    uint8_t b = 0;
    for (int x = 0; x < d.Width(); ++x) {
      for (int c = 0; c < 3; ++c) At(d, x, y + b, c) = At(d, x, y, c);
      b = uint8_t(b + 1);
      if (b > A) b = 0;
    }
  }
}

inline void Grey(Dib24& d) {
  for (int y = 0; y < d.Height(); ++y)
    for (int x = 0; x < d.Width(); ++x) {
      const long double v = At(d, x, y, 0) * 0.11L + At(d, x, y, 1) * 0.59L + At(d, x, y, 2) * 0.30L;
      const uint8_t g = uint8_t(gfx::Round(v));
      for (int c = 0; c < 3; ++c) At(d, x, y, c) = g;
    }
}


// Count + 1 diagonal blurs of radius 3.
inline void RepeatBlur(Dib24& d, int count) {
  // A count of 0 still blurs once.
  for (int i = 0; i <= count; ++i) Blur(d, 3);
}

// Tint: each channel := round(its channel of winColor × (B + G + R) / 765).
inline void Colorize(Dib24& d, uint32_t winColor) {
  const int rgb[3] = {int(winColor >> 16) & 0xFF, int(winColor >> 8) & 0xFF, int(winColor) & 0xFF};  // b, g, r
  for (int y = 0; y < d.Height(); ++y)
    for (int x = 0; x < d.Width(); ++x) {
      // 765 is 3 × 255, so a white pixel takes the tint itself and a black one stays black.
      const double lum = (At(d, x, y, 0) + At(d, x, y, 1) + At(d, x, y, 2)) / 765.0;
      for (int c = 0; c < 3; ++c) At(d, x, y, c) = uint8_t(std::clamp(int(std::nearbyint(rgb[c] * lum)), 0, 255));
    }
}

// c := c + c × a / 255 on red, green and blue; alpha kept.
inline void Brightness(gfx::Bitmap32& b, int a) {
  for (size_t i = 0; i < b.PixelCount(); ++i) {
    const uint32_t p = b.Bits()[i];
    // Division truncates towards zero: c = 100 and a = -50 give -5000 / 255 = -19, hence 81. A
    // shift instead of the division would round down to -20.
    auto f = [a](int c) { return uint8_t(std::clamp(c + (c * a) / 255, 0, 255)); };
    b.Bits()[i] = gfx::ARGB(gfx::AlphaOf(p), f(gfx::RedOf(p)), f(gfx::GreenOf(p)), f(gfx::BlueOf(p)));
  }
}

// The 32-bit picture through a 24-bit copy and back: the effect, then every alpha 255.
template <class F>
gfx::Bitmap32 Through(const gfx::Bitmap32& picture, F effect) {
  Dib24 d(picture);
  effect(d);
  gfx::Bitmap32 out(picture.Width(), picture.Height());
  for (int y = 0; y < d.Height(); ++y)
    for (int x = 0; x < d.Width(); ++x)
      out.SetPixel(x, y, gfx::ARGB(255, At(d, x, y, 2), At(d, x, y, 1), At(d, x, y, 0)));
  return out;
}

// "Rot90CW", "Rot90CCW", "Rot180", "Mirror" (left to right) or "Flip" (top to bottom).
inline gfx::Bitmap32 Turned(const gfx::Bitmap32& p, const std::string& name) {
  const int w = p.Width(), h = p.Height();
  const bool quarter = name == "Rot90CW" || name == "Rot90CCW";
  // Quarter turns swap width and height. In a 3 x 2 picture Rot90CW sends (0, 0) to (1, 0), the
  // top right of the 2 x 3 result. An unknown name gives a plain copy.
  gfx::Bitmap32 out(quarter ? h : w, quarter ? w : h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint32_t c = p.Pixel(x, y);
      if (name == "Rot90CW") out.SetPixel(h - 1 - y, x, c);
      else if (name == "Rot90CCW") out.SetPixel(y, w - 1 - x, c);
      else if (name == "Rot180") out.SetPixel(w - 1 - x, h - 1 - y, c);
      else if (name == "Mirror") out.SetPixel(w - 1 - x, y, c);
      else if (name == "Flip") out.SetPixel(x, h - 1 - y, c);
      else out.SetPixel(x, y, c);
    }
  return out;
}

// Hue and saturation: 8-bit channels to 0..99 and back, rounded.
inline int HsvDown(int c) { return int(std::nearbyint(c / 255.0 * 99)); }
// The round trip loses detail: 128 goes down to 50 and comes back as 129, so even a zero shift can
// change pixels.
inline int HsvUp(int c) { return int(std::nearbyint(c / 99.0 * 255)); }

// One pixel shifted on 100-level HSV in integers (hue limited to 0..359); opaque result.
inline uint32_t HueSatShift(uint32_t px, int dh, int ds) {
  const int R = HsvDown(gfx::RedOf(px)), G = HsvDown(gfx::GreenOf(px)), B = HsvDown(gfx::BlueOf(px));
  const int V = std::max({R, G, B}), m = std::min({R, G, B});
  // With levels up to 99, S is 0 only when V equals m, so the hue divisions below never divide by
  // zero.
  int S = V == 0 ? 0 : (V - m) * 99 / V;
  int H = 0;
  if (S != 0) {
    if (V == R)
      H = (G - B) * 60 / (V - m);
    else if (V == G)
      H = (B - R) * 60 / (V - m) + 120;
    else
      H = (R - G) * 60 / (V - m) + 240;
    if (H < 0) H += 360;
  }
  // Hue stops at the ends instead of wrapping: 350 + 20 gives 359. This also keeps the sector at 5
  // or less, inside the table. A grey has H = 0, so raising its saturation with dh = 0 turns it
  // red.
  H = std::clamp(H + dh, 0, 359);
  S = std::clamp(S + ds, 0, 99);
  int r = V, g = V, b = V;
  if (S != 0) {
    // 5940 is 99 × 60, the full saturation times a full sector. Pure red with dh = 120 gives
    // sector 2, f = 0, p = t = 0, so (0, 99, 0): pure green.
    const int f = H % 60, p = V - V * S / 99, q = V - V * S * f / 5940, t = V - V * S * (60 - f) / 5940;
    const int sector = H / 60;
    const int tab[6][3] = {{V, t, p}, {q, V, p}, {p, V, t}, {p, q, V}, {t, p, V}, {V, p, q}};
    r = tab[sector][0], g = tab[sector][1], b = tab[sector][2];
  }
  return gfx::ARGB(255, HsvUp(r), HsvUp(g), HsvUp(b));
}

inline gfx::Bitmap32 HueSatShifted(const gfx::Bitmap32& b, int dh, int ds) {
  gfx::Bitmap32 out = b;
  for (size_t i = 0; i < out.PixelCount(); ++i) out.Bits()[i] = HueSatShift(b.Bits()[i], dh, ds);
  return out;
}

}  // namespace plain
