// Worked values and edge cases of the pixel effects.
#include <gtest/gtest.h>

#include "gfx/Numbers.h"
#include "ops/Vortfx.h"
#include "test_vortfx_util.h"

using gfx::Dib24;
using testpix::At;
using testpix::SetPixel;

namespace {

Dib24 Flat(int w, int h, int b, int g, int r) {
  Dib24 d(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) SetPixel(d, x, y, b, g, r);
  return d;
}

}  // namespace

TEST(Generator, FirstValuesOfARun) {
  gfx::SetRandomSeed(0);
  EXPECT_EQ(gfx::Random(70), 0u);
  EXPECT_EQ(gfx::RandomSeed(), 1u);
  EXPECT_EQ(gfx::Random(70), 2u);
  EXPECT_EQ(gfx::RandomSeed(), 134775814u);
  EXPECT_EQ(gfx::Random(70), 60u);
  EXPECT_EQ(gfx::RandomSeed(), 3698175007u);
}

TEST(Generator, ColourNoiseFirstPixelOfARun) {
  // Offsets -35, -33, +25 for blue, green, red.
  Dib24 d = Flat(1, 1, 100, 100, 100);
  gfx::SetRandomSeed(0);
  ops::AddColorNoise(d, 70);
  EXPECT_EQ(At(d, 0, 0, 0), 65);
  EXPECT_EQ(At(d, 0, 0, 1), 67);
  EXPECT_EQ(At(d, 0, 0, 2), 125);
}

TEST(Generator, RandomEffectsRepeatAfterResetAndDifferWithout) {
  struct {
    const char* name;
    void (*run)(Dib24&);
    uint32_t drawsPerPixel;
  } cases[] = {
      {"color noise", [](Dib24& d) { ops::AddColorNoise(d, 70); }, 3},
      {"mono noise", [](Dib24& d) { ops::AddMonoNoise(d, 70); }, 1},
      {"spray", [](Dib24& d) { ops::Spray(d, 7); }, 3},
  };
  const Dib24 pic = testpix::RandomDib(40, 30, 3);
  for (const auto& c : cases) {
    Dib24 first = pic, again = pic, second = pic;
    gfx::SetRandomSeed(0);
    c.run(first);
    const uint32_t after = gfx::RandomSeed();
    c.run(second);
    gfx::SetRandomSeed(0);
    c.run(again);
    EXPECT_TRUE(first == again) << c.name;
    EXPECT_FALSE(first == second) << c.name;
    EXPECT_FALSE(first == pic) << c.name;
    // The generator moved by exactly the number of draws.
    uint32_t s = 0;
    for (uint32_t i = 0; i < c.drawsPerPixel * 40 * 30; ++i) s = s * 134775813u + 1u;
    EXPECT_EQ(after, s) << c.name;
  }
}

TEST(Spray, AmountOneKeepsThePictureButDrawsThreeTimesPerPixel) {
  const Dib24 pic = testpix::RandomDib(7, 5, 11);
  Dib24 d = pic;
  gfx::SetRandomSeed(42);
  ops::Spray(d, 1);
  EXPECT_TRUE(d == pic);
  gfx::SetRandomSeed(42);
  for (int i = 0; i < 3 * 7 * 5; ++i) gfx::Random(1);
  const uint32_t expected = gfx::RandomSeed();
  gfx::SetRandomSeed(42);
  ops::Spray(d, 1);
  EXPECT_EQ(gfx::RandomSeed(), expected);
}

TEST(GrayScale, WorkedValues) {
  struct {
    int b, g, r, grey;
  } cases[] = {
      {0, 0, 255, 76}, {0, 0, 95, 29}, {50, 0, 0, 6}, {255, 255, 255, 255}, {0, 0, 0, 0},
      // A decimal tie (3.5) that extended arithmetic puts below the half; double gives 4.
      {5, 5, 0, 3},
  };
  for (const auto& c : cases) {
    Dib24 d = Flat(1, 1, c.b, c.g, c.r);
    ops::GrayScale(d);
    for (int ch = 0; ch < 3; ++ch) EXPECT_EQ(At(d, 0, 0, ch), c.grey) << c.b << " " << c.g << " " << c.r;
  }
}

TEST(Mosaic, FiveOnSevenBySeven) {
  const Dib24 pic = testpix::RandomDib(7, 7, 21);
  Dib24 d = pic;
  ops::Mosaic(d, 5);
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 7; ++x)
      for (int c = 0; c < 3; ++c) EXPECT_EQ(At(d, x, y, c), At(pic, x < 5 ? 0 : 5, y < 5 ? 0 : 5, c)) << x << "," << y;
}

TEST(Mosaic, SizesUpToOneChangeNothing) {
  const Dib24 pic = testpix::RandomDib(9, 4, 2);
  for (int s : {1, 0, -5, INT32_MIN}) {
    Dib24 d = pic;
    ops::Mosaic(d, s);
    EXPECT_TRUE(d == pic) << s;
  }
}

