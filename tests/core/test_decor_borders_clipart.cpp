// The clip-art dialog: its catalogue, its buttons while nothing is chosen, OK and the
// record, previews and the ways of closing it, and records whose file or position is not
// what the dialog has.
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>

#include "core/Batch.h"
#include "test_decor_borders_fixture.h"
#include "thumbs/ThumbGrid.h"

namespace {

using efftest::Close;
using dialogs::AssetKind;
using editor::TActionRec;

// Checks the clip-art dialog over a folder holding one known picture, star.png, which each test
// starts with. Dialog tests set a handler with Expect and then open the dialog through
// form->N45Click; replay tests build the record with StarRecord and run it without a modal dialog.
// Both routes end in the same document, so pixels from one serve as the reference for the other.
// The catalogue is read by Decora->FormCreate, so files added or removed later appear only after
// another call.
constexpr uint32_t kKey = 0xFF00FF00u, kInk = 0xFFC02030u;

// 200 × 100: the key colour around a filled ellipse (never the key colour).
gfx::Bitmap32 ClipArt() {
  gfx::Bitmap32 b(200, 100);
  b.Fill(kKey);
  // Half-axes of 80 and 40: x² / 4 + y² stays below 1600 for x from 21 to 179 and y from 11 to 89.
  // The corners therefore keep the key colour.
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x)
      if ((x - 100) * (x - 100) / 4 + (y - 50) * (y - 50) < 40 * 40) b.SetPixel(x, y, kInk);
  return b;
}

class ClipArtDialog : public bordertest::BordersTest {
 protected:
  // The file has to be written before FormCreate, which reads the folder and chooses the first
  // entry.
  void SetUp() override {
    BordersTest::SetUp();
    star = WriteAsset(AssetKind::Decor, "star.png", ClipArt());
    Decora->FormCreate();
  }
  // The record the dialog writes for star.png with these values.
  TActionRec StarRecord(int position, int size, int transparency, const QString& path = {}) const {
    // An empty path stands for star.png; the replay tests pass one of their own to imitate a
    // record from elsewhere.
    return Record("Decorate", [&](TActionRec& r) {
      r.SetS1(path.isEmpty() ? star : path);
      r.P1 = position, r.P2 = size, r.P3 = transparency;
    });
  }
  QString star;
};

TEST_F(ClipArtDialog, CatalogueHoldsThePicturesOfDecorInNameOrderOneChosenAtATime) {
  WriteAsset(AssetKind::Decor, "Apple.bmp", ClipArt());
  WriteAsset(AssetKind::Decor, "cat.PNG", ClipArt());
  // A file without a picture's extension, which must stay out of the list.
  QFile notes(program + "Decor/notes.txt");
  ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
  notes.write("not a picture");
  notes.close();
  QFile broken(program + "Decor/broken.png");
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  // It has a picture's extension but no readable image, so it is listed and fails only when it is
  // decoded.
  broken.write("\x89PNG damaged");
  broken.close();
  Decora->FormCreate();
  const QStringList names = [&] {
    QStringList n;
    for (const QString& f : Decora->Files()) n << dialogs::AssetFileName(f);
    return n;
  }();
  // Index 1 is broken.png; the thumbnail checks and the choice below rely on this order.
  EXPECT_EQ(names, (QStringList{"Apple.bmp", "broken.png", "cat.PNG", "star.png"}));
  EXPECT_EQ(Decora->grid->Selected(), std::vector<int>{0});
  EXPECT_EQ(Decora->DAVIS->selectionMode(), QAbstractItemView::SingleSelection);
  EXPECT_FALSE(Decora->grid->Thumbnail(0).isNull());
  EXPECT_TRUE(Decora->grid->Thumbnail(1).isNull()) << "an unreadable file keeps a blank entry";

  // Choosing the unreadable one says so and changes nothing.
  doc().SetBase(Picture(100, 60));
  const gfx::Bitmap32 start = doc().Base();
  Expect(
      [&](QDialog&) {
        // The first entry is chosen after FormCreate, so it is released before the unreadable one
        // is taken.
        Decora->grid->Select(0, false);
        Decora->grid->Select(1, true);
        Decora->Button4->click();
        EXPECT_TRUE(Decora->isVisible()) << "OK that cannot place stays open";
      },
      Close::Cancel);
  form->N45Click();
  // Exactly one message for the one OK, and none from closing with Cancel.
  ASSERT_EQ(boxes.texts.size(), 1);
  EXPECT_TRUE(boxes.texts[0].contains(QStringLiteral("broken.png"))) << boxes.texts[0].toStdString();
  EXPECT_TRUE(SamePixels(doc().Base(), start));
  EXPECT_EQ(Recorded(), 0);
}

