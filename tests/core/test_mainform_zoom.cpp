// Zoom commands of the main window: wheel, the scale box, 100 %, fit, full screen.
// None of them may change the modified flag.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <cmath>
#include <QTimer>

#include "core/ImageStrip.h"
#include "core/ZoomMath.h"
#include "test_mainform_fixture.h"

namespace {

class ZoomTest : public coretest::MainFormTest {
 protected:
  // Puts the view at a client size of exactly w × h (no scroll bars).
  void ViewClient(int w, int h) {
    form->resize(1600, 1200);
    form->show();
    form->ImgView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    form->ImgView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    form->ImgView->setFixedSize(w, h);
    QApplication::processEvents();
    ASSERT_EQ(form->ImgView->viewport()->size(), QSize(w, h));
  }
  QString ComboText() { return form->ScaleCombo->currentText(); }
};

TEST_F(ZoomTest, WheelTurnsReachTheLimits) {
  ShowPicture(50, 50);
  struct Dir {
    void (core::LayerView::*signal)();
    float limit;
    int reachedAt;
    const char* text;
  } dirs[] = {{&core::LayerView::wheelTowardsUser, 20.0f, 32, "2000%"},
              {&core::LayerView::wheelAwayFromUser, 0.2f, 17, "20%"}};
  for (const Dir& d : dirs) {
    SCOPED_TRACE(d.text);
    form->N1002Click();
    int reached = 0;
    for (int turn = 1; turn <= 40; ++turn) {
      emit(form->ImgView->*d.signal)();
      if (!reached && form->Scale() == d.limit) reached = turn;
      EXPECT_EQ(ComboText(), core::PercentText(form->Scale()));
    }
    EXPECT_EQ(reached, d.reachedAt);
    EXPECT_EQ(form->Scale(), d.limit);
    EXPECT_EQ(ComboText(), QString::fromLatin1(d.text));
  }
  // One step from 100 %: 110 % in, 91 % out.
  form->N1002Click();
  form->ImgViewMouseWheelDown();
  EXPECT_EQ(ComboText(), QStringLiteral("110%"));
  form->N1002Click();
  form->ImgViewMouseWheelUp();
  EXPECT_EQ(ComboText(), QStringLiteral("91%"));
}

TEST_F(ZoomTest, TypingIntoTheScaleBox) {
  ShowPicture(50, 50);
  QLineEdit* edit = form->ScaleCombo->lineEdit();
  ASSERT_NE(edit, nullptr);
  edit->clear();  // emptied: nothing changes
  EXPECT_FLOAT_EQ(form->Scale(), 1.0f);
  EXPECT_EQ(ComboText(), QString());
  edit->insert(QStringLiteral("1"));
  EXPECT_FLOAT_EQ(form->Scale(), 0.01f);
  EXPECT_EQ(ComboText(), QStringLiteral("1%"));
  EXPECT_EQ(edit->cursorPosition(), 1);
  edit->insert(QStringLiteral("5"));  // typed before the sign
  EXPECT_FLOAT_EQ(form->Scale(), 0.15f);
  EXPECT_EQ(ComboText(), QStringLiteral("15%"));
  EXPECT_EQ(edit->cursorPosition(), 2);
  struct Refused {
    const char* typed;
  } refused[] = {{"3000"}, {"abc"}, {"0"}, {"-5"}, {"1.5"}};
  for (const Refused& r : refused) {
    SCOPED_TRACE(r.typed);
    edit->setText(QString::fromLatin1(r.typed));
    EXPECT_FLOAT_EQ(form->Scale(), 0.15f);
    EXPECT_EQ(ComboText(), QStringLiteral("15%"));
    EXPECT_EQ(edit->cursorPosition(), 2);
  }
  form->ScaleCombo->setCurrentIndex(4);  // "200%" from the list
  EXPECT_FLOAT_EQ(form->Scale(), 2.0f);
  edit->setText(QStringLiteral("2 000 %"));
  EXPECT_FLOAT_EQ(form->Scale(), 20.0f);
}

TEST_F(ZoomTest, TypedKeysLeaveTheCaretBeforeTheSignAndAPickedZoomGivesTheKeysBack) {
  form->show();
  form->activateWindow();
  QApplication::processEvents();
  ShowPicture(60, 40);
  QLineEdit* edit = form->ScaleCombo->lineEdit();
  auto type = [](QWidget* w, Qt::Key key, const QString& text, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    // Through the application, so that window shortcuts and the edit's own keys compete
    // as they do for a real key press.
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(w, &press);
    QApplication::sendEvent(w, &release);
  };
  auto undoKey = [&] {
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    QKeyEvent over(QEvent::ShortcutOverride, Qt::Key_Z, Qt::ControlModifier, QStringLiteral("\x1a"));
    QApplication::sendEvent(target, &over);
    if (!over.isAccepted()) {
      // Nobody claims the key: it goes to the window's shortcut, as the event loop does.
      EXPECT_TRUE(form->PressKey(QKeySequence(Qt::CTRL | Qt::Key_Z)));
    } else {
      type(target, Qt::Key_Z, QStringLiteral("\x1a"), Qt::ControlModifier);
    }
  };
  edit->setFocus();
  edit->selectAll();
  type(edit, Qt::Key_Backspace, QString());
  type(edit, Qt::Key_2, QStringLiteral("2"));
  type(edit, Qt::Key_5, QStringLiteral("5"));
  EXPECT_EQ(ComboText(), QStringLiteral("25%"));
  EXPECT_FLOAT_EQ(form->Scale(), 0.25f);
  EXPECT_EQ(edit->cursorPosition(), 2);
  EXPECT_FALSE(edit->hasSelectedText()) << edit->selectedText().toStdString();

  const struct {
    const char* what;
    std::function<void()> zoom;
    float scale;
  } ways[] = {
      {"Enter after typing", [&] { type(edit, Qt::Key_Return, QStringLiteral("\r")); }, 0.25f},
      {"picked from the list", [&] {
         edit->setFocus();
         form->ScaleCombo->setCurrentIndex(4);
         emit form->ScaleCombo->activated(4);
       }, 2.0f},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.what);
    edit->setFocus();
    way.zoom();
    EXPECT_FLOAT_EQ(form->Scale(), way.scale);
    EXPECT_EQ(QApplication::focusWidget(), form->ImgView);
    // The next Ctrl+Z undoes the last edit of the picture, not the box's text.
    form->SaveUndoEffect();
    doc().Base().Fill(0xFFFF0000u);
    const QString shown = ComboText();
    undoKey();
    EXPECT_EQ(doc().Base().Pixel(0, 0), 0xFF336699u);
    EXPECT_EQ(ComboText(), shown);
  }
}

