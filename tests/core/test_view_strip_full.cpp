// The preview strip, the full-screen view and the smooth stretch they share with the view.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <algorithm>
#include <QTimer>

#include "core/FullScreen.h"
#include "core/ImageStrip.h"
#include "core/ViewRender.h"
#include "gfx/Draw.h"
#include "test_view_reference.h"

using namespace core;
using namespace view_reference;

namespace {

constexpr uint32_t kGrey = 0xFF808080u;
constexpr uint32_t kRed = 0xFFFF0000u;

uint32_t At(const QImage& img, int x, int y) { return img.pixel(x, y); }

gfx::Bitmap32 Solid(int w, int h, uint32_t c) {
  gfx::Bitmap32 b(w, h);
  b.Fill(c);
  return b;
}

}  // namespace

TEST(ViewStretch, SmoothStretchAgainstAPlainComputation) {
  // Shrunk to about the strip's 6 %, shrunk unevenly, enlarged, shrunk one way and enlarged
  // the other, and one to one: every pixel as the view's plain reference computes it.
  const gfx::Bitmap32 src = RandomOpaque(357, 261, 5);
  const gfx::Bitmap32 small = RandomOpaque(7, 5, 6);
  const struct {
    const gfx::Bitmap32* bm;
    int width, height;
  } cases[] = {{&src, 21, 15}, {&src, 100, 80}, {&small, 23, 17}, {&small, 3, 40}, {&src, 357, 261}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    const gfx::Bitmap32& bm = *c.bm;
    const QImage out = StretchSmoothOpaque(bm, c.width, c.height);
    ASSERT_EQ(out.size(), QSize(c.width, c.height));
    const double sx = double(c.width) / bm.Width(), sy = double(c.height) / bm.Height();
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) {
        const uint32_t want = SmoothColour(bm, SmoothReference(x, 0, sx, 0, bm.Width(), bm.Width(), bm.Width()),
                                           SmoothReference(y, 0, sy, 0, bm.Height(), bm.Height(), bm.Height()));
        ASSERT_TRUE(Near(At(out, x, y), want, 1)) << x << "," << y << std::hex << " " << At(out, x, y) << " " << want;
        ASSERT_EQ(At(out, x, y) >> 24, 0xFFu);
      }
    if (c.width == bm.Width()) {
      for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) ASSERT_EQ(At(out, x, y), bm.Pixel(x, y));
    }
  }
  // Transparent pixels show their colour, opaque.
  gfx::Bitmap32 clear(4, 4);
  clear.Fill(0x00336699u);
  EXPECT_EQ(At(StretchSmoothOpaque(clear, 2, 2), 1, 1), 0xFF336699u);
}

TEST(ViewStretch, PartIsThatPartOfTheWhole) {
  gfx::Bitmap32 grad(70, 50);
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 70; ++x) grad.SetPixel(x, y, 0x01000000u * x | uint32_t(x * 3) << 16 | uint32_t(y * 5));
  for (const QSize size : {QSize(23, 17), QSize(230, 170)}) {
    const QImage whole = StretchSmoothOpaque(grad, size.width(), size.height());
    const QRect cut(5, 3, 9, 11);
    const QImage part = StretchSmoothOpaque(grad, size.width(), size.height(), cut);
    ASSERT_EQ(part.size(), cut.size());
    for (int y = 0; y < cut.height(); ++y)
      for (int x = 0; x < cut.width(); ++x)
        ASSERT_EQ(At(part, x, y), At(whole, x + cut.left(), y + cut.top())) << x << "," << y;
  }
  EXPECT_EQ(StretchSmoothOpaque(grad, 23, 17, QRect(20, 15, 10, 10)).size(), QSize(3, 2));  // cut at the grid
  EXPECT_TRUE(StretchSmoothOpaque(grad, 23, 17, QRect(30, 0, 5, 5)).isNull());
  EXPECT_TRUE(StretchSmoothOpaque(gfx::Bitmap32(), 4, 4).isNull());
  EXPECT_TRUE(StretchSmoothOpaque(grad, 0, 4).isNull());
}

TEST(ViewStretch, FitKeepingAspectGrowsAndShrinks) {
  EXPECT_EQ(FitKeepingAspect(100, 100, 200, 100), QSize(100, 100));
  EXPECT_EQ(FitKeepingAspect(10, 5, 200, 150), QSize(200, 100));
  EXPECT_EQ(FitKeepingAspect(6000, 4000, 1920, 1080), QSize(1620, 1080));
  EXPECT_EQ(FitKeepingAspect(10000, 1, 100, 100), QSize(100, 1));
  EXPECT_EQ(FitKeepingAspect(0, 0, 100, 100), QSize(0, 0));
  EXPECT_EQ(FitKeepingAspect(10, 10, 0, 100), QSize(0, 0));
}

