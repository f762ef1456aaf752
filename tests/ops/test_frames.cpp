// Classic frames: the sizes of the worked examples, the mitred corners, and the result
// computed band by band against the work canvas built whole as the steps describe it.
#include <gtest/gtest.h>

#include <algorithm>

#include "gfx/Dib24.h"
#include "gfx/Resample.h"
#include "ops/Frames.h"
#include "ops/Vortfx.h"
#include "test_fills_pictures.h"

namespace {

using gfx::Bitmap32;
using decor_test::Distinct;


// The whole work canvas and its scaling, step by step as the frame is described.
Bitmap32 ReferenceFrame(const Bitmap32& picture, const Bitmap32& S, int Dal, bool linear) {
  // s is the tile's width and also bounds its rows, so S must be square here; a caller with an
  // oblong tile squares it before the call.
  const int W = picture.Width(), H = picture.Height(), s = S.Width();
  const ops::ClassicFrameLayout l = ops::ClassicFrameLayoutFor(W, H, s, Dal);
  const int Cw = int(l.Cw), Ch = int(l.Ch), nH = int(l.nH), nV = int(l.nV), Lh = int(l.Lh), Lv = int(l.Lv);
  // Each edge reads the tile turned so that tile row 0 lies outermost and row s - 1 next to the
  // picture. With s = 4, B(0, 3), R(3, 0) and L(0, 3) all read S(0, 0).
  auto B = [&](int x, int y) { return S.Pixel(x, s - 1 - y); };
  auto R = [&](int x, int y) { return S.Pixel(y, s - 1 - x); };
  auto L = [&](int x, int y) { return S.Pixel(s - 1 - y, x); };
  // A strip holds whole tiles and need not be as long as the edge it goes into: for 400 × 300 with
  // s = 50 at 35 %, it is 5 × 50 = 250 pixels for an edge of 243 - 2 × 50 = 143.
  auto strip = [&](int w, int h, auto&& px) {
    Bitmap32 b(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) b.SetPixel(x, y, px(x % s, y % s));
    return b;  // a new bitmap: opaque, nearest
  };
  Bitmap32 C(Cw, Ch);
  // Writes only the pixels that take accepts, so two calls on one square join two edges along a
  // diagonal. Where both accept a pixel, the later call wins.
  auto corner = [&](int x0, int y0, auto&& take, auto&& tile) {
    for (int y = 0; y < s; ++y)
      for (int x = 0; x < s; ++x)
        if (take(x, y)) C.SetPixel(x0 + x, y0 + y, tile(x, y));
  };
  auto Sp = [&](int x, int y) { return S.Pixel(x, y); };
  C.Draw(gfx::Rect{s, 0, s + Lh, s}, strip(nH * s, s, Sp));                                        // 1
  // The corner conditions overlap on the diagonals, so the order of the steps decides who owns
  // them. Here B also writes x == y, and step 6 later puts R over it; swapping the two would give
  // that diagonal to the bottom edge.
  corner(Cw - s, Ch - s, [](int x, int y) { return x <= y; }, B);                                 // 2
  corner(0, Ch - s, [&](int x, int y) { return x >= s - 1 - y; }, B);
  C.Draw(gfx::Rect{s, Ch - s, s + Lh, Ch}, strip(nH * s, s, B));                                  // 3
  C.Draw(gfx::Rect{Cw - s, s, Cw, s + Lv}, strip(s, nV * s, R));                                  // 4
  corner(Cw - s, 0, [&](int x, int y) { return x >= s - 1 - y; }, R);                             // 5
  corner(Cw - s, 0, [&](int x, int y) { return x <= s - 1 - y; }, Sp);
  corner(Cw - s, Ch - s, [](int x, int y) { return x >= y; }, R);                                 // 6
  C.Draw(gfx::Rect{0, s, s, s + Lv}, strip(s, nV * s, L));                                        // 7
  corner(0, 0, [](int x, int y) { return x <= y; }, L);                                           // 8
  corner(0, Ch - s, [&](int x, int y) { return x <= s - 1 - y; }, L);
  // Comes after L so that the top edge keeps the diagonal x == y of the top-left corner.
  corner(0, 0, [](int x, int y) { return x >= y; }, Sp);
  // The inside repeats the nearest edge's innermost pixel (ties: top, bottom, left, right),
  // so the scaling reads no transparent pixel at the seam.
  for (int y = s; y < Ch - s; ++y)
    for (int x = s; x < Cw - s; ++x) {
      // Distances count from the innermost pixel of each edge, so the first inside row and column
      // are at 1. The order of the tests below settles ties, and they read only edge pixels
      // already drawn, so the order of this loop does not matter.
      const int top = y - (s - 1), bottom = Ch - s - y, left = x - (s - 1), right = Cw - s - x;
      const int d = std::min({top, bottom, left, right});
      C.SetPixel(x, y, d == top      ? C.Pixel(x, s - 1)
                       : d == bottom ? C.Pixel(x, Ch - s)
                       : d == left   ? C.Pixel(s - 1, y)
                                     : C.Pixel(Cw - s, y));
    }
  Bitmap32 result;
  gfx::Resample(C, W + 2 * l.T, H + 2 * l.T, linear ? gfx::sfLinear : gfx::sfNearest, result);
  // Drawn after the scaling, so the picture itself is never resampled and covers the filled inside
  // of the canvas.
  result.Draw(l.T, l.T, picture);
  return result;
}

// The other fields keep their defaults, so there is no shadow unless a test switches it on.
ops::ClassicFrameSettings Settings(int Dal, bool linear = true) {
  ops::ClassicFrameSettings s;
  s.Dal = Dal;
  s.CheckBox1 = linear;
  return s;
}

TEST(ClassicFrame, SizesOfTheWorkedExamples) {
  // How the numbers hang together, for 400 × 300 at 35 %: T = 140 and the result is 680 × 580.
  // Scaled by s / T = 50 / 140 that is 242.86 × 207.14, rounded to a canvas of 243 × 207. Then 243
  // / 50 = 4.86 and 207 / 50 = 4.14 round to 5 and 4 tiles.
  struct { int W, H, s, Dal, T, Cw, Ch, nH, nV, width, height; } cases[] = {
      {1000, 800, 100, 10, 100, 1200, 1000, 12, 10, 1200, 1000},
      {400, 300, 50, 35, 140, 243, 207, 5, 4, 680, 580},
      {40, 30, 8, 1, 1, 336, 256, 42, 32, 42, 32},  // 0.4 rounds to 0: the band keeps 1 pixel
      {50, 50, 2, 1, 1, 104, 104, 52, 52, 52, 52},  // 0.5 to even
      {150, 90, 2, 1, 2, 154, 94, 77, 47, 154, 94}, // 1.5 to even
      {250, 90, 2, 1, 2, 254, 94, 127, 47, 254, 94},
  };
  for (const auto& c : cases) {
    const ops::ClassicFrameLayout l = ops::ClassicFrameLayoutFor(c.W, c.H, c.s, c.Dal);
    EXPECT_EQ(l.T, c.T) << c.W;
    EXPECT_EQ(l.Cw, c.Cw) << c.W;
    EXPECT_EQ(l.Ch, c.Ch) << c.W;
    EXPECT_EQ(l.nH, c.nH) << c.W;
    EXPECT_EQ(l.nV, c.nV) << c.W;
    EXPECT_EQ(l.width, c.width) << c.W;
    EXPECT_EQ(l.height, c.height) << c.W;
    EXPECT_EQ(l.Lh, c.Cw - 2 * c.s);
  }
}

TEST(ClassicFrame, ThousandByEightHundredWithAHundredPixelTile) {
  const Bitmap32 picture = Distinct(1000, 800, 1), tile = Distinct(100, 100, 2);
  const ops::DecorationResult r = ops::Framing(picture, tile, Settings(10));
  ASSERT_TRUE(r.ok()) << r.error;
  ASSERT_TRUE(r.hasPicture);
  ASSERT_EQ(r.picture.Width(), 1200);
  ASSERT_EQ(r.picture.Height(), 1000);
  // Checks the picture straight against its source at the offset T = 100, without relying on the
  // steps of ReferenceFrame.
  for (int y = 0; y < 800; y += 7)
    for (int x = 0; x < 1000; x += 3) ASSERT_EQ(r.picture.Pixel(100 + x, 100 + y), picture.Pixel(x, y));
  EXPECT_TRUE(SamePixels(r.picture, ReferenceFrame(picture, tile, 10, true)));
}

TEST(ClassicFrame, CornersAreMitredAlongTheirDiagonals) {
  // A 40 × 28 picture at 10 %: T = 4 = s, so the canvas is the result and the corners
  // come out at the tile's own scale.
  Bitmap32 S(4, 4);
  // The colours run from 1 at (0, 0) to 16 at (3, 3), so a wrong turn or a mirrored tile shows in
  // every corner.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) S.SetPixel(x, y, 0xFF000000u | uint32_t(1 + x + 4 * y));
  const ops::DecorationResult r = ops::Framing(Distinct(40, 28), S, Settings(10));
  ASSERT_TRUE(r.ok());
  const Bitmap32& p = r.picture;
  ASSERT_EQ(p.Width(), 48);
  ASSERT_EQ(p.Height(), 36);
  auto top = [&](int x, int y) { return S.Pixel(x, y); };
  auto bottom = [&](int x, int y) { return S.Pixel(x, 3 - y); };
  auto right = [&](int x, int y) { return S.Pixel(y, 3 - x); };
  auto left = [&](int x, int y) { return S.Pixel(3 - y, x); };
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      // Each diagonal belongs to one edge: both upper ones to the top, the bottom-right one to the
      // right edge and the bottom-left one to the left edge. The uneven comparisons (x < y, x + y
      // >= 4) state just that.
      EXPECT_EQ(p.Pixel(x, y), x >= y ? top(x, y) : left(x, y)) << "top-left " << x << "," << y;
      EXPECT_EQ(p.Pixel(44 + x, y), x + y <= 3 ? top(x, y) : right(x, y)) << "top-right " << x << "," << y;
      EXPECT_EQ(p.Pixel(44 + x, 32 + y), x < y ? bottom(x, y) : right(x, y)) << "bottom-right " << x << "," << y;
      EXPECT_EQ(p.Pixel(x, 32 + y), x + y >= 4 ? bottom(x, y) : left(x, y)) << "bottom-left " << x << "," << y;
    }
  // The edges start with their first tile: row 0 of the tile outermost, its last row
  // next to the picture.
  EXPECT_EQ(p.Pixel(4, 0), S.Pixel(0, 0));
  EXPECT_EQ(p.Pixel(4, 3), S.Pixel(0, 3));
  EXPECT_EQ(p.Pixel(4, 35), S.Pixel(0, 0));
  EXPECT_EQ(p.Pixel(4, 32), S.Pixel(0, 3));
  // The side strips start at y = 4, just below the corner. The left one begins with L(0, 0) = S(3,
  // 0) outermost, the right one with R(3, 0) = S(0, 0), because the two sides turn the tile in
  // opposite directions.
  EXPECT_EQ(p.Pixel(0, 4), S.Pixel(3, 0));
  EXPECT_EQ(p.Pixel(3, 4), S.Pixel(3, 3));
  EXPECT_EQ(p.Pixel(47, 4), S.Pixel(0, 0));
  EXPECT_EQ(p.Pixel(44, 4), S.Pixel(0, 3));
}

