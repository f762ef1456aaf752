#pragma once
// Stretching row by row with exactly the pixels of the program's nearest and linear
// filters (gfx/Resample.h), for decorations whose stretched picture is never needed whole:
// the source hands over its rows already weighted across, and only the result rows and
// columns asked for are made. Used by the classic frames and the light frames.
#include <algorithm>
#include <cstdint>
#include <vector>

namespace ops::stretch {

// Source index of destination i when len pixels are stretched, nearest, over dst
// (the 16.16 steps of the nearest filter).
inline int64_t NearestIndex(int64_t i, int64_t len, int64_t dst) {
  const int64_t step = (len << 16) / dst;
  return std::clamp<int64_t>((i * step) >> 16, 0, len - 1);
}

// One axis, per destination index: two source taps with weights out of 255 (linear), or
// one tap of weight 255 (nearest, or a length that does not change).
struct Taps {
  std::vector<int64_t> i0, i1;
  std::vector<uint16_t> w0, w1;
};

inline Taps Axis(int64_t len, int dst, bool linear) {
  Taps a;
  a.i0.resize(dst);
  a.i1.resize(dst);
  a.w0.assign(dst, 255);
  a.w1.assign(dst, 0);
  const bool same = len == dst || len == 1;
  const int64_t step = linear && !same ? ((len - 1) << 16) / dst : 0;
  for (int i = 0; i < dst; ++i) {
    if (!linear) {
      a.i0[i] = a.i1[i] = NearestIndex(i, len, dst);
    } else if (same) {
      a.i0[i] = a.i1[i] = len == 1 ? 0 : i;
    } else {
      const int64_t pos = i * step;
      const int f = int((pos >> 8) & 255);
      a.i0[i] = std::min(pos >> 16, len - 1);
      a.i1[i] = std::min(a.i0[i] + 1, len - 1);
      a.w0[i] = uint16_t(255 - f);
      a.w1[i] = uint16_t(f);
    }
  }
  return a;
}

// Adds w × each channel of c to acc (blue, green, red, alpha).
inline void AddWeighted(uint32_t* acc, uint32_t c, uint32_t w) {
  acc[0] += w * (c & 255);
  acc[1] += w * ((c >> 8) & 255);
  acc[2] += w * ((c >> 16) & 255);
  acc[3] += w * (c >> 24);
}

// Result rows of one stretch over `width` columns. filter(sourceRow, from, to, sums) must
// put into sums[4x .. 4x + 3] the weighted sums across (taps of the x axis) of sourceRow
// for the columns x in [from, to). The last two source rows are kept, so neighbouring
// result rows that read the same source rows filter them once (keep one Rows per set of
// columns asked for).
class Rows {
 public:
  Rows(const Taps& ay, int width) : ay_(ay) {
    for (auto& c : cache_) c.sums.resize(size_t(4) * width);
  }

  // Puts the pixels of result row y, columns [from, to), into out[from .. to).
  template <class Filter>
  void Put(int y, int from, int to, uint32_t* out, const Filter& filter) {
    if (to <= from) return;
    const uint32_t* h0 = Filtered(ay_.i0[y], from, to, filter);
    const uint32_t* h1 = ay_.w1[y] ? Filtered(ay_.i1[y], from, to, filter) : h0;
    const uint32_t w0 = ay_.w0[y], w1 = ay_.w1[y];
    // One channel byte at a time (pixels are B, G, R, A in memory), so the loop
    // vectorises; with one tap per axis the sum is 65025 × C and gives C.
    uint8_t* bytes = reinterpret_cast<uint8_t*>(out);
    for (size_t i = size_t(4) * from; i < size_t(4) * to; ++i)
      bytes[i] = uint8_t((w0 * h0[i] + w1 * h1[i] + 32512u) / 65025u);
  }

 private:
  struct Filtered_ {
    int64_t row = -1;
    int from = 0, to = 0;
    std::vector<uint32_t> sums;
  };
  template <class Filter>
  const uint32_t* Filtered(int64_t row, int from, int to, const Filter& filter) {
    for (auto& c : cache_)
      if (c.row == row && c.from <= from && c.to >= to) return c.sums.data();
    Filtered_& c = cache_[next_];
    next_ ^= 1;
    c.row = row;
    c.from = from;
    c.to = to;
    filter(row, from, to, c.sums.data());
    return c.sums.data();
  }
  const Taps& ay_;
  Filtered_ cache_[2];
  int next_ = 0;
};

}  // namespace ops::stretch
