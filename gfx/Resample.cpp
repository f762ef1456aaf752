#include "gfx/Resample.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <stdexcept>
#include <vector>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

#include "gfx/Parallel.h"

namespace gfx {

namespace {

size_t g_ringBudgetBytes = size_t(16) << 20;  // per band of rows

// Per destination index of one axis: the first source index and the integer weights of
// the consecutive source indices from there (absolute source coordinates).
struct AxisTaps {
  std::vector<int> start;
  std::vector<int> count;
  std::vector<int> offset;  // into weights
  std::vector<uint16_t> weights;
  int maxCount = 0;

  void Add(int first, const std::vector<int>& w) {
    start.push_back(first);
    count.push_back(static_cast<int>(w.size()));
    offset.push_back(static_cast<int>(weights.size()));
    for (int v : w) weights.push_back(static_cast<uint16_t>(v));
    maxCount = std::max(maxCount, static_cast<int>(w.size()));
  }
};

double Triangle(double t) {
  t = std::fabs(t);
  return t < 1.0 ? 1.0 - t : 0.0;
}

double BSpline(double t) {
  t = std::fabs(t);
  if (t < 1.0) return 0.5 * t * t * t - t * t + 2.0 / 3.0;
  if (t < 2.0) {
    const double u = 2.0 - t;
    return u * u * u / 6.0;
  }
  return 0.0;
}

// Source range of one axis: srcRect's origin and length, and the valid source indices
// lo..hi (inclusive) that taps are clamped to.
struct AxisSource {
  int origin;
  int64_t length;
  int lo, hi;
};

int ClampTo(int64_t v, int lo, int hi) { return static_cast<int>(std::clamp<int64_t>(v, lo, hi)); }

// Adds one destination index whose raw taps first..first+raw.size()-1 (unclamped) carry
// the weights raw; clamping merges the weights of taps beyond the edges.
void AddClamped(AxisTaps& taps, int64_t first, const std::vector<int>& raw, const AxisSource& s) {
  const int64_t last = first + static_cast<int64_t>(raw.size()) - 1;
  const int a = ClampTo(first, s.lo, s.hi);
  const int b = ClampTo(last, s.lo, s.hi);
  std::vector<int> w(static_cast<size_t>(b - a + 1), 0);
  for (size_t k = 0; k < raw.size(); ++k)
    w[static_cast<size_t>(ClampTo(first + static_cast<int64_t>(k), s.lo, s.hi) - a)] += raw[k];
  size_t lead = 0;
  while (lead + 1 < w.size() && w[lead] == 0) ++lead;
  size_t end = w.size();
  while (end > lead + 1 && w[end - 1] == 0) --end;
  taps.Add(a + static_cast<int>(lead), std::vector<int>(w.begin() + lead, w.begin() + end));
}

// Taps of the destination indices partBegin..partEnd-1 of an axis of full length dst.
AxisTaps BuildTaps(StretchFilter filter, const AxisSource& s, int64_t dst, int partBegin, int partEnd) {
  AxisTaps taps;
  const int unit = filter == sfLinear ? 255 : 256;
  const int n = partEnd - partBegin;
  taps.start.reserve(n);
  if (s.length == dst || s.length == 1) {
    for (int i = partBegin; i < partEnd; ++i)
      AddClamped(taps, s.origin + (s.length == 1 ? 0 : int64_t(i)), {unit}, s);
    return taps;
  }
  if (filter == sfLinear) {
    const int64_t step = ((s.length - 1) << 16) / dst;
    for (int i = partBegin; i < partEnd; ++i) {
      const int64_t pos = i * step;
      const int f = static_cast<int>((pos >> 8) & 255);
      AddClamped(taps, s.origin + (pos >> 16), {255 - f, f}, s);
    }
    return taps;
  }
  // Triangle or B-spline, corner-aligned.
  double (*kernel)(double) = filter == sfSpline ? BSpline : Triangle;
  const double radius0 = filter == sfSpline ? 2.0 : 1.0;
  double shrink = 1.0;  // kernel compression when shrinking
  if (dst < s.length) shrink = dst == 1 ? 1.0 / double(s.length) : double(dst - 1) / double(s.length - 1);
  const double radius = radius0 / shrink;
  std::vector<double> f, frac;
  std::vector<int> w;
  std::vector<size_t> order;
  for (int i = partBegin; i < partEnd; ++i) {
    const double c = dst == 1 ? double(s.length - 1) / 2.0 : double(i) * double(s.length - 1) / double(dst - 1);
    const int64_t first = static_cast<int64_t>(std::ceil(c - radius));
    const int64_t last = static_cast<int64_t>(std::floor(c + radius));
    f.clear();
    double total = 0;
    for (int64_t j = first; j <= last; ++j) {
      const double v = kernel((double(j) - c) * shrink);
      f.push_back(v);
      total += v;
    }
    // Largest remainders: floors first, the missing units to the largest fractions
    // (earlier tap on ties), so the weights are never negative and sum to unit.
    w.assign(f.size(), 0);
    frac.assign(f.size(), 0.0);
    int sum = 0;
    for (size_t k = 0; k < f.size(); ++k) {
      const double v = f[k] * unit / total;
      w[k] = static_cast<int>(std::floor(v));
      frac[k] = v - w[k];
      sum += w[k];
    }
    order.resize(f.size());
    for (size_t k = 0; k < order.size(); ++k) order[k] = k;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return frac[a] > frac[b]; });
    for (int k = 0; k < unit - sum; ++k) ++w[order[static_cast<size_t>(k) % order.size()]];
    AddClamped(taps, s.origin + first, w, s);
  }
  return taps;
}

