// Crop arithmetic: the opening frame, limiting, records, replay and the aspect presets.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ops/Geometry.h"

namespace {

using gfx::Bitmap32;
using gfx::FloatRect;
using gfx::Rect;

// Each pixel carries its own source position: x in the low 12 bits, y above it. Pixel (299, 299)
// is 0x8012B12B. This holds while both sides stay within 4096 pixels; a larger y would run into
// the alpha byte.
Bitmap32 Coded(int w, int h) {
  Bitmap32 b(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b.SetPixel(x, y, 0x80000000u | static_cast<uint32_t>(y) << 12 | static_cast<uint32_t>(x));
  return b;
}

TEST(Crop, OpeningFrameAndOkRightAwayOn1700x1000) {
  // The frame has the picture's proportions and is centred: 1500 wide, 1500 × 1000 / 1700 = 882.35
  // high, and (1000 - 882.35) / 2 = 58.82 from the top.
  const FloatRect f = ops::InitialCropFrame(1700, 1000);
  EXPECT_EQ(f.left, 100.0f);
  EXPECT_EQ(f.right, 1600.0f);
  EXPECT_NEAR(f.top, 58.8235, 1e-4);
  EXPECT_NEAR(f.bottom, 941.1765, 1e-4);

  const auto plan = ops::PlanCrop(f, 1700, 1000);
  ASSERT_TRUE(plan);
  // The fractions come from the rounded pixel edges and not from the frame: 59 / 1000 = 0.059,
  // where the frame itself would give 0.0588. A replay on the same picture therefore finds the
  // same rectangle.
  EXPECT_EQ(plan->fractions[0], 100.0f / 1700.0f);
  EXPECT_EQ(plan->fractions[1], 0.059f);
  EXPECT_EQ(plan->fractions[2], 1600.0f / 1700.0f);
  EXPECT_EQ(plan->fractions[3], 0.941f);
  EXPECT_EQ(plan->width, 1500);
  EXPECT_EQ(plan->height, 882);
  EXPECT_EQ(plan->source, (Rect{100, 59, 1600, 941}));
}

TEST(Crop, FrameIsLimitedToThePicture) {
  struct Case {
    FloatRect frame;
    Rect source;
    int w, h;
  };
  // The size is that of the limited frame: -30..100 gives a width of 100, not 130.
  const Case cases[] = {
      {{50, 40, 500, 400}, {50, 40, 400, 300}, 350, 260},     // beyond right and bottom
      {{-30, -10, 100, 90}, {0, 0, 100, 90}, 100, 90},        // beyond left and top
      {{-5, -5, 900, 900}, {0, 0, 400, 300}, 400, 300},       // round the whole picture
      {{10.5f, 20.5f, 30.5f, 40.5f}, {10, 20, 30, 40}, 20, 20},  // halves to even
      {{399.2f, 10, 400, 11}, {399, 10, 400, 11}, 1, 1},      // thinner than a pixel keeps one
  };
  for (const Case& c : cases) {
    const auto plan = ops::PlanCrop(c.frame, 400, 300);
    ASSERT_TRUE(plan) << c.frame.left;
    EXPECT_EQ(plan->source, c.source) << c.frame.left;
    EXPECT_EQ(plan->width, c.w) << c.frame.left;
    EXPECT_EQ(plan->height, c.h) << c.frame.left;
  }
}

TEST(Crop, FrameOffThePictureCropsNothing) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // PlanCrop answers these with an empty optional, so a caller has to test the plan before reading
  // it.
  const FloatRect frames[] = {
      {500, 10, 600, 100},  // wholly right of the picture
      {10, 350, 100, 400},  // wholly below
      {-90, 10, -10, 100},  // wholly left
      {10, -90, 100, -1},   // wholly above
      {100, 10, 100, 50},   // no width
      {nan, 0, 10, 10},
  };
  for (const FloatRect& f : frames) EXPECT_FALSE(ops::PlanCrop(f, 400, 300)) << f.left << "," << f.top;
  EXPECT_FALSE(ops::PlanCrop({0, 0, 10, 10}, 0, 0));
}

TEST(Crop, ApplyCopiesTheRectangleAndKeepsProperties) {
  Bitmap32 pic = Coded(40, 30);
  pic.stretchFilter = gfx::sfLinear2;
  pic.drawMode = gfx::dmBlend;
  // The edges round to 5, 8, 25 and 20, and the size 20.1 × 11.9 rounds to 20 × 12. Size and
  // source agree, so the pixels are copied unscaled and can be compared one by one, whatever the
  // stretch filter.
  const auto plan = ops::PlanCrop({5.2f, 7.7f, 25.3f, 19.6f}, 40, 30);
  ASSERT_TRUE(plan);
  ASSERT_EQ(plan->source, (Rect{5, 8, 25, 20}));
  ops::ApplyCrop(pic, *plan);
  ASSERT_EQ(pic.Width(), 20);
  ASSERT_EQ(pic.Height(), 12);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 20; ++x) ASSERT_EQ(pic.Pixel(x, y), Coded(40, 30).Pixel(x + 5, y + 8)) << x << "," << y;
  EXPECT_EQ(pic.stretchFilter, gfx::sfLinear2);
  EXPECT_EQ(pic.drawMode, gfx::dmBlend);

  // The plan's source reaches to (25, 20) and does not fit a 10 × 10 picture. A plan belongs to
  // the picture size it was made for.
  Bitmap32 small(10, 10);
  EXPECT_THROW(ops::ApplyCrop(small, *plan), std::invalid_argument);
}

