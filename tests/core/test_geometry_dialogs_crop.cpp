// "Обрезка изображения": opening, the frame under the mouse, presets, OK and Cancel.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include "dialogs/CropDialog.h"

namespace {

using gfx::FloatRect;

void Mouse(QWidget* w, QEvent::Type type, QPointF at, Qt::MouseButtons held) {
  QMouseEvent e(type, at, w->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held,
                Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

// Drags in view pixels from one picture point to another, in a few steps.
void Drag(CropView* v, QPointF fromPicture, QPointF byScreen) {
  const QPointF from = v->ToScreen(fromPicture.x(), fromPicture.y());
  Mouse(v, QEvent::MouseButtonPress, from, Qt::LeftButton);
  for (int i = 1; i <= 4; ++i) Mouse(v, QEvent::MouseMove, from + byScreen * (i / 4.0), Qt::LeftButton);
  Mouse(v, QEvent::MouseButtonRelease, from + byScreen, Qt::NoButton);
}

gfx::Bitmap32 Grey(int w, int h, uint8_t level) {
  gfx::Bitmap32 b(w, h);
  b.Fill(gfx::ARGB(255, level, level, level));
  return b;
}

// The view is 550 × 440, so a 50 × 40 picture is shown at exactly 10 screen pixels a pixel.
struct CropDialogTest : ::testing::Test {
  TCropLa dlg;
  void SetUp() override {
    dlg.FormActivate(Grey(50, 40, 200));
    ASSERT_NEAR(dlg.Cropos->Scale(), 10.0, 1e-9);
  }
};

TEST(CropDialog, CaptionsAndPresetList) {
  TCropLa d;
  EXPECT_EQ(d.windowTitle(), QStringLiteral("Обрезка изображения"));
  ASSERT_EQ(d.CropsP->count(), ops::kCropPresetCount);
  EXPECT_EQ(d.CropsP->currentIndex(), 0);
  EXPECT_EQ(d.CropsP->itemText(3), QStringLiteral("Монитор 4:3"));
  EXPECT_EQ(d.CropsP->itemText(9), QStringLiteral("Золотое сечение"));
  EXPECT_EQ(d.CropsP->itemText(10), QStringLiteral(" "));
  EXPECT_EQ(d.Obrat->text(), QStringLiteral("Портрет"));
  EXPECT_FALSE(d.Obrat->isChecked());
  EXPECT_EQ(d.Button2->text(), QStringLiteral("OK"));
  EXPECT_EQ(d.Button4->text(), QStringLiteral("Cancel"));
}

TEST(CropDialog, OpeningFitsThePictureAndOkRightAwayCrops) {
  struct Case {
    int w, h;
    double scale;
  };
  const Case cases[] = {{1700, 1000, 550.0 / 1700 / 1.1}, {1000, 1700, 440.0 / 1700 / 1.1}, {50, 40, 10.0}};
  for (const Case& c : cases) {
    TCropLa d;
    d.FormActivate(Grey(c.w, c.h, 9));
    EXPECT_NEAR(d.Cropos->Scale(), c.scale, 1e-9) << c.w;
    EXPECT_EQ(d.FrameLocation(), ops::InitialCropFrame(c.w, c.h)) << c.w;
  }
  TCropLa d;
  d.FormActivate(Grey(1700, 1000, 9));
  d.Button2->click();
  EXPECT_EQ(d.result(), QDialog::Accepted);
  ASSERT_TRUE(d.CropResult());
  EXPECT_EQ(d.CropResult()->width, 1500);
  EXPECT_EQ(d.CropResult()->height, 882);
  EXPECT_EQ(d.CropResult()->fractions[1], 0.059f);
  // Closing empties the preview; the result stays for the command.
  EXPECT_FALSE(d.Cropos->HasPicture());
  EXPECT_TRUE(d.CropResult());
}

TEST_F(CropDialogTest, PreviewIsDarkAndTheFrameInsideLighter) {
  dlg.SetFrameLocation({10, 10, 40, 30});
  const QImage shot = dlg.Cropos->grab().toImage();
  const QPointF inside = dlg.Cropos->ToScreen(25, 20), outside = dlg.Cropos->ToScreen(3, 3);
  EXPECT_EQ(qRed(shot.pixel(inside.toPoint())), 172);  // 200 → 99 → 172
  EXPECT_EQ(qBlue(shot.pixel(inside.toPoint())), 172);
  EXPECT_EQ(qGreen(shot.pixel(outside.toPoint())), 99);
}

TEST_F(CropDialogTest, EdgeDragsWithPresets) {
  struct Case {
    int preset;
    bool portrait;
    QPointF handle;  // in picture pixels, on the frame (5, 5, 25, 15)
    QPointF by;      // screen pixels
    FloatRect result;
  };
  const Case cases[] = {
      {0, false, {25, 10}, {100, 0}, {5, 5, 35, 15}},     // free: only the right edge moves
      {0, false, {25, 15}, {100, 50}, {5, 5, 35, 20}},    // free corner
      {3, false, {25, 10}, {200, 0}, {5, 5, 45, 35}},     // 4:3, width 40 → height round(30.08)
      {3, false, {25, 15}, {200, -70}, {5, 5, 45, 35}},   // the corner's height follows the width
      {5, true, {25, 10}, {100, 0}, {5, 5, 35, 50}},      // portrait 10:15, width 30 → 45
      {1, false, {5, 10}, {-30, 0}, {2, 5, 25, 28}},      // left edge, equal sides
      {10, false, {15, 15}, {0, 40}, {5, 5, 25, 19}},     // blank entry: free
      {0, false, {25, 10}, {-400, 0}, {5, 5, 6, 15}},     // never below one pixel
  };
  for (const Case& c : cases) {
    dlg.CropsP->setCurrentIndex(c.preset);
    dlg.Obrat->setChecked(c.portrait);
    dlg.SetFrameLocation({5, 5, 25, 15});
    Drag(dlg.Cropos, c.handle, c.by);
    const FloatRect r = dlg.FrameLocation();
    EXPECT_NEAR(r.left, c.result.left, 1e-4) << "preset " << c.preset << " by " << c.by.x();
    EXPECT_NEAR(r.top, c.result.top, 1e-4) << "preset " << c.preset << " by " << c.by.x();
    EXPECT_NEAR(r.right, c.result.right, 1e-4) << "preset " << c.preset << " by " << c.by.x();
    EXPECT_NEAR(r.bottom, c.result.bottom, 1e-4) << "preset " << c.preset << " by " << c.by.x();
  }
}

TEST_F(CropDialogTest, MovingKeepsTheSizeWhateverThePreset) {
  for (int preset : {0, 3, 9}) {
    dlg.CropsP->setCurrentIndex(preset);
    dlg.SetFrameLocation({5, 5, 25, 15});
    Drag(dlg.Cropos, {15, 10}, {50, 30});
    EXPECT_EQ(dlg.FrameLocation(), (FloatRect{10, 8, 30, 18})) << preset;
  }
  // A press outside the frame drags nothing.
  dlg.SetFrameLocation({5, 5, 25, 15});
  Drag(dlg.Cropos, {40, 35}, {-50, -50});
  EXPECT_EQ(dlg.FrameLocation(), (FloatRect{5, 5, 25, 15}));
}

TEST_F(CropDialogTest, FrameBeyondTheEdgesAndOffThePicture) {
  dlg.SetFrameLocation({5, 5, 25, 15});
  Drag(dlg.Cropos, {25, 15}, {400, 400});  // past the right and bottom edges
  dlg.Button2Click();
  ASSERT_TRUE(dlg.CropResult());
  EXPECT_EQ(dlg.CropResult()->source, (gfx::Rect{5, 5, 50, 40}));

  dlg.FormActivate(Grey(50, 40, 200));
  dlg.SetFrameLocation({5, 5, 25, 15});
  Drag(dlg.Cropos, {15, 10}, {500, 0});  // wholly off to the right
  dlg.Button2Click();
  EXPECT_EQ(dlg.result(), QDialog::Accepted);
  EXPECT_FALSE(dlg.CropResult());
}

TEST_F(CropDialogTest, CancelAndEscGiveNoCrop) {
  dlg.Button4->click();
  EXPECT_EQ(dlg.result(), QDialog::Rejected);
  EXPECT_FALSE(dlg.CropResult());
  EXPECT_FALSE(dlg.Cropos->FrameShown());

  // Through the modal loop: a queued OK, with a fallback so no dialog is left waiting.
  dlg.FormActivate(Grey(50, 40, 200));
  QTimer::singleShot(0, dlg.Button2, &QPushButton::click);
  QTimer::singleShot(3000, &dlg, &QDialog::reject);
  EXPECT_EQ(dlg.exec(), QDialog::Accepted);
  EXPECT_TRUE(dlg.CropResult());

  dlg.FormActivate(Grey(50, 40, 200));
  EXPECT_FALSE(dlg.CropResult());  // a new opening forgets the last crop
  QTimer::singleShot(0, &dlg, [this] {
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&dlg, &esc);
  });
  QTimer::singleShot(3000, &dlg, &QDialog::accept);
  EXPECT_EQ(dlg.exec(), QDialog::Rejected);
  EXPECT_FALSE(dlg.CropResult());
}

}  // namespace
