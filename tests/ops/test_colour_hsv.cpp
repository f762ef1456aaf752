// Hue and saturation shift against a plain per-pixel version of the integer algorithm.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "ops/Colour.h"
#include "plain_effects.h"
#include "test_vortfx_util.h"

using gfx::ARGB;
using gfx::Bitmap32;

namespace {

// Compares whole 32-bit pixels, so alpha is checked along with the colours. The shift works in
// place, hence the copy: pic must stay as the input of the plain version.
void ExpectPlain(const Bitmap32& pic, int dh, int ds) {
  Bitmap32 b = pic;
  ops::HueSatShift(b, dh, ds);
  for (size_t i = 0; i < pic.PixelCount(); ++i)
    ASSERT_EQ(b.Bits()[i], plain::HueSatShift(pic.Bits()[i], dh, ds)) << "pixel " << i << " shift " << dh << "/" << ds;
}

}  // namespace

TEST(HueSat, RedHalfTurn) {
  // Hue stops at its lower end instead of wrapping. Red has hue 0, so +180 gives cyan, but -180
  // leaves it red; with wrapping both would give cyan.
  struct {
    int hue;
    uint32_t out;
  } cases[] = {{180, ARGB(255, 0, 255, 255)}, {-180, ARGB(255, 255, 0, 0)}, {0, ARGB(255, 255, 0, 0)}};
  for (const auto& c : cases) {
    Bitmap32 b(1, 1);
    b.SetPixel(0, 0, ARGB(0x30, 255, 0, 0));
    ops::HueSatShift(b, c.hue, 0);
    EXPECT_EQ(b.Pixel(0, 0), c.out) << c.hue;
  }
}

// Unlike the other adjustments, a zero shift may not return early, because the trip through the
// coarser integer levels changes the colours and alpha 0 becomes 255.
TEST(HueSat, ZeroShiftStillQuantisesAndMakesOpaque) {
  Bitmap32 b(1, 1);
  b.SetPixel(0, 0, ARGB(0, 2, 130, 254));  // 2 -> 1 -> 3, 130 -> 50 -> 129, 254 -> 99 -> 255
  ops::HueSatShift(b, 0, 0);
  EXPECT_EQ(b.Pixel(0, 0), ARGB(255, 3, 129, 255));
}

TEST(HueSat, DesaturatedGreyGainsHueZero) {
  Bitmap32 b(1, 1);
  b.SetPixel(0, 0, ARGB(255, 128, 128, 128));
  ops::HueSatShift(b, 0, 100);  // S 0 -> 99, hue 0 (red): (V, t, p) = (50, 0, 0)
  EXPECT_EQ(b.Pixel(0, 0), ARGB(255, 129, 0, 0));
}

TEST(HueSat, SmallPicturesMatchThePlainVersion) {
  const Bitmap32 pic = testpix::RandomBitmap(53, 41, 7);
  for (int dh : {-180, -37, 0, 1, 90, 180})
    for (int ds : {-100, -20, 0, 45, 100}) ExpectPlain(pic, dh, ds);
}

TEST(HueSat, LargePicturesMatchThePlainVersion) {
  // Big enough for the per-call colour table.
  const Bitmap32 pic = testpix::RandomBitmap(1000, 1001, 8);
  // Both sizes are held to the same plain version, so a table may only change the speed, not a
  // single pixel.
  ExpectPlain(pic, 73, -31);
  ExpectPlain(pic, -180, 100);
}

TEST(HueSat, HugeOffsetsFromRecordsClamp) {
  const Bitmap32 pic = testpix::RandomBitmap(7, 3, 9);
  Bitmap32 a = pic, b = pic;
  // The extremes must act like 359 and -99. Adding them to a pixel's hue or saturation unchecked
  // could overflow an int.
  ops::HueSatShift(a, INT32_MAX, INT32_MIN);
  ops::HueSatShift(b, 359, -99);
  EXPECT_TRUE(SamePixels(a, b));
}
