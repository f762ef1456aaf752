// Drop shadow: the geometry of the worked examples and the whole result against the steps
// done one by one on a 32-bit picture.
#include <gtest/gtest.h>

#include "gfx/Dib24.h"
#include "ops/Shadow.h"
#include "ops/Vortfx.h"
#include "test_fills_pictures.h"

namespace {

using gfx::Bitmap32;
using decor_test::Distinct;


Bitmap32 ReferenceShadow(const Bitmap32& picture, const ops::ShadowSettings& s) {
  // The sizes and corners are those of the layout, checked on the worked examples.
  const int W = picture.Width(), H = picture.Height();
  const ops::ShadowLayout l = ops::ShadowLayoutFor(W, H, s.Shada);
  Bitmap32 out(l.width, l.height);
  out.Fill(gfx::WinColorToARGB(s.ColBar));
  // The shadow starts as a sharp black rectangle of the picture's size. Because k is larger than
  // j, it sticks out to the right and below: by 34 - 19 = 15 pixels for 800 × 600 at Shada 7.
  out.FillRect(l.k, l.k, l.k + W, l.k + H, 0xFF000000u);
  gfx::Dib24 work(out);
  // RepeatBlur makes one pass more than its argument, so Rasm 5 means six passes.
  ops::RepeatBlur(work, s.Rasm);
  work.To(out);
  // The picture goes on after the blur, so it stays sharp and hides the part of the shadow beneath
  // it.
  out.Draw(l.j, l.j, picture);
  return out;
}

TEST(Shadow, GeometryOfTheWorkedExamples) {
  // Both dimensions grow by Shada percent of the width, whatever the height: 7 % of 800 adds 56 to
  // each. In these rows k is three fifths of that growth and j a third, rounded: 33.6 to 34 and
  // 18.7 to 19.
  struct { int W, H, Shada, width, height, k, j; } cases[] = {
      {800, 600, 7, 856, 656, 34, 19},
      {600, 800, 7, 642, 842, 25, 14},
      {600, 800, 10, 660, 860, 36, 20},
      {1200, 1000, 7, 1284, 1084, 50, 28},
  };
  for (const auto& c : cases) {
    const ops::ShadowLayout l = ops::ShadowLayoutFor(c.W, c.H, c.Shada);
    EXPECT_EQ(l.width, c.width) << c.W << " " << c.Shada;
    EXPECT_EQ(l.height, c.height) << c.W << " " << c.Shada;
    EXPECT_EQ(l.k, c.k) << c.W << " " << c.Shada;
    EXPECT_EQ(l.j, c.j) << c.W << " " << c.Shada;
  }
}

TEST(Shadow, WholePictureAgainstTheSteps) {
  struct { int W, H, Shada, Rasm; uint32_t colour; } cases[] = {
      {800, 600, 7, 5, 0x00FFFFFF}, {37, 23, 7, 5, 0x00336699}, {101, 57, 35, 1, 0x000000FF},
      {5, 3, 20, 35, 0x00808080}, {1, 1, 35, 2, 0x00FFFFFF}, {64, 200, 13, 8, 0x80000005},  // a system colour
  };
  for (const auto& c : cases) {
    ops::ShadowSettings s;
    s.Shada = c.Shada;
    s.Rasm = c.Rasm;
    s.ColBar = c.colour;
    const Bitmap32 picture = Distinct(c.W, c.H);
    const ops::DecorationResult r = ops::ApplyShadow(picture, s);
    ASSERT_TRUE(r.ok());
    ASSERT_TRUE(r.hasPicture);
    EXPECT_TRUE(SamePixels(r.picture, ReferenceShadow(picture, s))) << c.W << "x" << c.H << " " << c.Shada;
  }
}

TEST(Shadow, RecordValuesAreLimitedAndEmptyPicturesRefused) {
  const Bitmap32 picture = Distinct(100, 40);
  ops::ShadowSettings wild;
  wild.Shada = 0;
  wild.Rasm = 100000;
  ops::ShadowSettings limited;
  limited.Shada = 1;
  limited.Rasm = 35;
  // The reference gets the limited settings, so the wild ones must act as Shada 1 and Rasm 35.
  EXPECT_TRUE(SamePixels(ops::ApplyShadow(picture, wild).picture, ReferenceShadow(picture, limited)));
  EXPECT_EQ(ops::ApplyShadow(Bitmap32(), limited).error, ops::kNoPictureText);
  // A result beyond the program's picture limit: 40500 × 10510 pixels.
  limited.Shada = 35;
  // The growth of 10500 comes from the width alone, which is how ten rows become 10510.
  EXPECT_FALSE(ops::ApplyShadow(Bitmap32(30000, 10), limited).ok());
}

}  // namespace
