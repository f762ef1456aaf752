// "Каталог эффектов": the previews of the base picture in "Browser", their titles at every
// opening, the effect chosen by file name, applied to the base picture with its undo step
// only when something is applied, and the same pixels as the replay of its record.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMouseEvent>
#include <QSlider>
#include <QTemporaryDir>

#include <set>

#include "codecs/Codecs.h"
#include "core/Forms.h"
#include "dialogs/ColourDialogs.h"
#include "dialogs/GeometryWindowsDialogs.h"
#include "dialogs/EffectCatalog.h"
#include "gfx/Numbers.h"
#include "test_effects_ui_fixture.h"
#include "tests/ops/plain_effects.h"
#include "thumbs/ThumbnailView.h"

namespace {

using efftest::Close;

// Drives the effect catalogue through the main window's menu command and checks what it leaves in
// the document, the undo step and the action record. A test sets the base picture, hands Open or
// Choose the actions for the modal dialog, and inspects the results once the dialog has ended. The
// fixture points the program folder at a temporary directory and creates the catalogue window as a
// child of the main form, so a reset needs a new window too. Expected pixels come from the
// separate plain effect implementations or from replaying the record.
const char* const kFiles[] = {"Blur.bmp",    "Color Noise.bmp", "Contrast.bmp", "GrayScale.bmp", "Invert.bmp",
                              "Mono Noise.bmp", "Mosaic.bmp",   "Spray.bmp",    "Wave.bmp"};
// Parallel to kFiles: entry i is the title of file i. The order is also the one the grid must
// show.
const char* const kTitles[] = {"Размытие", "Цветной шум", "Контраст",       "Оттенки серого", "Негатив",
                               "Чёрный шум", "Мозаика",   "Разбрызгивание", "Волна"};

// The codecs take a std::string path, so the name is converted to the encoding the file system
// uses.
std::string Local(const QString& path) { return QFile::encodeName(path).toStdString(); }

// Bits per pixel of a BMP file (its info header's field).
int BmpDepth(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return -1;
  // Thirty bytes reach just past the depth field, a little-endian 16-bit value at offset 28: bytes
  // 0x18 0x00 give 24. A missing or shorter file gives -1, which matches no expected depth.
  const QByteArray head = f.read(30);
  return head.size() < 30 ? -1 : int(uint8_t(head[28])) | int(uint8_t(head[29])) << 8;
}

// Runs an effect on a 24-bit copy, which carries no alpha, and writes it into a fresh bitmap.
// Callers compare with it only for opaque start pictures.
gfx::Bitmap32 Through24(const gfx::Bitmap32& b, void (*effect)(gfx::Dib24&)) {
  gfx::Dib24 d(b);
  effect(d);
  gfx::Bitmap32 out;
  d.To(out);
  return out;
}

class Catalogue : public efftest::EffectsUiTest {
 protected:
  void SetUp() override {
    // The base fixture comes first, because MakeBrowser needs its form.
    EffectsUiTest::SetUp();
    ASSERT_TRUE(dir_.isValid());
    program = dir_.path() + "/program";
    ASSERT_TRUE(QDir().mkpath(program));
    MakeBrowser();
  }
  void TearDown() override {
    EffectsUiTest::TearDown();
    EXPECT_EQ(Browser, nullptr);  // dies with the main window
  }
  void ResetAll() {
    // The window is a child of the form, so it has to be made after Reset, on the form that Reset
    // leaves.
    Reset();
    MakeBrowser();
  }

  TBrowser& B() { return *Browser; }
  QString Folder() const { return program + "/Browser/"; }