TEST(ClassicFrame, BandByBandEqualsTheWholeCanvas) {
  // Small odd sizes, long thin pictures and a tile of a single pixel put the rounding under
  // strain. For 1 × 1 at 35 % the band of 0.35 rounds to 0 and is kept at 1, which gives a 3 × 3
  // result.
  struct { int W, H, s, Dal; } cases[] = {
      {7, 5, 3, 35}, {13, 9, 5, 20}, {31, 17, 8, 1}, {9, 31, 4, 35}, {1, 1, 2, 35}, {3, 2, 1, 10},
      {57, 43, 6, 7}, {25, 61, 11, 3}, {101, 3, 7, 12}, {2, 99, 3, 35}, {64, 48, 16, 25},
  };
  for (const auto& c : cases)
    for (bool linear : {true, false}) {
      const Bitmap32 picture = Distinct(c.W, c.H, 3), tile = Distinct(c.s, c.s, 9);
      const ops::DecorationResult r = ops::Framing(picture, tile, Settings(c.Dal, linear));
      ASSERT_TRUE(r.ok());
      EXPECT_TRUE(SamePixels(r.picture, ReferenceFrame(picture, tile, c.Dal, linear)))
          << c.W << "x" << c.H << " tile " << c.s << " at " << c.Dal << "% " << (linear ? "linear" : "nearest");
    }
}

