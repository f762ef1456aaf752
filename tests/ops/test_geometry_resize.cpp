// Resampling entry point and the stretched crop (the kernels themselves are tested with gfx).
#include <gtest/gtest.h>

#include <stdexcept>

#include "ops/Geometry.h"

namespace {

using gfx::Bitmap32;

TEST(Resize, TargetSizeAndFilter) {
  struct Case {
    int w, h, filter;
    int outW, outH;
    gfx::StretchFilter after;
  };
  // Filters 0, 1 and 2 select nearest, linear2 and spline; other numbers leave the picture's own
  // filter in force. A side below 1 becomes 1.
  const Case cases[] = {
      {8, 6, 0, 8, 6, gfx::sfNearest},  {2, 9, 1, 2, 9, gfx::sfLinear2}, {5, 5, 2, 5, 5, gfx::sfSpline},
      {7, 3, 3, 7, 3, gfx::sfLinear},   {7, 3, -1, 7, 3, gfx::sfLinear}, {0, 5, 0, 1, 5, gfx::sfNearest},
      {-4, -4, 1, 1, 1, gfx::sfLinear2},
  };
  for (const Case& c : cases) {
    Bitmap32 pic(4, 3);
    pic.Fill(0x40102030);
    // None of the numbers 0 to 2 selects sfLinear, so finding it afterwards shows that the filter
    // was left alone.
    pic.stretchFilter = gfx::sfLinear;
    ops::ResizeBitmap(pic, c.w, c.h, c.filter);
    EXPECT_EQ(pic.Width(), c.outW) << c.w << "x" << c.h << " filter " << c.filter;
    EXPECT_EQ(pic.Height(), c.outH) << c.w << "x" << c.h << " filter " << c.filter;
    EXPECT_EQ(pic.stretchFilter, c.after) << "filter " << c.filter;
  }
}

// Opaque stretch: alpha is carried like the colours, whatever the bitmap's draw mode.
TEST(Resize, AllFourChannelsAndTheDrawModeStay) {
  for (int filter : {0, 1, 2}) {
    Bitmap32 pic(6, 4);
    // A flat colour must survive scaling unchanged. Blending it by its alpha of 0x40 or by the
    // master alpha of 100 would alter it.
    pic.Fill(0x40C08020);
    pic.drawMode = gfx::dmBlend;
    pic.masterAlpha = 100;
    ops::ResizeBitmap(pic, 13, 9, filter);
    for (int y = 0; y < 9; ++y)
      for (int x = 0; x < 13; ++x) ASSERT_EQ(pic.Pixel(x, y), 0x40C08020u) << filter << " " << x << "," << y;
    EXPECT_EQ(pic.drawMode, gfx::dmBlend);
    EXPECT_EQ(pic.masterAlpha, 100);
  }
}

TEST(Resize, NearestKeepsOrRepeatsPixels) {
  Bitmap32 pic(2, 2);
  const uint32_t px[4] = {0x01000001, 0x02000002, 0x03000003, 0xFF000004};
  for (int i = 0; i < 4; ++i) pic.SetPixel(i % 2, i / 2, px[i]);
  Bitmap32 same = pic;
  ops::ResizeBitmap(same, 2, 2, 0);
  EXPECT_TRUE(SamePixels(same, pic));
  // Doubling with the nearest filter turns each source pixel into a 2 × 2 block: (3, 1) reads
  // index 0 × 2 + 1 = 1.
  ops::ResizeBitmap(pic, 4, 4, 0);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(pic.Pixel(x, y), px[(y / 2) * 2 + x / 2]) << x << "," << y;

  Bitmap32 empty;
  // With no source to sample, the picture still takes the requested size and its pixels are 0.
  ops::ResizeBitmap(empty, 3, 2, 1);
  EXPECT_EQ(empty.Width(), 3);
  EXPECT_EQ(empty.Pixel(2, 1), 0u);
}

TEST(Resize, TooLargeATargetThrowsAndKeepsThePicture) {
  Bitmap32 pic(3, 2);
  pic.Fill(0xFF123456);
  pic.stretchFilter = gfx::sfLinear;
  // Filter 2 would have set sfSpline, so the unchanged sfLinear below shows that the size is
  // refused before anything is altered.
  EXPECT_THROW(ops::ResizeBitmap(pic, 100000, 100000, 2), std::length_error);
  EXPECT_EQ(pic.Width(), 3);
  EXPECT_EQ(pic.Pixel(2, 1), 0xFF123456u);
  EXPECT_EQ(pic.stretchFilter, gfx::sfLinear);
}

// A frame whose rounded edges span one pixel more than its rounded size is stretched.
TEST(Resize, CropStretchesWhenRoundingDiffers) {
  Bitmap32 pic(30, 20);
  // Row and column are stored in the green and blue bytes, which is enough for sides up to 256.
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 30; ++x) pic.SetPixel(x, y, 0xFF000000u | uint32_t(y) << 8 | uint32_t(x));
  const auto plan = ops::PlanCrop({10.4f, 2, 20.6f, 7}, 30, 20);  // edges 10..21, size round(10.2)
  ASSERT_TRUE(plan);
  ASSERT_EQ(plan->source, (gfx::Rect{10, 2, 21, 7}));
  ASSERT_EQ(plan->width, 10);
  Bitmap32 cropped = pic;
  // Nearest copies pixels unmixed, so the source column can be read back from the colour. An
  // averaging filter would blend the coordinates.
  cropped.stretchFilter = gfx::sfNearest;
  ops::ApplyCrop(cropped, *plan);
  ASSERT_EQ(cropped.Width(), 10);
  ASSERT_EQ(cropped.Height(), 5);
  for (int y = 0; y < 5; ++y) {
    int last = -1;
    for (int x = 0; x < 10; ++x) {
      const uint32_t c = cropped.Pixel(x, y);
      const int sx = c & 0xFF, sy = (c >> 8) & 0xFF;
      // The height needs no stretch, as rows 2..7 are five and the size is five, so row y comes
      // straight from y + 2.
      EXPECT_EQ(sy, y + 2);
      EXPECT_GE(sx, 10);
      EXPECT_LE(sx, 20);
      EXPECT_GT(sx, last);  // eleven columns into ten: one is skipped, none repeated
      last = sx;
    }
  }
}

}  // namespace
