// The relief contour dialog: its OK and its record, previews from the activation's copy,
// every way of closing it without OK, its undo step, and its replay.
#include <QRadioButton>
#include <QSpinBox>

#include "dialogs/ColourPanel.h"
#include "test_decor_borders_fixture.h"

namespace {

using efftest::Close;
using bordertest::kUndo;
using editor::TActionRec;

// Checks the relief contour dialog from opening to undo and replay. Each dialog test sets a
// handler with Expect, opens the dialog with form->N90Click and then looks at the picture, the
// record and the undo step. The dialog works from a copy taken when it opens: previews start from
// it, closing without OK gives it back, and OK turns it into the undo step. A replay uses the same
// controls but leaves the undo step and the list of records as they were.
class ReliefDialog : public bordertest::BordersTest {
 protected:
  static void Outer(TRaiser& d, int gran, uint32_t colour) {
    d.OutBor->setChecked(true);
    d.Gran->setValue(gran);
    d.Panel2->SetValue(colour);
  }
};

TEST_F(ReliefDialog, OkRecordsTheContourWithItsFieldsAndFramesThePicture) {
  const gfx::Bitmap32 start = Start();
  Expect(
      [](QDialog&) {
        // Looked at before Outer checks the box, as this is the only moment the disabled state can
        // be seen.
        EXPECT_FALSE(Raiser->Gran->isEnabled()) << "the margin controls follow OutBor";
        Outer(*Raiser, 50, 0x00123456u);
        EXPECT_TRUE(Raiser->Gran->isEnabled());
        Raiser->UpDown1->setValue(3);
      },
      Close::Ok);
  form->N90Click();

  ASSERT_EQ(Recorded(), 1);
  const TActionRec& r = LastRecord();
  EXPECT_EQ(r.NameText(), QStringLiteral("Raiser"));
  EXPECT_EQ(r.P1, 3);
  EXPECT_EQ(r.P2, 50);
  EXPECT_EQ(r.Flag1, 1);
  EXPECT_EQ(r.C1, 0x00123456u);
  EXPECT_EQ(LastCaption(), QStringLiteral("Добавление рельефного контура"));
  // b = round(1.5 × 1800 / 100) = 27; 18 rings, then a flat strip of the margin colour.
  const gfx::Bitmap32& base = doc().Base();
  // The frame lies on both sides: 600 + 2 × 27 = 654 and 400 + 2 × 27 = 454.
  ASSERT_EQ(base.Width(), 654);
  ASSERT_EQ(base.Height(), 454);
  // Column 22 is past the 18 rings and before the picture at 27, so it shows the flat strip. The
  // setting keeps red in the lowest byte, so 0x123456 becomes the pixel 0x563412.
  EXPECT_EQ(base.Pixel(22, 200), 0xFF563412u);
  // Gathered into one flag, so a shifted picture gives one failure instead of one for each of
  // 240000 pixels.
  bool inside = true;
  for (int y = 0; y < 400; ++y)
    for (int x = 0; x < 600; ++x) inside = inside && base.Pixel(x + 27, y + 27) == start.Pixel(x, y);
  EXPECT_TRUE(inside) << "the picture sits at (27, 27) untouched";
  EXPECT_EQ(form->StatusText(1), QStringLiteral("654x454"));
  EXPECT_EQ(doc().FrameKind, QStringLiteral("mon"));
  EXPECT_EQ(doc().LayerCount(), 0) << "the layers are discarded";
  EXPECT_EQ(form->undo.UndoStep.Kind, editor::kStepCanvas);
  EXPECT_TRUE(SamePixels(form->undo.UndoStep.Bitmap, start));
  EXPECT_TRUE(Raiser->Backup().Empty()) << "the copy goes when the dialog closes";
}

TEST_F(ReliefDialog, PreviewTwiceEqualsOnceAndEveryOtherCloseGivesThePictureBack) {
  for (Close how : {Close::Cancel, Close::CloseBox, Close::Escape}) {
    SCOPED_TRACE(efftest::CloseName(how));
    // A fresh window for every way of closing; otherwise checked boxes and values from the pass
    // before would carry over.
    Reset();
    const gfx::Bitmap32 start = Start();
    gfx::Bitmap32 once, twice;
    bool hidden = false;
    Expect(
        [&](QDialog&) {
          Outer(*Raiser, 20, 0x0000FF00u);
          Raiser->Button3->click();
          once = doc().Base();
          Raiser->Button3->click();
          twice = doc().Base();
          // Read while the dialog is open, because closing it shows the layer again.
          hidden = !doc().Layer(0).visible;
        },
        how);
    form->N90Click();
    // round(1.2 × 1800 / 100) = round(21.6) = 22 on each side. A second preview made on top of the
    // first would be wider still.
    EXPECT_EQ(once.Width(), 600 + 2 * 22);
    EXPECT_TRUE(SamePixels(once, twice)) << "previews start from the activation's copy";
    EXPECT_TRUE(hidden) << "a preview hides layer 0";
    EXPECT_TRUE(SamePixels(doc().Base(), start));
    EXPECT_TRUE(doc().Layer(0).visible);
    EXPECT_EQ(Recorded(), 0);
    EXPECT_EQ(form->undo.UndoStep.Kind, editor::kStepNone);
    EXPECT_TRUE(doc().FrameKind.isEmpty());
  }
}

TEST_F(ReliefDialog, CtrlZAfterOkBringsBackSizeAndPicture) {
  for (bool outer : {true, false}) {
    SCOPED_TRACE(outer ? "outer" : "inner");
    Reset();
    const gfx::Bitmap32 start = Start();
    Expect([&](QDialog&) { (outer ? Raiser->OutBor : Raiser->CheckBox1)->setChecked(true); }, Close::Ok);
    form->N90Click();
    // Makes sure there is something to undo, so that the comparison after the key means something.
    ASSERT_FALSE(SamePixels(doc().Base(), start));
    EXPECT_TRUE(form->PressKey(kUndo));
    EXPECT_TRUE(SamePixels(doc().Base(), start));
  }
}

TEST_F(ReliefDialog, TheReplaySavesNoUndoStepAndKeepsItsValuesInTheControls) {
  const gfx::Bitmap32 start = Start();
  // An ordinary OK first, to leave an undo step and a record that the replay could wrongly replace
  // or add to.
  Expect([](QDialog&) { Raiser->UpDown1->setValue(5); }, Close::Ok);
  form->N90Click();
  // After an OK the original's modal result is still OK: a replay then saved a step too.
  doc().SetBase(Picture(300, 200, 9));
  const TActionRec r = Record("Raiser", [](TActionRec& r) {
    r.P1 = 7, r.P2 = 10, r.Flag1 = 1, r.C1 = 0x00FF0000u;
  });
  ASSERT_EQ(ReplayError(r), "");
  EXPECT_EQ(doc().Base().Width(), 300 + 2 * 23);  // round(1.1 × 2100 / 100)
  // The step still holds the 600 × 400 picture, not the 300 × 200 one the replay started from.
  EXPECT_TRUE(SamePixels(form->undo.UndoStep.Bitmap, start)) << "the OK's step is still the one";
  EXPECT_TRUE(Raiser->Backup().Empty());
  EXPECT_EQ(Raiser->UpDown1->value(), 7);
  EXPECT_TRUE(Raiser->OutBor->isChecked());
  EXPECT_TRUE(Raiser->Gran->isEnabled());
  EXPECT_EQ(Raiser->Panel2->Value(), 0x00FF0000u);
  // The one record is from the OK; replaying adds none.
  EXPECT_EQ(Recorded(), 1);
}

}  // namespace