TEST(ClassicFrame, AFramedOpaquePictureStaysOpaque) {
  // The linear scaling reads one canvas pixel beyond the band; that pixel must not be the
  // canvas's transparent inside.
  for (int Dal : {1, 3, 10, 35}) {
    // With 97 pixels of width the four percentages give bands of 1, 3, 10 and 34 pixels from a
    // 13-pixel tile, so the canvas is both shrunk and enlarged.
    Bitmap32 picture = Distinct(97, 61, 6), tile = Distinct(13, 13, 7);
    // Both inputs are forced opaque, so a lower alpha in the result can only come from the framing
    // itself.
    for (Bitmap32* b : {&picture, &tile})
      for (size_t i = 0; i < b->PixelCount(); ++i) b->Bits()[i] |= 0xFF000000u;
    const ops::DecorationResult r = ops::Framing(picture, tile, Settings(Dal));
    ASSERT_TRUE(r.ok());
    for (size_t i = 0; i < r.picture.PixelCount(); ++i) ASSERT_EQ(r.picture.Bits()[i] >> 24, 255u) << Dal << " at " << i;
  }
}

TEST(ClassicFrame, ShadowAroundTheFramedPicture) {
  const Bitmap32 picture = Distinct(1000, 800, 4), tile = Distinct(100, 100, 5);
  ops::ClassicFrameSettings s = Settings(10);
  s.shadow.CheckBox2 = true;  // Shada 7, Rasm 5, white
  // The same frame without a shadow is the reference: the shadow may add room around the framed
  // picture but must not alter a pixel of it.
  const ops::DecorationResult framed = ops::Framing(picture, tile, Settings(10));
  const ops::DecorationResult r = ops::Framing(picture, tile, s);
  ASSERT_TRUE(r.ok());
  ASSERT_EQ(r.picture.Width(), 1284);
  ASSERT_EQ(r.picture.Height(), 1084);
  for (int y = 0; y < 1000; ++y)
    for (int x = 0; x < 1200; ++x) ASSERT_EQ(r.picture.Pixel(28 + x, 28 + y), framed.picture.Pixel(x, y));
  EXPECT_EQ(r.picture.Pixel(0, 0), 0xFFFFFFFFu);     // background
  EXPECT_EQ(r.picture.Pixel(1283, 0), 0xFFFFFFFFu);  // the shadow starts at (50, 50)
  // The framed picture ends at column 28 + 1200 = 1228 and row 28 + 1000 = 1028, so both samples
  // lie 12 pixels outside it, on the sides where the shadow falls.
  EXPECT_LT(gfx::RedOf(r.picture.Pixel(1240, 600)), 64);  // inside the shadow
  EXPECT_LT(gfx::RedOf(r.picture.Pixel(600, 1040)), 64);
}