int NearestIndex(const AxisSource& s, int64_t dst, int i) {
  const int64_t step = (s.length << 16) / dst;
  return ClampTo(s.origin + ((i * step) >> 16), s.lo, s.hi);
}

// The horizontal taps as the row filter reads them: per destination pixel its weights
// four taps at a time, each tap's weight in four 16-bit lanes (one per channel), 0 past
// the last tap, so that four source pixels are weighted at once.
struct RowTaps {
  struct Pixel {
    int start;   // first source index
    int offset;  // into lanes
    int quads;   // groups of four taps
    bool whole;  // all four pixels of every group lie inside the row
  };
  std::vector<Pixel> px;
  std::vector<uint16_t> lanes;
};

RowTaps MakeRowTaps(const AxisTaps& tx, int srcW) {
  RowTaps r;
  r.px.reserve(tx.start.size());
  for (size_t x = 0; x < tx.start.size(); ++x) {
    const int quads = (tx.count[x] + 3) / 4;
    r.px.push_back({tx.start[x], static_cast<int>(r.lanes.size()), quads, tx.start[x] + 4 * quads <= srcW});
    const uint16_t* wt = &tx.weights[size_t(tx.offset[x])];
    for (int k = 0; k < quads * 4; ++k)
      for (int i = 0; i < 4; ++i) r.lanes.push_back(k < tx.count[x] ? wt[k] : 0);
  }
  return r;
}

// Four source pixels from index at of a row of srcW; those past its end read as 0 (their
// weights are 0 anyway), so nothing beyond the row is touched.
inline const uint32_t* FourPixels(const uint32_t* row, int at, int srcW, uint32_t (&spare)[4]) {
  if (at + 4 <= srcW) return row + at;
  for (int i = 0; i < 4; ++i) spare[i] = at + i < srcW ? row[at + i] : 0;
  return spare;
}

// One source row of srcW pixels filtered horizontally: per destination pixel the four
// weighted sums. The weights of a pixel add up to at most 256 and a channel is at most
// 255, so every sum, and every partial sum, fits in 16 bits.
#if defined(__SSE2__)
__attribute__((target("avx2"))) inline __m256i WeighFour(const uint32_t* p, const uint16_t* w) {
  const __m256i four = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
  return _mm256_mullo_epi16(four, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(w)));
}

__attribute__((target("avx2"))) void FilterRowAvx2(const uint32_t* s, int srcW, const RowTaps& rt, int w,
                                                   uint16_t* dst) {
  uint32_t spare[4];
  for (int x = 0; x < w; ++x) {
    const RowTaps::Pixel& t = rt.px[size_t(x)];
    const uint32_t* p = s + t.start;
    const uint16_t* wt = &rt.lanes[size_t(t.offset)];
    __m256i acc;
    if (t.whole && t.quads == 2) {  // a shrink by up to about four: the usual case
      acc = _mm256_add_epi16(WeighFour(p, wt), WeighFour(p + 4, wt + 16));
    } else if (t.whole && t.quads == 1) {
      acc = WeighFour(p, wt);
    } else {
      acc = _mm256_setzero_si256();
      for (int q = 0; q < t.quads; ++q)
        acc = _mm256_add_epi16(acc, WeighFour(FourPixels(s, t.start + 4 * q, srcW, spare), wt + 16 * q));
    }
    __m128i sum = _mm_add_epi16(_mm256_castsi256_si128(acc), _mm256_extracti128_si256(acc, 1));
    sum = _mm_add_epi16(sum, _mm_srli_si128(sum, 8));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(dst + 4 * x), sum);
  }
}

