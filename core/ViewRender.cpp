#include "core/ViewRender.h"

#include <algorithm>
#include <cmath>

#include "gfx/Resample.h"

namespace core {

QImage StretchLinearOpaque(const gfx::Bitmap32& src, int width, int height, QRect part) {
  if (src.Empty() || width <= 0 || height <= 0) return QImage();
  part = part.isNull() ? QRect(0, 0, width, height) : part.intersected(QRect(0, 0, width, height));
  if (part.isEmpty()) return QImage();
  gfx::Bitmap32 cells;
  gfx::ResampleRect(src, src.BoundsRect(), width, height,
                    gfx::Rect{part.left(), part.top(), part.right() + 1, part.bottom() + 1}, gfx::sfLinear, cells);
  QImage out(cells.Width(), cells.Height(), QImage::Format_RGB32);
  if (out.isNull()) return out;
  for (int y = 0; y < cells.Height(); ++y) {
    const uint32_t* s = cells.ScanLine(y);
    auto* d = reinterpret_cast<uint32_t*>(out.scanLine(y));
    // RGB32 wants the alpha byte set; the strip and the full-screen view ignore alpha.
    for (int x = 0; x < cells.Width(); ++x) d[x] = s[x] | 0xFF000000u;
  }
  return out;
}

QSize FitKeepingAspect(int w, int h, int cw, int ch) {
  if (w <= 0 || h <= 0 || cw <= 0 || ch <= 0) return QSize(0, 0);
  const long double s = std::min(static_cast<long double>(cw) / w, static_cast<long double>(ch) / h);
  const int dw = std::clamp(static_cast<int>(std::lround(static_cast<double>(w * s))), 1, cw);
  const int dh = std::clamp(static_cast<int>(std::lround(static_cast<double>(h * s))), 1, ch);
  return QSize(dw, dh);
}

}  // namespace core
