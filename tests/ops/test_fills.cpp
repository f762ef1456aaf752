// Fills: the gradient's rounding, tiling from the top-left corner, the texture's tile sizes.
#include <gtest/gtest.h>

#include "gfx/Resample.h"
#include "ops/Fills.h"
#include "test_fills_pictures.h"

namespace {

using gfx::Bitmap32;
using decor_test::Distinct;


TEST(GradientDown, BlackToWhiteRoundsHalvesToEven) {
  Bitmap32 b(3, 256);
  ops::GradientDown(0x00000000, 0x00FFFFFF, b);
  struct { int row, level; } cases[] = {{0, 0}, {1, 1}, {127, 127}, {128, 128}, {129, 128}, {255, 254}};
  for (const auto& c : cases)
    for (int x = 0; x < 3; ++x)
      EXPECT_EQ(b.Pixel(x, c.row), gfx::ARGB(255, uint8_t(c.level), uint8_t(c.level), uint8_t(c.level))) << c.row;
}

TEST(GradientDown, ChannelsOfTheWindowsColourAndOpaqueResult) {
  // 0x00BBGGRR: red is the low byte. From pure red to pure blue over 4 rows.
  Bitmap32 b(2, 4);
  b.Fill(0x12345678);
  ops::GradientDown(0x000000FF, 0x00FF0000, b);
  EXPECT_EQ(b.Pixel(0, 0), 0xFFFF0000u);
  // Row 2: 255 - round(0.5 × 255) = 255 - 128 (127.5 to even); blue 0 + 128.
  EXPECT_EQ(b.Pixel(1, 2), 0xFF7F0080u);
  EXPECT_EQ(b.Pixel(1, 3), gfx::ARGB(255, 255 - 191, 0, 191));
}

TEST(GradientDown, EdgeCases) {
  Bitmap32 one(5, 1);
  ops::GradientDown(0x00336699, 0x00FFFFFF, one);
  for (int x = 0; x < 5; ++x) EXPECT_EQ(one.Pixel(x, 0), 0xFF996633u);
  Bitmap32 same(4, 7);
  ops::GradientDown(0x00102030, 0x00102030, same);
  for (int y = 0; y < 7; ++y) EXPECT_EQ(same.Pixel(3, y), 0xFF302010u);
  Bitmap32 empty;
  ops::GradientDown(0, 0x00FFFFFF, empty);
  EXPECT_TRUE(empty.Empty());
}

TEST(GradientDown, QuotientAndProductInExtendedPrecision) {
  // Row 3 of 10 with a difference of 95: 3 / 10 × 95 is 28.5000…017 in extended precision
  // (it rounds up), 28.4999… in double and exactly 28.5 as a fraction (both give 28).
  Bitmap32 b(1, 10);
  ops::GradientDown(0x000000C8, 0x00000069, b);  // red 200 to 105
  EXPECT_EQ(gfx::RedOf(b.Pixel(0, 3)), 200 - 29);
}

TEST(TileBitmap, RepeatsFromTheTopLeftCornerCutAtTheEdges) {
  struct { int tw, th, dw, dh; } cases[] = {
      {100, 100, 250, 120},  // tiles at x 0, 100, 200 and y 0, 100
      {3, 5, 7, 11}, {4, 4, 8, 8}, {1, 1, 3, 2}, {9, 7, 5, 3},  // smaller than one tile
  };
  for (const auto& c : cases) {
    const Bitmap32 tile = Distinct(c.tw, c.th);
    Bitmap32 dest(c.dw, c.dh);
    ASSERT_EQ(ops::TileBitmap(tile, dest), "");
    for (int y = 0; y < c.dh; ++y)
      for (int x = 0; x < c.dw; ++x)
        ASSERT_EQ(dest.Pixel(x, y), tile.Pixel(x % c.tw, y % c.th)) << c.tw << "x" << c.th << " at " << x << "," << y;
  }
}

TEST(TileBitmap, EmptyTileIsRefusedAndLeavesTheDestination) {
  Bitmap32 dest = Distinct(6, 4);
  const Bitmap32 before = dest;
  EXPECT_EQ(ops::TileBitmap(Bitmap32(), dest), ops::kTileTooSmallText);
  EXPECT_TRUE(SamePixels(dest, before));
}

TEST(TextureTiles, WidthsOfTheSizeEntries) {
  struct { int entry, textureW, destW, baseW, width; } cases[] = {
      {0, 37, 500, 900, 37},
      {1, 200, 500, 900, 50},   // a tenth of the bitmap being filled
      {1, 200, 15, 900, 2},     // 1.5 to even
      {1, 200, 25, 900, 2},     // 2.5 to even
      {1, 200, 5, 900, 0},      // rounds to nothing
      {2, 200, 500, 670, 100},  // divisor 6.7 of the base picture's width
      {2, 200, 500, 1000, 149},
      {3, 200, 500, 1000, 200},
      {4, 200, 500, 1000, 250},
      {4, 200, 500, 6, 2},      // 1.5 to even
  };
  for (const auto& c : cases)
    EXPECT_EQ(ops::TextureTileWidth(c.entry, c.textureW, c.destW, c.baseW), c.width) << c.entry << " " << c.destW;
  EXPECT_EQ(ops::TextureTileHeight(1, 50, 200, 100), 25);
  EXPECT_EQ(ops::TextureTileHeight(3, 5, 10, 3), 2);   // 1.5 to even
  EXPECT_EQ(ops::TextureTileHeight(3, 7, 10, 3), 2);   // 2.1
  EXPECT_EQ(ops::TextureTileHeight(0, 5, 10, 3), 3);
}

TEST(TextureFill, ScaledTileRepeatedOverTheBitmap) {
  const Bitmap32 texture = Distinct(200, 100);
  Bitmap32 dest(500, 60);
  ASSERT_EQ(ops::TextureFill(dest, &texture, 1, 1234), "");
  Bitmap32 tile;
  gfx::Resample(texture, 50, 25, gfx::sfLinear2, tile);
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 500; ++x) ASSERT_EQ(dest.Pixel(x, y), tile.Pixel(x % 50, y % 25)) << x << "," << y;
}

