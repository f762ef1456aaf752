/*
 * Converts 32-bit pictures to three-byte rows and back. Of the two ways back, one makes each pixel
 * opaque and resizes the target when needed; the other keeps the target's alpha.
 */
#include "gfx/Dib24.h"

#include <algorithm>
#include <stdexcept>

#include "gfx/Dib.h"

namespace gfx {

void Dib24::SetSize(int width, int height) {
  NormalizePictureSize(width, height);
  width_ = width;
  height_ = height;
  // Rounds up to a multiple of 4: 5 pixels take 15 bytes and a stride of 16.
  stride_ = (width * 3 + 3) & ~3;
  // The padding is zeroed too, which matters because operator== compares whole buffers.
  data_.assign(static_cast<size_t>(stride_) * height, 0);
}

void Dib24::From(const Bitmap32& src) {
  SetSize(src.Width(), src.Height());
  for (int y = 0; y < height_; ++y) {
    const uint32_t* s = src.ScanLine(y);
    uint8_t* d = ScanLine(y);
    for (int x = 0; x < width_; ++x) {
      const uint32_t c = s[x];
      d[0] = static_cast<uint8_t>(c);
      d[1] = static_cast<uint8_t>(c >> 8);
      d[2] = static_cast<uint8_t>(c >> 16);
      d += 3;
    }
  }
}

void Dib24::To(Bitmap32& dst) const {
  // Every pixel is written below: a bitmap of this size is overwritten as it is.
  if (dst.Width() != width_ || dst.Height() != height_) dst.SetSizeUninitialized(width_, height_);
  for (int y = 0; y < height_; ++y) {
    const uint8_t* s = ScanLine(y);
    uint32_t* d = dst.ScanLine(y);
    for (int x = 0; x < width_; ++x, s += 3)
      d[x] = 0xFF000000u | (uint32_t(s[2]) << 16) | (uint32_t(s[1]) << 8) | s[0];
  }
}

void Dib24::ToKeepAlpha(Bitmap32& dst) const {
  // The alpha comes from dst itself, so a resize here would destroy what is to be kept.
  if (dst.Width() != width_ || dst.Height() != height_) throw std::invalid_argument("Dib24::ToKeepAlpha: size");
  for (int y = 0; y < height_; ++y) {
    const uint8_t* s = ScanLine(y);
    uint32_t* d = dst.ScanLine(y);
    for (int x = 0; x < width_; ++x, s += 3)
      d[x] = (d[x] & 0xFF000000u) | (uint32_t(s[2]) << 16) | (uint32_t(s[1]) << 8) | s[0];
  }
}

}  // namespace gfx