TEST_F(ClipArtDialog, PreviewAndOkWaitForAChoice) {
  // Three states in turn: nothing to choose, an entry chosen by FormCreate, and entries present
  // with none chosen. The buttons follow the choice, not the number of files.
  QFile::remove(star);
  Decora->FormCreate();  // an empty folder
  EXPECT_FALSE(Decora->Button3->isEnabled());
  EXPECT_FALSE(Decora->Button4->isEnabled());
  WriteAsset(AssetKind::Decor, "star.png", ClipArt());
  Decora->FormCreate();
  EXPECT_TRUE(Decora->Button3->isEnabled());
  EXPECT_TRUE(Decora->Button4->isEnabled());
  Decora->grid->Select(0, false);
  EXPECT_FALSE(Decora->Button3->isEnabled());
  EXPECT_FALSE(Decora->Button4->isEnabled());
}

TEST_F(ClipArtDialog, OkRecordsTheDecorationAndFlattensIt) {
  const gfx::Bitmap32 start = Picture(1000, 600, 2);
  doc().SetBase(start);
  Expect(
      [](QDialog&) {
        Decora->LocBox->setCurrentIndex(0);
        Decora->DeSize->setValue(15);
        Decora->OpsCh->setValue(0);
      },
      Close::Ok);
  form->N45Click();
  ASSERT_EQ(Recorded(), 1);
  const TActionRec& r = LastRecord();
  EXPECT_EQ(r.NameText(), QStringLiteral("Decorate"));
  EXPECT_EQ(r.S1Text(), star);
  EXPECT_EQ(r.P1, 0);
  // 15 % of the 1000 pixel width gives 150, and the 2:1 shape gives 75 in height; the edges keep
  // 10 pixels from the top and right.
  EXPECT_EQ(r.P2, 15);
  EXPECT_EQ(r.P3, 0);
  EXPECT_EQ(LastCaption(), QStringLiteral("Добавление украшения"));
  EXPECT_EQ(doc().LayerCount(), 0);
  // The clip-art covers (840, 10)–(990, 85): its ink at the centre, the key shows the photo.
  const gfx::Bitmap32& base = doc().Base();
  // The middle of that area: (840 + 990) / 2 = 915 and (10 + 85) / 2 = 47, rounded down.
  EXPECT_EQ(base.Pixel(915, 47), kInk);
  // Two pixels inside the corner, where the clip-art has its key colour.
  EXPECT_EQ(base.Pixel(842, 12), start.Pixel(842, 12));
  EXPECT_EQ(base.Pixel(500, 300), start.Pixel(500, 300));
  EXPECT_EQ(form->undo.UndoStep.Kind, editor::kStepNone);

  // The same record replayed on the same picture gives the same pixels.
  const gfx::Bitmap32 byOk = base;
  doc().SetBase(start);
  ASSERT_EQ(ReplayError(StarRecord(0, 15, 0)), "");
  EXPECT_TRUE(SamePixels(doc().Base(), byOk));
}

TEST_F(ClipArtDialog, PreviewLeavesOneLayerAndClosingWithoutOkRemovesIt) {
  for (Close how : {Close::Cancel, Close::CloseBox, Close::Escape}) {
    SCOPED_TRACE(efftest::CloseName(how));
    const gfx::Bitmap32 start = Picture(400, 300, 5);
    doc().SetBase(start);
    int layers = 0;
    Expect(
        [&](QDialog&) {
          Decora->Button3->click();
          // The second preview uses another position, so a layer left over from the first would be
          // counted too.
          Decora->LocBox->setCurrentIndex(4);
          Decora->Button3->click();
          layers = doc().LayerCount();
          EXPECT_EQ(doc().SelectedLayer(), &doc().Layer(0));
        },
        how);
    form->N45Click();
    EXPECT_EQ(layers, 1);
    EXPECT_EQ(doc().LayerCount(), 0);
    EXPECT_TRUE(SamePixels(doc().Base(), start));
    EXPECT_EQ(Recorded(), 0);
  }
}

TEST_F(ClipArtDialog, RecordedPathsFromElsewhereFindTheFileByItsName) {
  const gfx::Bitmap32 start = Picture(500, 400, 7);
  doc().SetBase(start);
  ASSERT_EQ(ReplayError(StarRecord(4, 40, 50)), "");
  const gfx::Bitmap32 expected = doc().Base();
  // Guards the comparisons below: if the replay did nothing, they would pass without proving
  // anything.
  ASSERT_FALSE(SamePixels(expected, start));
  // One path with backslashes, one with slashes and a name in other letter case; both must lead to
  // star.png in the present folder.
  for (const char* recorded : {"C:\\Program Files\\Tarnelo\\Decor\\star.png", "/old/place/Decor/STAR.PNG"}) {
    SCOPED_TRACE(recorded);
    doc().SetBase(start);
    ASSERT_EQ(ReplayError(StarRecord(4, 40, 50, QString::fromLatin1(recorded))), "");
    EXPECT_TRUE(SamePixels(doc().Base(), expected));
    EXPECT_EQ(Decora->DecFile, QString::fromLatin1(recorded)) << "the record's value stays in the dialog";
  }
  // No such file anywhere: the loader's error, which names it; nothing changed.
  doc().SetBase(start);
  // The name is not in the folder either, so the replay must fail before it touches the picture.
  const std::string error = ReplayError(StarRecord(4, 40, 50, "C:\\X\\Decor\\moon.png"));
  EXPECT_NE(error.find("moon.png"), std::string::npos) << error;
  EXPECT_TRUE(SamePixels(doc().Base(), start));
  EXPECT_EQ(doc().LayerCount(), 0);
}

