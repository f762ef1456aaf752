// The bevel rectangle, the relief rings and the relief contour, against plain
// per-pixel references.
#include <gtest/gtest.h>

#include <string>

#include "gfx/Numbers.h"
#include "ops/Borders.h"
#include "ops/Relief.h"
#include "tests/ops/test_decorations_util.h"

namespace {

using gfx::Bitmap32;
using gfx::Rect;

using decor_test::Distinct;
using decor_test::ReferenceBevel;
using decor_test::ReferenceRings;
using decor_test::Uniform;

// Each expected level is the old grey blended towards white or black by alpha / 255. Contrast 18
// gives 100 + 155 × 92 / 255 = 155.9, so 156 on the light side, and 100 - 100 × 45 / 255 = 82.4,
// so 82 on the dark side. A negative contrast swaps the sides.
TEST(Bevel, AlphasOfLightAndDarkFollowTheContrast) {
  // One pixel of a uniform grey 100 under the top (light) and bottom (dark) rows.
  struct Case { int contrast; uint32_t top, bottom; } cases[] = {
      {18, 156, 82},   // white alpha 92, black alpha 45: the outer ring of a 3 % relief
      {-2, 98, 106},   // black alpha 5 on top, white alpha 10 below
      {1, 103, 99},    // white 5, black 2
      {100, 255, 0},   // both saturate at 255
      {-300, 0, 255},
      {0, 100, 100},   // nothing drawn
  };
  for (const auto& c : cases) {
    Bitmap32 b = Uniform(9, 7, 0xFF646464);
    ops::BevelRect(b, Rect{0, 0, 9, 7}, c.contrast);
    // Multiplying by 0x010101 copies the level into all three colour bytes: 156 becomes 0x9C9C9C.
    EXPECT_EQ(b.Pixel(4, 0), 0xFF000000u | c.top * 0x010101u) << c.contrast;
    EXPECT_EQ(b.Pixel(4, 6), 0xFF000000u | c.bottom * 0x010101u) << c.contrast;
    EXPECT_EQ(b.Pixel(0, 3), b.Pixel(4, 0)) << "left column takes the light colour";
    EXPECT_EQ(b.Pixel(8, 3), b.Pixel(4, 6)) << "right column takes the dark colour";
    EXPECT_EQ(b.Pixel(4, 3), 0xFF646464u) << "inside untouched";
  }
}

TEST(Bevel, MatchesReferenceOnOddSizesClipsAndKeepsAlpha) {
  // Right and bottom are exclusive. Besides rectangles that fit, the list has a single row, column
  // and pixel, one with left beyond right (5 and 3), two wholly off the 7 × 5 picture, and
  // (-1,-1)-(8,6), whose four edges all fall just outside it.
  const Rect rects[] = {{0, 0, 7, 5},   {1, 1, 6, 4},  {-3, -2, 4, 9}, {2, 3, 12, 11}, {3, 0, 4, 5},
                        {0, 2, 7, 3},   {2, 2, 3, 3},  {5, 1, 3, 4},   {7, 0, 9, 5},   {-4, -4, 0, 0},
                        {-1, -1, 8, 6}, {0, 0, 1, 1}};
  for (int contrast : {14, 7, 2, -2, -12, 0, 250})
    for (const Rect& r : rects) {
      Bitmap32 got = Distinct(7, 5), want = Distinct(7, 5);
      ops::BevelRect(got, r, contrast);
      ReferenceBevel(want, r, contrast);
      ASSERT_TRUE(SamePixels(got, want)) << contrast << " (" << r.left << "," << r.top << ")-(" << r.right << ","
                                         << r.bottom << ")";
    }
}

TEST(Bevel, ReliefRingsAreNestedBevelsWithFallingContrast) {
  // Counts up to 40 go far beyond half of the largest picture, 13 × 11, so this also covers rings
  // whose rectangles have already shrunk to nothing.
  for (int w : {1, 2, 5, 8, 13})
    for (int h : {1, 3, 6, 11})
      for (int n : {0, 1, 2, 3, 6, 9, 40}) {
        Bitmap32 got = Distinct(w, h), want = Distinct(w, h);
        ops::DrawReliefRings(got, n);
        ReferenceRings(want, n);
        ASSERT_TRUE(SamePixels(got, want)) << w << "x" << h << " n " << n;
      }
}

TEST(Bevel, EvenCountLeavesTheMiddleRingUntouched) {
  Bitmap32 b = Uniform(40, 40, 0xFF646464);
  // The contrast falls by 2 from ring to ring, n - 2i for ring i: with 14 rings, ring 7 gets 0
  // while rings 6 and 8 get 2 and -2. In the middle column, row y crosses ring y, so row 14 is the
  // first one inside.
  ops::DrawReliefRings(b, 14);
  EXPECT_EQ(b.Pixel(20, 7), 0xFF646464u) << "ring 7 has contrast 0";
  EXPECT_NE(b.Pixel(20, 6), 0xFF646464u);
  EXPECT_NE(b.Pixel(20, 8), 0xFF646464u);
  EXPECT_EQ(b.Pixel(20, 14), 0xFF646464u) << "inside the rings";
}

// The relief contour worked out from its formulas, with the rings of the reference.
Bitmap32 ReferenceRelief(const Bitmap32& pic, const ops::RaiserSettings& s) {
  // The count depends on the width before any margin is added, so 600 pixels at depth 3 give 18
  // rings for an inner and an outer relief alike.
  const int n = static_cast<int>(gfx::Round(s.depth * (pic.Width() / 100.0L)));
  Bitmap32 out = pic;
  if (s.outer) {
    // gran is the percentage by which the margin exceeds the ring band: 1.5 × 3 × 600 / 100 = 27
    // for gran 50. With gran 0 the margin is as wide as the rings.
    const int b = static_cast<int>(gfx::Round((s.gran / 100.0L + 1) * (s.depth * pic.Width()) / 100.0L));
    out = Uniform(pic.Width() + 2 * b, pic.Height() + 2 * b, gfx::WinColorToARGB(s.frameColor));
    for (int y = 0; y < pic.Height(); ++y)
      for (int x = 0; x < pic.Width(); ++x) out.SetPixel(x + b, y + b, pic.Pixel(x, y));
  }
  // Rings start at the edge of the result, so an outer relief has them on the margin and an inner
  // one over the picture itself.
  ReferenceRings(out, n);
  return out;
}

// A new base picture of w × h, no layers, its size in the status text.
void ExpectShape(const ops::DecorationResult& r, int w, int h) {
  // A failed ASSERT only returns from this helper. Callers wrap the call in
  // ASSERT_NO_FATAL_FAILURE so that they stop before reading pixels from a picture of the wrong
  // size.
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_TRUE(r.hasPicture);
  EXPECT_TRUE(r.layers.empty());
  EXPECT_EQ(r.status, std::to_string(w) + "x" + std::to_string(h));
  ASSERT_EQ(r.picture.Width(), w);
  ASSERT_EQ(r.picture.Height(), h);
}

TEST(Relief, InnerOn600x400HasEighteenRingsAndKeepsTheSize) {
  const Bitmap32 pic = Uniform(600, 400, 0xFF646464);
  EXPECT_EQ(ops::ReliefRingCount(600, 3), 18);
  // The expectations below rest on the default settings being depth 3 and an inner relief.
  const ops::DecorationResult r = ops::ApplyRelief(pic, ops::RaiserSettings{});
  ASSERT_NO_FATAL_FAILURE(ExpectShape(r, 600, 400));
  EXPECT_EQ(r.picture.Pixel(300, 0), 0xFF9C9C9Cu) << "outer ring: white alpha 92";
  EXPECT_EQ(r.picture.Pixel(300, 399), 0xFF525252u) << "outer ring: black alpha 45";
  EXPECT_EQ(r.picture.Pixel(300, 9), 0xFF646464u) << "ring 9 has contrast 0";
  EXPECT_EQ(r.picture.Pixel(300, 10), 0xFF626262u) << "first sunken ring: black alpha 5";
  EXPECT_EQ(r.picture.Pixel(300, 18), 0xFF646464u) << "inside the rings";
  EXPECT_TRUE(SamePixels(pic, Uniform(600, 400, 0xFF646464))) << "the backup is not touched";
}

TEST(Relief, OuterWithGran50AddsA27PixelMargin) {
  const Bitmap32 pic = Uniform(600, 400, 0xFF102030);
  ops::RaiserSettings s;
  s.outer = true;
  s.gran = 50;
  EXPECT_EQ(ops::ReliefMargin(600, 3, 50), 27);
  const ops::DecorationResult r = ops::ApplyRelief(pic, s);
  ASSERT_NO_FATAL_FAILURE(ExpectShape(r, 654, 454));
  // Silver is 192 per channel: 192 + 63 × 92 / 255 = 214.7, so 0xD7, and 192 - 192 × 45 / 255 =
  // 158.1, so 0x9E.
  EXPECT_EQ(r.picture.Pixel(300, 0), 0xFFD7D7D7u) << "white alpha 92 on silver";
  EXPECT_EQ(r.picture.Pixel(300, 453), 0xFF9E9E9Eu) << "black alpha 45 on silver";
  for (int y = 18; y < 27; ++y) EXPECT_EQ(r.picture.Pixel(300, y), 0xFFC0C0C0u) << "flat strip, row " << y;
  // The picture fills columns 27 to 626 and rows 27 to 426; one step further along the diagonal is
  // margin again.
  EXPECT_EQ(r.picture.Pixel(27, 27), 0xFF102030u) << "picture at (27, 27)";
  EXPECT_EQ(r.picture.Pixel(626, 426), 0xFF102030u);
  EXPECT_EQ(r.picture.Pixel(627, 427), 0xFFC0C0C0u);
}

TEST(Relief, MatchesReferenceOnSmallOddPictures) {
  for (int w : {1, 3, 17, 49, 50, 67})
    for (int h : {1, 5, 23})
      for (int depth : {1, 3, 20, 39})
        for (bool outer : {false, true})
          for (int gran : {0, 33, 100}) {
            ops::RaiserSettings s;
            s.depth = depth;
            s.outer = outer;
            s.gran = gran;
            // Three different channel values, so a mix-up of red and blue in the frame colour
            // would show.
            s.frameColor = 0x00336699;
            const Bitmap32 pic = Distinct(w, h);
            const ops::DecorationResult r = ops::ApplyRelief(pic, s);
            ASSERT_TRUE(SamePixels(r.picture, ReferenceRelief(pic, s)))
                << w << "x" << h << " depth " << depth << " outer " << outer << " gran " << gran;
          }
}

TEST(Relief, NarrowPicturesGetAtMostOneRingAndFiftyPixelsGetTwo) {
  // At depth 3 the unrounded counts are 0.48, 0.51, 1.47, 1.5 and 1.53. The tie at width 50 must
  // go up to 2.
  struct Case { int width, rings; } cases[] = {{16, 0}, {17, 1}, {49, 1}, {50, 2}, {51, 2}};
  for (const auto& c : cases) EXPECT_EQ(ops::ReliefRingCount(c.width, 3), c.rings) << c.width;
}

TEST(Relief, RecordedValuesOutOfRangeAreLimited) {
  const Bitmap32 pic = Distinct(100, 60);
  ops::RaiserSettings wild;
  wild.depth = 5000;
  wild.gran = -7;
  wild.outer = true;
  ops::RaiserSettings limited = wild;
  // These are the nearest allowed values. They give a margin of 39 × 100 / 100 = 39, hence 178 ×
  // 138 for the 100 × 60 picture.
  limited.depth = 39;
  limited.gran = 0;
  const ops::DecorationResult a = ops::ApplyRelief(pic, wild), b = ops::ApplyRelief(pic, limited);
  ASSERT_NO_FATAL_FAILURE(ExpectShape(a, 178, 138)) << "39 rings on a 39-pixel margin";
  EXPECT_TRUE(SamePixels(a.picture, b.picture));
}

TEST(Relief, MarginBeyondThePixelLimitIsAnErrorResult) {
  ops::RaiserSettings s;
  s.outer = true;
  s.depth = 39;
  s.gran = 100;
  // The margin counts on both sides of both dimensions, so even this one-row picture would grow to
  // 256000 × 156001.
  const ops::DecorationResult r = ops::ApplyRelief(Uniform(100000, 1, 0xFF000000), s);  // b = 78000
  EXPECT_FALSE(r.ok());
  EXPECT_EQ(r.error, "Изображение слишком велико");
  EXPECT_TRUE(r.picture.Empty());
}

}  // namespace
