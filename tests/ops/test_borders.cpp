// Simple borders: band, ring and bevel sizes, the three fills, and the whole border
// against the steps written out plainly.
#include <gtest/gtest.h>

#include <string>

#include "gfx/Numbers.h"
#include "ops/Borders.h"
#include "tests/ops/test_decorations_util.h"

namespace {

using decor_test::Distinct;
using decor_test::ReferenceRings;
using decor_test::Uniform;
using gfx::Bitmap32;

// Fields not named here keep the defaults of BorderSettings.
ops::BorderSettings Border(int wd, int cont, bool relief = false) {
  ops::BorderSettings s;
  s.Wd = wd;
  s.Cont = cont;
  s.Relief = relief;
  return s;
}

// The border's steps one by one on a zeroed canvas: fill, ring rectangle, picture, rings.
Bitmap32 ReferenceBorder(const Bitmap32& pic, const ops::BorderSettings& s, const Bitmap32* pattern) {
  const int W = pic.Width(), H = pic.Height();
  // Wd is a percentage of the width split over two sides, hence 200: 600 pixels at 20 give 60. The
  // same band goes above and below, whatever the height, and the ring is Cont percent of the band.
  const int f = static_cast<int>(gfx::Round(s.Wd / 200.0L * W));
  const int r = static_cast<int>(gfx::Round(s.Cont / 100.0L * f));
  Bitmap32 c(W + 2 * f, H + 2 * f);
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x) {
      if (s.fill == ops::kFillPattern) {
        c.SetPixel(x, y, pattern->Pixel(x % pattern->Width(), y % pattern->Height()));
      } else {
        // Windows colours: red is the low byte.
        const auto channel = [&](int shift) {
          const int a = (s.k1 >> shift) & 255, b = (s.k2 >> shift) & 255;
          // The row is divided by the full height, so row 0 is exactly k1 and the fraction stays
          // below 1. From 16 to 240 on a canvas 4 high, row 2 gives 16 + 112 = 128.
          return static_cast<uint32_t>(a - gfx::Round(static_cast<long double>(y) / c.Height() * (a - b)));
        };
        c.SetPixel(x, y, 0xFF000000u | channel(0) << 16 | channel(8) << 8 | channel(16));
      }
    }
  // Fills the picture's area as well, so the picture must be copied after it; only the r pixels
  // around it stay visible.
  c.FillRect(f - r, f - r, W + f + r, H + f + r, gfx::WinColorToARGB(s.Panel1));
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) c.SetPixel(x + f, y + f, pic.Pixel(x, y));
  // Drawn last, over everything: when the band is thinner than the bevel, the rings run onto the
  // picture. Their count is 2 percent of the framed width, not of the picture's.
  if (s.Relief) ReferenceRings(c, static_cast<int>(gfx::Round(c.Width() / 100.0L * 2)));
  return c;
}

TEST(Borders, SizesOfBandRingAndBevel) {
  EXPECT_EQ(ops::BorderBand(600, 20), 60);
  EXPECT_EQ(ops::BorderRing(60, 10), 6);
  EXPECT_EQ(ops::BorderReliefCount(720), 14);
  // Exact halves go to the even number: 100 at 1 percent is 0.5 and gives 0, 300 at 7 is 10.5 and
  // gives 10. Rounding halves up would give 1 and 11.
  struct Case { int width, wd, band; } bands[] = {{100, 1, 0}, {99, 1, 0}, {101, 1, 1}, {300, 7, 10}, {1000, 100, 500}};
  for (const auto& c : bands) EXPECT_EQ(ops::BorderBand(c.width, c.wd), c.band) << c.width << " " << c.wd;
  // 2 percent of 25 is 0.5, again rounded to 0, while 26 gives 0.52 and so 1.
  EXPECT_EQ(ops::BorderReliefCount(25), 0) << "no bevel on a result at most 25 pixels wide";
  EXPECT_EQ(ops::BorderReliefCount(26), 1);
}

