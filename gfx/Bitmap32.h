#pragma once
// The 32-bit picture every part of the program works on: pixels 0xAARRGGBB in one
// contiguous buffer (bytes B, G, R, A on little-endian machines, so a
// QImage::Format_ARGB32 can wrap it for display without a copy).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "gfx/Color.h"

namespace gfx {

enum DrawMode { dmOpaque, dmBlend };
// In this order: records and settings store the index.
enum StretchFilter { sfNearest, sfLinear, sfLinear2, sfSpline };

struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
  constexpr int Width() const { return right - left; }
  constexpr int Height() const { return bottom - top; }
  constexpr bool Empty() const { return right <= left || bottom <= top; }
  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

// Floating-point rectangle in picture pixels (layer locations, crop frames).
struct FloatRect {
  float left = 0, top = 0, right = 0, bottom = 0;
  friend constexpr bool operator==(const FloatRect&, const FloatRect&) = default;
};

class Bitmap32 {
 public:
  Bitmap32() = default;
  Bitmap32(int width, int height) { SetSize(width, height); }
  // Copying copies the pixels and the drawing properties.
  Bitmap32(const Bitmap32&) = default;
  Bitmap32& operator=(const Bitmap32&) = default;
  Bitmap32(Bitmap32&&) noexcept;
  Bitmap32& operator=(Bitmap32&&) noexcept;

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return width_ == 0 || height_ == 0; }
  Rect BoundsRect() const { return Rect{0, 0, width_, height_}; }

  // New size, every pixel 0x00000000. Negative sides count as 0. Throws
  // std::length_error above the pixel limit of the program (2^28 pixels).
  void SetSize(int width, int height);
  // New size with pixel values left unspecified, for readers that write every pixel
  // (saves a clearing pass over a photograph). Same limits as SetSize.
  void SetSizeUninitialized(int width, int height);
  // Size 0 × 0 (releases the pixel memory).
  void Clear();

  // Size and pixels of src; this bitmap keeps its own draw mode, master alpha and filter.
  void Assign(const Bitmap32& src);
  // The same, taking src's pixels without a copy (src is left empty).
  void Assign(Bitmap32&& src);

  uint32_t* Bits() { return pixels_.data(); }
  const uint32_t* Bits() const { return pixels_.data(); }
  uint32_t* ScanLine(int y) { return pixels_.data() + static_cast<size_t>(y) * width_; }
  const uint32_t* ScanLine(int y) const { return pixels_.data() + static_cast<size_t>(y) * width_; }
  uint32_t Pixel(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
  void SetPixel(int x, int y, uint32_t c) { pixels_[static_cast<size_t>(y) * width_ + x] = c; }
  size_t PixelCount() const { return pixels_.size(); }

  void Fill(uint32_t c);
  // Fills left..right-1 × top..bottom-1, clipped to the bitmap.
  void FillRect(int left, int top, int right, int bottom, uint32_t c);

  // Draws src with src's own draw mode and master alpha (and stretch filter when the
  // sizes differ); clipped at this bitmap's edges. dmOpaque copies all four bytes;
  // dmBlend with a = (src alpha * masterAlpha + 127) div 255 makes each colour channel
  // (F * a + B * (255 - a) + 127) div 255 and keeps this bitmap's alpha (gfx/Draw.h).
  // A stretched draw maps srcRect onto the whole dstRect, even where it is cut
  // (gfx/Resample.h describes the filters).
  void Draw(int dstX, int dstY, const Bitmap32& src);
  void Draw(const Rect& dstRect, const Rect& srcRect, const Bitmap32& src);
  void Draw(const Rect& dstRect, const Bitmap32& src) { Draw(dstRect, src.BoundsRect(), src); }

  DrawMode drawMode = dmOpaque;
  uint8_t masterAlpha = 255;
  StretchFilter stretchFilter = sfNearest;

  friend bool SamePixels(const Bitmap32& a, const Bitmap32& b) {
    return a.width_ == b.width_ && a.height_ == b.height_ && a.pixels_ == b.pixels_;
  }

 private:
  int width_ = 0;
  int height_ = 0;
  // Growing the vector without a value leaves the new pixels uninitialised; every other
  // path gives them a value.
  template <class T>
  struct DefaultInitAllocator : std::allocator<T> {
    template <class U>
    struct rebind { using other = DefaultInitAllocator<U>; };
    using std::allocator<T>::allocator;
    template <class U>
    void construct(U* p) noexcept { ::new (static_cast<void*>(p)) U; }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) { ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...); }
  };
  void Resize(int width, int height, bool clear);
  std::vector<uint32_t, DefaultInitAllocator<uint32_t>> pixels_;
};

// Largest picture the program accepts, in pixels.
constexpr int64_t kMaxPixels = int64_t(1) << 28;

}  // namespace gfx
