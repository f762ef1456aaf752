// The preview strip, the full-screen view and their shared linear stretch.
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

using namespace core;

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

TEST(ViewStretch, LinearFilterBetweenPixelCentres) {
  gfx::Bitmap32 src(2, 1);
  src.SetPixel(0, 0, 0xFF000000u);
  src.SetPixel(1, 0, 0x00FFFFFFu);  // alpha is dropped: the result is opaque
  const QImage out = StretchLinearOpaque(src, 4, 1);
  ASSERT_EQ(out.size(), QSize(4, 1));
  // The program's linear filter steps (2 - 1) / 4 of a source pixel from the left edge.
  const int levels[4] = {0, 64, 128, 192};
  for (int x = 0; x < 4; ++x) EXPECT_EQ(At(out, x, 0), 0xFF000000u | levels[x] * 0x010101u) << x;
  // Only a part made: the same pixels as that part of the whole.
  gfx::Bitmap32 grad(7, 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) grad.SetPixel(x, y, 0x10000000u * x | uint32_t(x * 40) << 16 | uint32_t(y * 60));
  const QImage whole = StretchLinearOpaque(grad, 23, 17);
  const QRect cut(5, 3, 9, 11);
  const QImage part = StretchLinearOpaque(grad, 23, 17, cut);
  ASSERT_EQ(part.size(), cut.size());
  for (int y = 0; y < cut.height(); ++y)
    for (int x = 0; x < cut.width(); ++x) ASSERT_EQ(At(part, x, y), At(whole, x + cut.left(), y + cut.top())) << x << "," << y;
  EXPECT_EQ(StretchLinearOpaque(grad, 23, 17, QRect(20, 15, 10, 10)).size(), QSize(3, 2));  // cut at the grid
  EXPECT_TRUE(StretchLinearOpaque(gfx::Bitmap32(), 4, 4).isNull());
  EXPECT_TRUE(StretchLinearOpaque(src, 0, 4).isNull());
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
