#pragma once
// A device-independent bitmap as picture readers produce it: 1, 4, 8, 24 or 32 bits per
// pixel, rows from the top, each row padded to a multiple of 4 bytes. 1- and 4-bit rows
// hold the leftmost pixel in the highest bits; 24-bit pixels are bytes B, G, R and 32-bit
// ones B, G, R, A. Depths up to 8 bits index a palette of 2^bits colours.
#include <cstdint>
#include <vector>

#include "gfx/Bitmap32.h"

namespace gfx {

// Negative sides count as 0 and an empty side empties both; throws std::length_error
// above the pixel limit of the program.
void NormalizePictureSize(int& width, int& height);

class Dib {
 public:
  Dib() = default;
  Dib(int width, int height, int bitsPerPixel) { SetSize(width, height, bitsPerPixel); }

  // New size and depth, every byte 0 and every palette entry black. Negative sides count
  // as 0. Throws std::invalid_argument for another depth and std::length_error above the
  // pixel limit of the program.
  void SetSize(int width, int height, int bitsPerPixel);

  int Width() const { return width_; }
  int Height() const { return height_; }
  int BitsPerPixel() const { return bits_; }
  int Stride() const { return stride_; }
  bool Empty() const { return width_ == 0 || height_ == 0; }
  uint8_t* ScanLine(int y) { return data_.data() + static_cast<size_t>(y) * stride_; }
  const uint8_t* ScanLine(int y) const { return data_.data() + static_cast<size_t>(y) * stride_; }
  uint8_t* Bits() { return data_.data(); }
  const uint8_t* Bits() const { return data_.data(); }

  // Palette entries as 0x00RRGGBB; 2^bits of them for depths up to 8, none otherwise.
  // Out-of-range indices throw std::out_of_range.
  int PaletteSize() const { return static_cast<int>(palette_.size()); }
  Color32 PaletteColor(int index) const { return palette_.at(static_cast<size_t>(index)); }
  void SetPaletteColor(int index, uint8_t r, uint8_t g, uint8_t b) {
    palette_.at(static_cast<size_t>(index)) = ARGB(0, r, g, b);
  }

  // Palette index at (x, y), for depths up to 8.
  int Index(int x, int y) const;
  void SetIndex(int x, int y, int index);

  // The pixel as ARGB: opaque, except that a 32-bit pixel keeps its fourth byte as alpha.
  Color32 PixelColor(int x, int y) const;

  // dst takes this size and these pixels (as PixelColor gives them); its draw
  // properties stay.
  void ToBitmap32(Bitmap32& dst) const;

 private:
  int width_ = 0, height_ = 0, bits_ = 24, stride_ = 0;
  std::vector<uint8_t> data_;
  std::vector<Color32> palette_;
};

}  // namespace gfx