TEST(Crop, ReplayRectangles) {
  struct Case {
    int w, h;
    float f1, f2, f3, f4;
    Rect r;
  };
  // The last case fits a left edge and a width that are rounded separately: 1.5 becomes 2 for
  // both, so the right edge is 2 + 2 = 4 on a picture 3 pixels wide.
  const Case cases[] = {
      {400, 300, 0.25f, 0, 0.75f, 1, {100, 0, 300, 300}},    // the middle
      {1700, 1000, 100.0f / 1700, 0.059f, 1600.0f / 1700, 0.941f, {100, 59, 1600, 941}},
      {400, 300, 0.75f, 1, 0.25f, 0, {100, 0, 300, 300}},    // unordered
      {400, 300, -0.5f, -1, 2, 3, {0, 0, 400, 300}},         // beyond 0..1
      {400, 300, 0.5f, 0.5f, 0.5f, 0.5f, {200, 150, 201, 151}},  // nothing left: one pixel
      {3, 1, 0.5f, 0, 1, 1, {2, 0, 4, 1}},                   // halves to even run one past
  };
  for (const Case& c : cases)
    EXPECT_EQ(ops::ReplayCropRect(c.w, c.h, c.f1, c.f2, c.f3, c.f4), c.r) << c.w << "x" << c.h << " " << c.f1;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // A NaN in the first fraction gives the same rectangle as 0 would.
  EXPECT_EQ(ops::ReplayCropRect(400, 300, nan, 0, 1, 1), (Rect{0, 0, 400, 300}));
}

TEST(Crop, ReplayCutsUnscaledAndLeavesPixelsPastTheEdgeEmpty) {
  Bitmap32 pic = Coded(400, 300);
  ops::CropByFractions(pic, 0.25f, 0, 0.75f, 1);
  ASSERT_EQ(pic.Width(), 200);
  ASSERT_EQ(pic.Height(), 300);
  EXPECT_EQ(pic.Pixel(0, 0), Coded(400, 300).Pixel(100, 0));
  EXPECT_EQ(pic.Pixel(199, 299), Coded(400, 300).Pixel(299, 299));

  Bitmap32 strip(3, 1);
  strip.SetPixel(0, 0, 0xFF000001);
  strip.SetPixel(1, 0, 0xFF000002);
  strip.SetPixel(2, 0, 0xFF000003);
  // The rectangle covers columns 2 and 3. Column 2 is the last pixel of the strip, column 3 has no
  // source and stays 0, which is fully transparent.
  ops::CropByFractions(strip, 0.5f, 0, 1, 1);
  ASSERT_EQ(strip.Width(), 2);
  EXPECT_EQ(strip.Pixel(0, 0), 0xFF000003u);
  EXPECT_EQ(strip.Pixel(1, 0), 0u);

  Bitmap32 empty;
  ops::CropByFractions(empty, 0, 0, 1, 1);
  EXPECT_TRUE(empty.Empty());
}

TEST(Crop, PresetHeightFollowsWidth) {
  struct Case {
    int preset;
    bool portrait;
    FloatRect proposed;
    float bottom;
  };
  // The width divided by the ratio is rounded first and then added to the top, so a fractional top
  // survives: 10.5 + 301 = 311.5. Portrait inverts the ratio.
  const Case cases[] = {
      {3, false, {0, 0, 400, 123}, 301},          // 400 / 1.33 = 300.75
      {5, true, {0, 0, 300, 10}, 450},            // 300 / (1 / 1.5)
      {1, false, {20, 30, 270, 99}, 280},         // equal sides
      {9, false, {0, 0, 1618, 5}, 1000},          // golden section
      {4, false, {0, 0, 1300, 5}, 900},           // 1300 / 1.44444 = 900.003
      {4, true, {0, 0, 1300, 5}, 1878},           // 1300 × 1.44444 = 1877.77
      {8, false, {0, 0, 250, 5}, 200},            // 720:576
      {2, false, {0, 0, 3, 5}, 2},                // 3 / 1.5 = 2
      {6, false, {0, 0, 7, 5}, 5},                // 7 / 1.4 = 5
      {3, false, {500, 10.5f, 100, 0}, 311.5f},   // dragged past the left edge: width counts
      {0, false, {1, 2, 3, 44}, 44},              // free
      {10, true, {1, 2, 3, 44}, 44},              // the blank entry is free too
      {11, false, {1, 2, 3, 44}, 44},
      {-1, false, {1, 2, 3, 44}, 44},
  };
  for (const Case& c : cases) {
    const FloatRect r = ops::ApplyCropPreset(c.proposed, c.preset, c.portrait);
    EXPECT_EQ(r.bottom, c.bottom) << "preset " << c.preset << " portrait " << c.portrait;
    // Only the bottom edge may move; a frame dragged past its left edge also keeps left greater
    // than right.
    EXPECT_EQ(r.left, c.proposed.left);
    EXPECT_EQ(r.top, c.proposed.top);
    EXPECT_EQ(r.right, c.proposed.right);
  }
}

TEST(Crop, Kilobytes) {
  // Four bytes a pixel and 1024 bytes a kilobyte: 800 × 600 × 4 / 1024 = 1875, while 400 × 300
  // gives 468.75 and rounds to 469.
  EXPECT_EQ(ops::PictureKilobytes(800, 600), 1875);
  EXPECT_EQ(ops::PictureKilobytes(400, 300), 469);
  EXPECT_EQ(ops::PictureKilobytes(6000, 4000), 93750);
  EXPECT_EQ(ops::PictureKilobytes(1, 128), 0);  // 0.5 to even
  EXPECT_EQ(ops::PictureKilobytes(3, 128), 2);  // 1.5 to even
  // 65536 × 65536 pixels no longer fit 32 bits, so the product has to be formed in a wider type.
  EXPECT_EQ(ops::PictureKilobytes(65536, 65536), 16777216);
}

}  // namespace
