#include "ops/Frames.h"

#include <algorithm>
#include <cstring>

#include "gfx/Numbers.h"
#include "gfx/Parallel.h"
#include "gfx/Resample.h"

namespace ops {

namespace {

// Source index of destination i when len pixels are stretched, nearest, over dst
// (the 16.16 steps of the program's nearest filter).
int64_t NearestIndex(int64_t i, int64_t len, int64_t dst) {
  const int64_t step = (len << 16) / dst;
  return std::clamp<int64_t>((i * step) >> 16, 0, len - 1);
}

// One axis of the final scaling, per destination index: two source taps and their
// weights out of 255 (the program's linear filter), or one tap of weight 255.
struct AxisTaps {
  std::vector<int64_t> i0, i1;
  std::vector<uint16_t> w0, w1;
};

AxisTaps ScaleAxis(int64_t len, int dst, bool linear) {
  AxisTaps a;
  a.i0.resize(dst);
  a.i1.resize(dst);
  a.w0.resize(dst);
  a.w1.resize(dst);
  const bool same = len == dst || len == 1;
  const int64_t step = ((len - 1) << 16) / dst;
  for (int i = 0; i < dst; ++i) {
    if (!linear) {
      a.i0[i] = a.i1[i] = NearestIndex(i, len, dst);
      a.w0[i] = 255;
      a.w1[i] = 0;
    } else if (same) {
      a.i0[i] = a.i1[i] = len == 1 ? 0 : i;
      a.w0[i] = 255;
      a.w1[i] = 0;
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

inline void AddWeighted(uint32_t* acc, uint32_t c, uint32_t w) {
  acc[0] += w * (c & 255);
  acc[1] += w * ((c >> 8) & 255);
  acc[2] += w * ((c >> 16) & 255);
  acc[3] += w * (c >> 24);
}

}  // namespace

ClassicFrameLayout ClassicFrameLayoutFor(int W, int H, int s, int Dal) {
  ClassicFrameLayout l;
  l.W = W;
  l.H = H;
  l.s = s;
  // A band that rounds to nothing would divide by zero below: at least one pixel.
  l.T = int(std::max<int64_t>(1, gfx::Round((long double)ClassicFrameSettings::kDal.Clamp(Dal) / 100 * W)));
  l.width = W + 2 * l.T;
  l.height = H + 2 * l.T;
  if (s <= 0) return l;
  l.Cw = gfx::Round((long double)s / l.T * l.width);
  l.Ch = gfx::Round((long double)s / l.T * l.height);
  l.nH = gfx::Round((long double)l.Cw / s);
  l.nV = gfx::Round((long double)l.Ch / s);
  l.Lh = l.Cw - 2 * int64_t(s);
  l.Lv = l.Ch - 2 * int64_t(s);
  return l;
}

FrameCanvas::FrameCanvas(const gfx::Bitmap32& tile, const ClassicFrameLayout& layout)
    : tile_(tile), layout_(layout), s_(layout.s) {}

FrameCanvas::Place FrameCanvas::Column(int64_t x) const {
  if (x < s_) return {kFirst, int(x)};
  if (x >= layout_.Cw - s_) return {kLast, int(x - (layout_.Cw - s_))};
  return {kMiddle, int(NearestIndex(x - s_, layout_.nH * s_, layout_.Lh) % s_)};
}

FrameCanvas::Place FrameCanvas::Row(int64_t y) const {
  if (y < s_) return {kFirst, int(y)};
  if (y >= layout_.Ch - s_) return {kLast, int(y - (layout_.Ch - s_))};
  return {kMiddle, int(NearestIndex(y - s_, layout_.nV * s_, layout_.Lv) % s_)};
}

uint32_t FrameCanvas::At(Place column, Place row) const {
  // The oriented tiles: top S(x, y); bottom B(x, y) = S(x, s−1−y); right R(x, y) =
  // S(y, s−1−x); left L(x, y) = S(s−1−y, x).
  const int x = column.local, y = row.local, m = s_ - 1;
  switch (row.part) {
    case kFirst:
      if (column.part == kMiddle) return S(x, y);                           // top edge
      if (column.part == kFirst) return x >= y ? S(x, y) : S(m - y, x);     // top-left
      return x + y <= m ? S(x, y) : S(y, m - x);                            // top-right
    case kLast:
      if (column.part == kMiddle) return S(x, m - y);                       // bottom edge
      if (column.part == kFirst) return x + y >= s_ ? S(x, m - y) : S(m - y, x);  // bottom-left
      return x < y ? S(x, m - y) : S(y, m - x);                             // bottom-right
    case kMiddle:
      if (column.part == kFirst) return S(m - y, x);                        // left edge
      if (column.part == kLast) return S(y, m - x);                         // right edge
      return 0;
  }
  return 0;
}

DecorationResult Framing(const gfx::Bitmap32& backup, const gfx::Bitmap32& tileIn, const ClassicFrameSettings& s) {
  if (backup.Empty()) return DecorationResult::Failure(kNoPictureText);
  if (tileIn.Empty()) return DecorationResult::Failure(kEmptyTileText);
  return Guarded([&] {
    gfx::Bitmap32 squared;
    const gfx::Bitmap32* tile = &tileIn;
    if (tileIn.Width() != tileIn.Height()) {
      gfx::Resample(tileIn, tileIn.Height(), tileIn.Height(), gfx::sfLinear2, squared);
      tile = &squared;
    }
    const int W = backup.Width(), H = backup.Height();
    const ClassicFrameLayout l = ClassicFrameLayoutFor(W, H, tile->Width(), s.Dal);
    const FrameCanvas canvas(*tile, l);
    const bool linear = s.CheckBox1;

    // The canvas scaled over the result, computed only where the picture does not cover
    // it: the band around the picture, taking from the canvas just the rows and columns
    // the filter reads.
    DecorationResult r;
    gfx::Bitmap32& out = r.picture;
    out.drawMode = backup.drawMode;
    out.masterAlpha = backup.masterAlpha;
    out.stretchFilter = backup.stretchFilter;
    out.SetSizeUninitialized(l.width, l.height);
    const AxisTaps ax = ScaleAxis(l.Cw, l.width, linear), ay = ScaleAxis(l.Ch, l.height, linear);
    std::vector<FrameCanvas::Place> c0(l.width), c1(l.width);
    for (int x = 0; x < l.width; ++x) {
      c0[x] = canvas.Column(ax.i0[x]);
      c1[x] = canvas.Column(ax.i1[x]);
    }
    gfx::ForEachRowBand(l.height, l.width, [&](int first, int last) {
      // Horizontally weighted canvas rows, the last two kept: neighbouring result rows
      // often read the same canvas row.
      struct Filtered {
        int64_t row = -1;
        std::vector<uint32_t> sums;  // 4 per result column
      } cache[2];
      for (auto& c : cache) c.sums.resize(size_t(4) * l.width);
      int next = 0;
      auto filtered = [&](int64_t cy, int xa, int xb, int xc, int xd) -> const uint32_t* {
        for (auto& c : cache)
          if (c.row == cy) return c.sums.data();
        Filtered& f = cache[next];
        next ^= 1;
        f.row = cy;
        const FrameCanvas::Place row = canvas.Row(cy);
        auto run = [&](int from, int to) {
          for (int x = from; x < to; ++x) {
            uint32_t* acc = &f.sums[size_t(4) * x];
            acc[0] = acc[1] = acc[2] = acc[3] = 0;
            AddWeighted(acc, canvas.At(c0[x], row), ax.w0[x]);
            if (ax.w1[x]) AddWeighted(acc, canvas.At(c1[x], row), ax.w1[x]);
          }
        };
        run(xa, xb);
        run(xc, xd);
        return f.sums.data();
      };
      for (int y = first; y < last; ++y) {
        uint32_t* d = out.ScanLine(y);
        const bool inside = y >= l.T && y < l.T + H;
        // Result columns to compute: all of them, or the two sides of the picture.
        const int xa = 0, xb = inside ? l.T : l.width, xc = inside ? l.T + W : l.width, xd = l.width;
        if (inside) std::memcpy(d + l.T, backup.ScanLine(y - l.T), sizeof(uint32_t) * size_t(W));
        // The cache is keyed by canvas row only, so it must not mix rows filtered for
        // different column sets.
        if (y == l.T || y == l.T + H) cache[0].row = cache[1].row = -1;
        const uint32_t* h0 = filtered(ay.i0[y], xa, xb, xc, xd);
        const uint32_t* h1 = ay.w1[y] ? filtered(ay.i1[y], xa, xb, xc, xd) : h0;
        const uint32_t w0 = ay.w0[y], w1 = ay.w1[y];
        // One channel byte at a time (pixels are B, G, R, A in memory), so the loop
        // vectorises; with one tap per axis (nearest) the sum is 65025 × C and gives C.
        auto put = [&](int from, int to) {
          uint8_t* bytes = reinterpret_cast<uint8_t*>(d);
          for (size_t i = size_t(4) * from; i < size_t(4) * to; ++i)
            bytes[i] = uint8_t((w0 * h0[i] + w1 * h1[i] + 32512u) / 65025u);
        };
        put(xa, xb);
        put(xc, xd);
      }
    });
    if (s.shadow.CheckBox2) out = MakeShadow(out, s.shadow);
    r.hasPicture = true;
    return r;
  });
}

}  // namespace ops