TEST_F(ClipArtDialog, RecordedSizeAndTransparencyAreLimitedToTheirControls) {
  const gfx::Bitmap32 start = Picture(300, 200, 3);
  doc().SetBase(start);
  ASSERT_EQ(ReplayError(StarRecord(1, 90, 0)), "");
  const gfx::Bitmap32 tame = doc().Base();
  doc().SetBase(start);
  // 5000 is limited to 90 and -40 to 0, the values the reference was made with.
  ASSERT_EQ(ReplayError(StarRecord(1, 5000, -40)), "");
  EXPECT_TRUE(SamePixels(doc().Base(), tame));
  EXPECT_EQ(Decora->DeSize->value(), 90);
  EXPECT_EQ(Decora->OpsCh->value(), 0);
}

TEST_F(ClipArtDialog, APositionBeyondTheListEndsTheReplayAtItsRecord) {
  const gfx::Bitmap32 start = Picture(300, 200, 4);
  doc().SetBase(start);
  // What the first record does alone is the picture expected after the failure.
  ASSERT_EQ(ReplayError(StarRecord(0, 20, 0)), "");
  const gfx::Bitmap32 firstAlone = doc().Base();
  ASSERT_FALSE(SamePixels(firstAlone, start));
  // Positions 0 and 4 replay in these tests; 5 is the first one past the end and -1 the one before
  // the start.
  for (int position : {5, -1, 1000}) {
    SCOPED_TRACE(position);
    doc().SetBase(start);
    editor::ActionRecords[1] = StarRecord(0, 20, 0);
    editor::ActionRecords[2] = StarRecord(position, 20, 0);
    // Stands after the bad record so that a replay that carried on would be visible in the pixels.
    editor::ActionRecords[3] = Record("Mirror", nullptr);
    try {
      form->ReplayActions(doc().Base(), 1, 3);
      // Reached only if no error was thrown.
      ADD_FAILURE() << "replayed";
    } catch (const std::runtime_error& e) {
      const QString text = QString::fromUtf8(e.what());
      EXPECT_TRUE(text.contains(QStringLiteral("«Decorate»"))) << e.what();
      EXPECT_TRUE(text.contains(QStringLiteral("пункта %1 (").arg(position))) << e.what();
    }
    // The first decoration stays: a failing replay stops, but does not take back the records
    // before it.
    EXPECT_TRUE(SamePixels(doc().Base(), firstAlone)) << "nothing after the bad record ran";
  }
}

TEST_F(ClipArtDialog, AClipArtThatCannotBeReadEndsTheBatchAtItsFile) {
  const QString src = program + "src/", out = program + "out/";
  ASSERT_TRUE(QDir().mkpath(src));
  ASSERT_TRUE(QDir().mkpath(out));
  for (const char* name : {"1.png", "2.png", "3.png"}) {
    codecs::SavePng(Picture(120, 80), (src + name).toStdString());
    form->BList->addItem(src + name);
  }
  form->OutFold->setText(out);
  // The batch applies the recorded actions to each listed file, so this single record is its whole
  // work.
  form->RecordAction("Decorate", ops::DecorationSettings{star.toStdString(), 4, 30, 0});
  // The clip-art goes while the second file is on its way.
  form->batchRun->fileStarted = [&](int i) {
    // The index counts from 0, so 1 is 2.png: the first file is finished with the clip-art still
    // there, and the second finds it gone.
    if (i == 1) QFile::remove(star);
  };
  form->Button20->click();
  // The click returns when the run is over, so the folder can be read at once. Only 1.png got as
  // far as an output, and 3.png was not tried.
  EXPECT_EQ(QDir(out).entryList(QDir::Files), QStringList{"1.bmp"}) << "the output before stays, none after";
  ASSERT_EQ(boxes.texts.size(), 1);
  EXPECT_EQ(boxes.kinds[0], editor::BoxKind::Error);
  EXPECT_TRUE(boxes.texts[0].contains(QStringLiteral("star.png"))) << boxes.texts[0].toStdString();
  EXPECT_EQ(form->Button20->text(), core::kRunIdle);
  EXPECT_FALSE(form->batchRun->Running());
}

}  // namespace
