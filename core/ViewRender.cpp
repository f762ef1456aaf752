#include "core/ViewRender.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace core {

namespace {

// For each destination index: the lower source index and the weight of the upper one
// (0..256).
struct Tap {
  int i0, i1;
  uint32_t w1;
};

std::vector<Tap> LinearTaps(int srcSize, int dstSize, int first, int count) {
  std::vector<Tap> taps(static_cast<size_t>(count));
  const double ratio = static_cast<double>(srcSize) / dstSize;
  for (int k = 0; k < count; ++k) {
    const int d = first + k;
    double s = (d + 0.5) * ratio - 0.5;
    s = std::clamp(s, 0.0, static_cast<double>(srcSize - 1));
    const int i0 = static_cast<int>(s);
    const int i1 = std::min(i0 + 1, srcSize - 1);
    taps[k] = Tap{i0, i1, static_cast<uint32_t>(std::lround((s - i0) * 256.0))};
  }
  return taps;
}

inline uint32_t Mix(uint32_t p, uint32_t q, uint32_t w1) {
  // Two channels at a time: 0x00RR00BB and 0x00AA00GG.
  const uint32_t w0 = 256 - w1;
  const uint32_t rb = (((p & 0x00FF00FFu) * w0 + (q & 0x00FF00FFu) * w1 + 0x00800080u) >> 8) & 0x00FF00FFu;
  const uint32_t ag = ((((p >> 8) & 0x00FF00FFu) * w0 + ((q >> 8) & 0x00FF00FFu) * w1 + 0x00800080u)) & 0xFF00FF00u;
  return rb | ag;
}

}  // namespace

QImage StretchLinearOpaque(const gfx::Bitmap32& src, int width, int height, QRect part) {
  if (src.Empty() || width <= 0 || height <= 0) return QImage();
  part = part.isNull() ? QRect(0, 0, width, height) : part.intersected(QRect(0, 0, width, height));
  if (part.isEmpty()) return QImage();
  QImage out(part.size(), QImage::Format_RGB32);
  if (out.isNull()) return out;
  const std::vector<Tap> cols = LinearTaps(src.Width(), width, part.left(), part.width());
  const std::vector<Tap> rows = LinearTaps(src.Height(), height, part.top(), part.height());
  width = part.width();
  height = part.height();
  for (int y = 0; y < height; ++y) {
    const Tap& ty = rows[y];
    const uint32_t* r0 = src.ScanLine(ty.i0);
    const uint32_t* r1 = src.ScanLine(ty.i1);
    auto* line = reinterpret_cast<uint32_t*>(out.scanLine(y));
    for (int x = 0; x < width; ++x) {
      const Tap& tx = cols[x];
      const uint32_t top = Mix(r0[tx.i0], r0[tx.i1], tx.w1);
      const uint32_t bottom = Mix(r1[tx.i0], r1[tx.i1], tx.w1);
      line[x] = Mix(top, bottom, ty.w1) | 0xFF000000u;
    }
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
