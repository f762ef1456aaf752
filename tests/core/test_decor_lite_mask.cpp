// Light frames and masks through their dialogs: what OK records and leaves, every kind of
// Cancel giving back the picture and the layers exactly, refusals and failures that change
// nothing, the texture window's OK previewing a mask, and their replay's checks.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

#include <QDir>
#include <QTemporaryDir>

#include "codecs/Codecs.h"
#include "core/Batch.h"
#include "core/Replay.h"
#include "dialogs/ColourBar.h"
#include "dialogs/LitesDialog.h"
#include "dialogs/MaskDialog.h"
#include "dialogs/TextureDialog.h"
#include "test_decor_fixture.h"
#include "tests/ops/plain_effects.h"

namespace {

using decortest::AssetKind;
using editor::TActionRec;
using efftest::Close;

// Each test first calls Expect with what to do inside the next dialog and how to close it, then
// opens that dialog through the form: N76Click for the light frame, N74Click for the mask. The
// order matters, as the click returns only when the dialog has closed. Lites, Maski and Textur are
// shared objects reached from every step, so a control set by one loop pass is still set in the
// next, and loops put back what the next case relies on. Document, records and message boxes are
// then compared with the state before the click.
class LiteAndMask : public decortest::DecorTest {
 protected:
  void SetUp() override {
    DecorTest::SetUp();
    // The base picture is put in after the parent's SetUp, and a test that loops sets it again for
    // each pass, because a merged frame or mask changes it for good.
    doc().SetBase(start);
    decortest::Scan(Lites->FView, assets.Folder(AssetKind::Lite));
    decortest::Scan(Maski->View, assets.Folder(AssetKind::Masks));
    // With exactly one file in each catalogue, tests can name the expected file without searching
    // for it. A count of 0 would make every later refusal or success meaningless, so setup stops
    // here.
    ASSERT_EQ(Lites->FView->Count(), 1);
    ASSERT_EQ(Maski->View->Count(), 1);
  }
  // Two layers unlike what the dialogs make: placed, half covering, the upper selected.
  void AddLayers() {
    // The values are chosen to show a loss: the 30.5 edge would expose a location that was rounded
    // on its way back, and the master alpha and stretch filter set below would expose a layer that
    // was rebuilt with default properties.
    auto a = coretest::MakeLayer(5, 4, 0x80FF0000u, {2, 3, 30.5f, 20});
    a->bitmap.masterAlpha = 90;
    a->bitmap.stretchFilter = gfx::sfNearest;
    doc().AddLayer(std::move(a));
    doc().AddLayer(coretest::MakeLayer(3, 3, 0xFF00FF00u, {10, 0, 16, 6}));
    doc().SetSelection(&doc().Layer(1));
  }
  // The layers as they are now, to compare with.
  struct Kept {
    // These are layers by value, not pointers to the document's own, because a preview takes the
    // originals out of the document before the comparison is made.
    std::vector<gfx::BitmapLayer> layers;
    int selected;
  };
  Kept Layers() const {
    Kept k{{}, form->doc.SelectedIndex()};
    for (const auto& l : form->doc.Layers()) k.layers.push_back(*l);
    return k;
  }
  void ExpectLayers(const Kept& k) {
    // The count is asserted first because the loop indexes the document's layers by the kept
    // count. A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_EQ(doc().LayerCount(), int(k.layers.size()));
    for (size_t i = 0; i < k.layers.size(); ++i) {
      const gfx::BitmapLayer& l = doc().Layer(int(i));
      EXPECT_TRUE(SamePixels(l.bitmap, k.layers[i].bitmap)) << i;
      EXPECT_EQ(l.location, k.layers[i].location) << i;
      EXPECT_EQ(l.bitmap.masterAlpha, k.layers[i].bitmap.masterAlpha) << i;
      EXPECT_EQ(l.bitmap.stretchFilter, k.layers[i].bitmap.stretchFilter) << i;
      EXPECT_EQ(l.visible, k.layers[i].visible) << i;
    }
    EXPECT_EQ(doc().SelectedIndex(), k.selected);
  }
  static TActionRec Rec(const char* key) {
    TActionRec r;
    r.SetName(QString::fromLatin1(key));
    return r;
  }
  // A complete record for a plain colour fill with the small mask. Tests spoil or vary single
  // fields of it, so any difference in the replay comes from the field they touched.
  TActionRec MaskRecord() const {
    TActionRec r = Rec("Mask");
    r.SetS2(small.mask);
    r.P1 = 1, r.C1 = 0x00204060, r.P3 = 100, r.K3 = 0, r.K4 = 10;
    return r;
  }

