// Brightness and contrast, colour balance, hue and saturation: dialogs and commands.
#include <gtest/gtest.h>

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>
#include <QSlider>
#include <QTemporaryDir>

#include "ops/Colour.h"
#include "test_effects_ui_fixture.h"
#include "tests/ops/plain_effects.h"

using efftest::Close;

namespace {

// A fixed key pair handed to the form's PressKey, so undo is exercised through the shortcut and
// not by calling the undo object.
const QKeySequence kUndo(Qt::CTRL | Qt::Key_Z);

// The user lets go of the mouse button over slider.
void Release(QSlider* slider) {
  // The event is delivered straight to the slider and sendEvent returns only when it has been
  // handled, so a caller may read the picture on the next line. The slider's value is not touched
  // here; set it first.
  const QPointF at(slider->width() / 2.0, slider->height() / 2.0);
  // The third button argument tells what is still held after the event, hence NoButton, while
  // LeftButton names the one that went up.
  QMouseEvent up(QEvent::MouseButtonRelease, at, slider->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                 Qt::NoModifier);
  QApplication::sendEvent(slider, &up);
}

// A single pixel makes the result checkable by hand against the arithmetic written beside the
// tests.
gfx::Bitmap32 OnePixel(uint32_t c) { return coretest::Solid(1, 1, c); }

// The tests share one pattern. Expect is given a handler that acts while the dialog is open, and
// the way to close it; then the menu method (N38, N39 or N51) opens the dialog. Values seen inside
// are carried out through locals captured by reference, so those locals must be declared before
// Expect and read after the click.
class ColourDialogs : public efftest::EffectsUiTest {};

TEST_F(ColourDialogs, CaptionsLabelsAndRanges) {
  EXPECT_EQ(Brid->windowTitle(), QStringLiteral("Яркость / Контраст"));
  EXPECT_EQ(Gamma->windowTitle(), QStringLiteral("Цветовой баланс"));
  EXPECT_EQ(HSVD->windowTitle(), QStringLiteral("Оттенок, насыщенность"));
  // One row per slider with its limits; the start value is 0 for all seven, so it has no column.
  struct Gauge {
    QSlider* slider;
    int min, max;
  };
  for (const Gauge& g : {Gauge{Brid->GaugeBar1, -200, 200}, Gauge{Brid->GaugeBar2, -200, 200},
                         Gauge{Gamma->GaugeBar1, -50, 50}, Gauge{Gamma->GaugeBar2, -50, 50},
                         Gauge{Gamma->GaugeBar3, -50, 50}, Gauge{HSVD->GHue, -180, 180}, Gauge{HSVD->GSat, -100, 100}}) {
    // The object name is streamed in because the loop would otherwise not tell which slider
    // failed.
    EXPECT_EQ(g.slider->minimum(), g.min) << g.slider->objectName().toStdString();
    EXPECT_EQ(g.slider->maximum(), g.max) << g.slider->objectName().toStdString();
    EXPECT_EQ(g.slider->value(), 0) << g.slider->objectName().toStdString();
  }
  // findChildren walks the widget tree in child order, so the comparisons below pin the order of
  // the labels as well as their texts, and one label more or less fails too.
  auto labels = [](QWidget* w) {
    QStringList l;
    for (QLabel* label : w->findChildren<QLabel*>()) l << label->text();
    return l;
  };
  EXPECT_EQ(labels(Brid), (QStringList{QStringLiteral("Яркость"), QStringLiteral("Контраст")}));
  EXPECT_EQ(labels(Gamma), (QStringList{QStringLiteral("Голубой"), QStringLiteral("Красный"), QStringLiteral("Пурпурный"),
                                        QStringLiteral("Зелёный"), QStringLiteral("Жёлтый"), QStringLiteral("Синий")}));
  EXPECT_EQ(labels(HSVD), (QStringList{QStringLiteral("Оттенок"), QStringLiteral("Насыщенность")}));
  QStringList groups;
  for (QGroupBox* g : Gamma->findChildren<QGroupBox*>()) groups << g->title();
  EXPECT_EQ(groups, (QStringList{QStringLiteral("Установить баланс"), QStringLiteral("Скорость и качество")}));
  EXPECT_EQ(Gamma->Speed->text(), QStringLiteral("Высокая скорость"));
  EXPECT_EQ(Gamma->Qval->text(), QStringLiteral("Высокое качество"));
  // The fast method is the default; the balance test further down shows that a later choice
  // outlives the dialog.
  EXPECT_TRUE(Gamma->Speed->isChecked());
  EXPECT_EQ(HSVD->Button4->text(), QStringLiteral("Просмотр"));
  EXPECT_EQ(HSVD->Button3->text(), QStringLiteral("Сброс"));
  EXPECT_EQ(Brid->Button3->text(), QStringLiteral("Сброс"));
  EXPECT_EQ(Gamma->Button3->text(), QStringLiteral("Сброс"));
}

// ---- Brightness and contrast.

// Which slider was let go of last decides the order; clamping makes the orders differ.
// Channel 100 with brightness −200 and contrast 100:
//   brightness first: 100 − 78 = 22, then 22 − (105 × 100) div 255 = 22 − 41 → 0;
//   contrast first:   100 − (27 × 100) div 255 = 90, then 90 − 70 = 20.
TEST_F(ColourDialogs, BrightnessContrastOrderFollowsTheReleasedSlider) {
  // Both rows set the same two values and differ only in the slider released, so 0 against 20 can
  // come from nothing but the order of the two steps.
  struct Row {
    const char* what;
    bool brightnessLast;
    uint8_t expected;
  } rows[] = {{"brightness released", true, 0}, {"contrast released", false, 20}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // Needed in each pass: the count of records below is expected to be exactly 1, and the undo of
    // the earlier row must not leak in.
    Reset();
    doc().SetBase(OnePixel(0xFF646464u));
    Expect(
        [&](QDialog&) {
          // Both sliders are moved before either is released, so the single release previews both
          // values together.
          Brid->GaugeBar1->setValue(-200);
          Brid->GaugeBar2->setValue(100);
          EXPECT_EQ(doc().Base().Pixel(0, 0), 0xFF646464u);  // moving alone previews nothing
          Release(r.brightnessLast ? Brid->GaugeBar1 : Brid->GaugeBar2);
        },
        Close::Ok);
    form->N38Click();
    EXPECT_EQ(doc().Base().Pixel(0, 0), gfx::ARGB(255, r.expected, r.expected, r.expected));
    // After OK the kept clean copy has to follow the picture, or the next dialog would start from
    // outdated pixels.
    EXPECT_TRUE(SamePixels(doc().CurrentImage, doc().Base()));
    ASSERT_EQ(Recorded(), 1);
    EXPECT_EQ(LastRecord().NameText(), QStringLiteral("Contrast"));
    EXPECT_EQ(LastRecord().P1, -200);
    EXPECT_EQ(LastRecord().P2, 100);
    EXPECT_EQ(LastCaption(), QStringLiteral("Яркость и контрастность"));
    // Undo gives back 100 in each channel, the picture before the dialog and not some preview in
    // between.
    EXPECT_TRUE(form->PressKey(kUndo));
    EXPECT_EQ(doc().Base().Pixel(0, 0), 0xFF646464u);
  }
}

TEST_F(ColourDialogs, BrightnessOpensAtZeroAndOkWithoutReleaseChangesNothing) {
  doc().SetBase(Varied(5, 4));
  const gfx::Bitmap32 before = doc().Base();
  // Left-over values from outside the dialog, which opening must clear; without them the zeros
  // seen at opening would prove nothing.
  Brid->GaugeBar1->setValue(80);
  Brid->GaugeBar2->setValue(-30);
  // Starts at 1 so that a handler that never ran fails the checks for 0.
  int atOpening[2] = {1, 1};
  Expect(
      [&](QDialog&) {
        atOpening[0] = Brid->GaugeBar1->value();
        atOpening[1] = Brid->GaugeBar2->value();
      },
      Close::Ok);
  form->N38Click();
  EXPECT_EQ(atOpening[0], 0);
  EXPECT_EQ(atOpening[1], 0);
  EXPECT_TRUE(SamePixels(doc().Base(), before));
  // OK counts as the command even when the picture is the same: one record is made, with both
  // values 0.
  ASSERT_EQ(Recorded(), 1);
  EXPECT_EQ(LastRecord().P1, 0);
  EXPECT_EQ(LastRecord().P2, 0);
  EXPECT_TRUE(Brid->WorkingCopy().Empty());  // released on closing
}

// Every way out but OK puts the picture back and records nothing; the undo step saved
// before the dialog stays and holds the picture as it was.
TEST_F(ColourDialogs, BrightnessAndBalanceCancelPutTheImageBack) {
  // Twelve cases: two dialogs, on the base picture or on a selected layer, each left in three
  // ways.
  for (const bool balance : {false, true})
    for (const bool onLayer : {false, true})
      for (const Close how : {Close::Cancel, Close::CloseBox, Close::Escape}) {
        SCOPED_TRACE(std::string(balance ? "balance" : "brightness") + " / " + efftest::CloseName(how) +
                     (onLayer ? " / layer" : ""));
        Reset();
        doc().SetBase(Varied(6, 5));
        if (onLayer) {
          // The layer is made in one flat colour and then given varied pixels, so that a shift in
          // its contents can be seen. Selecting it makes it the current target.
          auto& l = doc().AddLayer(coretest::MakeLayer(4, 4, 0, {0, 0, 4, 4}));
          l.bitmap = Varied(4, 4, 9);
          form->SetSelection(&l);
        }
        // Kept apart from the target's copy: with a layer selected, a preview that wrote to the
        // base picture by mistake would show only here.
        const gfx::Bitmap32 base = doc().Base();
        const gfx::Bitmap32 before = doc().CurrentTarget();
        bool previewed = false;
        Expect(
            [&](QDialog&) {
              if (balance) {
                Gamma->GaugeBar1->setValue(40);
                Release(Gamma->GaugeBar1);
              } else {
                Brid->GaugeBar1->setValue(150);
                Release(Brid->GaugeBar1);
              }
              // Guards the case against passing idly. If the release had previewed nothing, the
              // picture would equal its copy after any way of closing.
              previewed = !SamePixels(doc().CurrentTarget(), before);
            },
            how);
        balance ? form->N39Click() : form->N38Click();
        EXPECT_TRUE(previewed);
        EXPECT_TRUE(SamePixels(doc().CurrentTarget(), before));
        EXPECT_TRUE(SamePixels(doc().Base(), base));
        EXPECT_EQ(Recorded(), 0);
        // Although nothing is recorded, the step can still be undone, and undoing it leaves the
        // picture equal to the one before the dialog.
        EXPECT_TRUE(SamePixels(form->undo.UndoStep.Bitmap, before));
        EXPECT_TRUE(form->PressKey(kUndo));
        EXPECT_TRUE(SamePixels(doc().CurrentTarget(), before));
      }
}

TEST_F(ColourDialogs, BrightnessResetAndKeyboardStep) {
  doc().SetBase(OnePixel(0xFFFFFFFFu));
  uint32_t previewed = 0, afterReset = 0, afterKey = 0;
  // Starts non-zero, so the later check for 0 needs the handler to have run.
  int slidersAfterReset = 1;
  Expect(
      [&](QDialog&) {
        Brid->GaugeBar1->setValue(-100);
        Brid->GaugeBar2->setValue(40);
        Release(Brid->GaugeBar1);
        previewed = doc().Base().Pixel(0, 0);
        Brid->Button3->click();  // Сброс
        afterReset = doc().Base().Pixel(0, 0);
        // The bitwise or is 0 only if both values are 0. A sum would not do, since 30 and -30
        // cancel out.
        slidersAfterReset = Brid->GaugeBar1->value() | Brid->GaugeBar2->value();
        // A step with the keyboard previews too, once the slider has moved.
        QKeyEvent left(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
        // From the reset position 0 one step left gives -1. Events still queued are then processed
        // before the pixel is read.
        QApplication::sendEvent(Brid->GaugeBar1, &left);
        QApplication::processEvents();
        afterKey = doc().Base().Pixel(0, 0);
      },
      Close::Ok);
  form->N38Click();
  EXPECT_EQ(previewed, 0xFF9F9F9Fu);  // 255 - 100 = 155, then contrast 40: 155 + (28 × 40) div 255 = 159
  EXPECT_EQ(afterReset, 0xFFFFFFFFu);
  EXPECT_EQ(slidersAfterReset, 0);
  EXPECT_EQ(afterKey, 0xFFFEFEFEu);  // brightness -1: 255 - 255 div 255 = 254
  // The record holds what the sliders showed at OK, not the -100 and 40 that were previewed and
  // then reset.
  EXPECT_EQ(LastRecord().P1, -1);
  EXPECT_EQ(LastRecord().P2, 0);
}

// ---- Colour balance.

TEST_F(ColourDialogs, BalanceMethodsPreviewOnReleaseAndOnTheRadioButtons) {
  // Red 230 and 100 with +50 on red: fast 255 and 150; quality 230 + 90 → 255, 100 + 39 = 139.
  gfx::Bitmap32 two(2, 1);
  // The first pixel runs into the limit of 255 with both methods, the second tells them apart: 150
  // (0x96) fast, 139 (0x8B) in quality. Green 0x10 and blue 0x20 must stay as they are.
  two.SetPixel(0, 0, 0xFFE61020u);
  two.SetPixel(1, 0, 0xFF641020u);
  doc().SetBase(two);
  uint32_t fast[2] = {}, quality[2] = {};
  Expect(
      [&](QDialog&) {
        Gamma->GaugeBar1->setValue(50);
        Release(Gamma->GaugeBar1);
        fast[0] = doc().Base().Pixel(0, 0), fast[1] = doc().Base().Pixel(1, 0);
        // Choosing a method redraws without another release, and from the clean copy. Working on
        // top of the fast result would give 150 + (150 × 100) div 255 = 208 in the second pixel
        // instead of 139.
        Gamma->Qval->click();
        quality[0] = doc().Base().Pixel(0, 0), quality[1] = doc().Base().Pixel(1, 0);
      },
      Close::Ok);
  form->N39Click();
  EXPECT_EQ(fast[0], 0xFFFF1020u);
  EXPECT_EQ(fast[1], 0xFF961020u);
  EXPECT_EQ(quality[0], 0xFFFF1020u);
  EXPECT_EQ(quality[1], 0xFF8B1020u);
  EXPECT_TRUE(SamePixels(doc().CurrentImage, doc().Base()));
  ASSERT_EQ(Recorded(), 1);
  const editor::TActionRec& r = LastRecord();
  EXPECT_EQ(r.NameText(), QStringLiteral("Balance"));
  EXPECT_EQ(r.P1, 50);
  EXPECT_EQ(r.P2, 0);
  EXPECT_EQ(r.P3, 0);
  EXPECT_EQ(r.Flag1, 0);  // quality chosen
  EXPECT_EQ(LastCaption(), QStringLiteral("Цветовой баланс"));

  // Next opening: sliders back at 0, the method as last chosen; a reset drops green and blue.
  int sliders = 1;
  bool quick = true;
  uint32_t onlyRed = 0;
  // There is no Reset before this second opening, because the remembered method is what it looks
  // at. Only the picture is new, a grey of 100.
  doc().SetBase(OnePixel(0xFF646464u));
  Expect(
      [&](QDialog&) {
        sliders = Gamma->GaugeBar1->value() | Gamma->GaugeBar2->value() | Gamma->GaugeBar3->value();
        quick = Gamma->Speed->isChecked();
        Gamma->GaugeBar2->setValue(30);
        Gamma->GaugeBar3->setValue(-30);
        // Green and blue are really previewed before the reset. If any of that stayed, the final
        // pixel would not keep 0x64 in those two channels.
        Release(Gamma->GaugeBar3);
        Gamma->Button3->click();
        Gamma->GaugeBar1->setValue(-50);
        Release(Gamma->GaugeBar1);
        onlyRed = doc().Base().Pixel(0, 0);
      },
      Close::Ok);
  form->N39Click();
  EXPECT_EQ(sliders, 0);
  EXPECT_FALSE(quick);
  EXPECT_EQ(onlyRed, 0xFF3D6464u);  // 100 + (100 × −100) div 255 = 61
  EXPECT_EQ(LastRecord().P1, -50);
  EXPECT_EQ(LastRecord().P2, 0);
  EXPECT_EQ(LastRecord().P3, 0);
}

// ---- Hue and saturation.

TEST_F(ColourDialogs, HueOnRedIsLimitedNotWrapped) {
  // Red has hue 0. Adding 180 reaches cyan, while -180 is held at 0 and stays red; wrapping round
  // would have turned that row cyan as well.
  struct Row {
    int hue;
    uint32_t expected;
  } rows[] = {{180, 0xFF00FFFFu}, {-180, 0xFFFF0000u}, {0, 0xFFFF0000u}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.hue);
    Reset();
    doc().SetBase(OnePixel(0xFFFF0000u));
    // No preview is asked for, so the shift comes from OK alone.
    Expect([&](QDialog&) { HSVD->GHue->setValue(r.hue); HSVD->OkClick(); }, Close::Ok);
    form->N51Click();
    EXPECT_EQ(doc().Base().Pixel(0, 0), r.expected);
  }
}

TEST_F(ColourDialogs, HueSatOkShiftsOnceRecordsAndSavesTheBaseForUndo) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  // An empty folder of the test's own stands in as the program folder, so a single file written
  // there by the command shows up in the check near the end.
  core::SetProgramFolder(folder.path() + QLatin1Char('/'));
  doc().SetBase(Varied(7, 6));
  const gfx::Bitmap32 before = doc().Base();
  auto& l = doc().AddLayer(coretest::MakeLayer(3, 3, 0xFF00FF00u, {0, 0, 3, 3}));
  form->SetSelection(&l);  // the base picture changes all the same
  // The selected layer's pixels before the command, compared after OK and once more after undo.
  const gfx::Bitmap32 layer = l.bitmap;
  Expect(
      [&](QDialog&) {
        HSVD->GHue->setValue(40);
        HSVD->GSat->setValue(-30);
        // Two previews and then OK must add up to one shift of 40. If each worked on the result of
        // the one before, the hue would move by up to 120.
        HSVD->Button4->click();  // Просмотр twice
        HSVD->Button4->click();
        HSVD->Button1->click();  // OK
      },
      Close::Ok);
  form->N51Click();
  // The expected picture is computed by a separate routine from the copy taken before the dialog
  // opened.
  const gfx::Bitmap32 expected = plain::HueSatShifted(before, 40, -30);
  EXPECT_TRUE(SamePixels(doc().Base(), expected));
  EXPECT_TRUE(SamePixels(l.bitmap, layer));
  // The kept clean copy is the shifted base picture, not the selected layer.
  EXPECT_TRUE(SamePixels(doc().CurrentImage, expected));
  ASSERT_EQ(Recorded(), 1);
  EXPECT_EQ(LastRecord().NameText(), QStringLiteral("Hue&Sat"));
  EXPECT_EQ(LastRecord().P1, 40);
  EXPECT_EQ(LastRecord().P2, -30);
  EXPECT_EQ(LastCaption(), QStringLiteral("Оттенок и насыщенность"));
  EXPECT_TRUE(QDir(folder.path()).isEmpty());  // no temporary picture
  EXPECT_TRUE(HSVD->WorkingCopy().Empty());
  // Undo brings back the base picture, whichever layer was selected.
  EXPECT_TRUE(form->PressKey(kUndo));
  EXPECT_TRUE(SamePixels(doc().Base(), before));
  EXPECT_TRUE(SamePixels(l.bitmap, layer));
  // The program folder is shared by the whole process, so it must not go on pointing at a
  // directory that is removed when this test ends.
  core::SetProgramFolder(QString());
}

