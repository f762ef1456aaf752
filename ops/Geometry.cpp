#include "ops/Geometry.h"

#include "gfx/Numbers.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ops {

namespace {

using gfx::Bitmap32;

// Quarter turns go tile by tile so that both the rows read and the rows written stay
// in cache; a plain column walk over a large picture misses on every pixel. Inside a
// tile, 4 × 4 blocks are transposed in registers.
constexpr int kTile = 16;

// Puts the pixels of turned into bitmap, keeping bitmap's drawing properties.
void TakePixels(Bitmap32& bitmap, Bitmap32&& turned) {
  turned.drawMode = bitmap.drawMode;
  turned.masterAlpha = bitmap.masterAlpha;
  turned.stretchFilter = bitmap.stretchFilter;
  bitmap = std::move(turned);
}

// Where source (x, y) of a w × h picture lands in the h-wide result.
struct ClockwiseTurn {
  static size_t To(int x, int y, int, int h) { return static_cast<size_t>(x) * h + (h - 1 - y); }
};
struct AnticlockwiseTurn {
  static size_t To(int x, int y, int w, int h) { return static_cast<size_t>(w - 1 - x) * h + y; }
};

#if defined(__SSE2__)
// The 4 × 4 block at (x0, y0): source column x0 + k becomes one run of four result pixels.
template <class Turn>
inline void TurnBlock4(const uint32_t* src, uint32_t* out, int x0, int y0, int w, int h) {
  const uint32_t* a = src + static_cast<size_t>(y0) * w + x0;
  const __m128i r0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a));
  const __m128i r1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + w));
  const __m128i r2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + 2 * static_cast<size_t>(w)));
  const __m128i r3 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + 3 * static_cast<size_t>(w)));
  const __m128i t0 = _mm_unpacklo_epi32(r0, r1), t1 = _mm_unpacklo_epi32(r2, r3);
  const __m128i t2 = _mm_unpackhi_epi32(r0, r1), t3 = _mm_unpackhi_epi32(r2, r3);
  __m128i c[4] = {_mm_unpacklo_epi64(t0, t1), _mm_unpackhi_epi64(t0, t1), _mm_unpacklo_epi64(t2, t3),
                  _mm_unpackhi_epi64(t2, t3)};  // c[k]: column x0 + k, rows y0..y0 + 3
  for (int k = 0; k < 4; ++k) {
    size_t at;
    if constexpr (std::is_same_v<Turn, ClockwiseTurn>) {
      c[k] = _mm_shuffle_epi32(c[k], 0x1B);  // rows run right to left in the result
      at = Turn::To(x0 + k, y0 + 3, w, h);
    } else {
      at = Turn::To(x0 + k, y0, w, h);
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + at), c[k]);
  }
}
#endif

template <class Turn>
void QuarterTurn(Bitmap32& bitmap) {
  const int w = bitmap.Width(), h = bitmap.Height();
  Bitmap32 dst(h, w);
  const uint32_t* src = bitmap.Bits();
  uint32_t* out = dst.Bits();
  for (int y0 = 0; y0 < h; y0 += kTile) {
    const int y1 = std::min(y0 + kTile, h);
    for (int x0 = 0; x0 < w; x0 += kTile) {
      const int x1 = std::min(x0 + kTile, w);
      int yBlocks = y0, xBlocks = x0;
#if defined(__SSE2__)
      yBlocks = y0 + (y1 - y0) / 4 * 4;
      xBlocks = x0 + (x1 - x0) / 4 * 4;
      for (int y = y0; y < yBlocks; y += 4)
        for (int x = x0; x < xBlocks; x += 4) TurnBlock4<Turn>(src, out, x, y, w, h);
#endif
      // What the blocks leave: the tile's last columns, then its last rows.
      for (int y = y0; y < yBlocks; ++y)
        for (int x = xBlocks; x < x1; ++x) out[Turn::To(x, y, w, h)] = src[static_cast<size_t>(y) * w + x];
      for (int y = yBlocks; y < y1; ++y)
        for (int x = x0; x < x1; ++x) out[Turn::To(x, y, w, h)] = src[static_cast<size_t>(y) * w + x];
    }
  }
  TakePixels(bitmap, std::move(dst));
}

// Half turns and flips keep the size, so they need no second picture.
void Rotate180(Bitmap32& bitmap) { std::reverse(bitmap.Bits(), bitmap.Bits() + bitmap.PixelCount()); }