void FilterRowSse2(const uint32_t* s, int srcW, const RowTaps& rt, int w, uint16_t* dst) {
  const __m128i zero = _mm_setzero_si128();
  uint32_t spare[4];
  for (int x = 0; x < w; ++x) {
    const RowTaps::Pixel& t = rt.px[size_t(x)];
    const __m128i* wt = reinterpret_cast<const __m128i*>(&rt.lanes[size_t(t.offset)]);
    __m128i acc = zero;
    for (int q = 0; q < t.quads; ++q) {
      const uint32_t* p = FourPixels(s, t.start + 4 * q, srcW, spare);
      const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
      acc = _mm_add_epi16(acc, _mm_mullo_epi16(_mm_unpacklo_epi8(four, zero), _mm_loadu_si128(wt + 2 * q)));
      acc = _mm_add_epi16(acc, _mm_mullo_epi16(_mm_unpackhi_epi8(four, zero), _mm_loadu_si128(wt + 2 * q + 1)));
    }
    acc = _mm_add_epi16(acc, _mm_srli_si128(acc, 8));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(dst + 4 * x), acc);
  }
}

std::atomic<bool> g_avx2Allowed{true};

bool HasAvx2() {
  static const bool has = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
  }();
  return has && g_avx2Allowed.load(std::memory_order_relaxed);
}

void FilterRow(const uint32_t* s, int srcW, const AxisTaps&, const RowTaps& rt, int w, uint16_t* dst) {
  if (HasAvx2())
    FilterRowAvx2(s, srcW, rt, w, dst);
  else
    FilterRowSse2(s, srcW, rt, w, dst);
}
#else
void FilterRow(const uint32_t* s, int, const AxisTaps& tx, const RowTaps&, int w, uint16_t* dst) {
  for (int x = 0; x < w; ++x) {
    const uint16_t* wt = &tx.weights[tx.offset[x]];
    const uint32_t* p = s + tx.start[x];
    uint32_t b = 0, g = 0, r = 0, a = 0;
    for (int k = 0; k < tx.count[x]; ++k) {
      const uint32_t c = p[k], q = wt[k];
      b += q * (c & 255);
      g += q * ((c >> 8) & 255);
      r += q * ((c >> 16) & 255);
      a += q * (c >> 24);
    }
    dst[4 * x] = static_cast<uint16_t>(b);
    dst[4 * x + 1] = static_cast<uint16_t>(g);
    dst[4 * x + 2] = static_cast<uint16_t>(r);
    dst[4 * x + 3] = static_cast<uint16_t>(a);
  }
}
#endif

// The 2-D sums of one destination row to pixels.
void FinishRow(const uint32_t* acc, StretchFilter filter, int w, uint32_t* d) {
  for (int x = 0; x < w; ++x) {
    uint32_t c[4];
    for (int ch = 0; ch < 4; ++ch) {
      const uint32_t v = acc[4 * x + ch];
      c[ch] = filter == sfLinear ? (v + 32512u) / 65025u : std::min<uint32_t>(255u, v >> 16);
    }
    d[x] = c[0] | (c[1] << 8) | (c[2] << 16) | (c[3] << 24);
  }
}

void AddWeighted(uint32_t* acc, const uint16_t* row, uint32_t q, size_t n) {
  for (size_t i = 0; i < n; ++i) acc[i] += q * row[i];
}