TEST_F(ZoomTest, ScrollBarTracksStandApartFromTheBackground) {
  form->show();
  QApplication::processEvents();
  ShowPicture(4000, 3000);
  form->N1002Click();
  QApplication::processEvents();
  for (QScrollBar* bar : {form->ImgView->horizontalScrollBar(), form->ImgView->verticalScrollBar()}) {
    ASSERT_TRUE(bar->isVisible());
    ASSERT_EQ(bar->value(), 0);  // the handle at the start: the far end is track
    const QImage img = bar->grab().toImage();
    const QPoint end = bar->orientation() == Qt::Horizontal ? QPoint(img.width() - 3, img.height() / 2)
                                                            : QPoint(img.width() / 2, img.height() - 3);
    const QRgb track = img.pixel(end);
    EXPECT_NE(track, form->ImgView->Background() | 0xFF000000u) << std::hex << track;
    EXPECT_EQ(track, 0xFFA0A0A0u) << std::hex << track;  // the view's own style
  }
}

TEST_F(ZoomTest, AShownProjectPictureIsDrawnSmoothlyWhenFitted) {
  ViewClient(400, 300);
  // One-pixel black lines every 8 pixels on white: fitted to about 23 %, nearest sampling
  // keeps some of them whole and drops the others.
  gfx::Bitmap32 lines(1600, 1200);
  lines.Fill(0xFFFFFFFFu);
  for (int y = 0; y < lines.Height(); ++y)
    for (int x = 0; x < lines.Width(); x += 8) lines.SetPixel(x, y, 0xFF000000u);
  form->SIMG->SetPicture(lines);
  form->Limitor->setCurrentIndex(5);  // the file's own size
  form->ShowProjectImage();
  ASSERT_LT(form->Scale(), 0.3f);
  for (const bool smooth : {true, false}) {
    SCOPED_TRACE(smooth);
    if (!smooth) {
      doc().Base().stretchFilter = gfx::sfNearest;  // as the resize command leaves it
      doc().NotifyChanged();
    }
    const QImage img = form->ImgView->viewport()->grab().toImage();
    const QRect shown = form->ImgView->PictureRectInViewport().toAlignedRect().adjusted(1, 1, -1, -1);
    int darkest = 255;
    for (int y = shown.top(); y < shown.bottom(); ++y)
      for (int x = shown.left(); x < shown.right(); ++x) darkest = std::min(darkest, qGreen(img.pixel(x, y)));
    // Averaged, no viewport pixel is darker than one line in its span makes it.
    if (smooth) {
      EXPECT_GT(darkest, 150);
    } else {
      EXPECT_EQ(darkest, 0);
    }
  }
}

