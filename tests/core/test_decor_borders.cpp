// The simple borders dialog: its OK and record, previews from the activation's copy, the
// ways of closing it, the pattern list, the texture window's OK, records whose values or
// lists do not fit, and the asset set the program ships.
#include <QCheckBox>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>

#include "dialogs/BordersDialog.h"
#include "dialogs/ClipArtDialog.h"
#include "dialogs/ColourPanel.h"
#include "dialogs/TextureDialog.h"
#include "test_decor_borders_fixture.h"
#include "thumbs/ThumbGrid.h"

namespace {

using bordertest::AssetKind;
using bordertest::kUndo;
using efftest::Close;
using editor::TActionRec;

// The border is driven in two ways. Menu method N79 opens the dialog while a handler given to
// Expect acts in it, and ReplayError runs a hand-made record, returning an empty text on success.
// Both must leave the picture framed or exactly as it was. Pattern files have to be written before
// FormCreate, which fills the list with their icons.
class BordersDialog : public bordertest::BordersTest {
 protected:
  // The pattern file of list item index, written into "Patterns".
  gfx::Bitmap32 PutPattern(int index, uint32_t salt) {
    // The sides differ, 12 by 9, so a tiling that mixes up width and height reads the wrong pixel.
    const gfx::Bitmap32 p = decortest::Pattern(12, 9, salt);
    WriteAsset(AssetKind::Patterns, QString::fromStdString(ops::PatternFileName(index)), p);
    return p;
  }
  // A complete record that replays as it stands; fill runs last, so a test names just the fields
  // it wants different. The fill kind K0 may be 1 to 3, where 2 takes the texture in S1 and 3 the
  // pattern numbered by K3.
  static TActionRec Borders(const std::function<void(TActionRec&)>& fill) {
    return Record("Borders", [&](TActionRec& r) {
      r.P1 = 20, r.P2 = 10, r.K0 = 1, r.K3 = 0, r.Flag1 = 1;
      r.C1 = 0x00FFFFFFu, r.C2 = 0x00FF8000u, r.C3 = 0x00FF8000u;
      if (fill) fill(r);
    });
  }
};

TEST_F(BordersDialog, OkRecordsTheBorderWithItsFieldsAndFramesThePicture) {
  const gfx::Bitmap32 start = Start();
  const gfx::Bitmap32 pattern = PutPattern(4, 1);
  Sbor->FormCreate();
  // Both start opposite to what is expected, so a handler that never ran is noticed.
  bool listEnabled = true, coloursEnabled = false;
  Expect(
      [&](QDialog&) {
        listEnabled = Sbor->ListView1->isEnabled();
        Sbor->CheckBox1->setChecked(true);
        coloursEnabled = Sbor->k1->isEnabled();
        Sbor->ListView1->setCurrentRow(4);
        // Dialog colours keep red in the low byte, while picture pixels are ARGB: 0x000000FF here
        // is the 0xFFFF0000 read from the ring below.
        Sbor->Panel1->SetValue(0x000000FFu);
        // These two belong to another fill and are disabled at this point, yet the record must
        // carry them as C2 and C3.
        Sbor->k1->SetValue(0x00010203u);
        Sbor->k2->SetValue(0x00040506u);
      },
      Close::Ok);
  form->N79Click();
  EXPECT_FALSE(listEnabled) << "the gradient is the fill at start";
  EXPECT_FALSE(coloursEnabled) << "only the chosen fill's controls are enabled";

  ASSERT_EQ(Recorded(), 1);
  const TActionRec& r = LastRecord();
  EXPECT_EQ(r.NameText(), QStringLiteral("Borders"));
  EXPECT_EQ(r.P1, 20);
  EXPECT_EQ(r.P2, 10);
  // 3 stands for the pattern fill; K3 is the list row counted from 0, so 4 is the item labelled 5.
  EXPECT_EQ(r.K0, 3);
  EXPECT_EQ(r.K3, 4);
  EXPECT_EQ(r.S1Text(), QString()) << "the texture window's file, whatever the fill";
  EXPECT_EQ(r.Flag1, 1);
  EXPECT_EQ(r.C1, 0x000000FFu);
  EXPECT_EQ(r.C2, 0x00010203u);
  EXPECT_EQ(r.C3, 0x00040506u);
  EXPECT_EQ(LastCaption(), QStringLiteral("Добавление границ"));
  // f = 60, r = 6: 720 × 520, the picture at (60, 60), the ring around it, the pattern
  // tiled from the corner beyond the 14 relief rings.
  const gfx::Bitmap32& base = doc().Base();
  // 600 + 2 × 60 and 400 + 2 × 60.
  ASSERT_EQ(base.Width(), 720);
  ASSERT_EQ(base.Height(), 520);
  // The ring takes the last 6 columns before the picture, 54 to 59, and 57 lies within them.
  EXPECT_EQ(base.Pixel(57, 260), 0xFFFF0000u);
  // Column 30 is past the relief and short of the ring, so the bare pattern shows: 30 mod 12 = 6,
  // 260 mod 9 = 8.
  EXPECT_EQ(base.Pixel(30, 260), pattern.Pixel(30 % 12, 260 % 9));
  // Gathered in one flag, so a shifted picture gives one failure and not one for each of 240,000
  // pixels.
  bool inside = true;
  for (int y = 0; y < 400; ++y)
    for (int x = 0; x < 600; ++x) inside = inside && base.Pixel(x + 60, y + 60) == start.Pixel(x, y);
  EXPECT_TRUE(inside);
  EXPECT_EQ(form->StatusText(1), QStringLiteral("720x520"));
  EXPECT_EQ(doc().FrameKind, QStringLiteral("mon"));
  // The picture had a layer at the start; after OK none is left.
  EXPECT_EQ(doc().LayerCount(), 0);
  EXPECT_TRUE(SamePixels(form->undo.UndoStep.Bitmap, start));
  // The copy made at activation is released once the dialog has closed.
  EXPECT_TRUE(Sbor->Backup().Empty());

  EXPECT_TRUE(form->PressKey(kUndo));
  EXPECT_TRUE(SamePixels(doc().Base(), start)) << "Ctrl+Z gives back size and picture";
}

TEST_F(BordersDialog, PreviewTwiceEqualsOnceAndEveryOtherCloseGivesThePictureBack) {
  for (Close how : {Close::Cancel, Close::CloseBox, Close::Escape}) {
    SCOPED_TRACE(efftest::CloseName(how));
    ResetAll();
    const gfx::Bitmap32 start = Start();
    gfx::Bitmap32 once, twice;
    bool hidden = false;
    Expect(
        [&](QDialog&) {
          Sbor->k2->SetValue(0x00000000u);  // a gradient
          Sbor->Button3->click();
          once = doc().Base();
          // The second preview has to start from the activation's copy. Framing the framed picture
          // again would grow it past 720.
          Sbor->Button3->click();
          twice = doc().Base();
          // The layer is hidden while the preview shows, and closing without OK must make it
          // visible again.
          hidden = !doc().Layer(0).visible;
        },
        how);
    form->N79Click();
    EXPECT_EQ(once.Width(), 720);
    EXPECT_TRUE(SamePixels(once, twice));
    EXPECT_TRUE(hidden);
    EXPECT_TRUE(SamePixels(doc().Base(), start));
    EXPECT_TRUE(doc().Layer(0).visible);
    EXPECT_EQ(Recorded(), 0);
    // A cancelled border leaves no undo step behind.
    EXPECT_EQ(form->undo.UndoStep.Kind, editor::kStepNone);
  }
}

TEST_F(BordersDialog, ThirtyEightPatternsAlwaysAndAMissingOneIsRefusedWhenUsed) {
  // Only the first of the patterns exists as a file, so the list length cannot come from what is
  // in the folder.
  PutPattern(0, 1);
  Sbor->FormCreate();
  ASSERT_EQ(Sbor->ListView1->count(), 38);
  EXPECT_EQ(Sbor->ListView1->item(0)->text(), QStringLiteral("1"));
  EXPECT_EQ(Sbor->ListView1->item(37)->text(), QStringLiteral("38"));
  const QImage shown = Sbor->ListView1->item(0)->icon().pixmap(16, 16).toImage();
  const QImage blank = Sbor->ListView1->item(1)->icon().pixmap(16, 16).toImage();
  EXPECT_NE(shown, blank);
  EXPECT_EQ(blank.pixel(8, 8), 0xFFFFFFFFu) << "a missing file shows a blank icon";

  const gfx::Bitmap32 start = Start();
  int selectedAtOpening = -1, contMax = 0;
  Expect(
      [&](QDialog&) {
        selectedAtOpening = Sbor->ListView1->currentRow();
        Sbor->CheckBox1->setChecked(true);
        // Row 7 is the file pat8.bmp, since file names count from 1. It was never written.
        Sbor->ListView1->setCurrentRow(7);
        Sbor->Wd->setValue(5);
        contMax = Sbor->Cont->maximum();
        // Pressed inside the handler because the refusal must leave the dialog open; the Cancel
        // given to Expect then closes it.
        Sbor->OkButton->click();
        EXPECT_TRUE(Sbor->isVisible()) << "refused: the dialog stays open";
      },
      Close::Cancel);
  form->N79Click();
  EXPECT_EQ(selectedAtOpening, 0) << "every opening starts at the first pattern";
  EXPECT_EQ(contMax, 4) << "the ring is narrower than the band";
  ASSERT_EQ(boxes.texts.size(), 1);
  EXPECT_TRUE(boxes.texts[0].contains(QStringLiteral("pat8.bmp"))) << boxes.texts[0].toStdString();
  EXPECT_TRUE(SamePixels(doc().Base(), start));
  EXPECT_EQ(Recorded(), 0);
  EXPECT_EQ(form->undo.UndoStep.Kind, editor::kStepNone);
}

TEST_F(BordersDialog, WithoutItsCopyTheBorderIsRefusedAndThePictureStays) {
  // The dialog never opened: no copy of the picture to draw from.
  const gfx::Bitmap32 start = Start();
  // The refusal is an exception thrown before the picture is touched, as the comparison after it
  // shows.
  EXPECT_THROW(form->ApplySimpleBorder(), std::runtime_error);
  EXPECT_TRUE(SamePixels(doc().Base(), start)) << "never an empty picture in place of the photograph";
}

TEST_F(BordersDialog, TheTextureWindowsOkRedrawsTheBorderAtOnce) {
  const gfx::Bitmap32 tex = decortest::Pattern(10, 10, 4);
  WriteAsset(AssetKind::Textures, "tex.png", tex);
  // The file is written first, then the view is scanned, so that it can be selected by name later.
  decortest::Scan(Textur->View, assets.Folder(AssetKind::Textures));
  const gfx::Bitmap32 start = Start();
  gfx::Bitmap32 shown;
  Expect(
      [&](QDialog&) {
        Sbor->Texturka->setChecked(true);
        // With the texture fill chosen but no file, the preview only puts up a message and the
        // picture stays.
        Sbor->Button3->click();  // nothing chosen yet: the window's request
        EXPECT_TRUE(SamePixels(doc().Base(), start));
        Textur->RTX->setCurrentIndex(0);
        // Button4 opens the texture window on top of this dialog, so its handler must be waiting
        // before the click.
        Expect([](QDialog&) { ASSERT_TRUE(decortest::SelectFile(Textur->View, "tex.png")); }, Close::Ok);
        Sbor->Button4->click();
        // No second press of Button3: the border is already redrawn when the texture window has
        // closed.
        shown = doc().Base();
      },
      Close::Cancel);
  form->N79Click();
  // Exactly one message, the one from the preview without a file.
  ASSERT_EQ(boxes.texts, QStringList{QString::fromUtf8(ops::kNoTextureText)});
  ASSERT_EQ(shown.Width(), 720);
  // 30 and 260 are both multiples of 10, so the 10 × 10 tile is at its first pixel there.
  EXPECT_EQ(shown.Pixel(30, 260), tex.Pixel(0, 0)) << "the texture at its own size from the corner";
  EXPECT_TRUE(SamePixels(doc().Base(), start));
}

TEST_F(BordersDialog, RecordedTexturePathsFromElsewhereFindTheFileByItsName) {
  const QString path = WriteAsset(AssetKind::Textures, "linen.png", decortest::Pattern(10, 10, 5));
  // An entry other than the first, to show that a replay leaves the window's size choice alone.
  Textur->RTX->setCurrentIndex(3);
  const gfx::Bitmap32 start = Picture(300, 200, 2);
  doc().SetBase(start);
  ASSERT_EQ(ReplayError(Borders([&](TActionRec& r) { r.K0 = 2, r.SetS1(path); })), "");
  const gfx::Bitmap32 expected = doc().Base();
  // 300 + 2 × 30. Without this check, two replays that both drew nothing would compare equal.
  ASSERT_EQ(expected.Width(), 360);
  doc().SetBase(start);
  ASSERT_EQ(ReplayError(Borders([](TActionRec& r) {
              r.K0 = 2, r.SetS1(QStringLiteral("C:\\Program Files\\Tarnelo\\Textures\\linen.png"));
            })),
            "");
  EXPECT_TRUE(SamePixels(doc().Base(), expected));
  EXPECT_TRUE(Sbor->Backup().Empty()) << "the replay frees the activation's copy";
  EXPECT_EQ(Textur->RTX->currentIndex(), 3) << "the size entry is the window's own";
}

TEST_F(BordersDialog, RecordValuesAreLimitedAndIndexesBeyondTheListsRefused) {
  const gfx::Bitmap32 start = Picture(300, 200, 6);
  doc().SetBase(start);
  // The largest values that fit: band 100, ring 99, always one below the band.
  ASSERT_EQ(ReplayError(Borders([](TActionRec& r) { r.P1 = 100, r.P2 = 99; })), "");
  const gfx::Bitmap32 tame = doc().Base();
  doc().SetBase(start);
  // 5000 comes down to 100 and 150 to 99, so the picture must match the one just made.
  ASSERT_EQ(ReplayError(Borders([](TActionRec& r) { r.P1 = 5000, r.P2 = 150; })), "");
  EXPECT_TRUE(SamePixels(doc().Base(), tame));
  EXPECT_EQ(Sbor->Wd->value(), 100);
  EXPECT_EQ(Sbor->Cont->value(), 99);

  // Each value is the first one outside its range: K3 runs from 0 to 37 and K0 from 1 to 3. The
  // bracket after the number ends it, so 4 cannot match 40. The K3 rows keep K0 at 1, so a bad
  // pattern index is refused even when the pattern is not the fill.
  const struct {
    std::function<void(TActionRec&)> fill;
    const char* value;
  } bad[] = {
      {[](TActionRec& r) { r.K3 = 38; }, "пункта 38 ("},
      {[](TActionRec& r) { r.K3 = -1; }, "пункта -1 ("},
      {[](TActionRec& r) { r.K0 = 0; }, "пункта 0 ("},
      {[](TActionRec& r) { r.K0 = 4; }, "пункта 4 ("},
  };
  for (const auto& c : bad) {
    SCOPED_TRACE(c.value);
    doc().SetBase(start);
    const std::string error = ReplayError(Borders(c.fill));
    EXPECT_NE(error.find("«Borders»"), std::string::npos) << error;
    EXPECT_NE(error.find(c.value), std::string::npos) << error;
    EXPECT_TRUE(SamePixels(doc().Base(), start));
  }
}

// The asset set the build lays into the program folder: every pattern and every clip-art
// loads and decorates.
TEST_F(BordersDialog, TheShippedPatternsAndClipArtLoadAndDecorate) {
  core::SetProgramFolder(QStringLiteral(TARNELO_PROGRAM_DIR "/"));
  // Both dialogs read their files again here, now from the folder just set.
  Sbor->FormCreate();
  Decora->FormCreate();
  const QImage blank = [] {
    QImage b(16, 16, QImage::Format_RGB32);
    b.fill(Qt::white);
    return b;
  }();
  const gfx::Bitmap32 start = Picture(200, 150, 8);
  for (int i = 0; i < 38; ++i) {
    SCOPED_TRACE(i + 1);
    // QImage comparison takes the pixel format into account, so the icon is converted to that of
    // the blank one first. Otherwise the two would differ even with a white icon.
    EXPECT_NE(Sbor->ListView1->item(i)->icon().pixmap(16, 16).toImage().convertToFormat(QImage::Format_RGB32), blank);
    doc().SetBase(start);
    ASSERT_EQ(ReplayError(Borders([&](TActionRec& r) { r.K0 = 3, r.K3 = i; })), "");
    // Column 5 at half the picture's original height lies in the left band; its alpha must be
    // full.
    EXPECT_EQ(doc().Base().Pixel(5, 75) >> 24, 0xFFu) << "the band is filled";
  }
  // A lower bound, so that an empty folder cannot let the loop pass without testing anything.
  ASSERT_GE(Decora->Files().size(), 3);
  for (int i = 0; i < Decora->Files().size(); ++i) {
    SCOPED_TRACE(Decora->Files()[i].toStdString());
    EXPECT_FALSE(Decora->grid->Thumbnail(i).isNull());
    doc().SetBase(start);
    ASSERT_EQ(ReplayError(Record("Decorate", [&](TActionRec& r) {
                r.SetS1(Decora->Files()[i]);
                r.P1 = 4, r.P2 = 50;
              })),
              "");
    // A clip-art that loads but draws nothing would leave the picture equal to the start.
    EXPECT_FALSE(SamePixels(doc().Base(), start));
  }
}

}  // namespace
