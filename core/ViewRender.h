#pragma once
// Display helpers of the view widgets: turning bitmaps into frames Qt can draw.
#include <QImage>
#include <QRect>
#include <QSize>

#include "gfx/Bitmap32.h"

namespace core {

// src stretched to width × height with the program's linear filter, only the `part`
// rectangle of that grid (all of it when part is null), as an opaque Format_RGB32 image:
// what the strip and the full-screen view show. Empty src, size or part: a null image.
QImage StretchLinearOpaque(const gfx::Bitmap32& src, int width, int height, QRect part = QRect());

// Size of w × h scaled to fit into cw × ch keeping its proportions (larger or smaller),
// each side at least 1 while the picture is not empty.
QSize FitKeepingAspect(int w, int h, int cw, int ch);

}  // namespace core
