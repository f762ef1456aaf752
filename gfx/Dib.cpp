/*
 * Holds a picture in packed rows at its reader's depth and turns it into 32-bit pixels. SetSize
 * lays out the rows and the palette that the other methods index, so it comes before any pixel
 * access, and callers keep x and y inside the picture. Conversion has direct loops for 24 and 32
 * bits; lower depths go through the palette pixel by pixel.
 */
#include "gfx/Dib.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace gfx {

void NormalizePictureSize(int& width, int& height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (int64_t(width) * height > kMaxPixels) throw std::length_error("Изображение слишком велико");
  if (width == 0 || height == 0) width = height = 0;
}

void Dib::SetSize(int width, int height, int bitsPerPixel) {
  if (bitsPerPixel != 1 && bitsPerPixel != 4 && bitsPerPixel != 8 && bitsPerPixel != 24 && bitsPerPixel != 32)
    throw std::invalid_argument("Неподдерживаемая глубина цвета: " + std::to_string(bitsPerPixel));
  NormalizePictureSize(width, height);
  width_ = width;
  height_ = height;
  bits_ = bitsPerPixel;
  // At 32 bits a row of 2^28 pixels has 2^33 bits, too many for an int; its stride in bytes fits
  // again. A 1-bit row of 33 pixels takes two 32-bit units, 8 bytes.
  const int64_t rowBits = int64_t(width) * bitsPerPixel;
  stride_ = static_cast<int>(((rowBits + 31) / 32) * 4);
  data_.assign(static_cast<size_t>(stride_) * static_cast<size_t>(height), 0);
  // One entry for each value a pixel can hold, so no stored index can fall outside the palette.
  palette_.assign(bitsPerPixel <= 8 ? size_t(1) << bitsPerPixel : 0, 0u);
}

int Dib::Index(int x, int y) const {
  const uint8_t* row = ScanLine(y);
  switch (bits_) {
    // Pixel 10 is in byte 1, shifted down by 7 - 2 = 5.
    case 1: return (row[x >> 3] >> (7 - (x & 7))) & 1;
    case 4: return (row[x >> 1] >> ((x & 1) ? 0 : 4)) & 15;
    case 8: return row[x];
    default: throw std::logic_error("Dib::Index: no palette at this depth");
  }
}

void Dib::SetIndex(int x, int y, int index) {
  uint8_t* row = ScanLine(y);
  switch (bits_) {
    case 1: {
      const uint8_t bit = static_cast<uint8_t>(0x80 >> (x & 7));
      row[x >> 3] = static_cast<uint8_t>((index & 1) ? (row[x >> 3] | bit) : (row[x >> 3] & ~bit));
      break;
    }
    case 4: {
      const int shift = (x & 1) ? 0 : 4;
      // Clears just this pixel's half of the byte, so its neighbour stays.
      row[x >> 1] = static_cast<uint8_t>((row[x >> 1] & ~(15 << shift)) | ((index & 15) << shift));
      break;
    }
    case 8: row[x] = static_cast<uint8_t>(index); break;
    default: throw std::logic_error("Dib::SetIndex: no palette at this depth");
  }
}

Color32 Dib::PixelColor(int x, int y) const {
  // Palette entries are stored with a zero top byte, so the OR alone makes the colour opaque.
  if (bits_ <= 8) return 0xFF000000u | palette_[static_cast<size_t>(Index(x, y))];
  const uint8_t* p = ScanLine(y) + static_cast<size_t>(x) * (bits_ / 8);
  const uint8_t a = bits_ == 32 ? p[3] : 255;
  return ARGB(a, p[2], p[1], p[0]);
}

void Dib::ToBitmap32(Bitmap32& dst) const {
  dst.SetSize(width_, height_);
  for (int y = 0; y < height_; ++y) {
    uint32_t* d = dst.ScanLine(y);
    const uint8_t* s = ScanLine(y);
    switch (bits_) {
      case 24:
        for (int x = 0; x < width_; ++x, s += 3) d[x] = ARGB(255, s[2], s[1], s[0]);
        break;
      case 32:
        for (int x = 0; x < width_; ++x, s += 4) d[x] = ARGB(s[3], s[2], s[1], s[0]);
        break;
      default:
        for (int x = 0; x < width_; ++x) d[x] = PixelColor(x, y);
    }
  }
}

}  // namespace gfx