TEST(ViewStrip, FitsOnResizeAndCentres) {
  ImageStrip strip;
  int resizes = 0;
  QObject::connect(&strip, &ImageStrip::resized, [&] { ++resizes; });
  strip.SetPicture(Solid(10, 10, kRed));
  EXPECT_EQ(strip.Scale(), 1.0f);  // set only by fitting
  strip.resize(300, 100);
  strip.show();
  EXPECT_GE(resizes, 1);
  EXPECT_FLOAT_EQ(strip.Scale(), static_cast<float>(100.0 / 10.0 / 1.1));
  // 10 × 9.09 = 90.9 → 91 pixels, centred.
  EXPECT_EQ(strip.PictureRect(), QRect(104, 4, 91, 91));
  const QImage img = strip.grab().toImage();
  EXPECT_EQ(At(img, 50, 50), kGrey);
  EXPECT_EQ(At(img, 103, 50), kGrey);
  EXPECT_EQ(At(img, 104, 50), kRed);
  EXPECT_EQ(At(img, 194, 94), kRed);
  EXPECT_EQ(At(img, 195, 50), kGrey);
  EXPECT_EQ(At(img, 150, 3), kGrey);

  // A wide picture is limited by the width.
  strip.SetPicture(Solid(600, 50, kRed));
  strip.Fit();
  EXPECT_FLOAT_EQ(strip.Scale(), static_cast<float>(300.0 / 600.0 / 1.1));
}

TEST(ViewStrip, EmptyPictureOrClientKeepsTheScale) {
  ImageStrip strip;
  strip.resize(300, 100);
  strip.show();
  strip.SetPicture(Solid(50, 50, kRed));
  strip.Fit();
  const float fitted = strip.Scale();
  strip.SetPicture(gfx::Bitmap32());
  strip.Fit();
  EXPECT_EQ(strip.Scale(), fitted);
  EXPECT_EQ(strip.grab().toImage().pixel(150, 50), kGrey);
  strip.SetPicture(Solid(50, 50, kRed));
  strip.resize(0, 0);
  strip.Fit();
  EXPECT_EQ(strip.Scale(), fitted);
}

// One-pixel lines every 10 pixels: shrunk to the strip's usual scale they become an even
// grey (9/10 white), neither dropping out to white nor beating darker at places.
TEST(ViewStrip, ThinLinesShrinkToAnEvenGrey) {
  ImageStrip strip;
  strip.resize(300, 100);
  strip.show();
  strip.SetPicture(ThinColumns(1500, 1000, 10));
  strip.Fit();
  ASSERT_LT(strip.Scale(), 0.1f);  // about 11 source pixels to a strip pixel
  const QImage img = strip.grab().toImage();
  const QRect shown = strip.PictureRect().adjusted(1, 1, -1, -1);
  int lowest = 255, highest = 0;
  double sum = 0;
  for (int y = shown.top(); y <= shown.bottom(); ++y)
    for (int x = shown.left(); x <= shown.right(); ++x) {
      const int level = qGreen(At(img, x, y));
      lowest = std::min(lowest, level);
      highest = std::max(highest, level);
      sum += level;
    }
  // A strip pixel covers one or two lines: 255 × (1 - 2 / 11) ≈ 209 to 255 × (1 - 1 / 11) ≈ 232.
  EXPECT_GE(lowest, 205);
  EXPECT_LE(highest, 235);
  EXPECT_NEAR(sum / (shown.width() * shown.height()), 229.5, 2.0);
}

TEST(ViewFull, PictureIsCentredAndFitted) {
  FullImage area;
  area.SetPicture(Solid(100, 50, kRed));
  area.resize(300, 300);
  area.show();
  EXPECT_EQ(area.PictureRect(), QRect(0, 75, 300, 150));
  const QImage img = area.grab().toImage();
  EXPECT_EQ(At(img, 150, 74), 0xFF000000u);
  EXPECT_EQ(At(img, 150, 75), kRed);
  EXPECT_EQ(At(img, 299, 224), kRed);
  EXPECT_EQ(At(img, 150, 225), 0xFF000000u);
  // A tall picture in a wide area: pillars either side.
  area.SetPicture(Solid(10, 40, kRed));
  area.resize(400, 200);
  EXPECT_EQ(area.PictureRect(), QRect(175, 0, 50, 200));
  // Lines every 10 pixels both ways, shown at a tenth: each pixel covers one column line
  // and one row line of ten, 81 of 100 white.
  gfx::Bitmap32 grid = ThinColumns(1000, 500, 10);
  for (int y = 0; y < 500; y += 10)
    for (int x = 0; x < 1000; ++x) grid.SetPixel(x, y, 0xFF000000u);
  area.SetPicture(grid);
  area.resize(100, 50);
  ASSERT_EQ(area.PictureRect(), QRect(0, 0, 100, 50));
  const QImage lines = area.grab().toImage();
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 100; ++x) ASSERT_TRUE(Near(At(lines, x, y), 0xFFCECECEu, 1)) << x << "," << y;  // 255 × 0.81
  TFull full;
  full.SetPicture(Solid(100, 50, kRed));
  EXPECT_EQ(full.Picture().Width(), 100);
  EXPECT_TRUE(full.windowFlags() & Qt::FramelessWindowHint);
}

