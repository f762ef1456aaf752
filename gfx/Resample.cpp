#include "gfx/Resample.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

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

void ResampleNearest(const Bitmap32& src, const AxisSource& sx, const AxisSource& sy,
                     int64_t dstW, int64_t dstH, const Rect& part, Bitmap32& out) {
  auto map = [](const AxisSource& s, int64_t dst, int i) {
    const int64_t step = (s.length << 16) / dst;
    return ClampTo(s.origin + ((i * step) >> 16), s.lo, s.hi);
  };
  std::vector<int> xs(static_cast<size_t>(part.Width()));
  for (int x = part.left; x < part.right; ++x) xs[x - part.left] = map(sx, dstW, x);
  ForEachRowBand(part.Height(), part.Width(), [&](int first, int last) {
    for (int y = part.top + first; y < part.top + last; ++y) {
      const uint32_t* s = src.ScanLine(map(sy, dstH, y));
      uint32_t* d = out.ScanLine(y - part.top);
      for (size_t x = 0; x < xs.size(); ++x) d[x] = s[xs[x]];
    }
  });
}

void ResampleWeighted(const Bitmap32& src, StretchFilter filter, const AxisTaps& tx, const AxisTaps& ty,
                      Bitmap32& out) {
  const int w = out.Width(), h = out.Height();
  const size_t rowLen = static_cast<size_t>(w) * 4;
  // Horizontally filtered source rows, kept in a ring: the rows one destination row needs
  // are consecutive and never more than maxCount. A smaller ring (for very strong shrinks
  // of wide pictures) only means that some rows are filtered again.
  const size_t budgetRows = std::max<size_t>(1, g_ringBudgetBytes / (rowLen * sizeof(uint16_t)));
  const int cap = static_cast<int>(std::min<size_t>(static_cast<size_t>(ty.maxCount), budgetRows));
  auto filterRow = [&](int sy, uint16_t* dst) {
    const uint32_t* s = src.ScanLine(sy);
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
  };
  // Bands of destination rows are independent (each has its own ring).
  ForEachRowBand(h, int64_t(w) * (tx.maxCount + ty.maxCount), [&](int first, int last) {
    std::vector<uint16_t> ring(rowLen * cap);
    std::vector<int> ringRow(cap, -1);
    std::vector<uint32_t> acc(rowLen);
    for (int y = first; y < last; ++y) {
      std::fill(acc.begin(), acc.end(), 0u);
      const uint16_t* wt = &ty.weights[ty.offset[y]];
      for (int k = 0; k < ty.count[y]; ++k) {
        const int sy = ty.start[y] + k;
        const int slot = sy % cap;
        uint16_t* row = &ring[rowLen * slot];
        if (ringRow[slot] != sy) {
          filterRow(sy, row);
          ringRow[slot] = sy;
        }
        const uint32_t q = wt[k];
        for (size_t i = 0; i < rowLen; ++i) acc[i] += q * row[i];
      }
      uint32_t* d = out.ScanLine(y);
      for (int x = 0; x < w; ++x) {
        uint32_t c[4];
        for (int ch = 0; ch < 4; ++ch) {
          const uint32_t v = acc[4 * x + ch];
          c[ch] = filter == sfLinear ? (v + 32512u) / 65025u : std::min<uint32_t>(255u, v >> 16);
        }
        d[x] = c[0] | (c[1] << 8) | (c[2] << 16) | (c[3] << 24);
      }
    }
  });
}

}  // namespace

void ResampleRect(const Bitmap32& src, const Rect& srcRect, int dstWidth, int dstHeight, const Rect& part,
                  StretchFilter filter, Bitmap32& out) {
  if (part.left < 0 || part.top < 0 || part.right > dstWidth || part.bottom > dstHeight)
    throw std::invalid_argument("ResampleRect: part outside the destination grid");
  if (&out == &src) {
    Bitmap32 result;
    ResampleRect(src, srcRect, dstWidth, dstHeight, part, filter, result);
    out.Assign(result);
    return;
  }
  out.SetSize(part.Width(), part.Height());
  if (out.Empty() || src.Empty() || srcRect.Empty()) return;
  const AxisSource sx{srcRect.left, int64_t(srcRect.right) - srcRect.left, std::max(srcRect.left, 0),
                      std::min(srcRect.right, src.Width()) - 1};
  const AxisSource sy{srcRect.top, int64_t(srcRect.bottom) - srcRect.top, std::max(srcRect.top, 0),
                      std::min(srcRect.bottom, src.Height()) - 1};
  if (sx.lo > sx.hi || sy.lo > sy.hi) return;  // nothing of srcRect inside src
  if (filter == sfNearest) {
    ResampleNearest(src, sx, sy, dstWidth, dstHeight, part, out);
    return;
  }
  const AxisTaps tx = BuildTaps(filter, sx, dstWidth, part.left, part.right);
  const AxisTaps ty = BuildTaps(filter, sy, dstHeight, part.top, part.bottom);
  ResampleWeighted(src, filter, tx, ty, out);
}

namespace detail {
size_t SetResampleRingBudget(size_t bytes) {
  const size_t old = g_ringBudgetBytes;
  g_ringBudgetBytes = bytes;
  return old;
}
}  // namespace detail

void Resample(const Bitmap32& src, int width, int height, StretchFilter filter, Bitmap32& out) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  ResampleRect(src, src.BoundsRect(), width, height, Rect{0, 0, width, height}, filter, out);
}

}  // namespace gfx