  // Until the grid has read the folder (at once from the second opening, after its first
  // paint before that).
  void WaitForGrid() {
    // Waits until the view has painted, has stopped scanning and holds at least one cell. The 500
    // rounds are a cap: if the folder yields nothing, the loop ends and the test's own checks
    // report it.
    for (int i = 0; i < 500 && (!B().FView->Painted() || B().FView->Scanning() || B().FView->Count() == 0); ++i)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    // One more round handles events that the last one queued.
    QCoreApplication::processEvents();
  }
  int IndexOf(const QString& file) {
    for (int i = 0; i < B().FView->Count(); ++i)
      if (B().FView->Thumbs().Strings(i) == file) return i;
    // Callers that select by this index should check for -1 first, as Choose does.
    return -1;
  }
  QStringList Titles() {
    QStringList t;
    // Reads the titles from the cells, not the file names from the list, so it sees what the user
    // sees.
    for (int i = 0; i < B().FView->Count(); ++i) t << B().FView->Thumbs().ThumbAt(i)->Title();
    return t;
  }
  // Opens the catalogue; act runs once the grid has read the folder, then the dialog ends.
  void Open(const std::function<void()>& act, Close how) {
    // The handler must be registered before the click below, because the click runs the dialog and
    // returns after it has ended. For the same reason act may fill local variables of the test by
    // reference. act is copied into the handler, and an empty one is allowed.
    Expect([this, act](QDialog&) {
      WaitForGrid();
      if (act) act();
    }, how);
    form->N34Click();
  }
  // Opens, selects file, ends with OK.
  void Choose(const QString& file) {
    Open([&] {
      const int at = IndexOf(file);
      // A failed ASSERT leaves only this lambda; the dialog still ends with OK.
      ASSERT_GE(at, 0) << file.toStdString();
      B().FView->SetSelected(at);
    }, Close::Ok);
  }
  // Press, release, double click, release at `at` of w, as a double click arrives.
  static void DoubleClick(QWidget* w, QPointF at) {
    // The double click closes the dialog, so the guard turns null should the widget be destroyed
    // on the way, and the remaining events are dropped.
    QPointer<QWidget> alive(w);
    auto send = [&](QEvent::Type type, Qt::MouseButtons buttons) {
      if (!alive) return;
      QMouseEvent e(type, at, w->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
      QApplication::sendEvent(w, &e);
    };
    send(QEvent::MouseButtonPress, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::NoButton);
    send(QEvent::MouseButtonDblClick, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::NoButton);
  }
  void DoubleClickCell(int index) {
    thumbs::Tthumbnail* cell = B().FView->Thumbs().ThumbAt(index);
    ASSERT_NE(cell, nullptr);
    // The centre of the cell is clear of its borders and of the gap around it.
    DoubleClick(cell, QPointF(cell->width() / 2.0, cell->height() / 2.0));
  }

  QString program;

 private:
  void MakeBrowser() {
    // The folder is set before the window exists, so no opening can write previews outside the
    // temporary directory. The window's path needs the trailing slash that the member leaves out.
    core::SetProgramFolder(program + "/");
    // The form is the parent and deletes the window; the fixture never does.
    Browser = new TBrowser(*form, form.get());
  }
  QTemporaryDir dir_;
};

TEST_F(Catalogue, FirstOpeningMakesBrowserWritesNinePreviewsAndShowsTheRussianTitles) {
  // Nothing may exist yet, otherwise the first opening would not have to create the folder.
  ASSERT_FALSE(QFileInfo::exists(Folder()));
  const gfx::Bitmap32 start = Opaque(Varied(300, 200));
  doc().SetBase(start);
  // The second opening finds the folder and its files in place and must show the same titles.
  for (int opening = 1; opening <= 2; ++opening) {
    SCOPED_TRACE(opening);
    QStringList titles;
    Open([&] { titles = Titles(); }, Close::Cancel);
    EXPECT_EQ(titles.size(), 9);
    // The second bound keeps a list that came out too short from being read past its end.
    for (int i = 0; i < 9 && i < titles.size(); ++i) EXPECT_EQ(titles[i], QString::fromUtf8(kTitles[i])) << i;
    EXPECT_EQ(B().PreviewFolder(), Folder());
    for (const char* file : kFiles) {
      const QString path = Folder() + file;
      // Two of the nine previews are stored with 32 bits per pixel, the others with 24.
      const bool full = QString(file) == "Contrast.bmp" || QString(file) == "Invert.bmp";
      EXPECT_EQ(BmpDepth(path), full ? 32 : 24) << file;
      const gfx::Bitmap32 p = codecs::LoadPicture(Local(path));
      EXPECT_EQ(p.Width(), 100) << file;
      // 200 × 100 / 300 = 66.7, rounded to 67.
      EXPECT_EQ(p.Height(), 67) << file;
    }
  }
  // Cancel changed nothing and saved nothing.
  EXPECT_TRUE(SamePixels(doc().Base(), start));
  EXPECT_EQ(Recorded(), 0);
  EXPECT_FALSE(form->undo.CanUndo());
}

TEST_F(Catalogue, OkRightAfterOpeningAppliesTheBlurWithItsUndoStepAndRecord) {
  const gfx::Bitmap32 start = Opaque(Varied(200, 150));
  doc().SetBase(start);
  // Neither an index nor the -1 for no selection, so a handler that never ran is noticed.
  int selected = -2;
  Open([&] { selected = B().FView->Selected(); }, Close::Ok);
  // The first cell is selected by the opening itself, without a click.
  EXPECT_EQ(selected, 0);
  gfx::Bitmap32 want = start;
  {
    // The expected picture starts from the untouched original and uses radius 1, the value the
    // record must hold in P1.
    gfx::Dib24 d(start);
    plain::Blur(d, 1);
    d.To(want);
  }
  EXPECT_TRUE(SamePixels(doc().Base(), want));
  ASSERT_EQ(Recorded(), 1);
  EXPECT_EQ(LastCaption(), QStringLiteral("Эффект размытия"));
  EXPECT_EQ(LastRecord().NameText(), QStringLiteral("Blur"));
  EXPECT_EQ(LastRecord().P1, 1);
  EXPECT_EQ(LastRecord().Flag1, 1);
  // The copy taken before the effect must be released again once the command is done.
  EXPECT_TRUE(doc().BeforeEffectBitmap.Empty());
  EXPECT_TRUE(SamePixels(doc().CurrentImage, want));
  form->N17Click();  // Ctrl+Z
  EXPECT_TRUE(SamePixels(doc().Base(), start));
}

TEST_F(Catalogue, EveryEntryRecordsItsKeyFieldsAndCaption) {
  struct Case {
    const char* file;
    const char* key;
    const char* caption;
    int p1, p2, p3, flag1;
  };
  const Case cases[] = {
      {"Blur.bmp", "Blur", "Эффект размытия", 1, 0, 0, 1},
      {"Color Noise.bmp", "ColorNoise", "Добавление цветного шума", 70, 0, 0, 0},
      {"Contrast.bmp", "Contrast", "Яркость и контрастность", 0, 90, 0, 0},
      {"GrayScale.bmp", "Gray", "Перевод в оттенки серого", 0, 0, 0, 0},
      {"Invert.bmp", "Negativ", "Обращение цветов (негатив)", 0, 0, 0, 0},
      {"Mono Noise.bmp", "MonoNoise", "Добавление чёрного шума", 70, 0, 0, 0},
      {"Mosaic.bmp", "Mosaic", "Эффект мозаики", 0, 0, 0, 0},
      {"Spray.bmp", "Spray", "Эффект разбрызгивания", 7, 0, 0, 0},
      {"Wave.bmp", "Wave", "Эффект волны", 27, 20, 1, 0},
  };
  // The picture is not reset between cases and the effects pile up, which is harmless as only the
  // record is checked here.
  doc().SetBase(Opaque(Varied(320, 200)));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const int before = Recorded();
    Choose(c.file);
    // Stops at a missing record; otherwise the fields of the previous case would be compared.
    ASSERT_EQ(Recorded(), before + 1);
    const editor::TActionRec& r = LastRecord();
    EXPECT_EQ(r.NameText(), QString::fromLatin1(c.key));
    EXPECT_EQ(LastCaption(), QString::fromUtf8(c.caption));
    EXPECT_EQ(r.P1, c.p1);
    EXPECT_EQ(r.P2, c.p2);
    EXPECT_EQ(r.P3, c.p3);
    EXPECT_EQ(r.Flag1, c.flag1);
  }
}

// The batch replays the record: it must give what the screen showed, pixel for pixel,
// from the same picture and generator state (alpha below 255 in places, as the picture
// may carry).
TEST_F(Catalogue, EveryEntryGivesWhatTheReplayOfItsRecordGives) {
  constexpr uint32_t kSeed = 0x5EED4321u;
  const gfx::Bitmap32 start = Varied(320, 200, 3);
  std::set<std::string> keys;
  for (const char* file : kFiles) {
    SCOPED_TRACE(file);
    // A fresh state per entry leaves exactly one record, so the replay below runs this effect and
    // nothing else.
    ResetAll();
    doc().SetBase(start);
    Open([&] {
      B().FView->SetSelected(IndexOf(file));
      gfx::SetRandomSeed(kSeed);  // after the previews' draws
    }, Close::Ok);
    ASSERT_EQ(Recorded(), 1);
    keys.insert(LastRecord().NameText().toStdString());
    // A copy, because the base is overwritten for the replay.
    const gfx::Bitmap32 byCatalogue = doc().Base();
    ASSERT_FALSE(SamePixels(byCatalogue, start)) << "the entry changed nothing: the case proves nothing";

    doc().SetBase(start);
    // Settings the replay must overwrite.
    SprayWin->Value->setValue(1);
    DeFoc->Value->setValue(5);
    Waves->Value->setValue(3);
    // Same seed as before the dialog was confirmed; without it the noise effects would draw other
    // numbers and differ.
    gfx::SetRandomSeed(kSeed);
    form->ReplayActions(doc().Base(), 1, 1);
    EXPECT_TRUE(SamePixels(doc().Base(), byCatalogue));
  }
  // Nine different keys prove that each file led to an effect of its own.
  EXPECT_EQ(keys.size(), 9u);
}

TEST_F(Catalogue, MosaicUsesTheBlockSizeOfItsReplay) {
  // 350 wide: the replay's block is round(3.5) = 4, not the preview's 5.
  const gfx::Bitmap32 start = Opaque(Varied(350, 40));
  doc().SetBase(start);
  Choose("Mosaic.bmp");
  gfx::Dib24 d(start);
  plain::Mosaic(d, 4);
  gfx::Bitmap32 want;
  d.To(want);
  EXPECT_TRUE(SamePixels(doc().Base(), want));
}

TEST_F(Catalogue, OkWithNothingSelectedKeepsTheEarlierUndoStepAndChangesNothing) {
  const gfx::Bitmap32 start = Opaque(Varied(200, 150));
  doc().SetBase(start);
  form->N84Click();  // an earlier command's undo step: the picture before the invert
  // The state that OK without a selection must leave alone.
  const gfx::Bitmap32 inverted = doc().Base();
  ASSERT_EQ(Recorded(), 1);
  int selected = -2;
  Open([&] {
    B().FView->ThumbMouseDown(Qt::LeftButton, Qt::NoModifier, 1, 1);  // the gap before the first cell
    selected = B().FView->Selected();
  }, Close::Ok);
  EXPECT_EQ(selected, -1);
  EXPECT_TRUE(SamePixels(doc().Base(), inverted));
  EXPECT_EQ(Recorded(), 1);
  ASSERT_TRUE(form->undo.CanUndo());
  // The kept step still holds the picture from before the invert. Saving a step before looking at
  // the selection would have replaced it with the inverted one.
  EXPECT_TRUE(SamePixels(form->undo.UndoStep.Bitmap, start));
}

TEST_F(Catalogue, DoubleClickAppliesWithItsUndoStepAndCloses) {
  const gfx::Bitmap32 start = Opaque(Varied(200, 150));
  doc().SetBase(start);
  bool closed = false;
  Open([&] {
    DoubleClickCell(IndexOf("GrayScale.bmp"));
    // Read inside the handler, before the scripted Cancel, so it shows that the double click
    // itself closed the window.
    closed = !B().isVisible();
  }, Close::Cancel);
  // Since the dialog was scripted to end with Cancel, whatever was applied came from the double
  // click.
  EXPECT_TRUE(closed);
  EXPECT_TRUE(SamePixels(doc().Base(), Through24(start, plain::Grey)));
  ASSERT_EQ(Recorded(), 1);
  EXPECT_EQ(LastRecord().NameText(), QStringLiteral("Gray"));
  ASSERT_TRUE(form->undo.CanUndo());
  EXPECT_TRUE(SamePixels(form->undo.UndoStep.Bitmap, start));
  form->N17Click();
  EXPECT_TRUE(SamePixels(doc().Base(), start));

  // A double click on the empty area closes without applying or saving anything.
  form->undo.ForgetAll();
  const gfx::Bitmap32 grey = doc().Base();
  Open([&] {
    DoubleClick(B().FView->viewport(), QPointF(1, 1));
    closed = !B().isVisible();
  }, Close::Cancel);
  EXPECT_TRUE(closed);
  EXPECT_TRUE(SamePixels(doc().Base(), grey));
  // Still the one record of the first double click.
  EXPECT_EQ(Recorded(), 1);
  EXPECT_FALSE(form->undo.CanUndo());
}

TEST_F(Catalogue, WithALayerSelectedPreviewsApplyAndUndoUseTheBasePicture) {
  const uint32_t baseColour = 0xFF204080u, layerColour = 0xFFF0E0D0u;
  // A single colour survives the scaling to preview size unchanged, so a preview pixel can be
  // compared exactly.
  const gfx::Bitmap32 start = coretest::Solid(200, 100, baseColour);
  doc().SetBase(start);
  gfx::BitmapLayer& layer = doc().AddLayer(coretest::MakeLayer(50, 50, layerColour, {10, 10, 60, 60}));
  doc().SetSelection(&layer);
  Choose("Invert.bmp");
  const gfx::Bitmap32 preview = codecs::LoadPicture(Local(Folder() + "Invert.bmp"));
  ASSERT_FALSE(preview.Empty());
  // Inverting flips the 24 colour bits and leaves alpha alone: 0xFF204080 becomes 0xFFDFBF7F. Had
  // the layer been used, the colour would be 0xFF0F1F2F.
  EXPECT_EQ(preview.Pixel(50, 25), baseColour ^ 0x00FFFFFFu);
  EXPECT_EQ(doc().Base().Pixel(0, 0), baseColour ^ 0x00FFFFFFu);
  // The selected layer is not the target, although other effect commands do work on the selection.
  EXPECT_EQ(layer.bitmap.Pixel(0, 0), layerColour);
  ASSERT_TRUE(form->undo.CanUndo());
  EXPECT_EQ(form->undo.UndoStep.LayerIndex, editor::kBaseLayer);
  EXPECT_TRUE(SamePixels(form->undo.UndoStep.Bitmap, start));
  form->N17Click();
  EXPECT_TRUE(SamePixels(doc().Base(), start));
  EXPECT_EQ(layer.bitmap.Pixel(0, 0), layerColour);
}

TEST_F(Catalogue, AnotherPictureInBrowserShiftsNothing) {
  ASSERT_TRUE(QDir().mkpath(Folder()));
  // The name sorts before Blur.bmp, so every effect moves down one place. Choosing effects by
  // position instead of file name would then run the wrong one.
  codecs::SaveBmp24(gfx::Dib24(coretest::Solid(8, 8, 0xFF00FF00u)), Local(Folder() + "Aaa.bmp"));
  const gfx::Bitmap32 start = Opaque(Varied(200, 150));
  doc().SetBase(start);
  QStringList titles;
  int selected = -2;
  Open([&] {
    titles = Titles();
    selected = B().FView->Selected();
  }, Close::Ok);
  // The extra picture keeps its file name; OK on it applies and saves nothing.
  ASSERT_EQ(titles.size(), 10);
  EXPECT_EQ(titles[0], "Aaa.bmp");
  for (int i = 0; i < 9; ++i) EXPECT_EQ(titles[i + 1], QString::fromUtf8(kTitles[i])) << i;
  // The first cell is selected as usual, but here it is the foreign picture.
  EXPECT_EQ(selected, 0);
  EXPECT_TRUE(SamePixels(doc().Base(), start));
  EXPECT_EQ(Recorded(), 0);
  EXPECT_FALSE(form->undo.CanUndo());

  // Now at index 4 instead of 3, and it must still give grey.
  Choose("GrayScale.bmp");
  EXPECT_TRUE(SamePixels(doc().Base(), Through24(start, plain::Grey)));
  ASSERT_EQ(Recorded(), 1);
  EXPECT_EQ(LastRecord().NameText(), QStringLiteral("Gray"));
}

TEST(CataloguePreview, HundredWideAtLeastOneRowAndNeverHuge) {
  struct Case {
    int w, h;
    dialogs::PreviewSize want;
  };
  // The height is 100 × h / w, rounded and at least 1: 600 by 2 gives 0.33 and so one row. Above
  // 1000 rows the height is held at 1000 and the width shrinks instead, so 10 by 1000 stays 10
  // wide, and 1 by 100000 keeps a width of 1. A zero side gives an empty size.
  const Case cases[] = {
      {6000, 4000, {100, 67}}, {4000, 6000, {100, 150}}, {1000, 100, {100, 10}},  {200, 1, {100, 1}},
      {600, 2, {100, 1}},      {2000, 10, {100, 1}},     {1, 1, {100, 100}},      {10, 100, {100, 1000}},
      {10, 1000, {10, 1000}},  {1, 100000, {1, 1000}},   {0, 10, {0, 0}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(dialogs::CataloguePreviewSize(c.w, c.h), c.want) << c.w << "x" << c.h;
}

TEST_F(Catalogue, AVeryWidePictureGivesOneRowPreviewsAndStillApplies) {
  const gfx::Bitmap32 start = Opaque(Varied(900, 3));  // 300 times as wide as high
  doc().SetBase(start);
  Open(nullptr, Close::Ok);  // the blur, selected after the read
  for (const char* file : kFiles) {
    const gfx::Bitmap32 p = codecs::LoadPicture(Local(Folder() + file));
    EXPECT_EQ(p.Width(), 100) << file;
    // 3 × 100 / 900 is a third of a row, raised to one.
    EXPECT_EQ(p.Height(), 1) << file;
  }
  EXPECT_TRUE(SamePixels(doc().Base(), Through24(start, [](gfx::Dib24& d) { plain::Blur(d, 1); })));
  EXPECT_EQ(Recorded(), 1);
}

TEST_F(Catalogue, AProgramFolderThatCannotHoldBrowserFallsBackToTheUsersDataFolder) {
  QTemporaryDir data;
  ASSERT_TRUE(data.isValid());
  // The user's data folder, for this test only.
  struct DataHome {
    // The member initialisers read the old value before the constructor body overwrites it.
    bool wasSet = qEnvironmentVariableIsSet("XDG_DATA_HOME");
    QByteArray saved = qgetenv("XDG_DATA_HOME");
    explicit DataHome(const QString& path) { qputenv("XDG_DATA_HOME", QFile::encodeName(path)); }
    // Restores the variable even when an ASSERT leaves the test early. An unset variable is
    // removed again, since setting it to empty would not be the same state.
    ~DataHome() {
      if (!wasSet)
        qunsetenv("XDG_DATA_HOME");
      else
        qputenv("XDG_DATA_HOME", saved);
    }
  } home(data.path());
  // The temporary QFile closes at once and leaves an empty file, whose name keeps a folder from
  // being created there.
  ASSERT_TRUE(QFile(program + "/Browser").open(QIODevice::WriteOnly));  // a file where the folder would be
  doc().SetBase(Opaque(Varied(200, 150)));
  QStringList titles;
  Open([&] { titles = Titles(); }, Close::Cancel);
  const QString fallback = data.path() + "/Tarnelo/Browser/";
  EXPECT_EQ(B().PreviewFolder(), fallback);
  EXPECT_EQ(titles.size(), 9);
  for (const char* file : kFiles) EXPECT_TRUE(QFileInfo::exists(fallback + file)) << file;

  // Neither can be made: a clear error, and the dialog still opens.
  ASSERT_TRUE(QFile(data.path() + "/Tarnelo").remove() || QDir(data.path() + "/Tarnelo").removeRecursively());
  // Blocks the fallback in the same way, while the file in the program folder still blocks the
  // first choice.
  ASSERT_TRUE(QFile(data.path() + "/Tarnelo").open(QIODevice::WriteOnly));
  Open(nullptr, Close::Cancel);
  // Exactly one message for the opening, not one per effect.
  ASSERT_EQ(boxes.texts.size(), 1);
  EXPECT_TRUE(boxes.texts[0].startsWith(QStringLiteral("Не удалось создать папку для образцов эффектов")))
      << boxes.texts[0].toStdString();
}

TEST_F(Catalogue, TheMenuItemOpensItOnlyOnAPicture) {
  QAction* item = form->findChild<QAction*>(QStringLiteral("N34"));
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->text(), QStringLiteral("Каталог эффектов"));
  form->N34Click();  // no picture: nothing opens
  EXPECT_EQ(opened, 0);
  doc().SetBase(Opaque(Varied(40, 30)));
  QString title;
  // Registered only after the click that must open nothing, so the handler belongs to the opening
  // below.
  Expect([&](QDialog& d) { title = d.windowTitle(); }, Close::Cancel);
  // Triggers the action rather than calling the slot, which also tests the connection between
  // them.
  item->trigger();
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(title, QStringLiteral("Каталог эффектов"));
}

TEST(CatalogueWindow, CreatedAtStartUpInItsPlaceAndGoneAtTheEnd) {
  coretest::BoxRecorder boxes;
  // CreateForms fills global pointers, so an earlier test must not have left a main window behind.
  ASSERT_EQ(core::MainForm, nullptr);
  core::CreateForms();
  ASSERT_NE(Browser, nullptr);
  // Qt appends children as they are created, so their positions show the creation order.
  const QObjectList& children = core::MainForm->children();
  // Between the geometry window and the hue and saturation dialog, as in the start-up order.
  const auto at = [&](QObject* o) { return children.indexOf(o); };
  EXPECT_LT(at(core::ProGeomo), at(Browser));
  EXPECT_LT(at(Browser), at(HSVD));
  core::DestroyForms();
  // The global must be cleared along with the window, or it would dangle.
  EXPECT_EQ(Browser, nullptr);
}

}  // namespace