namespace {

// Runs the dialog modally; `drive` acts on it once it is up. A guard closes it after two
// seconds so that a dialog that ignores its keys fails the test instead of hanging it.
int RunDriven(TFull& full, const std::function<void()>& drive) {
  constexpr int kGuard = 4242;
  QTimer::singleShot(0, &full, drive);
  QTimer::singleShot(2000, &full, [&] { full.done(kGuard); });
  return full.exec();
}

void SendKey(QWidget* w, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
}

}  // namespace

TEST(ViewFull, EscapeClosesOtherKeysDoNot) {
  TFull full;
  full.SetPicture(Solid(10, 10, kRed));
  bool openAfterOtherKeys = false;
  const int result = RunDriven(full, [&] {
    for (int key : {Qt::Key_A, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space, Qt::Key_F4}) SendKey(&full, key);
    openAfterOtherKeys = full.isVisible();
    SendKey(&full, Qt::Key_Escape);
  });
  EXPECT_TRUE(openAfterOtherKeys);
  EXPECT_EQ(result, QDialog::Rejected);
  EXPECT_FALSE(full.isVisible());
}

TEST(ViewFull, ClickOnThePictureCloses) {
  TFull full;
  full.SetPicture(Solid(10, 10, kRed));
  bool isMaximised = false;
  const int result = RunDriven(full, [&] {
    isMaximised = full.windowState() & Qt::WindowMaximized;
    const QPointF centre(full.Image321->width() / 2.0, full.Image321->height() / 2.0);
    QMouseEvent click(QEvent::MouseButtonPress, centre, full.Image321->mapToGlobal(centre), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(full.Image321, &click);
  });
  EXPECT_TRUE(isMaximised);
  EXPECT_EQ(result, QDialog::Rejected);
}

TEST(ViewFull, KeyHandlerUsesWindowsCodes) {
  TFull full;
  full.show();
  for (int key : {13, 32, 65, 0x1B + 1}) full.FormKeyDown(key);
  EXPECT_TRUE(full.isVisible());
  full.FormKeyDown(27);
  EXPECT_FALSE(full.isVisible());
}

TEST(ViewStretch, FastBlendEqualsTheCommonBlend) {
  // Every alpha against every pair of channel values, in each channel position.
  for (uint32_t a = 0; a < 256; ++a)
    for (uint32_t f = 0; f < 256; ++f)
      for (uint32_t b = 0; b < 256; ++b) {
        const uint32_t src = 0xFF000000u | f << 16 | (255 - f) << 8 | (f ^ 0x5A);
        const uint32_t dst = 0x40000000u | b << 16 | b << 8 | (255 - b);
        const uint32_t want = gfx::BlendPixel(dst, (src & 0x00FFFFFFu) | a << 24, 255);
        const uint32_t got = BlendWithAlpha(dst, src, a);
        if (got != want) FAIL() << std::hex << "a " << a << " src " << src << " dst " << dst << ": " << got << " not " << want;
      }
}

// The window comes up over the whole screen, with the picture fitted into it, even where
// nothing carries out the maximised state for it.
TEST(ViewFull, ShownWindowCoversTheScreen) {
  QWidget owner;
  owner.show();
  TFull full(&owner);
  full.SetPicture(Solid(100, 50, kRed));
  QRect shownAt, picture;
  const int result = RunDriven(full, [&] {
    shownAt = full.geometry();
    picture = full.Image321->PictureRect();
    full.FormKeyDown(TFull::kKeyEscape);
  });
  EXPECT_EQ(result, QDialog::Rejected);
  const QRect screen = owner.screen()->availableGeometry();
  EXPECT_EQ(shownAt.size(), screen.size());
  EXPECT_TRUE(full.Image321->geometry().size() == screen.size());
  // 100 × 50 fitted keeping its proportions and centred.
  const double fit = std::min(screen.width() / 100.0, screen.height() / 50.0);
  EXPECT_NEAR(picture.width(), 100 * fit, 1.0);
  EXPECT_NEAR(picture.center().x(), screen.width() / 2.0, 1.0);
  EXPECT_NEAR(picture.center().y(), screen.height() / 2.0, 1.0);
}
