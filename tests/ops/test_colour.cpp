// Colour adjustments: worked values, against plain per-pixel versions, and alpha.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "gfx/Numbers.h"
#include "ops/Colour.h"
#include "test_vortfx_util.h"

using gfx::ARGB;
using gfx::Bitmap32;

namespace {

Bitmap32 One(uint32_t argb) {
  Bitmap32 b(1, 1);
  b.SetPixel(0, 0, argb);
  return b;
}

int Clamp(int v) { return std::clamp(v, 0, 255); }

// Plain versions, one channel at a time, 32-bit integers as written.
int Brightness(int c, int a) { return Clamp(c + (c * a) / 255); }
// Moves a channel away from 127 by its distance times a / 255, or towards it when a is negative.
// Division truncates towards zero: 200 at 90 gives 73 × 90 / 255 = 25, so 225; 0 at -200 gives d =
// -99, so 99.
int Contrast(int c, int a) {
  const int d = (std::abs(127 - c) * a) / 255;
  return Clamp(c <= 127 ? c - d : c + d);
}
// The change is proportional to the channel, at twice the amount: 100 at -50 gives -10000 / 255 =
// -39, so 61. Black therefore stays black, unlike in Fast, which adds the same step to every
// level.
int Quality(int c, int d) { return Clamp(c + (c * 2 * d) / 255); }
int Fast(int c, int d) { return Clamp(c + d); }

// Calls f with the old channel value and the channel index, 0 for red, 1 for green and 2 for blue,
// so that one helper serves both uniform and per-channel amounts. Alpha must come through
// unchanged.
template <class F>
void ExpectPerChannel(const Bitmap32& before, const Bitmap32& after, F f) {
  for (size_t i = 0; i < before.PixelCount(); ++i) {
    const uint32_t s = before.Bits()[i], d = after.Bits()[i];
    ASSERT_EQ(gfx::AlphaOf(d), gfx::AlphaOf(s));
    ASSERT_EQ(gfx::RedOf(d), f(gfx::RedOf(s), 0)) << i;
    ASSERT_EQ(gfx::GreenOf(d), f(gfx::GreenOf(s), 1)) << i;
    ASSERT_EQ(gfx::BlueOf(d), f(gfx::BlueOf(s), 2)) << i;
  }
}

}  // namespace

TEST(Colour, WorkedValues) {
  struct {
    const char* what;
    void (*run)(Bitmap32&);
    int in, out;
  } cases[] = {
      {"brightness -130", [](Bitmap32& b) { ops::AdjustBrightness(b, -130); }, 200, 99},
      {"brightness -200 on white", [](Bitmap32& b) { ops::AdjustBrightness(b, -200); }, 255, 55},
      {"brightness +200 on black", [](Bitmap32& b) { ops::AdjustBrightness(b, 200); }, 0, 0},
      {"contrast 90 up", [](Bitmap32& b) { ops::AdjustContrast(b, 90); }, 200, 225},
      {"contrast 90 down", [](Bitmap32& b) { ops::AdjustContrast(b, 90); }, 50, 23},
      {"contrast -200 on 0", [](Bitmap32& b) { ops::AdjustContrast(b, -200); }, 0, 99},
      {"contrast -200 on 255", [](Bitmap32& b) { ops::AdjustContrast(b, -200); }, 255, 155},
      {"contrast keeps 127", [](Bitmap32& b) { ops::AdjustContrast(b, 200); }, 127, 127},
      {"quality -50", [](Bitmap32& b) { ops::ColorBalanceQuality(b, -50, -50, -50); }, 100, 61},
  };
  for (const auto& c : cases) {
    // All three channels get the same input, and the alpha of 0x40 shows that the adjustment
    // leaves alpha alone.
    Bitmap32 b = One(ARGB(0x40, c.in, c.in, c.in));
    c.run(b);
    EXPECT_EQ(b.Pixel(0, 0), ARGB(0x40, c.out, c.out, c.out)) << c.what;
  }
}

// Red saturates in the first pixel, 230 + 50 = 280 to 255, and is added in full in the second,
// while green, blue and the two different alphas stay.
TEST(Colour, FastBalanceRedOnly) {
  Bitmap32 b(2, 1);
  b.SetPixel(0, 0, ARGB(7, 230, 10, 20));
  b.SetPixel(1, 0, ARGB(200, 100, 250, 0));
  ops::ColorBalanceFast(b, 50, 0, 0);
  EXPECT_EQ(b.Pixel(0, 0), ARGB(7, 255, 10, 20));
  EXPECT_EQ(b.Pixel(1, 0), ARGB(200, 150, 250, 0));
}

TEST(Colour, ZeroAmountsLeaveTheBitmapUntouched) {
  const Bitmap32 pic = testpix::RandomBitmap(9, 7, 1);
  Bitmap32 b = pic;
  ops::AdjustBrightness(b, 0);
  ops::AdjustContrast(b, 0);
  ops::ColorBalanceQuality(b, 0, 0, 0);
  ops::ColorBalanceFast(b, 0, 0, 0);
  EXPECT_TRUE(SamePixels(b, pic));
}