TEST(Mosaic, HugeSizeIsOneBlock) {
  const Dib24 pic = testpix::RandomDib(6, 4, 12);
  Dib24 d = pic;
  ops::Mosaic(d, INT32_MAX);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x)
      for (int c = 0; c < 3; ++c) EXPECT_EQ(At(d, x, y, c), At(pic, 0, 0, c));
}

TEST(DiagonalBlur, RadiusOneOnTwoByTwo) {
  // a b / c d = 0 100 / 200 40: (0,0) from all four; (1,0) folds to column 1 and reads
  // the new (0,0); row 1 folds to itself.
  Dib24 d(2, 2);
  const int v[2][2] = {{0, 100}, {200, 40}};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) SetPixel(d, x, y, v[y][x], v[y][x], v[y][x]);
  ops::DiagonalBlur(d, 1);
  const int want[2][2] = {{85, 106}, {107, 84}};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x)
      for (int c = 0; c < 3; ++c) EXPECT_EQ(At(d, x, y, c), want[y][x]) << x << "," << y;
}

TEST(DiagonalBlur, RadiusBeyondThePictureStaysInside) {
  // Folds past the edge clamp to the last column and row; a 1-row, 3-column picture
  // with radius 5: every pixel reads columns x and 2 (the clamp of 3 - x).
  Dib24 d(3, 1);
  SetPixel(d, 0, 0, 0, 0, 0);
  SetPixel(d, 1, 0, 100, 100, 100);
  SetPixel(d, 2, 0, 200, 200, 200);
  ops::DiagonalBlur(d, 5);
  // x=0: (0+0+200+200)/4 = 100; x=1: right = 2: (100+100+200+200)/4 = 150;
  // x=2: right = 1 (3 - 2), reading the new 150: (200+200+150+150)/4 = 175.
  EXPECT_EQ(At(d, 0, 0, 0), 100);
  EXPECT_EQ(At(d, 1, 0, 0), 150);
  EXPECT_EQ(At(d, 2, 0, 0), 175);
}

TEST(DiagonalBlur, NonPositiveRadiusChangesNothing) {
  const Dib24 pic = testpix::RandomDib(6, 5, 8);
  for (int r : {0, -1, -3, INT32_MIN}) {
    Dib24 d = pic;
    ops::DiagonalBlur(d, r);
    EXPECT_TRUE(d == pic) << r;
  }
  Dib24 d = pic;
  ops::RepeatBlur(d, -1);
  EXPECT_TRUE(d == pic);
}

TEST(DiagonalBlur, HugeRadiusDoesNotOverflow) {
  Dib24 d = testpix::RandomDib(4, 3, 9);
  ops::DiagonalBlur(d, INT32_MAX);  // every tap clamps; must stay inside (sanitizer build)
  Dib24 flat = Flat(4, 3, 90, 90, 90);
  ops::DiagonalBlur(flat, INT32_MAX);
  EXPECT_TRUE(flat == Flat(4, 3, 90, 90, 90));
}

namespace {

// Picture of H rows, all 0 except row A at 255: after the wave, the lowest 255 in
// column x is where source row A landed, 2A + shift.
int LandingRowOfRowA(int A, int style, int column, int interference = 0) {
  const int H = 3 * A + 1;
  Dib24 d(column + 1, H);
  for (int x = 0; x <= column; ++x) SetPixel(d, x, A, 255, 255, 255);
  ops::Wave(d, A, interference, style);
  int lowest = -1;
  for (int y = 0; y < H; ++y)
    if (At(d, column, y, 0) == 255) lowest = y;
  return lowest;
}

}  // namespace

TEST(Wave, ShiftsAtTieColumns) {
  // Column x + 1 moves by A + round(A × f(x)); these products are ties or near-ties
  // where the way k and f are rounded decides the result.
  struct {
    int A, style, x, shift;
  } cases[] = {
      {21, 0, 7, 10},  // f rounded to double first (in extended it would be 11)
      {30, 1, 5, 8},   // k from the extended pi (double pi / 2 / A gives 7)
      {3, 0, 1, 2},    // double k gives 1
      {15, 0, 5, 8},   // double k gives 7
      {30, 0, 10, 15},
  };
  for (const auto& c : cases)
    EXPECT_EQ(LandingRowOfRowA(c.A, c.style, c.x + 1), 2 * c.A + c.shift)
        << "A=" << c.A << " style=" << c.style << " x=" << c.x;
}

TEST(Wave, ColumnZeroMovesByAmountOnly) {
  for (int style : {0, 1, 2, 7}) EXPECT_EQ(LandingRowOfRowA(10, style, 0, 4), 20) << style;
}