#if defined(__SSE2__)
// One destination row of a kernel filter (min(255, sum shr 16)) from the horizontally
// filtered source rows it takes, rows[k] with the weight wt[k]; two pixels at a time.
__attribute__((target("avx2"))) void MakeRowAvx2(const uint16_t* const* rows, const uint16_t* wt, int count,
                                                 int w, uint32_t* d) {
  int x = 0;
  for (; x + 2 <= w; x += 2) {
    __m256i sum = _mm256_setzero_si256();
    for (int k = 0; k < count; ++k) {
      const __m256i v = _mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(rows[k] + 4 * x)));
      sum = _mm256_add_epi32(sum, _mm256_mullo_epi32(v, _mm256_set1_epi32(wt[k])));
    }
    sum = _mm256_srli_epi32(sum, 16);
    const __m128i words = _mm_packus_epi32(_mm256_castsi256_si128(sum), _mm256_extracti128_si256(sum, 1));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(d + x), _mm_packus_epi16(words, words));
  }
  for (; x < w; ++x) {
    uint32_t c[4] = {};
    for (int k = 0; k < count; ++k)
      for (int ch = 0; ch < 4; ++ch) c[ch] += uint32_t(wt[k]) * rows[k][4 * x + ch];
    for (uint32_t& v : c) v = std::min<uint32_t>(255u, v >> 16);
    d[x] = c[0] | (c[1] << 8) | (c[2] << 16) | (c[3] << 24);
  }
}
#endif

// The same for any weighted filter; acc: room for 4 x w sums.
void MakeRow(const uint16_t* const* rows, const uint16_t* wt, int count, StretchFilter filter, int w,
             uint32_t* acc, uint32_t* d) {
#if defined(__SSE2__)
  if (filter != sfLinear && HasAvx2()) {
    MakeRowAvx2(rows, wt, count, w, d);
    return;
  }
#endif
  const size_t n = size_t(w) * 4;
  std::fill(acc, acc + n, 0u);
  for (int k = 0; k < count; ++k) AddWeighted(acc, rows[k], wt[k], n);
  FinishRow(acc, filter, w, d);
}

}  // namespace

// ---- StretchRows

struct StretchRows::Plan {
  StretchFilter filter = sfNearest;
  int width = 0, height = 0;
  bool blank = true;        // nothing of srcRect inside src: every pixel 0
  std::vector<int> xs, ys;  // nearest neighbour: the source column and row of each cell
  AxisTaps tx, ty;          // the weighted filters
  RowTaps rt;
  int cap = 1;  // rows of a cursor's ring
};

StretchRows::StretchRows(const Bitmap32& src, const Rect& srcRect, int dstWidth, int dstHeight, const Rect& part,
                         StretchFilter filter)
    : src_(&src), plan_(std::make_unique<Plan>()) {
  if (part.left < 0 || part.top < 0 || part.right > dstWidth || part.bottom > dstHeight)
    throw std::invalid_argument("ResampleRect: part outside the destination grid");
  Plan& p = *plan_;
  p.filter = filter;
  if (part.Width() <= 0 || part.Height() <= 0) return;  // no rows at all
  p.width = part.Width();
  p.height = part.Height();
  if (src.Empty() || srcRect.Empty()) return;
  const AxisSource sx{srcRect.left, int64_t(srcRect.right) - srcRect.left, std::max(srcRect.left, 0),
                      std::min(srcRect.right, src.Width()) - 1};
  const AxisSource sy{srcRect.top, int64_t(srcRect.bottom) - srcRect.top, std::max(srcRect.top, 0),
                      std::min(srcRect.bottom, src.Height()) - 1};
  if (sx.lo > sx.hi || sy.lo > sy.hi) return;
  p.blank = false;
  if (filter == sfNearest) {
    p.xs.resize(size_t(p.width));
    for (int x = part.left; x < part.right; ++x) p.xs[size_t(x - part.left)] = NearestIndex(sx, dstWidth, x);
    p.ys.resize(size_t(p.height));
    for (int y = part.top; y < part.bottom; ++y) p.ys[size_t(y - part.top)] = NearestIndex(sy, dstHeight, y);
    return;
  }
  p.tx = BuildTaps(filter, sx, dstWidth, part.left, part.right);
  p.ty = BuildTaps(filter, sy, dstHeight, part.top, part.bottom);
  p.rt = MakeRowTaps(p.tx, src.Width());
  // The rows one destination row needs are consecutive and never more than maxCount. A
  // smaller ring (for very strong shrinks of wide pictures) only means that some rows are
  // filtered again.
  const size_t rowLen = size_t(p.width) * 4;
  const size_t budgetRows = std::max<size_t>(1, g_ringBudgetBytes / (rowLen * sizeof(uint16_t)));
  p.cap = static_cast<int>(std::min<size_t>(size_t(p.ty.maxCount), budgetRows));
}

