#pragma once
// Resampling of 32-bit pictures with the program's stretch filters. All four channels
// are filtered alike (no premultiplication); weights are integers, so results are the
// same on every machine.
//
// An axis whose length does not change maps one to one, whatever the filter.
// sfNearest: 16.16 steps, source x = (i * ((SrcW shl 16) div DstW)) shr 16.
// sfLinear:  step ((SrcW - 1) shl 16) div DstW, pos = i * step, taps pos shr 16 and the
//            next one, weights 255 - f and f with f = (pos shr 8) and 255; the 2-D sum
//            of wx * wy * C is divided by 65025 rounding to nearest.
// sfLinear2: triangle kernel, sfSpline: smoothing cubic B-spline
//            (|t|^3 / 2 - t^2 + 2/3 for |t| < 1, (2 - |t|)^3 / 6 for |t| < 2), both
//            corner-aligned (destination i sits at i * (SrcW - 1) / (DstW - 1)), widened
//            by the shrink factor when shrinking, taps clamped to the source; per axis
//            the weights of one destination pixel are integers summing to 256 (floored,
//            the missing units to the largest fractions); result min(255, sum shr 16) of the
//            2-D sum of wx * wy * C. A single destination pixel sits at the middle,
//            (SrcW - 1) / 2, with the kernel widened by SrcW; a single source pixel is
//            repeated.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "gfx/Bitmap32.h"

namespace gfx {

// Resamples the srcRect part of src as if onto a dstWidth × dstHeight grid and puts the
// cells of `part` (a rectangle inside that grid) into out, which takes part's size.
// Taps outside src are clamped to the part of srcRect that lies inside src. Throws
// std::invalid_argument when part leaves the grid. out may be src.
void ResampleRect(const Bitmap32& src, const Rect& srcRect, int dstWidth, int dstHeight,
                  const Rect& part, StretchFilter filter, Bitmap32& out);

// The rows of that ResampleRect made one at a time, with exactly its pixels, so that a
// stretched drawing can lay each row down as it is made instead of holding the whole
// result. src must outlive it. Row() may run on several threads at once, each with a
// cursor of its own; a cursor going down consecutive rows reuses the source rows they share.
class StretchRows {
 public:
  // Throws std::invalid_argument when part leaves the grid, as ResampleRect does.
  StretchRows(const Bitmap32& src, const Rect& srcRect, int dstWidth, int dstHeight, const Rect& part,
              StretchFilter filter);
  ~StretchRows();
  StretchRows(const StretchRows&) = delete;
  StretchRows& operator=(const StretchRows&) = delete;
  int Width() const;  // part's size; both 0 when it is empty
  int Height() const;
  // About the work of one row, for sharing rows out between threads.
  int64_t WorkPerRow() const;

  struct Cursor {
    const StretchRows* owner = nullptr;  // whose rows the ring holds
    std::vector<uint16_t> ring;          // horizontally filtered source rows
    std::vector<int> ringRow;            // the source row in each slot, -1 for none
    std::vector<uint32_t> acc;
    std::vector<const uint16_t*> rows;
  };
  // Row y of part (0 at its top) into out[0 .. Width()).
  void Row(int y, uint32_t* out, Cursor& cursor) const;

 private:
  struct Plan;
  const Bitmap32* src_;
  std::unique_ptr<Plan> plan_;
};

// The whole of src resampled to width × height into out (out keeps its draw properties).
void Resample(const Bitmap32& src, int width, int height, StretchFilter filter, Bitmap32& out);

// Resampling of a picture that arrives row by row, top to bottom, as a decoder delivers
// it: the result is exactly Resample's for the whole picture, without the whole picture
// ever in memory. Besides the result it holds 8 x width bytes for each source row that
// one destination row takes (a handful when a photograph is shrunk a few times).
class RowResampler {
 public:
  RowResampler();
  ~RowResampler();
  RowResampler(const RowResampler&) = delete;
  RowResampler& operator=(const RowResampler&) = delete;

  // out takes width x height (a side below 1 becomes 1; out keeps its draw properties);
  // its pixels are complete once the last source row is put. Throws std::length_error
  // beyond the pixel limit and std::invalid_argument for an empty source.
  void Start(int srcWidth, int srcHeight, int width, int height, StretchFilter filter, Bitmap32& out);
  // Source row y, srcWidth pixels. Rows count in order from 0; any other row is ignored.
  void PutRow(int y, const uint32_t* pixels) noexcept;
  // Every destination row made.
  bool Done() const noexcept;

 private:
  struct State;
  std::unique_ptr<State> s_;
};

namespace detail {
// Memory for horizontally filtered rows per band of rows (16 MiB by default); returns the old value.
// Results never depend on it; tests use it to reach the refiltering path.
size_t SetResampleRingBudget(size_t bytes);
// Whether the row loops may use AVX2 where the processor has it; returns the old value.
// Results never depend on it; tests use it to reach the SSE2 loops.
bool AllowAvx2(bool allowed);
}  // namespace detail

}  // namespace gfx
