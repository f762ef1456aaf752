#include <algorithm>
#include <cstring>

#include "gfx/Bitmap32.h"
#include "gfx/Draw.h"
#include "gfx/Resample.h"

namespace gfx {

void BlendRow(uint32_t* dst, const uint32_t* src, int n, uint8_t masterAlpha) {
  for (int i = 0; i < n; ++i) dst[i] = BlendPixel(dst[i], src[i], masterAlpha);
}

namespace {

Rect Intersect(const Rect& a, const Rect& b) {
  return Rect{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
              std::min(a.bottom, b.bottom)};
}

// Puts n source pixels onto the destination row with the source's draw mode.
void PutRow(uint32_t* d, const uint32_t* s, int n, const Bitmap32& src) {
  if (src.drawMode == dmOpaque)
    std::memmove(d, s, static_cast<size_t>(n) * sizeof(uint32_t));
  else
    BlendRow(d, s, n, src.masterAlpha);
}

}  // namespace

void Bitmap32::Draw(int dstX, int dstY, const Bitmap32& src) {
  Draw(Rect{dstX, dstY, dstX + src.Width(), dstY + src.Height()}, src.BoundsRect(), src);
}

void Bitmap32::Draw(const Rect& dstRect, const Rect& srcRect, const Bitmap32& src) {
  if (Empty() || src.Empty() || dstRect.Empty() || srcRect.Empty()) return;
  if (&src == this) {
    const Bitmap32 copy(src);
    Draw(dstRect, srcRect, copy);
    return;
  }
  Rect clip = Intersect(dstRect, BoundsRect());
  if (clip.Empty()) return;
  if (int64_t(dstRect.right) - dstRect.left == int64_t(srcRect.right) - srcRect.left &&
      int64_t(dstRect.bottom) - dstRect.top == int64_t(srcRect.bottom) - srcRect.top) {
    // Same size: a plain copy or blend; what lies outside src is not drawn.
    const int64_t dx = int64_t(srcRect.left) - dstRect.left, dy = int64_t(srcRect.top) - dstRect.top;
    clip.left = static_cast<int>(std::max<int64_t>(clip.left, -dx));
    clip.top = static_cast<int>(std::max<int64_t>(clip.top, -dy));
    clip.right = static_cast<int>(std::min<int64_t>(clip.right, src.Width() - dx));
    clip.bottom = static_cast<int>(std::min<int64_t>(clip.bottom, src.Height() - dy));
    clip = Intersect(clip, Intersect(dstRect, BoundsRect()));
    if (clip.Empty()) return;
    for (int y = clip.top; y < clip.bottom; ++y)
      PutRow(ScanLine(y) + clip.left, src.ScanLine(static_cast<int>(y + dy)) + (clip.left + dx), clip.Width(), src);
    return;
  }
  // Stretched: the mapping is that of the whole dstRect; only the visible part is made.
  const int64_t fullW = int64_t(dstRect.right) - dstRect.left, fullH = int64_t(dstRect.bottom) - dstRect.top;
  if (fullW > kMaxPixels || fullH > kMaxPixels) return;
  const Rect part{clip.left - dstRect.left, clip.top - dstRect.top, clip.right - dstRect.left,
                  clip.bottom - dstRect.top};
  Bitmap32 tmp;
  ResampleRect(src, srcRect, static_cast<int>(fullW), static_cast<int>(fullH), part, src.stretchFilter, tmp);
  for (int y = 0; y < tmp.Height(); ++y) PutRow(ScanLine(clip.top + y) + clip.left, tmp.ScanLine(y), tmp.Width(), src);
}

}  // namespace gfx