  // A fixture's members are built before SetUp runs, so the small files are already in their
  // folders when SetUp scans them.
  decortest::SmallAssets small{assets};
  // The size is part of several expectations: 5 % of the width 80 gives the margin of 4, and 10 %
  // of it gives the texture tile of 8.
  const gfx::Bitmap32 start = decortest::Pattern(80, 50, 4);
};

// ---- Light frames.

TEST_F(LiteAndMask, LightFrameOkMergesRecordsAndEmptiesTheUndo) {
  // This gives the undo something to hold. Without it, CanUndo could be false from the start and
  // the check after OK would prove nothing.
  form->undo.SaveUndoEffect();
  // A marker value that no command here writes: a light frame must leave FrameKind alone, while a
  // mask sets it to "MASK".
  const QString kind = doc().FrameKind = QStringLiteral("mon");
  AddLayers();
  Expect([](QDialog&) { Lites->Dal->setValue(5); }, Close::Ok);
  form->N76Click();
  // 80 × 50 with a margin of round(5 × 80 / 100) = 4 on each side.
  ASSERT_EQ(Base().Width(), 88);
  ASSERT_EQ(Base().Height(), 58);
  // The margin of 4 shifts the photograph, so its pixel (40, 25) is now at (40 + 4, 25 + 4) = (44,
  // 29). The point lies outside both added layers, so the merged layers don't disturb the
  // comparison.
  EXPECT_EQ(Base().Pixel(44, 29), start.Pixel(40, 25)) << "the key colour lets the photograph through";
  EXPECT_EQ(doc().LayerCount(), 0);
  EXPECT_FALSE(form->undo.CanUndo());
  EXPECT_EQ(doc().FrameKind, kind);
  EXPECT_EQ(LastCaption(), QStringLiteral("Лёгкая рамка"));
  EXPECT_EQ(LastRecord().NameText(), QStringLiteral("LiteFrame"));
  EXPECT_EQ(LastRecord().P1, 5);
  EXPECT_EQ(LastRecord().S2Text(), small.frame);
  // The picture kept for a possible Cancel has to be released once OK has made the change final.
  EXPECT_TRUE(Lites->PictureCopy().Empty());
}

TEST_F(LiteAndMask, EveryCancelGivesBackThePictureAndTheLayersExactly) {
  // Three ways of closing times two dialogs make six passes over the same form and document.
  for (Close how : {Close::Cancel, Close::CloseBox, Close::Escape}) {
    for (const bool mask : {false, true}) {
      SCOPED_TRACE(testing::Message() << efftest::CloseName(how) << (mask ? " mask" : " light frame"));
      // The previous pass leaves its two layers in place, as Cancel should. Without this removal
      // AddLayers would bring the count to four and the counts below would no longer hold.
      doc().RemoveAllLayers();
      doc().SetBase(start);
      doc().FrameKind.clear();
      AddLayers();
      const Kept kept = Layers();
      Expect(
          [&](QDialog&) {
            if (mask) {
              Maski->MCont->setChecked(true);
              Maski->Button3Click();
              Maski->Button3Click();
              EXPECT_EQ(doc().LayerCount(), 2) << "a second preview replaces the first";
              // The document had two layers before the preview too, so the count alone can't show
              // that the mask was applied. FrameKind was cleared above, and only the preview can
              // have set it.
              EXPECT_EQ(doc().FrameKind, QStringLiteral("MASK"));
            } else {
              Lites->Button3Click();
              Lites->Button3Click();
              // The light frame's preview already merges the layers into the picture, so Cancel
              // has to restore both the base and the separate layers, not just take a frame away.
              EXPECT_EQ(doc().LayerCount(), 0);
              EXPECT_FALSE(SamePixels(Base(), start));
            }
          },
          how);
      if (mask)
        form->N74Click();
      else
        form->N76Click();
      EXPECT_TRUE(SamePixels(Base(), start));
      ExpectLayers(kept);
      EXPECT_TRUE(doc().FrameKind.isEmpty());
      EXPECT_EQ(Recorded(), 0);
    }
  }
}

TEST_F(LiteAndMask, AFrameOrMaskThatCannotBeReadChangesNothingAndKeepsTheDialogOpen) {
  // The files are spoiled after SetUp has scanned the folders, so the catalogues still offer them
  // and the failure comes only when the picture is read.
  assets.PutBytes(AssetKind::Lite, "frame.png", "junk");
  assets.PutBytes(AssetKind::Masks, "oval.png", "junk");
  AddLayers();
  const Kept kept = Layers();
  for (const bool mask : {false, true}) {
    SCOPED_TRACE(mask ? "mask" : "light frame");
    boxes.texts.clear();
    Expect(
        [&](QDialog& d) {
          // The handlers are called directly instead of closing with Close::Ok, because the dialog
          // must survive the failure. That lets the document be checked while it is still open,
          // and Cancel then ends it.
          if (mask)
            Maski->Button2Click();
          else
            Lites->Button4Click();
          EXPECT_TRUE(d.isVisible());
          EXPECT_TRUE(SamePixels(Base(), start));
          ExpectLayers(kept);
        },
        Close::Cancel);
    if (mask)
      form->N74Click();
    else
      form->N76Click();
    // One attempt gives exactly one box; the Cancel that follows must add none.
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_EQ(boxes.kinds.back(), editor::BoxKind::Error);
    EXPECT_TRUE(boxes.texts[0].contains(mask ? "oval.png" : "frame.png")) << boxes.texts[0].toStdString();
    EXPECT_EQ(Recorded(), 0);
    EXPECT_TRUE(doc().FrameKind.isEmpty());
  }
}

// ---- Masks.

TEST_F(LiteAndMask, MaskOkRecordsTheChosenFillsFieldsOnly) {
  // The expected values for each fill. A gradient, for example, must give P1 = 2 and both its
  // colours, while S1 and P2 keep "stale" and 77 because they belong to the texture fill.
  struct Case {
    const char* what;
    std::function<void()> choose;
    int P1;
    uint32_t C1, C2;
    QString S1;
    int P2;
  };
  const uint32_t stale = 0x00ABCDEF;  // what the slot held; fills not chosen leave it
  const Case cases[] = {
      {"colour",
       [] {
         Maski->ColorC->setChecked(true);
         Maski->SolC->SetColour(0x00112233);
       },
       1, 0x00112233, stale, "stale", 77},
      {"gradient",
       [] {
         Maski->GradientC->setChecked(true);
         Maski->GK1->SetColour(0x00445566);
         Maski->GK2->SetColour(0x00778899);
       },
       2, 0x00445566, 0x00778899, "stale", 77},
      {"texture",
       [&] {
         Maski->TexturkaC->setChecked(true);
         Textur->SetSettings({small.texture.toStdString(), 3});
       },
       3, stale, stale, small.texture, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Emptying the list makes the next command record into slot 1 again, which is the slot filled
    // with stale values just below.
    form->actions->Clear();
    doc().SetBase(start);
    // Records live in a global array that Clear is not expected to wipe here: the stale values
    // have to be written after Clear and before the dialog records over them.
    TActionRec& slot = editor::ActionRecords[1];
    slot.C1 = slot.C2 = stale;
    slot.SetS1(QStringLiteral("stale"));
    slot.P2 = 77;
    Expect(
        [&](QDialog&) {
          c.choose();
          Maski->Opina->setValue(40);
          Maski->MEFECTS->setCurrentIndex(3);
          Maski->MCont->setChecked(true);
          Maski->MC->setValue(6);
          // A colour with its top byte set. The record must carry it unchanged, so masking it down
          // to 24 bits would fail the C3 check.
          Maski->MasColor->SetColour(0x8000000D);
        },
        Close::Ok);
    form->N74Click();
    ASSERT_EQ(Recorded(), 1);
    EXPECT_EQ(LastCaption(), QStringLiteral("Оформление маской"));
    const TActionRec& r = LastRecord();
    EXPECT_EQ(r.NameText(), QStringLiteral("Mask"));
    EXPECT_EQ(r.S2Text(), small.mask);
    EXPECT_EQ(r.P1, c.P1);
    EXPECT_EQ(r.C1, c.C1);
    EXPECT_EQ(r.C2, c.C2);
    EXPECT_EQ(r.S1Text(), c.S1);
    EXPECT_EQ(r.P2, c.P2);
    EXPECT_EQ(r.P3, 40);
    EXPECT_EQ(r.K3, 3);
    EXPECT_EQ(r.Flag1, 1);
    EXPECT_EQ(r.K4, 6);
    EXPECT_EQ(r.C3, 0x8000000Du);
    EXPECT_EQ(doc().LayerCount(), 0) << "merged";
    EXPECT_EQ(doc().FrameKind, QStringLiteral("MASK"));
  }
}

TEST_F(LiteAndMask, MaskRefusalsShowTheirRequestAndChangeNothing) {
  struct Case {
    const char* what;
    std::function<void()> set;
    const char* message;
  } cases[] = {
      {"no mask", [] { Maski->View->SetSelected(-1); }, "Пожалуйста, выберите маску из каталога"},
      {"texture fill, none chosen",
       [] {
         Maski->TexturkaC->setChecked(true);
         Textur->SetSettings({"", 2});
       },
       "Пожалуйста, выберите текстуру."},
  };
  AddLayers();
  const Kept kept = Layers();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    boxes.texts.clear();
    // Both lists are emptied because kinds[0] is read below and must belong to this case's first
    // box.
    boxes.kinds.clear();
    Expect(
        [&](QDialog& d) {
          c.set();
          // Preview and OK must refuse alike, which is why the same message is expected twice.
          Maski->Button3Click();
          Maski->Button2Click();
          EXPECT_TRUE(d.isVisible());
        },
        Close::Cancel);
    form->N74Click();
    EXPECT_EQ(boxes.texts, (QStringList{c.message, c.message}));
    // A missing choice is a request to the user and gets an Information box, whereas an unreadable
    // file gets an Error box.
    EXPECT_EQ(boxes.kinds[0], editor::BoxKind::Information);
    EXPECT_TRUE(SamePixels(Base(), start));
    ExpectLayers(kept);
    EXPECT_EQ(Recorded(), 0);
    // The dialog keeps its controls between cases. If no mask were selected in the second case, it
    // would show the mask request again and never reach the texture check.
    Maski->ColorC->setChecked(true);
    Maski->View->SetSelected(0);
  }
}

TEST_F(LiteAndMask, TheTextureWindowsOkPreviewsTheMaskAtOnce) {
  // SetUp scans only the frame and mask folders, so the texture catalogue has to be filled here
  // before a file can be selected in it.
  decortest::Scan(Textur->View, assets.Folder(AssetKind::Textures));
  Expect(
      [this](QDialog&) {
        Maski->TexturkaC->setChecked(true);
        // The button for the texture window depends on the chosen fill, and UpdateObj brings its
        // enabled state up to date.
        Maski->UpdateObj();
        ASSERT_TRUE(Maski->Button4->isEnabled());
        // A nested expectation: CondaClick opens the texture window while the mask dialog is still
        // open, so its script must be set up inside the outer one.
        Expect([](QDialog&) { decortest::SelectFile(Textur->View, "cloth.png"); }, Close::Ok);
        Maski->CondaClick();
        EXPECT_EQ(Textur->TeNamo->text(), small.texture);
        ASSERT_EQ(doc().LayerCount(), 1) << "the mask is shown with the texture";
        // The background's colours are the texture's (tiled at 10 % of 80: 8 × 8).
        const gfx::Bitmap32& bg = doc().Layer(0).bitmap;
        // Pixels one tile apart are compared: 1 + 8 = 9 in both directions. The top byte is left
        // out because the mask shapes the layer's alpha, which does not repeat with the texture.
        EXPECT_EQ(bg.Pixel(1, 1) & 0x00FFFFFFu, bg.Pixel(9, 9) & 0x00FFFFFFu);
      },
      Close::Cancel);
  // This runs before the script above, which starts only when N74Click opens the dialog, so the
  // texture window opens with the 10 % entry already set.
  Textur->RTX->setCurrentIndex(1);
  form->N74Click();
  // Cancelling the mask dialog removes the previewed layer even though the texture window inside
  // it was closed with OK.
  EXPECT_EQ(doc().LayerCount(), 0);
}

TEST_F(LiteAndMask, MaskThenGrayReplaysAsTheCommandsMadeIt) {
  Expect(
      [](QDialog&) {
        Maski->ColorC->setChecked(true);
        Maski->SolC->SetColour(0x000000FF);
      },
      Close::Ok);
  form->N74Click();
  form->N77Click();
  ASSERT_EQ(Recorded(), 2);
  // A copy, since the base is replaced before the replay.
  const gfx::Bitmap32 byHand = Base();
  bool grey = true;
  for (size_t i = 0; i < byHand.PixelCount(); ++i) {
    const uint32_t p = byHand.Bits()[i];
    grey = grey && gfx::RedOf(p) == gfx::GreenOf(p) && gfx::GreenOf(p) == gfx::BlueOf(p);
  }
  EXPECT_TRUE(grey);
  // An evenly grey picture would pass the loop above, so a corner pixel, covered by the
  // background, must also differ from the centre.
  EXPECT_NE(byHand.Pixel(0, 0), byHand.Pixel(40, 25)) << "the red background merged in, then greyed";

  doc().SetBase(start);
  // The control is moved to another colour, so the replay matches only if it takes the colour from
  // the record and not from what the dialog still shows.
  Maski->SolC->SetColour(0x00FFFFFF);
  form->ReplayActions(Base(), 1, 2);
  EXPECT_TRUE(SamePixels(Base(), byHand));
  EXPECT_EQ(doc().LayerCount(), 0);
}

// Values that choose an entry from a list are refused with an error, unlike amounts, which are
// limited to their range. The error has to name the record and contain the wrong value.
TEST_F(LiteAndMask, AMaskRecordIndexBeyondItsListEndsTheReplayThere) {
  struct Case {
    const char* what;
    std::function<void(TActionRec&)> spoil;
    QString has;
  } cases[] = {
      {"effect 8", [](TActionRec& r) { r.K3 = 8; }, "8"},
      {"effect -1", [](TActionRec& r) { r.K3 = -1; }, "-1"},
      {"fill 4", [](TActionRec& r) { r.P1 = 4; }, "4"},
      {"texture entry 5", [](TActionRec& r) { r.P1 = 3, r.P2 = 5, r.SetS1(QStringLiteral("x.png")); }, "5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TActionRec bad = MaskRecord();
    c.spoil(bad);
    // The bad record sits between two good ones so that the result shows where the replay ended:
    // mirrored means the first ran, and not flipped means the third never did.
    editor::ActionRecords[1] = Rec("Mirror");
    editor::ActionRecords[2] = bad;
    editor::ActionRecords[3] = Rec("Flip");
    doc().SetBase(start);
    try {
      form->ReplayActions(Base(), 1, 3);
      ADD_FAILURE() << "replayed";
    } catch (const std::runtime_error& e) {
      const QString text = QString::fromUtf8(e.what());
      EXPECT_TRUE(text.contains(QStringLiteral("«Mask»")) && text.contains(c.has)) << e.what();
    }
    // The bad record must fail before it touches the picture, and the work of the earlier record
    // stays.
    EXPECT_TRUE(SamePixels(Base(), plain::Turned(start, "Mirror")));
    EXPECT_EQ(doc().LayerCount(), 0);
  }
}

TEST_F(LiteAndMask, RecordValuesAreLimitedToTheControlsRanges) {
  struct Case {
    const char* key;
    // The pair holds an out-of-range value and the limit it should be brought to, for example 900
    // and 100, or -4 and 1. Both must give the same picture.
    std::function<void(TActionRec&)> wild, tame;
  };
  const Case cases[] = {
      {"Mask", [](TActionRec& r) { r.P3 = 900, r.K4 = 0, r.Flag1 = 1; },
       [](TActionRec& r) { r.P3 = 100, r.K4 = 1, r.Flag1 = 1; }},
      {"Mask", [](TActionRec& r) { r.P3 = -4; }, [](TActionRec& r) { r.P3 = 1; }},
      {"LiteFrame", [](TActionRec& r) { r.P1 = 31; }, [](TActionRec& r) { r.P1 = 30; }},
      {"LiteFrame", [](TActionRec& r) { r.P1 = -1; }, [](TActionRec& r) { r.P1 = 0; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    TActionRec base = c.key[0] == 'M' ? MaskRecord() : Rec("LiteFrame");
    if (c.key[0] == 'L') base.SetS2(small.frame);
    TActionRec wild = base, tame = base;
    c.wild(wild);
    c.tame(tame);
    doc().SetBase(start);
    // The tame record is replayed first and its picture kept as the reference; the base is then
    // set back so that the wild one starts from the same pixels.
    ASSERT_TRUE(core::ReplayRecord(*form, Base(), tame));
    const gfx::Bitmap32 expected = Base();
    doc().SetBase(start);
    ASSERT_TRUE(core::ReplayRecord(*form, Base(), wild));
    EXPECT_TRUE(SamePixels(Base(), expected));
  }
  // These values depend on the order of the cases: the last light frame record had -1, limited to
  // 0, and the last mask record had -4, limited to 1.
  EXPECT_EQ(Lites->Dal->value(), 0) << "the replayed values stay in the controls";
  EXPECT_EQ(Maski->Opina->value(), 1);
}

TEST_F(LiteAndMask, RecordedWindowsPathsFindTheirPicturesInOurFolders) {
  for (const char* key : {"Mask", "LiteFrame"}) {
    SCOPED_TRACE(key);
    const bool mask = key[0] == 'M';
    TActionRec r = mask ? MaskRecord() : Rec("LiteFrame");
    r.SetS2(mask ? small.mask : small.frame);
    doc().SetBase(start);
    ASSERT_TRUE(core::ReplayRecord(*form, Base(), r));
    const gfx::Bitmap32 expected = Base();
    // The folders don't exist here and the mask's name is in capitals, so the picture is found
    // only if the replay takes the bare file name and ignores case.
    r.SetS2(mask ? QStringLiteral("C:\\Tarnelo\\Masks\\OVAL.PNG") : QStringLiteral("D:\\Old\\Lite\\frame.png"));
    doc().SetBase(start);
    ASSERT_TRUE(core::ReplayRecord(*form, Base(), r));
    EXPECT_TRUE(SamePixels(Base(), expected));
  }
}

TEST_F(LiteAndMask, TheFirstActivationPutsTheMaskEffectsAtTheirFirstEntry) {
  Maski->MEFECTS->setCurrentIndex(5);
  // The test relies on the fixture not having activated the form, since only the first activation
  // resets the list.
  form->FormActivate();
  EXPECT_EQ(Maski->MEFECTS->currentIndex(), 0);
  Maski->MEFECTS->setCurrentIndex(5);
  form->FormActivate();  // only the first
  EXPECT_EQ(Maski->MEFECTS->currentIndex(), 5);
}

TEST_F(LiteAndMask, ADecorationErrorInABatchEndsTheRunAtThatFileAndKeepsTheOutputsBefore) {
  QTemporaryDir out;
  form->SettingsWriter = nullptr;
  form->RecentListWriter = nullptr;
  form->OutFold->setText(out.path());
  for (const char* name : {"a.png", "b.png", "c.png"}) {
    const QString path = assets.program + QString::fromLatin1(name);
    codecs::SavePng(start, path.toStdString());
    form->BList->addItem(path);
  }
  // The record is made directly, without the dialog, and is what the batch applies to each file.
  form->actions->Record(QStringLiteral("LiteFrame"), [&](TActionRec& r) {
    r.P1 = 0;
    r.SetS2(small.frame);
  }, QStringLiteral("Лёгкая рамка"));
  // The frame disappears while the second file is made.
  form->batchRun->fileStarted = [&](int i) {
    // The index counts from 0, so 1 is b.png: a.png has already been decorated with the frame, and
    // b.png finds it gone.
    if (i == 1) QFile::remove(small.frame);
  };
  form->Button20->click();
  // Only a.png got its output. The failed file leaves none, not even an undecorated one, and c.png
  // is not tried after it.
  EXPECT_EQ(QDir(out.path()).entryList(QDir::Files), QStringList{"a.bmp"});
  ASSERT_EQ(boxes.texts.size(), 1);
  EXPECT_TRUE(boxes.texts[0].contains(QStringLiteral("frame.png"))) << boxes.texts[0].toStdString();
  // The button must return to its idle text after an error too, or the form would look as if the
  // run were still going.
  EXPECT_EQ(form->Button20->text(), core::kRunIdle);
}

}  // namespace
