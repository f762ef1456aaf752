// Light frames: the turn rules, the margin, the key colour, and the merged result against
// a layer composed over the picture the plain way.
#include <gtest/gtest.h>

#include <memory>

#include "gfx/Layer.h"
#include "gfx/Numbers.h"
#include "ops/LiteFrame.h"
#include "test_fills_pictures.h"

namespace {

using gfx::Bitmap32;
using decor_test::Distinct;


// A frame picture: a border of distinct colours round a flat window of key colour.
Bitmap32 Frame(int w, int h, uint32_t key, int border) {
  Bitmap32 f = Distinct(w, h, 7);
  for (int y = border; y < h - border; ++y)
    for (int x = border; x < w - border; ++x) f.SetPixel(x, y, key);
  return f;
}

Bitmap32 Reference(const Bitmap32& photo, const Bitmap32& frame, int Dal) {
  const int W = photo.Width(), H = photo.Height();
  Bitmap32 F = frame;
  if (ops::LiteFrameTurns(frame.Width(), frame.Height(), W, H)) {
    F.SetSize(frame.Height(), frame.Width());
    for (int y = 0; y < frame.Height(); ++y)
      for (int x = 0; x < frame.Width(); ++x) F.SetPixel(frame.Height() - 1 - y, x, frame.Pixel(x, y));
  }
  for (int y = 0; y < F.Height(); ++y)
    for (int x = 0; x < F.Width(); ++x) F.SetPixel(x, y, F.Pixel(x, y) | 0xFF000000u);
  const int cx = int(gfx::Round((long double)F.Width() / 2)), cy = int(gfx::Round((long double)F.Height() / 2));
  const uint32_t key = F.Pixel(cx, cy);
  for (int y = 0; y < F.Height(); ++y)
    for (int x = 0; x < F.Width(); ++x) F.SetPixel(x, y, (F.Pixel(x, y) & 0xFFFFFFu) | (F.Pixel(x, y) == key ? 0 : 0xFF000000u));
  const int b = ops::LiteFrameMargin(W, Dal);
  Bitmap32 base(W + 2 * b, H + 2 * b);
  base.Fill(0xFFFFFFFFu);
  base.Draw(b, b, photo);
  std::vector<std::unique_ptr<gfx::BitmapLayer>> layers;
  layers.push_back(std::make_unique<gfx::BitmapLayer>());
  layers[0]->bitmap = F;
  layers[0]->bitmap.drawMode = gfx::dmBlend;
  layers[0]->bitmap.stretchFilter = gfx::sfLinear;
  layers[0]->location = gfx::FloatRect{0, 0, float(base.Width()), float(base.Height())};
  Bitmap32 out;
  gfx::RenderComposite(out, base, layers);
  return out;
}

TEST(LiteFrame, TurnRules) {
  struct { int fw, fh, pw, ph; bool turned; } cases[] = {
      {600, 800, 1200, 800, true},   // portrait frame, landscape photograph
      {900, 600, 1200, 800, false},  // both landscape
      {600, 900, 800, 1200, false},  // both portrait
      {900, 600, 800, 1200, true},
      {900, 600, 500, 500, true},    // a square photograph turns every frame
      {600, 900, 500, 500, true},
      {700, 700, 1200, 800, true},   // a square frame is turned on every photograph
      {700, 700, 800, 1200, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ops::LiteFrameTurns(c.fw, c.fh, c.pw, c.ph), c.turned) << c.fw << "x" << c.fh << " on " << c.pw << "x" << c.ph;
}

TEST(LiteFrame, MarginOfThreePercent) {
  const Bitmap32 photo = Distinct(1000, 700);
  ops::LiteFrameSettings s;  // Dal 3
  const ops::DecorationResult r = ops::LiteFrame(photo, Frame(90, 60, 0xFF00FF00u, 6), s);
  ASSERT_TRUE(r.ok()) << r.error;
  ASSERT_TRUE(r.hasPicture);
  EXPECT_EQ(ops::LiteFrameMargin(1000, 3), 30);
  EXPECT_EQ(r.picture.Width(), 1060);
  EXPECT_EQ(r.picture.Height(), 760);
  // Through the window: the photograph at (30, 30) and the white margin beside it.
  EXPECT_EQ(r.picture.Pixel(530, 380), photo.Pixel(500, 350));
  EXPECT_TRUE(SamePixels(r.picture, Reference(photo, Frame(90, 60, 0xFF00FF00u, 6), 3)));
}

TEST(LiteFrame, MergedResultAgainstThePlainComposition) {
  struct { int pw, ph, fw, fh, Dal; } cases[] = {
      {37, 23, 9, 7, 3}, {23, 37, 9, 7, 0}, {31, 31, 5, 11, 30}, {17, 9, 40, 25, 10}, {1, 1, 3, 3, 30},
      {1200, 900, 60, 80, 5}, {5, 3, 1, 1, 0},  // the large one runs in several bands
  };
  for (const auto& c : cases) {
    const Bitmap32 photo = Distinct(c.pw, c.ph, 3), frame = Frame(c.fw, c.fh, 0xFF123456u, 1);
    ops::LiteFrameSettings s;
    s.Dal = c.Dal;
    const ops::DecorationResult r = ops::LiteFrame(photo, frame, s);
    ASSERT_TRUE(r.ok());
    EXPECT_TRUE(SamePixels(r.picture, Reference(photo, frame, c.Dal))) << c.pw << "x" << c.ph << " frame " << c.fw << "x" << c.fh;
  }
}

TEST(LiteFrame, KeyColourIsCutEverywhereAndNoMarginAtZero) {
  // The window's colour also in a corner of the frame: the photograph shows there too.
  Bitmap32 frame = Frame(40, 30, 0xFF0000FFu, 5);
  frame.FillRect(0, 0, 3, 3, 0xFF0000FFu);
  const Bitmap32 photo = Distinct(400, 300);
  ops::LiteFrameSettings s;
  s.Dal = 0;
  const ops::DecorationResult r = ops::LiteFrame(photo, frame, s);
  ASSERT_TRUE(r.ok());
  ASSERT_EQ(r.picture.Width(), 400);
  ASSERT_EQ(r.picture.Height(), 300);
  EXPECT_EQ(r.picture.Pixel(5, 5), photo.Pixel(5, 5));      // the keyed corner
  EXPECT_EQ(r.picture.Pixel(200, 150), photo.Pixel(200, 150));
  EXPECT_NE(r.picture.Pixel(2, 100), photo.Pixel(2, 100));  // the frame itself
  EXPECT_TRUE(SamePixels(r.picture, Reference(photo, frame, 0)));
}

TEST(LiteFrame, Refusals) {
  ops::LiteFrameSettings s;
  EXPECT_EQ(ops::LiteFrame(Distinct(10, 10), Bitmap32(), s).error, ops::kEmptyLiteFrameText);
  EXPECT_EQ(ops::LiteFrame(Bitmap32(), Distinct(4, 4), s).error, ops::kNoPictureText);
  s.Dal = 500;  // a record's value is limited to 30 %
  EXPECT_EQ(ops::LiteFrame(Distinct(10, 10), Distinct(4, 4), s).picture.Width(), 16);
  // A result beyond the program's picture limit: 32000 × 12010 pixels.
  EXPECT_FALSE(ops::LiteFrame(Bitmap32(20000, 10), Distinct(4, 4), s).ok());
}

}  // namespace
