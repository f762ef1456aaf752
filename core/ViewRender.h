#pragma once
// Display helpers of the view widgets: turning bitmaps into frames Qt can draw.
#include <QImage>
#include <QRect>
#include <QSize>

#include <cstdint>
#include <vector>

#include "gfx/Bitmap32.h"

namespace core {

// The program's blend of src over dst (gfx/Draw.h) with its alpha a already combined
// with the master alpha: the same values as gfx::BlendPixel, two channels per multiply,
// and x / 255 as (x + 1 + (x >> 8)) >> 8, exact for the sums that occur (below 65536).
inline uint32_t BlendWithAlpha(uint32_t dst, uint32_t src, uint32_t a) {
  if (a == 0) return dst;
  const uint32_t na = 255u - a;
  uint32_t rb = (src & 0x00FF00FFu) * a + (dst & 0x00FF00FFu) * na + 0x007F007Fu;
  rb = ((rb + 0x00010001u + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
  uint32_t g = ((src >> 8) & 0xFFu) * a + ((dst >> 8) & 0xFFu) * na + 0x7Fu;
  g = (g + 1u + (g >> 8)) >> 8;
  return (dst & 0xFF000000u) | rb | (g << 8);
}

// src stretched to width × height with the view's smooth sampling below (an area average
// when shrinking, linear between pixel centres when enlarging), only the `part` rectangle of
// that grid (all of it when part is null), as an opaque Format_RGB32 image: what the strip
// and the full-screen view show. Empty src, size or part: a null image.
QImage StretchSmoothOpaque(const gfx::Bitmap32& src, int width, int height, QRect part = QRect());

// Size of w × h scaled to fit into cw × ch keeping its proportions (larger or smaller),
// each side at least 1 while the picture is not empty.
QSize FitKeepingAspect(int w, int h, int cw, int ch);

// ---- Smooth sampling for the view: bitmaps whose stretch filter is not nearest.
//
// Each axis gets a table for the run of viewport pixels a bitmap covers: the source pixels
// every viewport pixel takes, with integer weights summing to 256. Shrinking, a viewport
// pixel averages the source area it covers (a box filter: thin lines fade instead of
// dropping out, fine hatching does not beat); an area wider than kMaxViewTaps pixels is
// sampled at that many evenly spaced ones. Enlarging, it interpolates linearly between the
// two nearest source pixel centres. At one source pixel per viewport pixel both give the
// pixel itself. The placement is the nearest sampling's: viewport pixel v covers the picture
// span [(v - origin) / scale, (v + 1 - origin) / scale); the bitmap lies over the picture
// span [lo, hi) and is cut at the picture's edges [0, pictureSize).
constexpr int kMaxViewTaps = 32;

struct ViewAxisTaps {
  std::vector<int> offset;  // the taps of the i-th pixel of the run: offset[i] .. offset[i + 1] - 1
  std::vector<int> index;   // source pixel of each tap
  std::vector<uint16_t> weight;
  int Count() const { return offset.empty() ? 0 : static_cast<int>(offset.size()) - 1; }
  // One source pixel at full weight for every viewport pixel: nearest sampling gives the same.
  bool Identity() const;
};

// The table for viewport pixels first..last-1 of a bitmap `size` pixels long on this axis.
ViewAxisTaps SmoothViewTaps(int first, int last, double origin, double scale, int lo, int hi, int pictureSize,
                            int size);

// A bitmap sampled through the tables of both axes; all four channels are filtered alike,
// as the program's stretch filters do. Row() may run on several threads at once.
class SmoothRows {
 public:
  SmoothRows(const gfx::Bitmap32& bitmap, ViewAxisTaps x, ViewAxisTaps y);
  int Width() const { return x_.Count(); }
  int Height() const { return y_.Count(); }
  // Colours of row r of the run into out[0 .. Width()); scratch is the caller's (one per thread).
  void Row(int r, uint32_t* out, std::vector<uint16_t>& scratch) const;
  // Rows r1 and r2 take the same source rows with the same weights.
  bool SameRow(int r1, int r2) const;

 private:
  const gfx::Bitmap32* bitmap_;
  ViewAxisTaps x_, y_;
  std::vector<int> columns_;   // the distinct source columns the x taps use, ascending
  std::vector<int> position_;  // per x tap: its column's place in columns_
  bool contiguous_ = true;     // columns_ is one unbroken range
};

}  // namespace core
