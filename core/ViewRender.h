#pragma once
// Display helpers of the view widgets: turning bitmaps into frames Qt can draw.
#include <QImage>
#include <QRect>
#include <QSize>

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

// src stretched to width × height with the program's linear filter, only the `part`
// rectangle of that grid (all of it when part is null), as an opaque Format_RGB32 image:
// what the strip and the full-screen view show. Empty src, size or part: a null image.
QImage StretchLinearOpaque(const gfx::Bitmap32& src, int width, int height, QRect part = QRect());

// Size of w × h scaled to fit into cw × ch keeping its proportions (larger or smaller),
// each side at least 1 while the picture is not empty.
QSize FitKeepingAspect(int w, int h, int cw, int ch);

}  // namespace core