TEST(Borders, SixHundredByFourHundredWithTheDefaults) {
  const Bitmap32 pic = Uniform(600, 400, 0xFF336699);
  const ops::DecorationResult r = ops::ApplySimpleBorder(pic, ops::BorderSettings{}, {});
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_TRUE(r.hasPicture);
  EXPECT_TRUE(r.layers.empty());
  EXPECT_EQ(r.status, "720x520");
  ASSERT_EQ(r.picture.Width(), 720);
  ASSERT_EQ(r.picture.Height(), 520);
  const Bitmap32& b = r.picture;
  // Windows colours keep red in the low byte, so 0x00FF8000 reads as red 0, green 0x80, blue 0xFF.
  EXPECT_EQ(b.Pixel(30, 260), 0xFF0080FFu) << "band: the plain fill of equal gradient colours 0x00FF8000";
  for (int x = 54; x < 60; ++x) EXPECT_EQ(b.Pixel(x, 260), 0xFFFFFFFFu) << "white ring, column " << x;
  EXPECT_EQ(b.Pixel(53, 260), 0xFF0080FFu);
  EXPECT_EQ(b.Pixel(360, 57), 0xFFFFFFFFu);
  // The ring ends before 600 + 60 + 6 = 666 and 400 + 60 + 6 = 466, so (665, 465) is its last
  // pixel and the next one is band.
  EXPECT_EQ(b.Pixel(665, 465), 0xFFFFFFFFu) << "ring's bottom-right corner";
  EXPECT_EQ(b.Pixel(666, 466), 0xFF0080FFu);
  EXPECT_EQ(b.Pixel(60, 60), 0xFF336699u) << "picture at (60, 60)";
  EXPECT_EQ(b.Pixel(659, 459), 0xFF336699u);
  // Relief, 14 rings: contrast 14 outside (white alpha 71, black alpha 35), ring 7 untouched.
  EXPECT_EQ(b.Pixel(360, 0), 0xFF47A3FFu);
  // Black at alpha 35 leaves 220 / 255 of each channel: green 128 becomes 110 (0x6E), blue 255
  // becomes 220 (0xDC). At the top, white at alpha 71 lifts red from 0 to 71 (0x47).
  EXPECT_EQ(b.Pixel(360, 519), 0xFF006EDCu);
  EXPECT_EQ(b.Pixel(360, 7), 0xFF0080FFu);
  // Row 13 is the last of the 14 rings; row 14 must be plain band again.
  EXPECT_NE(b.Pixel(360, 13), 0xFF0080FFu);
  EXPECT_EQ(b.Pixel(360, 14), 0xFF0080FFu);
}

TEST(Borders, MatchesTheStepsOnSmallOddPictures) {
  // Unequal sides of 3 and 5 make a swap of x and y in the tiling show up.
  const Bitmap32 pattern = Distinct(3, 5, 77);
  for (int w : {1, 7, 33, 101})
    for (int h : {1, 5, 26})
      for (int wd : {1, 9, 50, 100})
        for (int fill : {ops::kFillGradient, ops::kFillPattern})
          for (bool relief : {false, true}) {
            // Cont comes out as 0, 5, 33 and 66, each below its Wd, so limiting the settings would
            // not change it and the reference can use it as it is.
            ops::BorderSettings s = Border(wd, wd - 1 - wd / 3, relief);
            s.fill = fill;
            s.k1 = 0x00102030;
            // Odd widths of Wd get a real gradient, even ones equal end colours, which must give a
            // flat band.
            s.k2 = wd % 2 ? 0x00F0E0D0 : 0x00102030;
            s.Panel1 = 0x000000FF;
            const Bitmap32 pic = Distinct(w, h);
            const ops::DecorationResult r = ops::ApplySimpleBorder(pic, s, {&pattern, nullptr});
            ASSERT_TRUE(r.ok()) << r.error;
            ASSERT_TRUE(SamePixels(r.picture, ReferenceBorder(pic, s, &pattern)))
                << w << "x" << h << " Wd " << wd << " fill " << fill << " relief " << relief;
          }
}

// The band rounds from 0.5 to 0, so the canvas has the picture's size. The bevel still has round(2
// percent of 100) = 2 rings, which then lie on the picture itself.
TEST(Borders, OnePercentOnAHundredPixelsKeepsThePicture) {
  const Bitmap32 pic = Distinct(100, 37);
  const ops::DecorationResult flat = ops::ApplySimpleBorder(pic, Border(1, 0), {});
  ASSERT_TRUE(flat.ok());
  EXPECT_TRUE(SamePixels(flat.picture, pic));
  const ops::DecorationResult bevelled = ops::ApplySimpleBorder(pic, Border(1, 0, true), {});
  Bitmap32 want = pic;
  ReferenceRings(want, 2);
  EXPECT_TRUE(SamePixels(bevelled.picture, want)) << "apart from the bevel";
}