TEST(Wave, RowsAndAmountLimits) {
  // 3A rows: nothing moves. 3A + 1 rows: only row A moves (to 2A + shift).
  const int A = 4;
  const Dib24 short3A = testpix::RandomDib(11, 3 * A, 1);
  Dib24 d = short3A;
  ops::Wave(d, A, 2, 0);
  EXPECT_TRUE(d == short3A);

  const Dib24 pic = testpix::RandomDib(11, 3 * A + 1, 2);
  d = pic;
  ops::Wave(d, A, 2, 0);
  for (int x = 0; x < 11; ++x) {
    int changedRows = 0;
    for (int y = 0; y < 3 * A + 1; ++y) {
      bool same = true;
      for (int c = 0; c < 3; ++c) same &= At(d, x, y, c) == At(pic, x, y, c);
      if (!same) {
        ++changedRows;
        for (int c = 0; c < 3; ++c) EXPECT_EQ(At(d, x, y, c), At(pic, x, A, c));
      }
    }
    EXPECT_LE(changedRows, 1) << x;
  }
  for (int amount : {0, -1, INT32_MIN, INT32_MAX}) {
    d = pic;
    ops::Wave(d, amount, 3, 1);
    EXPECT_TRUE(d == pic) << amount;
  }
}

TEST(Ripple, SixteenOnTwentyRowsUsesTen) {
  // A = min(20 / 2, 16) = 10: column x moves down by x mod 11; rows 0..9 are the sources.
  const Dib24 pic = testpix::RandomDib(25, 20, 4);
  Dib24 d = pic;
  ops::Ripple(d, 16);
  for (int x = 0; x < 25; ++x) {
    const int b = x % 11;
    for (int y = 0; y < 20; ++y) {
      const int src = y < b ? y : (y - b <= 9 ? y - b : y);
      for (int c = 0; c < 3; ++c) ASSERT_EQ(At(d, x, y, c), At(pic, x, src, c)) << x << "," << y;
    }
  }
}

TEST(Ripple, CounterWrapsAtEightBits) {
  // Amount and height above 255: the shift runs 0..255 and starts again.
  Dib24 d(300, 600);
  for (int x = 0; x < 300; ++x) SetPixel(d, x, 0, 255, 255, 255);
  ops::Ripple(d, 400);
  for (int x : {0, 1, 255, 256, 257, 299}) {
    int row = -1;
    for (int y = 599; y >= 0 && row < 0; --y)
      if (At(d, x, y, 0) == 255) row = y;
    EXPECT_EQ(row, x % 256) << x;
  }
}

TEST(Emboss, FlatPictureBecomesGreyExceptTheLastRowAndColumns) {
  for (int v : {0, 90, 255}) {
    Dib24 d = Flat(8, 5, v, v, v);
    ops::Emboss(d);
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 8; ++x)
        EXPECT_EQ(At(d, x, y, 1), (y == 4 || x >= 5) ? v : 127) << v << " at " << x << "," << y;
  }
}

TEST(Invert, Twice) {
  const Dib24 pic = testpix::RandomDib(5, 3, 6);
  Dib24 d = pic;
  ops::Invert(d);
  EXPECT_EQ(At(d, 2, 1, 1), 255 - At(pic, 2, 1, 1));
  ops::Invert(d);
  EXPECT_TRUE(d == pic);
}

TEST(Vortfx, NegativeAmountsChangeNothingAndDrawNothing) {
  const Dib24 pic = testpix::RandomDib(6, 4, 10);
  for (int a : {-1, -70, INT32_MIN}) {
    Dib24 d = pic;
    gfx::SetRandomSeed(5);
    ops::AddColorNoise(d, a);
    ops::AddMonoNoise(d, a);
    ops::Spray(d, a);
    ops::Ripple(d, a);
    EXPECT_TRUE(d == pic) << a;
    EXPECT_EQ(gfx::RandomSeed(), 5u) << a;
  }
}

TEST(Vortfx, EmptyPictureIsLeftAlone) {
  Dib24 d;
  gfx::SetRandomSeed(3);
  ops::AddColorNoise(d, 70);
  ops::AddMonoNoise(d, 70);
  ops::DiagonalBlur(d, 3);
  ops::RepeatBlur(d, 4);
  ops::GrayScale(d);
  ops::Spray(d, 5);
  ops::Mosaic(d, 5);
  ops::Wave(d, 5, 3, 2);
  ops::Emboss(d);
  ops::Invert(d);
  ops::Ripple(d, 16);
  EXPECT_TRUE(d.Empty());
  EXPECT_EQ(gfx::RandomSeed(), 3u);
}

TEST(Vortfx, IntToByte) {
  const int in[] = {INT32_MIN, -1, 0, 1, 254, 255, 256, INT32_MAX};
  const int out[] = {0, 0, 0, 1, 254, 255, 255, 255};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(ops::IntToByte(in[i]), out[i]) << in[i];
}
