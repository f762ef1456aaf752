#include "ops/Frames.h"

#include <algorithm>
#include <cstring>

#include "gfx/Numbers.h"
#include "gfx/Parallel.h"
#include "gfx/Resample.h"
#include "ops/Stretch.h"

namespace ops {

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

namespace {

// The work canvas at the tile's scale, never built whole: any of its pixels on demand.
// Inside the edges it repeats the nearest edge's innermost pixel: the picture covers the
// inside, but the linear scaling reads one canvas pixel beyond the band, and a transparent
// inside would leave a half-transparent, darkened seam around the picture. The edges are the tile repeated nH (nV) times and
// stretched, nearest, between the corners; the corners are mitred along their diagonals
// (the top tile takes the upper corners' diagonals, the sides' tiles the lower ones).
class FrameCanvas {
 public:
  // tile must be square and outlive the canvas.
  FrameCanvas(const gfx::Bitmap32& tile, const ClassicFrameLayout& layout) : tile_(tile), layout_(layout), s_(layout.s) {}

  // Where a canvas column or row lies: in a corner square (local coordinate) or along an
  // edge (the tile coordinate the stretched strip takes there).
  enum Part : uint8_t { kFirst, kMiddle, kLast };
  struct Place {
    Part part;
    int local;
    int64_t at;  // the canvas coordinate
  };
  Place Column(int64_t x) const;
  Place Row(int64_t y) const;
  uint32_t At(Place column, Place row) const;

 private:
  // The nearest edge's innermost pixel (ties: top, bottom, left, right).
  uint32_t Inside(Place column, Place row) const;
  uint32_t S(int x, int y) const { return tile_.Pixel(x, y); }
  const gfx::Bitmap32& tile_;
  ClassicFrameLayout layout_;
  int s_;
};

FrameCanvas::Place FrameCanvas::Column(int64_t x) const {
  if (x < s_) return {kFirst, int(x), x};
  if (x >= layout_.Cw - s_) return {kLast, int(x - (layout_.Cw - s_)), x};
  return {kMiddle, int(stretch::NearestIndex(x - s_, layout_.nH * s_, layout_.Lh) % s_), x};
}

FrameCanvas::Place FrameCanvas::Row(int64_t y) const {
  if (y < s_) return {kFirst, int(y), y};
  if (y >= layout_.Ch - s_) return {kLast, int(y - (layout_.Ch - s_)), y};
  return {kMiddle, int(stretch::NearestIndex(y - s_, layout_.nV * s_, layout_.Lv) % s_), y};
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
      return Inside(column, row);
  }
  return 0;
}

uint32_t FrameCanvas::Inside(Place column, Place row) const {
  const int64_t top = row.at - (s_ - 1), bottom = layout_.Ch - s_ - row.at;
  const int64_t left = column.at - (s_ - 1), right = layout_.Cw - s_ - column.at;
  const int64_t d = std::min({top, bottom, left, right});
  if (d == top) return At(column, Row(s_ - 1));
  if (d == bottom) return At(column, Row(layout_.Ch - s_));
  if (d == left) return At(Column(s_ - 1), row);
  return At(Column(layout_.Cw - s_), row);
}

}  // namespace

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
    const stretch::Taps ax = stretch::Axis(l.Cw, l.width, linear), ay = stretch::Axis(l.Ch, l.height, linear);
    std::vector<FrameCanvas::Place> c0(l.width), c1(l.width);
    for (int x = 0; x < l.width; ++x) {
      c0[x] = canvas.Column(ax.i0[x]);
      c1[x] = canvas.Column(ax.i1[x]);
    }
    auto filter = [&](int64_t cy, int from, int to, uint32_t* sums) {
      const FrameCanvas::Place row = canvas.Row(cy);
      for (int x = from; x < to; ++x) {
        uint32_t* acc = sums + size_t(4) * x;
        acc[0] = acc[1] = acc[2] = acc[3] = 0;
        stretch::AddWeighted(acc, canvas.At(c0[x], row), ax.w0[x]);
        if (ax.w1[x]) stretch::AddWeighted(acc, canvas.At(c1[x], row), ax.w1[x]);
      }
    };
    gfx::ForEachRowBand(l.height, l.width, [&](int first, int last) {
      // Whole rows above and below the picture, its two sides beside it.
      stretch::Rows full(ay, l.width), left(ay, l.width), right(ay, l.width);
      for (int y = first; y < last; ++y) {
        uint32_t* d = out.ScanLine(y);
        if (y < l.T || y >= l.T + H) {
          full.Put(y, 0, l.width, d, filter);
          continue;
        }
        left.Put(y, 0, l.T, d, filter);
        std::memcpy(d + l.T, backup.ScanLine(y - l.T), sizeof(uint32_t) * size_t(W));
        right.Put(y, l.T + W, l.width, d, filter);
      }
    });
    if (s.shadow.CheckBox2) out = MakeShadow(out, s.shadow);
    r.hasPicture = true;
    return r;
  });
}

}  // namespace ops