void MirrorRows(Bitmap32& bitmap) {
  for (int y = 0; y < bitmap.Height(); ++y) {
    uint32_t* row = bitmap.ScanLine(y);
    std::reverse(row, row + bitmap.Width());
  }
}

void FlipRows(Bitmap32& bitmap) {
  const int w = bitmap.Width(), h = bitmap.Height();
  if (w == 0) return;
  std::vector<uint32_t> tmp(static_cast<size_t>(w));
  const size_t bytes = static_cast<size_t>(w) * sizeof(uint32_t);
  for (int top = 0, bottom = h - 1; top < bottom; ++top, --bottom) {
    std::memcpy(tmp.data(), bitmap.ScanLine(top), bytes);
    std::memcpy(bitmap.ScanLine(top), bitmap.ScanLine(bottom), bytes);
    std::memcpy(bitmap.ScanLine(bottom), tmp.data(), bytes);
  }
}

float ToSingle(long double v) { return static_cast<float>(v); }

}  // namespace

bool RotateFlipByName(Bitmap32& bitmap, const std::string& name) {
  if (name == "Rot90CW") {
    QuarterTurn<ClockwiseTurn>(bitmap);
  } else if (name == "Rot90CCW") {
    QuarterTurn<AnticlockwiseTurn>(bitmap);
  } else if (name == "Rot180") {
    Rotate180(bitmap);
  } else if (name == "Mirror") {
    MirrorRows(bitmap);
  } else if (name == "Flip") {
    FlipRows(bitmap);
  } else {
    return false;
  }
  return true;
}

void ResizeBitmap(Bitmap32& bitmap, int width, int height, int filter) {
  // Allocate first: a size beyond the limit throws with the picture untouched.
  Bitmap32 resized(std::max(width, 1), std::max(height, 1));
  switch (filter) {
    case 0: bitmap.stretchFilter = gfx::sfNearest; break;
    case 1: bitmap.stretchFilter = gfx::sfLinear2; break;
    case 2: bitmap.stretchFilter = gfx::sfSpline; break;
    default: break;
  }
  if (!bitmap.Empty()) {
    const gfx::DrawMode mode = bitmap.drawMode;
    const uint8_t alpha = bitmap.masterAlpha;
    bitmap.drawMode = gfx::dmOpaque;
    bitmap.masterAlpha = 255;
    resized.Draw(resized.BoundsRect(), bitmap.BoundsRect(), bitmap);
    bitmap.drawMode = mode;
    bitmap.masterAlpha = alpha;
  }
  TakePixels(bitmap, std::move(resized));
}

int64_t PictureKilobytes(int64_t width, int64_t height) {
  return gfx::Round(static_cast<long double>(width * height * 4) / 1024);
}

gfx::FloatRect InitialCropFrame(int width, int height) {
  const long double w = width, h = height;
  return {ToSingle(w / 17), ToSingle(h / 17), ToSingle(w - w / 17), ToSingle(h - h / 17)};
}

std::optional<CropPlan> PlanCrop(const gfx::FloatRect& frame, int width, int height) {
  if (width <= 0 || height <= 0) return std::nullopt;
  const float left = std::max(frame.left, 0.0f);
  const float top = std::max(frame.top, 0.0f);
  const float right = std::min(frame.right, static_cast<float>(width));
  const float bottom = std::min(frame.bottom, static_cast<float>(height));
  // Written this way round so that a NaN edge also crops nothing.
  if (!(right > left) || !(bottom > top)) return std::nullopt;

  CropPlan plan;
  const int64_t l = gfx::Round(left), t = gfx::Round(top);
  const int64_t r = gfx::Round(right), b = gfx::Round(bottom);
  plan.fractions[0] = ToSingle(static_cast<long double>(l) / width);
  plan.fractions[1] = ToSingle(static_cast<long double>(t) / height);
  plan.fractions[2] = ToSingle(static_cast<long double>(r) / width);
  plan.fractions[3] = ToSingle(static_cast<long double>(b) / height);
  plan.width = static_cast<int>(std::max<int64_t>(1, std::llabs(gfx::Round(static_cast<long double>(right) - left))));
  plan.height = static_cast<int>(std::max<int64_t>(1, std::llabs(gfx::Round(static_cast<long double>(bottom) - top))));
  // A frame thinner than a pixel can round to nothing: keep at least one pixel of it.
  plan.source = gfx::Rect{static_cast<int>(l), static_cast<int>(t), static_cast<int>(r), static_cast<int>(b)};
  if (plan.source.right <= plan.source.left) {
    plan.source.right = std::min(plan.source.left + 1, width);
    plan.source.left = plan.source.right - 1;
  }
  if (plan.source.bottom <= plan.source.top) {
    plan.source.bottom = std::min(plan.source.top + 1, height);
    plan.source.top = plan.source.bottom - 1;
  }
  return plan;
}