StretchRows::~StretchRows() = default;

int StretchRows::Width() const { return plan_->width; }
int StretchRows::Height() const { return plan_->height; }

int64_t StretchRows::WorkPerRow() const {
  const Plan& p = *plan_;
  return p.filter == sfNearest ? p.width : int64_t(p.width) * (p.tx.maxCount + p.ty.maxCount);
}

void StretchRows::Row(int y, uint32_t* out, Cursor& cursor) const {
  const Plan& p = *plan_;
  if (p.blank) {
    std::fill(out, out + p.width, 0u);
    return;
  }
  if (p.filter == sfNearest) {
    const uint32_t* s = src_->ScanLine(p.ys[size_t(y)]);
    for (int x = 0; x < p.width; ++x) out[x] = s[p.xs[size_t(x)]];
    return;
  }
  const size_t rowLen = size_t(p.width) * 4;
  if (cursor.owner != this) {
    cursor.owner = this;
    cursor.ring.assign(rowLen * size_t(p.cap), 0);
    cursor.ringRow.assign(size_t(p.cap), -1);
    cursor.acc.assign(rowLen, 0);
    cursor.rows.assign(size_t(p.ty.maxCount), nullptr);
  }
  const AxisTaps& ty = p.ty;
  const uint16_t* wt = &ty.weights[size_t(ty.offset[size_t(y)])];
  const int count = ty.count[size_t(y)];
  // With every row of this destination row in the ring at once they are summed together;
  // else each is added as soon as it is filtered.
  const bool together = count <= p.cap;
  if (!together) std::fill(cursor.acc.begin(), cursor.acc.end(), 0u);
  for (int k = 0; k < count; ++k) {
    const int sy = ty.start[size_t(y)] + k;
    const int slot = sy % p.cap;
    uint16_t* row = &cursor.ring[rowLen * size_t(slot)];
    if (cursor.ringRow[size_t(slot)] != sy) {
      FilterRow(src_->ScanLine(sy), src_->Width(), p.tx, p.rt, p.width, row);
      cursor.ringRow[size_t(slot)] = sy;
    }
    if (together)
      cursor.rows[size_t(k)] = row;
    else
      AddWeighted(cursor.acc.data(), row, wt[k], rowLen);
  }
  if (together)
    MakeRow(cursor.rows.data(), wt, count, p.filter, p.width, cursor.acc.data(), out);
  else
    FinishRow(cursor.acc.data(), p.filter, p.width, out);
}

void ResampleRect(const Bitmap32& src, const Rect& srcRect, int dstWidth, int dstHeight, const Rect& part,
                  StretchFilter filter, Bitmap32& out) {
  if (&out == &src) {
    Bitmap32 result;
    ResampleRect(src, srcRect, dstWidth, dstHeight, part, filter, result);
    out.Assign(result);
    return;
  }
  const StretchRows rows(src, srcRect, dstWidth, dstHeight, part, filter);
  out.SetSizeUninitialized(rows.Width(), rows.Height());  // every pixel is made
  // Bands of destination rows are independent, each with its own cursor.
  ForEachRowBand(rows.Height(), rows.WorkPerRow(), [&](int first, int last) {
    StretchRows::Cursor cursor;
    for (int y = first; y < last; ++y) rows.Row(y, out.ScanLine(y), cursor);
  });
}

struct RowResampler::State {
  Bitmap32* out = nullptr;
  StretchFilter filter = sfNearest;
  int srcW = 0, srcH = 0, dstW = 0, dstH = 0;
  int nextSrc = 0, nextDst = 0;
  std::vector<int> xs, ys;  // nearest neighbour
  AxisTaps tx, ty;          // the weighted filters
  RowTaps rt;
  std::vector<uint8_t> needed;
  std::vector<uint16_t> ring;  // source row r filtered, at slot r % cap
  int cap = 1;
  std::vector<uint32_t> acc;
  std::vector<const uint16_t*> rows;  // those of the destination row being made
};

RowResampler::RowResampler() : s_(std::make_unique<State>()) {}
RowResampler::~RowResampler() = default;

