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

#include "gfx/Bitmap32.h"

namespace gfx {

// Resamples the srcRect part of src as if onto a dstWidth × dstHeight grid and puts the
// cells of `part` (a rectangle inside that grid) into out, which takes part's size.
// Taps outside src are clamped to the part of srcRect that lies inside src. Throws
// std::invalid_argument when part leaves the grid. out may be src.
void ResampleRect(const Bitmap32& src, const Rect& srcRect, int dstWidth, int dstHeight,
                  const Rect& part, StretchFilter filter, Bitmap32& out);

// The whole of src resampled to width × height into out (out keeps its draw properties).
void Resample(const Bitmap32& src, int width, int height, StretchFilter filter, Bitmap32& out);

namespace detail {
// Memory for horizontally filtered rows per band of rows (16 MiB by default); returns the old value.
// Results never depend on it; tests use it to reach the refiltering path.
size_t SetResampleRingBudget(size_t bytes);
}  // namespace detail

}  // namespace gfx
