// Classic frames, the shadow settings and the shadow command through their dialogs: what
// OK records and leaves, what every kind of Cancel gives back, failures that change
// nothing, the undo step, and the replay's handling of the shadow switch and of paths.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "core/Replay.h"
#include "dialogs/ColourBar.h"
#include "dialogs/ShadowDialog.h"
#include "dialogs/SuperDialog.h"
#include "ops/Frames.h"
#include "ops/Shadow.h"
#include "test_decor_fixture.h"

namespace {

using decortest::AssetKind;
using editor::TActionRec;
using efftest::Close;

// Checks the classic frame dialog, the shadow settings it opens, and the shadow command. SetUp
// shows a 100 × 60 picture and chooses tile.png, so a frame of 10 always gives 120 × 80. Expect
// names the handler and the way of closing before N48Click or N80Click opens a dialog; for a
// dialog opened from another, a second Expect is set inside the first handler. Shadow is shared by
// both commands, so tests that depend on its switch set it first.
class Frames : public decortest::DecorTest {
 protected:
  // The order matters: the grid has to have read the folder before a cell can be found by its file
  // name.
  void SetUp() override {
    DecorTest::SetUp();
    doc().SetBase(start);
    decortest::Scan(Super->FView, assets.Folder(AssetKind::Super));
    ASSERT_TRUE(decortest::SelectFile(Super->FView, "tile.png"));
  }
  // The picture with two layers above it, the lower one hidden by a preview.
  void AddLayers() {
    doc().AddLayer(coretest::MakeLayer(5, 4, 0x80FF0000u, {2, 3, 30.5f, 20}));
    doc().AddLayer(coretest::MakeLayer(3, 3, 0xFF00FF00u, {0, 0, 6, 6}));
    doc().SetSelection(&doc().Layer(1));
  }
  // The picture inside the frame is the start picture at (T, T).
  bool HoldsStartAt(const gfx::Bitmap32& b, int at) const {
    // Only the picture's own area is compared; frame and shadow around it are left to the size
    // checks.
    for (int y = 0; y < start.Height(); ++y)
      for (int x = 0; x < start.Width(); ++x)
        if (b.Pixel(at + x, at + y) != start.Pixel(x, y)) return false;
    return true;
  }