void ApplyCrop(Bitmap32& bitmap, const CropPlan& plan) {
  const gfx::Rect& s = plan.source;
  if (s.Empty() || s.left < 0 || s.top < 0 || s.right > bitmap.Width() || s.bottom > bitmap.Height() ||
      plan.width < 1 || plan.height < 1)
    throw std::invalid_argument("Рамка обрезки не лежит на изображении");
  Bitmap32 cropped(plan.width, plan.height);
  if (s.Width() == plan.width && s.Height() == plan.height) {
    for (int y = 0; y < plan.height; ++y)
      std::memcpy(cropped.ScanLine(y), bitmap.ScanLine(s.top + y) + s.left, static_cast<size_t>(plan.width) * 4);
  } else {
    const gfx::DrawMode mode = bitmap.drawMode;
    const uint8_t alpha = bitmap.masterAlpha;
    bitmap.drawMode = gfx::dmOpaque;
    bitmap.masterAlpha = 255;
    cropped.Draw(cropped.BoundsRect(), s, bitmap);
    bitmap.drawMode = mode;
    bitmap.masterAlpha = alpha;
  }
  TakePixels(bitmap, std::move(cropped));
}

gfx::Rect ReplayCropRect(int width, int height, float f1, float f2, float f3, float f4) {
  // Out-of-range or unordered fractions come only from damaged or hand-made records.
  auto unit = [](float f) { return std::isnan(f) ? 0.0f : std::clamp(f, 0.0f, 1.0f); };
  f1 = unit(f1), f2 = unit(f2), f3 = unit(f3), f4 = unit(f4);
  if (f3 < f1) std::swap(f1, f3);
  if (f4 < f2) std::swap(f2, f4);
  const long double w = width, h = height;
  const int64_t cw = gfx::Round(std::fabs(w * f3 - w * f1));
  const int64_t ch = gfx::Round(h * f4 - h * f2);
  const int64_t x = gfx::Round(w * f1);
  const int64_t y = gfx::Round(h * f2);
  return gfx::Rect{static_cast<int>(x), static_cast<int>(y), static_cast<int>(x + std::max<int64_t>(cw, 1)),
                   static_cast<int>(y + std::max<int64_t>(ch, 1))};
}

void CropByFractions(Bitmap32& bitmap, float f1, float f2, float f3, float f4) {
  if (bitmap.Empty()) return;
  const gfx::Rect r = ReplayCropRect(bitmap.Width(), bitmap.Height(), f1, f2, f3, f4);
  Bitmap32 cropped(r.Width(), r.Height());
  // Rounding can put the last column or row one past the picture; it stays 0.
  const int x1 = std::min(r.right, bitmap.Width()), y1 = std::min(r.bottom, bitmap.Height());
  if (x1 > r.left) {
    for (int y = r.top; y < y1; ++y)
      std::memcpy(cropped.ScanLine(y - r.top), bitmap.ScanLine(y) + r.left, static_cast<size_t>(x1 - r.left) * 4);
  }
  TakePixels(bitmap, std::move(cropped));
}

long double CropPresetRatio(int index) {
  // Decimal constants as the list has always used them (1.33, not 4/3).
  static constexpr long double kRatios[kCropPresetCount] = {0,     1.0L, 1.5L,  1.33L,  1.44444L, 1.5L,
                                                            1.4L,  1.5L, 1.25L, 1.618L, 0};
  return index >= 0 && index < kCropPresetCount ? kRatios[index] : 0;
}

gfx::FloatRect ApplyCropPreset(const gfx::FloatRect& proposed, int preset, bool portrait) {
  long double ratio = CropPresetRatio(preset);
  if (ratio == 0) return proposed;
  if (portrait) ratio = 1 / ratio;
  gfx::FloatRect r = proposed;
  const long double span = std::fabs(static_cast<long double>(r.right) - r.left);
  r.bottom = ToSingle(r.top + static_cast<long double>(gfx::Round(span / ratio)));
  return r;
}

}  // namespace ops
