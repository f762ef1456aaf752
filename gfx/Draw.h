#pragma once
// Row primitives behind Bitmap32::Draw, shared with code that blends pixels itself.
//
// Blending (dmBlend), the one formula used everywhere:
//   a = (sourceAlpha * masterAlpha + 127) div 255
//   a = 0 leaves the destination pixel as it is, a = 255 replaces its colour, otherwise
//   each colour channel = (F * a + B * (255 - a) + 127) div 255 (F source, B destination).
//   The destination's alpha byte is always kept.
// dmOpaque copies all four bytes; master alpha is ignored.
#include <cstdint>
#include <optional>
#include <vector>

#include "gfx/Bitmap32.h"
#include "gfx/Color.h"
#include "gfx/Resample.h"

namespace gfx {

constexpr uint8_t BlendAlpha(uint8_t sourceAlpha, uint8_t masterAlpha) {
  return static_cast<uint8_t>((sourceAlpha * uint32_t(masterAlpha) + 127u) / 255u);
}

constexpr Color32 BlendPixel(Color32 dst, Color32 src, uint8_t masterAlpha) {
  const uint32_t a = BlendAlpha(AlphaOf(src), masterAlpha);
  if (a == 0) return dst;
  const uint32_t na = 255u - a;
  const uint32_t r = (RedOf(src) * a + RedOf(dst) * na + 127u) / 255u;
  const uint32_t g = (GreenOf(src) * a + GreenOf(dst) * na + 127u) / 255u;
  const uint32_t b = (BlueOf(src) * a + BlueOf(dst) * na + 127u) / 255u;
  return (dst & 0xFF000000u) | (r << 16) | (g << 8) | b;
}

// dst[i] := BlendPixel(dst[i], src[i], masterAlpha) for i < n.
void BlendRow(uint32_t* dst, const uint32_t* src, int n, uint8_t masterAlpha);

namespace detail {
// The 128-bit version BlendRow falls back to on processors without AVX2 (for tests).
void BlendRowSse2(uint32_t* dst, const uint32_t* src, int n, uint8_t masterAlpha);
}  // namespace detail

// One Draw prepared for writing row by row, so that several drawings can be laid onto a
// row while it is in the cache. Bitmap32::Draw(dstRect, srcRect, src) onto a bitmap
// with the given bounds is exactly: for each row y of Area(), PutRow(ScanLine(y), y, scratch).
// A stretched drawing makes each row as it lays it down, never the whole stretched picture.
// src must outlive the job and must not be the target.
class DrawJob {
 public:
  DrawJob(const Rect& targetBounds, const Rect& dstRect, const Rect& srcRect, const Bitmap32& src);
  DrawJob(const DrawJob&) = delete;
  DrawJob& operator=(const DrawJob&) = delete;
  // The destination pixels written; empty when nothing is drawn.
  const Rect& Area() const { return area_; }
  bool Stretched() const { return stretch_.has_value(); }
  // About the work of one row, for sharing rows out between threads.
  int64_t WorkPerRow() const { return stretch_ ? stretch_->WorkPerRow() : area_.Width(); }

  // What one thread needs for the rows of one job.
  struct Scratch {
    StretchRows::Cursor cursor;
    std::vector<uint32_t> row;
  };
  // Writes row y of Area() into targetRow, the target's scan line y. Rows may be written on
  // several threads at once, each with its own scratch.
  void PutRow(uint32_t* targetRow, int y, Scratch& scratch) const;

 private:
  Rect area_;
  const Bitmap32* src_;
  std::optional<StretchRows> stretch_;  // the visible part's rows, when the sizes differ
  int offsetX_ = 0, offsetY_ = 0;        // src coordinates = target coordinates + offset
};

}  // namespace gfx