  // Built after the base class and its assets folder but before SetUp runs, so the files are there
  // when the grid scans.
  decortest::SmallAssets small{assets};
  const gfx::Bitmap32 start = decortest::Pattern(100, 60, 5);
};

TEST_F(Frames, OkFramesRecordsAndMarksThePicture) {
  struct Case {
    bool shadow;
    const char* caption;
    int width, height;  // 100 × 60 at Dal 10: T = 10; the shadow at 7 % of 120 grows by 8
  } cases[] = {
      {false, "Классическая рамка", 120, 80},
      {true, "Классическая рамка с тенью", 128, 88},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    doc().SetBase(start);
    // Cleared so that the mark checked below can only come from this pass.
    doc().FrameKind.clear();
    Shadow->SetSettings({c.shadow, 7, 4, 0x00FF8040});
    Super->Dal->setValue(10);
    Expect(nullptr, Close::Ok);
    form->N48Click();
    // With the shadow the framed 120 × 80 grows by round(0.07 × 120) = 8 both ways, to 128 × 88.
    ASSERT_EQ(Base().Width(), c.width);
    ASSERT_EQ(Base().Height(), c.height);
    // The shadow puts the framed picture at j = round(0.07 / 3 × 120) = 3.
    EXPECT_TRUE(HoldsStartAt(Base(), c.shadow ? 13 : 10));
    EXPECT_EQ(doc().FrameKind, QStringLiteral("mon"));
    EXPECT_EQ(LastCaption(), QString::fromUtf8(c.caption));
    const TActionRec& r = LastRecord();
    EXPECT_EQ(r.NameText(), QStringLiteral("ClassicFrame"));
    EXPECT_EQ(r.S2Text(), small.tile);
    EXPECT_EQ(r.P1, 10);
    // The shadow's values are recorded even when its switch is off; Flag1 alone says whether it
    // was drawn.
    EXPECT_EQ(r.P2, 7);
    EXPECT_EQ(r.P3, 4);
    EXPECT_EQ(r.Flag1, c.shadow ? 1 : 0);
    EXPECT_EQ(r.C1, 0x00FF8040u);
    EXPECT_TRUE(Super->ClassicFrameBackup().Empty()) << "the copy of the opening is freed";
  }
  EXPECT_EQ(Recorded(), 2);
}

TEST_F(Frames, OkDeletesTheLayersAndItsUndoGivesBackThePictureBeforeIt) {
  AddLayers();
  const gfx::Bitmap32 before = Base();
  Super->FView->SetSelected(-1);  // with no cell chosen the first one frames
  // The preview has already changed the base when OK comes, so this shows that OK starts from the
  // copy of the opening.
  Expect([](QDialog&) { Super->Button3Click(); }, Close::Ok);  // a preview first, then OK
  form->N48Click();
  EXPECT_EQ(LastRecord().S2Text(), small.tile);
  EXPECT_EQ(doc().LayerCount(), 0);
  // 120 and not 140: the previewed frame was not framed again.
  EXPECT_EQ(Base().Width(), 120);
  ASSERT_TRUE(form->undo.CanUndo());
  EXPECT_EQ(form->undo.UndoStep.Kind, editor::kStepCanvas);
  form->N17Click();
  // Undo leads back to the picture before the dialog, not to the preview.
  EXPECT_TRUE(SamePixels(Base(), before));
}

TEST_F(Frames, EveryCancelGivesBackThePictureAndShowsTheBottomLayer) {
  for (Close how : {Close::Cancel, Close::CloseBox, Close::Escape}) {
    SCOPED_TRACE(efftest::CloseName(how));
    // The window is kept between passes, so the layers of the pass before are removed first.
    doc().RemoveAllLayers();
    doc().SetBase(start);
    AddLayers();
    Expect(
        [this](QDialog&) {
          Super->Button3Click();
          ASSERT_EQ(Base().Width(), 120);
          EXPECT_FALSE(doc().Layer(0).visible) << "a preview hides the bottom layer";
        },
        how);
    form->N48Click();
    EXPECT_TRUE(SamePixels(Base(), start));
    ASSERT_EQ(doc().LayerCount(), 2);
    EXPECT_TRUE(doc().Layer(0).visible);
    EXPECT_EQ(Recorded(), 0);
    EXPECT_TRUE(doc().FrameKind.isEmpty());
  }
}

TEST_F(Frames, ATileThatCannotBeReadChangesNothingAndKeepsTheDialogOpen) {
  // Overwritten after SetUp scanned and chose it, so the cell is still selected and the failure
  // comes only when the tile is loaded.
  assets.PutBytes(AssetKind::Super, "tile.png", "not a picture at all");
  AddLayers();
  Expect(
      [&](QDialog& d) {
        Super->Button3Click();
        Super->Button4Click();
        EXPECT_TRUE(d.isVisible()) << "OK that cannot frame leaves the dialog open";
        EXPECT_TRUE(SamePixels(Base(), start));
        EXPECT_EQ(doc().LayerCount(), 2);
        EXPECT_TRUE(doc().Layer(0).visible);
      },
      Close::Cancel);
  form->N48Click();
  // ASSERT, because the second message is read by index below.
  ASSERT_EQ(boxes.texts.size(), 2);  // the preview's error and OK's
  EXPECT_TRUE(boxes.texts[1].contains(QStringLiteral("tile.png"))) << boxes.texts[1].toStdString();
  EXPECT_EQ(boxes.kinds[1], editor::BoxKind::Error);
  EXPECT_EQ(Recorded(), 0);
  EXPECT_FALSE(form->undo.CanUndo());
}

TEST_F(Frames, AnOpeningMergesAMaskFirstAndCancelKeepsItMerged) {
  doc().AddLayer(coretest::MakeLayer(100, 60, 0x800000FFu, {0, 0, 100, 60}));
  doc().FrameKind = QStringLiteral("MASK");
  doc().RenderComposite();
  // Rendered before the dialog opens, as the picture the merge is expected to produce.
  const gfx::Bitmap32 merged = doc().CompositeBitmap;
  Expect([](QDialog&) { Super->Button3Click(); }, Close::Cancel);
  form->N48Click();
  EXPECT_EQ(doc().LayerCount(), 0);
  // The copy for Cancel is taken after the merge, so Cancel undoes the preview but does not bring
  // the mask layer back.
  EXPECT_TRUE(SamePixels(Base(), merged));
}

TEST_F(Frames, TheShadowSettingsPreviewAtOnceOnTheirOkOnly) {
  Shadow->SetSettings({false, 7, 5, 0x00FFFFFF});
  Expect(
      [this](QDialog&) {
        Super->Button3Click();
        EXPECT_EQ(Base().Width(), 120);
        // Set just before Button1Click opens the shadow settings. Closing them by the box must
        // drop the 9 and leave the preview at 120.
        Expect([](QDialog&) { Shadow->Rasm->setValue(9); }, Close::CloseBox);  // cancels
        Super->Button1Click();
        EXPECT_EQ(Base().Width(), 120);
        Expect(
            [](QDialog&) {
              Shadow->CheckBox2->click();
              EXPECT_TRUE(Shadow->Shada->isEnabled());
            },
            Close::Ok);
        Super->Button1Click();
        // 120 + round(0.07 × 120) = 128, without another click on the preview button.
        EXPECT_EQ(Base().Width(), 128) << "the shadow's OK previews it";
      },
      Close::Cancel);
  form->N48Click();
  // Cancelling the frame dialog also takes back a preview that the shadow settings caused.
  EXPECT_TRUE(SamePixels(Base(), start));
}

TEST_F(Frames, WithoutARecordedShadowTheReplayTurnsTheSwitchOff) {
  // The switch starts on, so a replay that ignored Flag1 would frame with a shadow and give 128.
  Shadow->SetSettings({true, 7, 5, 0x00FFFFFF});
  TActionRec r;
  r.SetName(QStringLiteral("ClassicFrame"));
  r.SetS2(small.tile);
  r.P1 = 10, r.P2 = 7, r.P3 = 5;
  r.Flag1 = 0;
  ASSERT_TRUE(core::ReplayRecord(*form, Base(), r));
  EXPECT_EQ(Base().Width(), 120) << "framed without a shadow";
  EXPECT_FALSE(Shadow->CheckBox2->isChecked());
  EXPECT_FALSE(Shadow->Shada->isEnabled());
  EXPECT_TRUE(Super->ClassicFrameBackup().Empty());
  EXPECT_EQ(Recorded(), 0);
}

TEST_F(Frames, ARecordedWindowsPathFramesWithTheTileOfOurFolder) {
  TActionRec r;
  r.SetName(QStringLiteral("ClassicFrame"));
  r.P1 = 20, r.P2 = 3, r.P3 = 2, r.Flag1 = 1, r.C1 = 0x00112233;
  r.SetS2(small.tile);
  ASSERT_TRUE(core::ReplayRecord(*form, Base(), r));
  const gfx::Bitmap32 expected = Base();
  // A replay frames whatever picture is shown, so the start has to come back before the second
  // one.
  doc().SetBase(start);
  // The folder does not exist here; the tile is found by its file name in the program's own
  // folder.
  r.SetS2(QStringLiteral("C:\\Program Files\\Tarnelo\\Super\\tile.png"));
  ASSERT_TRUE(core::ReplayRecord(*form, Base(), r));
  EXPECT_TRUE(SamePixels(Base(), expected));
  // A file that is nowhere ends the replay with the loader's error.
  r.SetS2(QStringLiteral("C:\\Program Files\\Tarnelo\\Super\\none.png"));
  doc().SetBase(start);
  EXPECT_THROW(core::ReplayRecord(*form, Base(), r), std::runtime_error);
  EXPECT_TRUE(SamePixels(Base(), start));
}

// ---- The shadow command.

TEST_F(Frames, TheShadowCommandHoldsTheSwitchOnAndGivesItBack) {
  for (const bool wasOn : {false, true}) {
    SCOPED_TRACE(wasOn ? "switch on before" : "switch off before");
    doc().SetBase(start);
    Shadow->SetSettings({wasOn, 7, 5, 0x00FFFFFF});
    Expect(
        [](QDialog&) {
          // The command is about the shadow itself, so its switch is on and locked while the
          // settings are open, whatever it was before.
          EXPECT_TRUE(Shadow->CheckBox2->isChecked());
          EXPECT_FALSE(Shadow->CheckBox2->isEnabled());
          EXPECT_TRUE(Shadow->Shada->isEnabled());
          Shadow->Shada->setValue(10);
          Shadow->Rasm->setValue(2);
          Shadow->ColBar->SetColour(0x00000080);
        },
        Close::Ok);
    form->N80Click();
    // The forced state must not leak into the frame dialog, which reads the same switch.
    EXPECT_EQ(Shadow->CheckBox2->isChecked(), wasOn);
    EXPECT_TRUE(Shadow->CheckBox2->isEnabled());
    EXPECT_EQ(Shadow->Shada->isEnabled(), wasOn);
    // 100 × 60 grows by round(0.1 × 100) = 10; the picture at j = round(0.1 / 3 × 100) = 3.
    ASSERT_EQ(Base().Width(), 110);
    // The growth comes from the longer side and is added to both: 60 + 10 = 70.
    ASSERT_EQ(Base().Height(), 70);
    EXPECT_TRUE(HoldsStartAt(Base(), 3));
    EXPECT_EQ(doc().FrameKind, QStringLiteral("mon"));
    EXPECT_EQ(LastCaption(), QStringLiteral("Добавление тени"));
    const TActionRec& r = LastRecord();
    EXPECT_EQ(r.NameText(), QStringLiteral("Shadow"));
    EXPECT_EQ(r.P2, 10);
    EXPECT_EQ(r.P3, 2);
    EXPECT_EQ(r.Flag1, 1);
    EXPECT_EQ(r.C1, 0x00000080u);
    form->N17Click();
    EXPECT_TRUE(SamePixels(Base(), start)) << "its undo step holds the picture before";
  }
}

TEST_F(Frames, ClosingTheShadowSettingsChangesNothingAndLayersStayPut) {
  AddLayers();
  // A copy, to compare with the layer's place after the picture has grown.
  const gfx::FloatRect where = doc().Layer(0).location;
  Expect(nullptr, Close::CloseBox);
  form->N80Click();
  EXPECT_TRUE(SamePixels(Base(), start));
  EXPECT_EQ(Recorded(), 0);
  EXPECT_FALSE(form->undo.CanUndo());
  // With OK the picture grows; the layers keep their places.
  Expect(nullptr, Close::Ok);
  form->N80Click();
  // 100 + round(0.07 × 100) = 107. Unlike the frame, the shadow command leaves the layers in the
  // document.
  EXPECT_EQ(Base().Width(), 107);
  ASSERT_EQ(doc().LayerCount(), 2);
  EXPECT_EQ(doc().Layer(0).location, where);
}

}  // namespace