TEST_F(ZoomTest, FitToWindow) {
  ViewClient(800, 600);
  struct Case {
    int w, h;
    float scale;
    const char* text;
  } cases[] = {
      {100, 100, 1.0f, "100%"},
      {2000, 1000, static_cast<float>(800.0L / 2000 / 1.1L), "36%"},
      {1000, 2000, static_cast<float>(600.0L / 2000 / 1.1L), "27%"},
      {790, 100, static_cast<float>(800.0L / 790 / 1.1L), "92%"},  // less than 10 spare pixels
      {789, 589, 1.0f, "100%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    form->SetViewScale(3.0f);
    ShowPicture(c.w, c.h);
    EXPECT_TRUE(form->PressKey(QKeySequence(Qt::CTRL | Qt::Key_F)));
    EXPECT_FLOAT_EQ(form->Scale(), c.scale);
    EXPECT_EQ(ComboText(), QString::fromLatin1(c.text));
  }
}

TEST_F(ZoomTest, FitWithNoRoomKeepsTheScale) {
  // A view with no client area: no ratio to fit by.
  ViewClient(0, 0);
  ShowPicture(100, 50);
  form->SetViewScale(2.5f);
  form->N35Click();
  EXPECT_FLOAT_EQ(form->Scale(), 2.5f);
  // An empty picture in a view too small for the 1.0 rule.
  form->ImgView->setFixedSize(8, 8);
  QApplication::processEvents();
  doc().SetBase(gfx::Bitmap32());
  form->N35Click();
  EXPECT_FLOAT_EQ(form->Scale(), 2.5f);
  EXPECT_TRUE(std::isfinite(form->Scale()));
  // The same empty picture in a roomy view fits at 1.0.
  form->ImgView->setFixedSize(300, 200);
  QApplication::processEvents();
  form->N35Click();
  EXPECT_FLOAT_EQ(form->Scale(), 1.0f);
}

// The client size the fit measures includes the room of scroll bars that the old scale
// showed, so fitting does not depend on where the scale was: a second Ctrl+F changes nothing.
TEST_F(ZoomTest, FitIgnoresTheScrollBarsOfTheOldScale) {
  form->resize(1600, 1200);
  form->show();
  form->ImgView->setFixedSize(800, 600);
  ShowPicture(2000, 1000);
  const float expected = static_cast<float>(800.0L / 2000 / 1.1L);
  for (float from : {3.0f, 0.1f}) {
    SCOPED_TRACE(from);
    form->SetViewScale(from);
    QApplication::processEvents();
    if (from > 1.0f) {
      ASSERT_TRUE(form->ImgView->verticalScrollBar()->isVisible());
    }
    EXPECT_TRUE(form->PressKey(QKeySequence(Qt::CTRL | Qt::Key_F)));
    EXPECT_FLOAT_EQ(form->Scale(), expected);
    QApplication::processEvents();
    EXPECT_TRUE(form->PressKey(QKeySequence(Qt::CTRL | Qt::Key_F)));
    EXPECT_FLOAT_EQ(form->Scale(), expected);
    EXPECT_EQ(ComboText(), QStringLiteral("36%"));
  }
}

TEST_F(ZoomTest, ZoomKeepsTheModifiedFlag) {
  ViewClient(400, 300);
  ShowPicture(1000, 1000);
  const std::function<void()> zooms[] = {
      [&] { form->ImgViewMouseWheelDown(); },
      [&] { form->ImgViewMouseWheelUp(); },
      [&] { form->ScaleCombo->lineEdit()->setText(QStringLiteral("50")); },
      [&] { form->N1002Click(); },
      [&] { form->N35Click(); },
  };
  for (int flag : {0, editor::kSaved, editor::kModified}) {
    for (size_t i = 0; i < std::size(zooms); ++i) {
      SCOPED_TRACE(testing::Message() << "flag " << flag << ", command " << i);
      form->SetViewScale(1.7f);
      doc().ModifiedFlag = flag;
      const float before = form->Scale();
      zooms[i]();
      EXPECT_NE(form->Scale(), before);  // the scale really changed
      EXPECT_EQ(doc().ModifiedFlag, flag);
    }
  }
  // A change of the picture always marks it.
  doc().ModifiedFlag = editor::kSaved;
  doc().CurrentTarget().Fill(0);
  doc().NotifyChanged();
  EXPECT_EQ(doc().ModifiedFlag, editor::kModified);
}

TEST_F(ZoomTest, FullScreenShowsTheCompositeAndEmptiesIt) {
  const coretest::RealModal realModal;
  core::TFull full;
  core::TFull* saved = core::Full;
  core::Full = &full;
  ShowPicture(20, 10, 0xFF000000u);
  doc().AddLayer(coretest::MakeLayer(5, 5, 0xFFFFFFFFu, {0, 0, 5, 5}));  // a caption, say
  doc().ModifiedFlag = editor::kSaved;
  bool shown = false;
  QTimer::singleShot(0, &full, [&] {
    shown = full.isVisible();
    full.FormKeyDown(core::TFull::kKeyEscape);
  });
  // If Escape does not close it, the guard does, and the test fails instead of hanging.
  constexpr int kGuard = 4242;
  QTimer::singleShot(2000, &full, [&] {
    if (full.isVisible()) full.done(kGuard);
  });
  form->N13Click();
  core::Full = saved;
  EXPECT_TRUE(shown);
  EXPECT_NE(full.result(), kGuard);
  EXPECT_FALSE(full.isVisible());
  ASSERT_EQ(full.Picture().Width(), 20);
  EXPECT_EQ(full.Picture().Pixel(2, 2), 0xFFFFFFFFu);  // the layer is in it
  EXPECT_EQ(full.Picture().Pixel(10, 5), 0xFF000000u);
  EXPECT_TRUE(doc().CompositeBitmap.Empty());
  EXPECT_EQ(doc().LayerCount(), 1);  // the document keeps its layers
  EXPECT_EQ(doc().ModifiedFlag, editor::kSaved);
}

}  // namespace