TEST(TextureFill, TileLargerThanTheBitmapIsDrawnOnce) {
  const Bitmap32 texture = Distinct(31, 17);
  Bitmap32 dest(40, 9);
  ASSERT_EQ(ops::TextureFill(dest, &texture, 4, 1000), "");  // 250 × round(250 × 17 / 31) = 137
  Bitmap32 tile;
  gfx::Resample(texture, 250, 137, gfx::sfLinear2, tile);
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 40; ++x) ASSERT_EQ(dest.Pixel(x, y), tile.Pixel(x, y));
}

TEST(TextureFill, OwnSizeSkipAndRefusals) {
  const Bitmap32 texture = Distinct(3, 2);
  Bitmap32 dest(7, 5);
  ASSERT_EQ(ops::TextureFill(dest, &texture, 0, 100), "");
  EXPECT_EQ(dest.Pixel(6, 4), texture.Pixel(0, 0));
  EXPECT_EQ(dest.Pixel(5, 3), texture.Pixel(2, 1));

  // Refused or skipped: the bitmap keeps what it held.
  const Bitmap32 before = Distinct(5, 3);
  const Bitmap32 flat = Distinct(100, 1), none;
  struct { const Bitmap32* texture; int entry, baseW; const char* error; } cases[] = {
      {nullptr, 0, 100, ""},                          // entry 0, file missing: skipped
      {nullptr, 2, 100, ""},
      {&texture, 1, 100, ops::kTileTooSmallText},     // width round(5 / 10) = 0
      {&flat, 3, 10, ops::kTileTooSmallText},         // height round(2 × 1 / 100) = 0
      {&none, 0, 100, ops::kTileTooSmallText},        // a picture without pixels
      {&none, 2, 100, ops::kTileTooSmallText},
  };
  for (const auto& c : cases) {
    Bitmap32 d = before;
    EXPECT_EQ(ops::TextureFill(d, c.texture, c.entry, c.baseW), c.error) << c.entry;
    EXPECT_TRUE(SamePixels(d, before)) << c.entry;
  }
}

TEST(TextureFill, WhereTheTextureComesFrom) {
  struct { const char* file; int entry; bool exists; ops::TextureSource source; } cases[] = {
      {"", 0, true, ops::TextureSource::NoneChosen},
      {"", 3, false, ops::TextureSource::NoneChosen},
      {"/t/a.png", 0, false, ops::TextureSource::Skip},
      {"/t/a.png", 0, true, ops::TextureSource::Load},
      {"/t/a.png", 2, false, ops::TextureSource::Load},  // the loader reports the missing file
      {"/t/a.png", -4, false, ops::TextureSource::Skip},  // limited to entry 0
  };
  for (const auto& c : cases)
    EXPECT_EQ(ops::TextureSourceFor({c.file, c.entry}, c.exists), c.source) << c.file << " " << c.entry;
}

}  // namespace