TEST_F(ColourDialogs, HueSatCancelPathsAndResetKeepThePreview) {
  for (const Close how : {Close::Cancel, Close::CloseBox, Close::Escape}) {
    SCOPED_TRACE(efftest::CloseName(how));
    Reset();
    doc().SetBase(Varied(5, 5));
    const gfx::Bitmap32 before = doc().Base();
    gfx::Bitmap32 afterReset;
    int slidersAfterReset = 1;
    Expect(
        [&](QDialog&) {
          HSVD->GHue->setValue(-60);
          HSVD->GSat->setValue(50);
          HSVD->Button4->click();
          // Taken before the reset, so that the comparison after it shows the preview still
          // standing. Brightness behaves differently: its reset gives the picture back at once.
          const gfx::Bitmap32 previewed = doc().Base();
          HSVD->Button3->click();  // Сброс: sliders only
          slidersAfterReset = HSVD->GHue->value() | HSVD->GSat->value();
          EXPECT_TRUE(SamePixels(doc().Base(), previewed));
          EXPECT_FALSE(SamePixels(previewed, before));
          // A third value, neither the previewed -60 nor the 0 of the reset, so the next opening
          // can show which one was kept.
          HSVD->GHue->setValue(25);
        },
        how);
    form->N51Click();
    EXPECT_EQ(slidersAfterReset, 0);
    EXPECT_TRUE(SamePixels(doc().Base(), before));
    EXPECT_EQ(Recorded(), 0);
    // Unlike brightness and balance, which keep their undo step after a cancel, this dialog leaves
    // nothing to undo.
    EXPECT_FALSE(form->undo.CanUndo());
    // The sliders keep their place for the next opening.
    int hue = 0;
    // The second opening only reads the slider and is cancelled again. Brightness and balance
    // would show 0 here.
    Expect([&](QDialog&) { hue = HSVD->GHue->value(); }, Close::Cancel);
    form->N51Click();
    EXPECT_EQ(hue, 25);
  }
}

}  // namespace
