/*
 * Checks the numeric and colour helpers: rounding, the random generator, 24-bit copies of a
 * Bitmap32, bitmap size limits and Windows colour values. The random tests share one global seed
 * with the rest of the process, so they run in a fixture that restores it.
 */
#include <gtest/gtest.h>

#include <limits>

#include "gfx/Bitmap32.h"
#include "gfx/Color.h"
#include "gfx/Dib24.h"
#include "gfx/Numbers.h"

using namespace gfx;

TEST(Round, HalvesGoToEven) {
  struct Case { long double x; int64_t r; } cases[] = {
      {2.5L, 2}, {3.5L, 4}, {-2.5L, -2}, {-3.5L, -4}, {0.5L, 0}, {1.5L, 2}, {2.4999999L, 2}, {-0.6L, -1},
      {1e12L + 0.5L, 1000000000000}, {7.0L, 7},
  };
  for (const auto& c : cases) EXPECT_EQ(Round(c.x), c.r) << static_cast<double>(c.x);
}

// Values beyond int64_t stop at its nearest end, infinity included; NaN has no nearest end and
// gives 0.
TEST(Round, OutOfRangeSaturates) {
  EXPECT_EQ(Round(1e30L), INT64_MAX);
  EXPECT_EQ(Round(-1e30L), INT64_MIN);
  EXPECT_EQ(Round(9223372036854775807.0L), INT64_MAX);  // 2^63 - 1 is exact in extended
  EXPECT_EQ(Round(-9223372036854775808.0L), INT64_MIN);
  EXPECT_EQ(Round(std::numeric_limits<long double>::quiet_NaN()), 0);
  EXPECT_EQ(Round(std::numeric_limits<long double>::infinity()), INT64_MAX);
}

TEST(Round, ExtendedPrecisionDecidesTies) {
  // 7 / 200 × 300 is just below 10.5 in extended precision but exactly 10.5 in double.
  volatile long double seven = 7, twoHundred = 200, threeHundred = 300;
  EXPECT_EQ(Round(seven / twoHundred * threeHundred), 10);
  volatile double s = 7, t = 200, h = 300;
  // Here the division and product are rounded to double before widening and end just above 10.5,
  // hence 11; a true tie would go to the even 10.
  EXPECT_EQ(Round(static_cast<long double>(s / t * h)), 11);
}

class RandomTest : public ::testing::Test {
 protected:
  // Starting from seed 0 makes the expected sequences independent of test order.
  void SetUp() override { saved_ = RandomSeed(); SetRandomSeed(0); }
  void TearDown() override { SetRandomSeed(saved_); }
  uint32_t saved_ = 0;
};

TEST_F(RandomTest, FirstValuesFromZero) {
  // Each call first sets seed = seed * 134775813 + 1 (mod 2^32), then returns the high half of
  // seed * range: 134775814 * 70 / 2^32 is about 2.19, so the second value is 2.
  const uint32_t seeds[] = {1u, 134775814u, 3698175007u};
  const uint32_t values[] = {0, 2, 60};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Random(70), values[i]) << i;
    EXPECT_EQ(RandomSeed(), seeds[i]) << i;
  }
}

TEST_F(RandomTest, ZeroRangeGivesZeroAndStillAdvances) {
  EXPECT_EQ(Random(0), 0u);
  EXPECT_EQ(RandomSeed(), 1u);
  EXPECT_EQ(Random(0), 0u);
  EXPECT_EQ(RandomSeed(), 134775814u);
  // Large ranges use the full 32-bit product.
  SetRandomSeed(0xFFFFFFFFu);  // next seed 0xFFFFFFFF * 134775813 + 1 = 4160191484 (mod 2^32)
  // The product must be formed in 64 bits; in 32 bits the upper half, which is the result, would
  // be lost.
  EXPECT_EQ(Random(0xFFFFFFFFu), static_cast<uint32_t>((uint64_t(4160191484u) * 0xFFFFFFFFu) >> 32));
}

TEST(Dib24, RoundTripDropsAlphaAndPadsRows) {
  // Three bytes a pixel, padded to a multiple of 4: width 5 needs 15 and takes 16.
  struct Case { int w, stride; } cases[] = {{1, 4}, {2, 8}, {3, 12}, {4, 12}, {5, 16}};
  for (const auto& c : cases) {
    Bitmap32 src(c.w, 2);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < c.w; ++x) src.SetPixel(x, y, ARGB(uint8_t(x * 40), uint8_t(10 + x), uint8_t(20 + y), uint8_t(30 + x + y)));
    const Dib24 dib(src);
    EXPECT_EQ(dib.Stride(), c.stride) << c.w;
    // Last pixel of row 1, where x = w - 1 and y = 1, so a wrong stride or row order shows up.
    const uint8_t* p = dib.ScanLine(1) + 3 * (c.w - 1);
    EXPECT_EQ(p[0], 30 + c.w - 1 + 1);  // blue
    EXPECT_EQ(p[1], 21);                // green
    EXPECT_EQ(p[2], 10 + c.w - 1);      // red
    Bitmap32 back;
    dib.To(back);
    ASSERT_EQ(back.Width(), c.w);
    // The source alphas are x * 40, at most 160, so a match with 0xFF set shows that alpha was
    // dropped and comes back opaque.
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < c.w; ++x) EXPECT_EQ(back.Pixel(x, y), src.Pixel(x, y) | 0xFF000000u);
  }
}

