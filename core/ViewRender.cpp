#include "core/ViewRender.h"

#include <algorithm>
#include <cmath>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "gfx/Parallel.h"

namespace core {

QImage StretchSmoothOpaque(const gfx::Bitmap32& src, int width, int height, QRect part) {
  if (src.Empty() || width <= 0 || height <= 0) return QImage();
  part = part.isNull() ? QRect(0, 0, width, height) : part.intersected(QRect(0, 0, width, height));
  if (part.isEmpty()) return QImage();
  // The grid is a viewport at the origin whose scale maps the picture onto width × height.
  const int w = src.Width(), h = src.Height();
  const double sx = static_cast<double>(width) / w, sy = static_cast<double>(height) / h;
  const SmoothRows rows(src, SmoothViewTaps(part.left(), part.right() + 1, 0.0, sx, 0, w, w, w),
                        SmoothViewTaps(part.top(), part.bottom() + 1, 0.0, sy, 0, h, h, h));
  QImage out(rows.Width(), rows.Height(), QImage::Format_RGB32);
  if (out.isNull()) return out;
  // Shrunk, every source pixel is read once: worth a few threads on a photograph.
  const int64_t tapsPerRow = rows.Width() + static_cast<int64_t>(w) * h / std::max(1, rows.Height());
  gfx::ForEachRowBand(rows.Height(), tapsPerRow, [&](int first, int last) {
    std::vector<uint16_t> scratch;
    for (int y = first; y < last; ++y) {
      auto* d = reinterpret_cast<uint32_t*>(out.scanLine(y));
      rows.Row(y, d, scratch);
      // RGB32 wants the alpha byte set; the strip and the full-screen view ignore alpha.
      for (int x = 0; x < rows.Width(); ++x) d[x] |= 0xFF000000u;
    }
  });
  return out;
}

QSize FitKeepingAspect(int w, int h, int cw, int ch) {
  if (w <= 0 || h <= 0 || cw <= 0 || ch <= 0) return QSize(0, 0);
  const long double s = std::min(static_cast<long double>(cw) / w, static_cast<long double>(ch) / h);
  const int dw = std::clamp(static_cast<int>(std::lround(static_cast<double>(w * s))), 1, cw);
  const int dh = std::clamp(static_cast<int>(std::lround(static_cast<double>(h * s))), 1, ch);
  return QSize(dw, dh);
}

bool ViewAxisTaps::Identity() const {
  for (int i = 0; i < Count(); ++i)
    if (offset[i + 1] - offset[i] != 1 || weight[offset[i]] != 256) return false;
  return true;
}

namespace {

// acc[i] (+)= w * s[i] for n bytes: the inner loop of a smoothly sampled frame, built for
// wider vectors too where the processor has them.
#if defined(__x86_64__) && defined(__GNUC__) && defined(__linux__)
__attribute__((target_clones("avx2", "default")))
#endif
void WeighBytes(uint16_t* acc, const uint8_t* s, size_t n, uint16_t w, bool first) {
  if (first) {
    for (size_t i = 0; i < n; ++i) acc[i] = static_cast<uint16_t>(s[i] * w);
  } else {
    for (size_t i = 0; i < n; ++i) acc[i] = static_cast<uint16_t>(acc[i] + s[i] * w);
  }
}

void AddTap(ViewAxisTaps& t, int index, int weight) {
  if (weight <= 0) return;
  t.index.push_back(index);
  t.weight.push_back(static_cast<uint16_t>(weight));
}

// Source pixels j0..j1 (inclusive) averaged over the span [u0, u1) they cover: each weight is
// the step of the rounded running share, so they sum to exactly 256.
void AddBox(ViewAxisTaps& t, double u0, double u1, int j0, int j1) {
  const int n = j1 - j0 + 1;
  if (n > kMaxViewTaps) {
    static_assert(256 % kMaxViewTaps == 0, "equal shares of 256");
    for (int m = 0; m < kMaxViewTaps; ++m)
      AddTap(t, std::min(j1, j0 + static_cast<int>((m + 0.5) * n / kMaxViewTaps)), 256 / kMaxViewTaps);
    return;
  }
  int before = 0;
  for (int j = j0; j <= j1; ++j) {
    const int upTo = j == j1 ? 256 : static_cast<int>(std::lround(256.0 * (j + 1 - u0) / (u1 - u0)));
    AddTap(t, j, upTo - before);
    before = std::max(before, upTo);
  }
}

}  // namespace

ViewAxisTaps SmoothViewTaps(int first, int last, double origin, double scale, int lo, int hi, int pictureSize,
                            int size) {
  ViewAxisTaps t;
  t.offset.push_back(0);
  if (last <= first || size <= 0 || hi <= lo || !(scale > 0)) return t;
  const double perPicture = static_cast<double>(size) / (static_cast<double>(hi) - lo);  // source per picture pixel
  const bool shrinking = scale < perPicture;
  // The part of the bitmap inside the picture, in source pixels.
  const double cutLo = std::max(0.0, (std::max(lo, 0) - static_cast<double>(lo)) * perPicture);
  const double cutHi = std::min<double>(size, (std::min(hi, pictureSize) - static_cast<double>(lo)) * perPicture);
  auto source = [&](double v) { return ((v - origin) / scale - lo) * perPicture; };
  auto clampIndex = [&](double u) { return static_cast<int>(std::clamp(std::floor(u), 0.0, size - 1.0)); };
  for (int v = first; v < last; ++v) {
    if (shrinking) {
      const double u0 = std::max(source(v), cutLo), u1 = std::min(source(v + 1.0), cutHi);
      if (u1 > u0) {
        const int j0 = clampIndex(u0);
        const int j1 = std::max(j0, static_cast<int>(std::clamp(std::ceil(u1) - 1.0, 0.0, size - 1.0)));
        AddBox(t, u0, u1, j0, j1);
      } else {
        AddTap(t, clampIndex(source(v + 0.5)), 256);
      }
    } else {
      // Beyond the outermost pixel centres the edge pixel repeats.
      const double c = std::clamp(source(v + 0.5) - 0.5, 0.0, size - 1.0);
      const int j = static_cast<int>(std::floor(c));
      const int next = static_cast<int>(std::lround((c - j) * 256.0));
      if (next == 0 || j + 1 >= size) {
        AddTap(t, j, 256);
      } else {
        AddTap(t, j, 256 - next);
        AddTap(t, j + 1, next);
      }
    }
    t.offset.push_back(static_cast<int>(t.index.size()));
  }
  return t;
}

SmoothRows::SmoothRows(const gfx::Bitmap32& bitmap, ViewAxisTaps x, ViewAxisTaps y)
    : bitmap_(&bitmap), x_(std::move(x)), y_(std::move(y)) {
  // The x taps run left to right, so their columns come sorted already.
  columns_ = x_.index;
  std::sort(columns_.begin(), columns_.end());
  columns_.erase(std::unique(columns_.begin(), columns_.end()), columns_.end());
  contiguous_ = columns_.empty() || columns_.back() - columns_.front() + 1 == static_cast<int>(columns_.size());
  position_.resize(x_.index.size());
  for (size_t k = 0; k < x_.index.size(); ++k)
    position_[k] = static_cast<int>(std::lower_bound(columns_.begin(), columns_.end(), x_.index[k]) - columns_.begin());
}

bool SmoothRows::SameRow(int r1, int r2) const {
  const int a = y_.offset[r1], b = y_.offset[r2], n = y_.offset[r1 + 1] - a;
  if (n != y_.offset[r2 + 1] - b) return false;
  return std::equal(y_.index.begin() + a, y_.index.begin() + a + n, y_.index.begin() + b) &&
         std::equal(y_.weight.begin() + a, y_.weight.begin() + a + n, y_.weight.begin() + b);
}

void SmoothRows::Row(int r, uint32_t* out, std::vector<uint16_t>& scratch) const {
  // Down the columns first: each byte of the needed columns weighted over the tap rows. The
  // weights sum to 256, so a sum never passes 255 * 256 and fits 16 bits.
  const size_t bytes = columns_.size() * 4;
  scratch.resize(bytes);
  uint16_t* acc = scratch.data();
  for (int t = y_.offset[r]; t < y_.offset[r + 1]; ++t) {
    const auto* row = reinterpret_cast<const uint8_t*>(bitmap_->ScanLine(y_.index[t]));
    const uint16_t w = y_.weight[t];
    const bool firstTap = t == y_.offset[r];
    if (contiguous_) {
      WeighBytes(acc, row + static_cast<size_t>(columns_.front()) * 4, bytes, w, firstTap);
    } else {
      for (size_t c = 0; c < columns_.size(); ++c) {
        const uint8_t* s = row + static_cast<size_t>(columns_[c]) * 4;
        uint16_t* a = acc + c * 4;
        for (int ch = 0; ch < 4; ++ch) a[ch] = static_cast<uint16_t>((firstTap ? 0 : a[ch]) + s[ch] * w);
      }
    }
  }
  // Then across: a sum of at most 256 * 65280, rounded back to a byte.
  for (int i = 0; i < x_.Count(); ++i) {
#if defined(__SSE2__)
    // The four channels of a column side by side; 16 x 16 bits make 32 from the low and
    // high halves of the products.
    __m128i sum = _mm_setzero_si128();
    for (int t = x_.offset[i]; t < x_.offset[i + 1]; ++t) {
      const __m128i a = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(acc + static_cast<size_t>(position_[t]) * 4));
      const __m128i w = _mm_set1_epi16(static_cast<short>(x_.weight[t]));
      sum = _mm_add_epi32(sum, _mm_unpacklo_epi16(_mm_mullo_epi16(a, w), _mm_mulhi_epu16(a, w)));
    }
    sum = _mm_srli_epi32(_mm_add_epi32(sum, _mm_set1_epi32(32768)), 16);
    sum = _mm_packs_epi32(sum, sum);
    out[i] = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(sum, sum)));
#else
    uint32_t sum[4] = {0, 0, 0, 0};
    for (int t = x_.offset[i]; t < x_.offset[i + 1]; ++t) {
      const uint16_t* a = acc + static_cast<size_t>(position_[t]) * 4;
      const uint32_t w = x_.weight[t];
      for (int ch = 0; ch < 4; ++ch) sum[ch] += w * a[ch];
    }
    out[i] = ((sum[0] + 32768u) >> 16) | ((sum[1] + 32768u) >> 16) << 8 | ((sum[2] + 32768u) >> 16) << 16 |
             ((sum[3] + 32768u) >> 16) << 24;
#endif
  }
}

}  // namespace core
