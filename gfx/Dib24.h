#pragma once
// The 24-bit working copy the pixel effects run on: rows from the top, bytes blue,
// green, red per pixel, each row padded to a multiple of 4 bytes.
#include <cstdint>
#include <vector>

#include "gfx/Bitmap32.h"

namespace gfx {

class Dib24 {
 public:
  Dib24() = default;
  Dib24(int width, int height) { SetSize(width, height); }
  // Made from a 32-bit picture by dropping alpha.
  explicit Dib24(const Bitmap32& src) { From(src); }

  void SetSize(int width, int height);  // zero-filled
  void From(const Bitmap32& src);
  // Assigning back makes every alpha 255.
  void To(Bitmap32& dst) const;
  // Writes the colours back and keeps dst's alpha (dst must have this size).
  void ToKeepAlpha(Bitmap32& dst) const;

  int Width() const { return width_; }
  int Height() const { return height_; }
  int Stride() const { return stride_; }
  bool Empty() const { return width_ == 0 || height_ == 0; }
  uint8_t* ScanLine(int y) { return data_.data() + static_cast<size_t>(y) * stride_; }
  const uint8_t* ScanLine(int y) const { return data_.data() + static_cast<size_t>(y) * stride_; }
  uint8_t* Bits() { return data_.data(); }
  const uint8_t* Bits() const { return data_.data(); }

  friend bool operator==(const Dib24& a, const Dib24& b) {
    return a.width_ == b.width_ && a.height_ == b.height_ && a.data_ == b.data_;
  }

 private:
  int width_ = 0, height_ = 0, stride_ = 0;
  std::vector<uint8_t> data_;
};

}  // namespace gfx