TEST(Dib24, ToKeepAlphaKeepsTheDestinationsAlpha) {
  Bitmap32 src(2, 1);
  src.SetPixel(0, 0, 0x10203040);
  src.SetPixel(1, 0, 0xA0506070);
  Dib24 dib(src);
  // Editing the copy proves that colour comes from the Dib24 while alpha stays with dst: 0x7F from
  // dst, 0x203099 from the copy.
  dib.ScanLine(0)[0] = 0x99;  // blue of pixel 0
  Bitmap32 dst(2, 1);
  dst.SetPixel(0, 0, 0x7F000000);
  dst.SetPixel(1, 0, 0x00FFFFFF);
  dib.ToKeepAlpha(dst);
  EXPECT_EQ(dst.Pixel(0, 0), 0x7F203099u);
  EXPECT_EQ(dst.Pixel(1, 0), 0x00506070u);
  Bitmap32 wrong(3, 1);
  EXPECT_THROW(dib.ToKeepAlpha(wrong), std::invalid_argument);
}

TEST(Bitmap32, SizeLimitsAndProperties) {
  Bitmap32 b;
  // 2^15 * (2^13 + 1) is one row more than 2^28 pixels.
  EXPECT_THROW(b.SetSize(1 << 15, (1 << 13) + 1), std::length_error);
  // One negative side empties both, so the height reads 0 although 5 was asked for.
  b.SetSize(-3, 5);
  EXPECT_TRUE(b.Empty());
  EXPECT_EQ(b.Width(), 0);
  EXPECT_EQ(b.Height(), 0);
  Bitmap32 src(2, 2);
  src.Fill(0xFF00FF00);
  src.drawMode = dmBlend;
  b.drawMode = dmOpaque;
  b.stretchFilter = sfSpline;
  // Assign takes size and pixels only; the target keeps its own drawMode and stretchFilter.
  b.Assign(src);
  EXPECT_TRUE(SamePixels(b, src));
  EXPECT_EQ(b.drawMode, dmOpaque);
  EXPECT_EQ(b.stretchFilter, sfSpline);
  // Right and bottom are exclusive and the rectangle is clipped, so only pixel (0, 1) is filled.
  b.FillRect(-5, 1, 1, 9, 0x12345678);
  EXPECT_EQ(b.Pixel(0, 1), 0x12345678u);
  EXPECT_EQ(b.Pixel(1, 1), 0xFF00FF00u);
  EXPECT_EQ(b.Pixel(0, 0), 0xFF00FF00u);
}

TEST(WinColor, ConversionBothWays) {
  // Windows colours hold red in the low byte, so red and blue swap places: 0x77BFC8 becomes
  // 0xC8BF77.
  struct Case { uint32_t win; Color32 argb; } cases[] = {
      {0x0077BFC8, 0xFFC8BF77}, {0x00000000, 0xFF000000}, {0x00FFFFFF, 0xFFFFFFFF}, {0x000000FF, 0xFFFF0000},
      {0x00FF0000, 0xFF0000FF},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WinColorToARGB(c.win), c.argb) << std::hex << c.win;
    EXPECT_EQ(ARGBToWinColor(c.argb), c.win) << std::hex << c.win;
  }
  EXPECT_EQ(ARGBToWinColor(0x12C8BF77), 0x0077BFC8u);  // alpha dropped
}

// A high byte of 0x80 or 0xFF marks a table index in the low byte. Results stay in Windows byte
// order, with red lowest.
TEST(WinColor, SystemColoursResolveThroughTheFixedTable) {
  struct Case { uint32_t win, rgb; } cases[] = {
      {0xFF000005, 0x00FFFFFF},  // window
      {0x80000008, 0x00000000},  // window text
      {0x8000000F, 0x00C8D0D4},  // button face
      {0x80000010, 0x00808080},  // button shadow
      {0x80000018, 0x00E1FFFF},  // info background
      {0x800000FF, 0x00000000},  // no such index
      {0x02123456, 0x00123456},  // palette-relative: its RGB part
  };
  for (const auto& c : cases) EXPECT_EQ(ResolveWinColor(c.win), c.rgb) << std::hex << c.win;
  // The index is resolved first and the bytes swapped after: 0xC8D0D4 becomes 0xD4D0C8.
  EXPECT_EQ(WinColorToARGB(0x8000000F), 0xFFD4D0C8u);
}