TEST(ClassicFrame, Refusals) {
  const Bitmap32 picture = Distinct(10, 10);
  EXPECT_EQ(ops::Framing(picture, Bitmap32(), Settings(10)).error, ops::kEmptyTileText);
  EXPECT_EQ(ops::Framing(Bitmap32(), Distinct(4, 4), Settings(10)).error, ops::kNoPictureText);
  // Out-of-range values from a record are limited: 0 % is 1 %, 99 % is 35 %.
  EXPECT_EQ(ops::Framing(picture, Distinct(4, 4), Settings(0)).picture.Width(), 12);
  // 35 % of 10 is 3.5, which rounds to the even 4, and 10 + 2 × 4 = 18. In the case before, 1 %
  // gives 0.1, the band is kept at 1 pixel and the width is 12.
  EXPECT_EQ(ops::Framing(picture, Distinct(4, 4), Settings(99)).picture.Width(), 18);
  // A result beyond the program's picture limit: 27200 × 11216 pixels.
  const ops::DecorationResult huge = ops::Framing(Bitmap32(16000, 16), Distinct(4, 4), Settings(35));
  // The band is 35 % of 16000 = 5600 pixels on each side. The refusal arrives in the result, not
  // as an exception, and leaves no picture behind.
  EXPECT_FALSE(huge.ok());
  EXPECT_FALSE(huge.hasPicture);
}

TEST(ClassicFrame, OblongTileIsSquaredToItsHeight) {
  const Bitmap32 picture = Distinct(30, 20), oblong = Distinct(9, 3);
  const ops::DecorationResult r = ops::Framing(picture, oblong, Settings(10));
  ASSERT_TRUE(r.ok());
  Bitmap32 square;
  // The reference takes s from the tile's width and would use 9 for the oblong one, so it gets the
  // 3 × 3 tile. The filter must be the one Framing uses, or the pixels differ.
  gfx::Resample(oblong, 3, 3, gfx::sfLinear2, square);
  EXPECT_TRUE(SamePixels(r.picture, ReferenceFrame(picture, square, 10, true)));
}

}  // namespace
