/*
 * Manages the sides and the pixel memory of the 32-bit picture. Both sizing calls share one resize
 * step that checks the limit before it touches anything, so a picture that is too large leaves the
 * old one in place, while a failed allocation leaves an empty one. Moving from a bitmap leaves it
 * at 0 × 0.
 */
#include "gfx/Bitmap32.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace gfx {

namespace {
void AdviseHugePages([[maybe_unused]] void* p, [[maybe_unused]] size_t bytes) {
#ifdef __linux__
  constexpr uintptr_t kHuge = uintptr_t(2) << 20;
  if (bytes < 2 * kHuge) return;
  // The start is rounded up and the end down, so the hint covers whole 2 MiB pages inside the
  // buffer: 5 MiB starting at address 1 MiB gives 2 to 6 MiB.
  const uintptr_t begin = (reinterpret_cast<uintptr_t>(p) + kHuge - 1) & ~(kHuge - 1);
  const uintptr_t end = (reinterpret_cast<uintptr_t>(p) + bytes) & ~(kHuge - 1);
  if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);  // a hint only
#endif
}
}  // namespace

Bitmap32::Bitmap32(Bitmap32&& o) noexcept
    : drawMode(o.drawMode), masterAlpha(o.masterAlpha), stretchFilter(o.stretchFilter),
      width_(o.width_), height_(o.height_), pixels_(std::move(o.pixels_)) {
  // A move copies plain integers, so without this the source would keep its sides with no pixels
  // behind them.
  o.width_ = o.height_ = 0;
  o.pixels_.clear();
}

Bitmap32& Bitmap32::operator=(Bitmap32&& o) noexcept {
  if (this != &o) {
    drawMode = o.drawMode;
    masterAlpha = o.masterAlpha;
    stretchFilter = o.stretchFilter;
    width_ = o.width_;
    height_ = o.height_;
    pixels_ = std::move(o.pixels_);
    o.width_ = o.height_ = 0;
    o.pixels_.clear();
  }
  return *this;
}

void Bitmap32::SetSize(int width, int height) { Resize(width, height, true); }

void Bitmap32::SetSizeUninitialized(int width, int height) { Resize(width, height, false); }

void Bitmap32::Resize(int width, int height, bool clear) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  // The product needs 64 bits: 65536 × 65536 would wrap to 0 in 32 bits and pass the limit.
  const int64_t n = int64_t(width) * int64_t(height);
  if (n > kMaxPixels) throw std::length_error("Изображение слишком велико");
  if (n == 0) width = height = 0;
  width_ = height_ = 0;  // stays empty if the memory cannot be had
  if (static_cast<size_t>(n) > pixels_.capacity()) {
    // Fresh memory for a big picture: ask for huge pages before the first touch, which
    // makes allocating a photograph-sized bitmap several times cheaper.
    decltype(pixels_)().swap(pixels_);
    // The old block is already released, so both are never held at once; reserving first keeps the
    // fill below from moving the advised memory.
    pixels_.reserve(static_cast<size_t>(n));
    AdviseHugePages(pixels_.data(), static_cast<size_t>(n) * sizeof(uint32_t));
  }
  if (clear) {
    pixels_.assign(static_cast<size_t>(n), 0u);
  } else {
    pixels_.clear();
    pixels_.resize(static_cast<size_t>(n));
  }
  width_ = width;
  height_ = height;
}

void Bitmap32::Clear() {
  width_ = height_ = 0;
  // Swapping with a new vector gives the memory back, which clear() alone would not.
  decltype(pixels_)().swap(pixels_);
}

void Bitmap32::Assign(const Bitmap32& src) {
  if (&src == this) return;
  width_ = src.width_;
  height_ = src.height_;
  pixels_ = src.pixels_;
}

void Bitmap32::Assign(Bitmap32&& src) {
  if (&src == this) return;
  width_ = src.width_;
  height_ = src.height_;
  pixels_ = std::move(src.pixels_);
  src.width_ = src.height_ = 0;
  src.pixels_.clear();
}

void Bitmap32::Fill(uint32_t c) { std::fill(pixels_.begin(), pixels_.end(), c); }

void Bitmap32::FillRect(int left, int top, int right, int bottom, uint32_t c) {
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, width_);
  bottom = std::min(bottom, height_);
  if (right <= left || bottom <= top) return;
  for (int y = top; y < bottom; ++y) std::fill(ScanLine(y) + left, ScanLine(y) + right, c);
}

}  // namespace gfx