TEST(Colour, MatchesPlainVersionsOnRandomPictures) {
  const Bitmap32 pic = testpix::RandomBitmap(37, 23, 2);
  // Both signs matter because truncation towards zero differs from rounding down for negative
  // products: 100 × -1 / 255 must be 0, not -1.
  for (int a : {-200, -130, -1, 1, 70, 150, 200}) {
    Bitmap32 b = pic;
    ops::AdjustBrightness(b, a);
    ExpectPerChannel(pic, b, [a](int c, int) { return Brightness(c, a); });
    // The operations work in place, so b is reset before the next one; otherwise the adjustments
    // would add up.
    b = pic;
    ops::AdjustContrast(b, a);
    ExpectPerChannel(pic, b, [a](int c, int) { return Contrast(c, a); });
  }
  const int deltas[][3] = {{-50, 0, 0}, {0, 50, 0}, {0, 0, -17}, {13, -29, 50}};
  for (const auto& d : deltas) {
    Bitmap32 b = pic;
    ops::ColorBalanceQuality(b, d[0], d[1], d[2]);
    ExpectPerChannel(pic, b, [&d](int c, int ch) { return Quality(c, d[ch]); });
    b = pic;
    ops::ColorBalanceFast(b, d[0], d[1], d[2]);
    ExpectPerChannel(pic, b, [&d](int c, int ch) { return Fast(c, d[ch]); });
  }
}

// The plain helpers are not used here because products such as 10 × INT32_MAX overflow a 32-bit
// int. The amounts may not be cut to ±200 either: brightness 200 would take 10 only to 17, while
// 255 is expected.
TEST(Colour, HugeAmountsFromRecordsSaturate) {
  Bitmap32 b = One(ARGB(1, 10, 128, 200));
  ops::AdjustBrightness(b, INT32_MAX);
  EXPECT_EQ(b.Pixel(0, 0), ARGB(1, 255, 255, 255));
  b = One(ARGB(1, 10, 128, 200));
  ops::AdjustContrast(b, INT32_MIN);
  // A huge negative contrast swaps the sides: 10 lies below 127 and shoots up to 255, while 128
  // and 200 lie above it and drop to 0.
  EXPECT_EQ(b.Pixel(0, 0), ARGB(1, 255, 0, 0));
  b = One(ARGB(1, 10, 128, 200));
  ops::ColorBalanceFast(b, INT32_MIN, INT32_MAX, 0);
  EXPECT_EQ(b.Pixel(0, 0), ARGB(1, 0, 255, 200));
  b = One(ARGB(1, 10, 128, 200));
  ops::ColorBalanceQuality(b, INT32_MAX, INT32_MIN, 0);
  EXPECT_EQ(b.Pixel(0, 0), ARGB(1, 255, 0, 200));
}

// No pixel checks are possible here; the calls must simply return and leave both bitmaps empty.
TEST(Colour, EmptyBitmaps) {
  Bitmap32 b;
  ops::AdjustBrightness(b, 10);
  ops::AdjustContrast(b, 10);
  ops::ColorBalanceQuality(b, 1, 2, 3);
  ops::ColorBalanceFast(b, 1, 2, 3);
  ops::HueSatShift(b, 30, 30);
  gfx::Dib24 d;
  ops::Colorize(d, 0x77BFC8);
  EXPECT_TRUE(b.Empty());
  EXPECT_TRUE(d.Empty());
}

// Each channel of the colour is scaled by the pixel's sum over 765, that is 3 × 255. For the sum
// 310 the factor is about 0.405, which turns 119, 191 and 200 into 48, 77 and 81.
TEST(Colorize, WhiteTakesTheColourBlackStaysBlack) {
  gfx::Dib24 d(3, 1);
  testpix::SetPixel(d, 0, 0, 255, 255, 255);
  testpix::SetPixel(d, 1, 0, 0, 0, 0);
  testpix::SetPixel(d, 2, 0, 10, 100, 200);  // sum 310
  ops::Colorize(d, 0x77BFC8);               // red 200, green 191, blue 119
  const int want[3][3] = {{119, 191, 200}, {0, 0, 0}, {48, 77, 81}};
  for (int x = 0; x < 3; ++x)
    for (int c = 0; c < 3; ++c) EXPECT_EQ(testpix::At(d, x, 0, c), want[x][c]) << x << " " << c;
}

TEST(Colorize, MatchesDoubleFormula) {
  const gfx::Dib24 pic = testpix::RandomDib(29, 13, 3);
  // The last colour has its top byte set, which must have no effect: the expected blue, green and
  // red are 0, 128 and 255.
  for (uint32_t color : {0x77BFC8u, 0x00FFFFFFu, 0x00010203u, 0xFF0080FFu}) {
    gfx::Dib24 d = pic;
    ops::Colorize(d, color);
    const int rgb[3] = {int(color >> 16) & 0xFF, int(color >> 8) & 0xFF, int(color) & 0xFF};  // b, g, r
    for (int y = 0; y < 13; ++y)
      for (int x = 0; x < 29; ++x) {
        // The three channels weigh the same, so their order inside the bitmap does not affect the
        // brightness. It is read from the untouched pic, since d has already been overwritten.
        const double lum = (testpix::At(pic, x, y, 0) + testpix::At(pic, x, y, 1) + testpix::At(pic, x, y, 2)) / 765.0;
        for (int c = 0; c < 3; ++c)
          ASSERT_EQ(testpix::At(d, x, y, c), std::clamp<int>(int(std::nearbyint(rgb[c] * lum)), 0, 255));
      }
  }
}
