#pragma once
// Pixel helpers of the view widgets: the scaled drawing that the generic bitmap routines
// do not cover (sampling straight into a display frame).
#include <QImage>
#include <cstdint>

#include "gfx/Bitmap32.h"

namespace core {

// fg over bg with fg's alpha × master alpha: RGB := (F·a + B·(255 − a) + 127) / 255,
// bg's alpha kept; a = 255 takes fg whole, a = 0 keeps bg.
inline uint32_t BlendOver(uint32_t fg, uint32_t bg, uint32_t master) {
  uint32_t a = fg >> 24;
  if (master != 255) a = (a * master + 127) / 255;
  if (a == 0) return bg;
  if (a == 255) return fg;
  const uint32_t na = 255 - a;
  const uint32_t r = (((fg >> 16) & 0xFF) * a + ((bg >> 16) & 0xFF) * na + 127) / 255;
  const uint32_t g = (((fg >> 8) & 0xFF) * a + ((bg >> 8) & 0xFF) * na + 127) / 255;
  const uint32_t b = ((fg & 0xFF) * a + (bg & 0xFF) * na + 127) / 255;
  return (bg & 0xFF000000u) | (r << 16) | (g << 8) | b;
}

// src stretched to width × height with a bilinear filter (pixel centres aligned, edges
// clamped), opaque, as a Format_RGB32 image. Only `part` of the stretched picture is made
// (all of it when part is null), so a strong enlargement costs only what is shown. Empty
// src, size or part gives a null image.
QImage StretchLinearOpaque(const gfx::Bitmap32& src, int width, int height, QRect part = QRect());

// Size of w × h scaled to fit into cw × ch keeping its proportions (larger or smaller),
// each side at least 1 while the picture is not empty.
QSize FitKeepingAspect(int w, int h, int cw, int ch);

}  // namespace core