TEST(Borders, DrawingTwiceFromTheBackupEqualsOnce) {
  const Bitmap32 pic = Distinct(41, 29);
  const Bitmap32 backup = pic;
  ops::BorderSettings s;
  // Sets the lower gradient colour to black so that the fill varies from row to row.
  s.k2 = 0x00000000;
  const ops::DecorationResult once = ops::ApplySimpleBorder(backup, s, {});
  const ops::DecorationResult twice = ops::ApplySimpleBorder(backup, s, {});
  EXPECT_TRUE(SamePixels(once.picture, twice.picture));
  EXPECT_TRUE(SamePixels(backup, pic)) << "the backup is not touched";
}

TEST(Borders, MissingPatternNoTextureAndEmptyPictureAreErrors) {
  const Bitmap32 pic = Distinct(20, 10);
  ops::BorderSettings pattern;
  pattern.fill = ops::kFillPattern;
  // The index counts from 0 and the file names from 1, so index 4 must be reported as pat5.bmp.
  pattern.pattern = 4;
  const ops::DecorationResult missing = ops::ApplySimpleBorder(pic, pattern, {});
  EXPECT_FALSE(missing.ok());
  EXPECT_NE(missing.error.find("pat5.bmp"), std::string::npos) << missing.error;
  EXPECT_TRUE(missing.picture.Empty());
  ops::BorderSettings texture;
  texture.fill = ops::kFillTexture;
  EXPECT_EQ(ops::ApplySimpleBorder(pic, texture, {}).error, ops::kNoTextureText);
  EXPECT_EQ(ops::ApplySimpleBorder(Bitmap32(), ops::BorderSettings{}, {}).error, ops::kNoPictureText);
}

TEST(Borders, TextureSizesFollowThePictureBeingFramed) {
  const Bitmap32 texture = Distinct(10, 10, 5);
  const Bitmap32 pic = Uniform(670, 50, 0xFF000000);
  for (int entry = 0; entry <= 4; ++entry) {
    // Band round(670 × 20 / 200) = 67, with no ring and no bevel, so row 3 is pure texture across
    // the whole canvas.
    ops::BorderSettings s = Border(20, 0);
    s.fill = ops::kFillTexture;
    s.texture.TeNamo = "Textures/paper.png";
    s.texture.RTX = entry;
    const ops::DecorationResult r = ops::ApplySimpleBorder(pic, s, {nullptr, &texture});
    ASSERT_TRUE(r.ok()) << r.error;
    // The band is the texture fill of the canvas with the picture's width as base width
    // (entry 2: tiles round(670 / 6.7) = 100 wide).
    Bitmap32 want(r.picture.Width(), r.picture.Height());
    // The base width is the picture's 670, not the canvas's 804; taking the canvas would change
    // the tile size. An empty string means the fill succeeded.
    ASSERT_EQ(ops::TextureFill(want, &texture, entry, 670), "");
    for (int x = 0; x < want.Width(); ++x) ASSERT_EQ(r.picture.Pixel(x, 3), want.Pixel(x, 3)) << entry << " " << x;
  }
  // A texture is named but no image is passed in. Unlike settings that name none, entry 0 accepts
  // this and leaves the band at the zeroed canvas value.
  ops::BorderSettings skip = Border(20, 0);
  skip.fill = ops::kFillTexture;
  skip.texture.TeNamo = "Textures/gone.png";
  skip.texture.RTX = 0;
  const ops::DecorationResult r = ops::ApplySimpleBorder(pic, skip, {});
  ASSERT_TRUE(r.ok()) << "a missing file at its own size draws nothing";
  EXPECT_EQ(r.picture.Pixel(3, 3), 0u);
}

TEST(Borders, RecordedValuesAreLimited) {
  const ops::BorderSettings wild = [] {
    ops::BorderSettings s = Border(500, 900);
    s.fill = 7;
    s.pattern = -3;
    s.texture.RTX = 12;
    return s.Limited();
  }();
  EXPECT_EQ(wild.Wd, 100);
  // Cont is held against the limited Wd: 100 - 1 = 99, where the recorded 500 would have allowed
  // 499.
  EXPECT_EQ(wild.Cont, 99);
  EXPECT_EQ(wild.fill, ops::kFillPattern);
  EXPECT_EQ(wild.pattern, 0);
  EXPECT_EQ(wild.texture.RTX, 4);
  EXPECT_EQ(Border(1, 10).Limited().Cont, 0) << "Cont stops at Wd − 1";
  EXPECT_EQ(Border(20, -1).Limited().Cont, 0);
}

}  // namespace