void RowResampler::Start(int srcWidth, int srcHeight, int width, int height, StretchFilter filter, Bitmap32& out) {
  State& s = *s_;
  s.out = nullptr;
  if (srcWidth <= 0 || srcHeight <= 0) throw std::invalid_argument("RowResampler: empty source");
  width = std::max(width, 1);
  height = std::max(height, 1);
  out.SetSizeUninitialized(width, height);  // every pixel is made
  s.filter = filter;
  s.srcW = srcWidth, s.srcH = srcHeight, s.dstW = width, s.dstH = height;
  s.nextSrc = s.nextDst = 0;
  const AxisSource sx{0, srcWidth, 0, srcWidth - 1}, sy{0, srcHeight, 0, srcHeight - 1};
  if (filter == sfNearest) {
    s.xs.resize(size_t(width));
    for (int x = 0; x < width; ++x) s.xs[size_t(x)] = NearestIndex(sx, width, x);
    s.ys.resize(size_t(height));
    for (int y = 0; y < height; ++y) s.ys[size_t(y)] = NearestIndex(sy, height, y);
    s.out = &out;
    return;
  }
  s.tx = BuildTaps(filter, sx, width, 0, width);
  s.ty = BuildTaps(filter, sy, height, 0, height);
  s.rt = MakeRowTaps(s.tx, srcWidth);
  // A destination row is made as soon as its last source row is in, in order. The ring
  // then has to reach back from the newest row to the first row of the row being made.
  s.needed.assign(size_t(srcHeight), 0);
  int newest = 0;
  s.cap = 1;
  for (int y = 0; y < height; ++y) {
    const int first = s.ty.start[size_t(y)], last = first + s.ty.count[size_t(y)] - 1;
    for (int r = first; r <= last; ++r) s.needed[size_t(r)] = 1;
    newest = std::max(newest, last);
    s.cap = std::max(s.cap, newest - first + 1);
  }
  const size_t rowLen = size_t(width) * 4;
  s.ring.resize(rowLen * size_t(s.cap));
  s.acc.resize(rowLen);
  s.rows.resize(size_t(s.ty.maxCount));
  s.out = &out;
}

void RowResampler::PutRow(int y, const uint32_t* pixels) noexcept {
  State& s = *s_;
  if (!s.out || y != s.nextSrc || y >= s.srcH) return;
  ++s.nextSrc;
  if (s.filter == sfNearest) {
    for (; s.nextDst < s.dstH && s.ys[size_t(s.nextDst)] == y; ++s.nextDst) {
      uint32_t* d = s.out->ScanLine(s.nextDst);
      for (int x = 0; x < s.dstW; ++x) d[x] = pixels[s.xs[size_t(x)]];
    }
    return;
  }
  const size_t rowLen = size_t(s.dstW) * 4;
  if (s.needed[size_t(y)]) FilterRow(pixels, s.srcW, s.tx, s.rt, s.dstW, &s.ring[rowLen * size_t(y % s.cap)]);
  for (; s.nextDst < s.dstH; ++s.nextDst) {
    const size_t d = size_t(s.nextDst);
    if (s.ty.start[d] + s.ty.count[d] - 1 > y) break;
    for (int k = 0; k < s.ty.count[d]; ++k)
      s.rows[size_t(k)] = &s.ring[rowLen * size_t((s.ty.start[d] + k) % s.cap)];
    MakeRow(s.rows.data(), &s.ty.weights[size_t(s.ty.offset[d])], s.ty.count[d], s.filter, s.dstW, s.acc.data(),
            s.out->ScanLine(s.nextDst));
  }
}

bool RowResampler::Done() const noexcept { return s_->out && s_->nextDst >= s_->dstH; }

namespace detail {
size_t SetResampleRingBudget(size_t bytes) {
  const size_t old = g_ringBudgetBytes;
  g_ringBudgetBytes = bytes;
  return old;
}

bool AllowAvx2(bool allowed) {
#if defined(__SSE2__)
  return g_avx2Allowed.exchange(allowed);
#else
  (void)allowed;
  return false;
#endif
}
}  // namespace detail

void Resample(const Bitmap32& src, int width, int height, StretchFilter filter, Bitmap32& out) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  ResampleRect(src, src.BoundsRect(), width, height, Rect{0, 0, width, height}, filter, out);
}

}  // namespace gfx
