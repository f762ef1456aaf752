/*
 * Checks Dib at depths of 1, 4, 8, 24 and 32 bits: row layout, palette size, refused sizes, pixel
 * packing and conversion to Bitmap32. Several tests write raw bytes through ScanLine and read them
 * back through Index or ToBitmap32, which pins the byte layout itself rather than mere agreement
 * between setter and getter.
 */
#include <gtest/gtest.h>

#include "gfx/Dib.h"

using namespace gfx;

TEST(Dib, StrideAndPaletteFollowTheDepth) {
  // Rows are padded to whole 4-byte units: 33 one-bit pixels need 5 bytes and take 8, five 24-bit
  // pixels need 15 and take 16.
  struct Case { int bits, width, stride, palette; } cases[] = {
      {1, 1, 4, 2}, {1, 32, 4, 2}, {1, 33, 8, 2}, {4, 8, 4, 16}, {4, 9, 8, 16}, {8, 5, 8, 256},
      {24, 1, 4, 0}, {24, 5, 16, 0}, {32, 3, 12, 0},
  };
  for (const auto& c : cases) {
    const Dib d(c.width, 3, c.bits);
    EXPECT_EQ(d.Stride(), c.stride) << c.bits << " bits, " << c.width;
    EXPECT_EQ(d.PaletteSize(), c.palette) << c.bits;
    // Covers the padding bytes too, since it runs over the full stride of all three rows.
    for (int i = 0; i < d.Stride() * 3; ++i) ASSERT_EQ(d.Bits()[i], 0);
  }
}

TEST(Dib, BadDepthOrSizeIsRejected) {
  Dib d;
  for (int bits : {0, 2, 15, 16, 48}) EXPECT_THROW(d.SetSize(4, 4, bits), std::invalid_argument) << bits;
  EXPECT_THROW(d.SetSize(1 << 16, 1 << 13, 8), std::length_error);
  // A negative size is not an error like the ones above; it gives an empty bitmap.
  d.SetSize(-1, 7, 8);
  EXPECT_TRUE(d.Empty());
  EXPECT_THROW(d.SetPaletteColor(256, 0, 0, 0), std::out_of_range);
}

TEST(Dib, PackedPixelsLeftmostInTheHighBits) {
  Dib one(10, 2, 1);
  one.ScanLine(1)[0] = 0x81;  // pixels 0 and 7 of row 1
  one.ScanLine(1)[1] = 0x40;  // pixel 9
  for (int x = 0; x < 10; ++x) EXPECT_EQ(one.Index(x, 1), (x == 0 || x == 7 || x == 9) ? 1 : 0) << x;
  EXPECT_EQ(one.Index(0, 0), 0);

  Dib four(3, 1, 4);
  four.ScanLine(0)[0] = 0xA5;
  four.ScanLine(0)[1] = 0x70;
  EXPECT_EQ(four.Index(0, 0), 0xA);
  EXPECT_EQ(four.Index(1, 0), 0x5);
  EXPECT_EQ(four.Index(2, 0), 0x7);

  // SetIndex changes only its own pixel.
  four.SetIndex(1, 0, 0xC);
  EXPECT_EQ(four.ScanLine(0)[0], 0xAC);
  one.SetIndex(9, 1, 0);
  one.SetIndex(3, 0, 1);
  EXPECT_EQ(one.ScanLine(1)[1], 0x00);
  // Pixel 3 is bit 7 - 3 = 4 of the first byte, hence 0x10.
  EXPECT_EQ(one.ScanLine(0)[0], 0x10);
  EXPECT_EQ(one.ScanLine(1)[0], 0x81);
}

TEST(Dib, ToBitmap32IsOpaqueExceptThe32BitAlpha) {
  Dib pal(2, 2, 8);
  pal.SetPaletteColor(0, 1, 2, 3);
  pal.SetPaletteColor(200, 250, 128, 7);
  pal.ScanLine(1)[1] = 200;
  Bitmap32 out;
  out.stretchFilter = sfSpline;
  pal.ToBitmap32(out);
  ASSERT_EQ(out.Width(), 2);
  EXPECT_EQ(out.Pixel(0, 0), 0xFF010203u);
  EXPECT_EQ(out.Pixel(1, 1), 0xFFFA8007u);  // row 1 is the second row from the top
  EXPECT_EQ(out.stretchFilter, sfSpline);

  Dib rgb(2, 1, 24);
  // Bytes lie in the order blue, green, red, so 10 20 30 reads as 0x302010.
  const uint8_t bytes24[] = {0x10, 0x20, 0x30, 0x40, 0x50, 0x60};
  std::copy(bytes24, bytes24 + 6, rgb.ScanLine(0));
  rgb.ToBitmap32(out);
  EXPECT_EQ(out.Pixel(0, 0), 0xFF302010u);
  EXPECT_EQ(out.Pixel(1, 0), 0xFF605040u);

  Dib rgba(1, 2, 32);
  const uint8_t bytes32[] = {0x11, 0x22, 0x33, 0x44};
  std::copy(bytes32, bytes32 + 4, rgba.ScanLine(1));
  rgba.ToBitmap32(out);
  EXPECT_EQ(out.Pixel(0, 0), 0x00000000u);
  EXPECT_EQ(out.Pixel(0, 1), 0x44332211u);

  // Nine pixels put the last one in a second byte.
  Dib mono(9, 1, 1);
  mono.SetPaletteColor(1, 255, 255, 255);
  mono.SetIndex(8, 0, 1);
  mono.ToBitmap32(out);
  EXPECT_EQ(out.Pixel(7, 0), 0xFF000000u);
  EXPECT_EQ(out.Pixel(8, 0), 0xFFFFFFFFu);
}
