// "Сохранить изображение": the save dialog's names and question, the JPEG and GIF windows,
// what reaches the files, and the preview rule of the picture dialogs.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QTemporaryDir>

#include "../codecs/DiskTestUtil.h"
#include "codecs/Codecs.h"
#include "core/FileChooser.h"
#include "test_picture_fixture.h"

using core::PictureFilter;
using pictest::PictureTest;

namespace {

// The filter's extension is added unless the name already ends in it, in upper or lower case.
// Another extension is kept, not replaced, so photo.jpg saved as PNG becomes photo.jpg.png.
TEST(PictureSaveNames, FilterExtensionOnlyWhenMissing) {
  struct Case {
    const char* chosen;
    PictureFilter filter;
    const char* target;
  };
  // The edge cases: .jpeg is not taken for .jpg, a trailing dot is used rather than doubled, a dot
  // in a folder's name does not count, and a file called just "bmp" has no extension.
  for (const Case& c : {
           Case{"/d/photo", PictureFilter::Jpeg, "/d/photo.jpg"},
           Case{"/d/photo.jpg", PictureFilter::Jpeg, "/d/photo.jpg"},
           Case{"/d/photo.JPG", PictureFilter::Jpeg, "/d/photo.JPG"},
           Case{"/d/old.png", PictureFilter::Png, "/d/old.png"},
           Case{"/d/photo.jpg", PictureFilter::Png, "/d/photo.jpg.png"},
           Case{"/d/photo.jpeg", PictureFilter::Jpeg, "/d/photo.jpeg.jpg"},
           Case{"/d/a.gif.bmp", PictureFilter::Gif, "/d/a.gif.bmp.gif"},
           Case{"/d/Pic.Bmp", PictureFilter::Bmp, "/d/Pic.Bmp"},
           Case{"/d/photo.", PictureFilter::Gif, "/d/photo.gif"},
           Case{"/d.jpg/photo", PictureFilter::Jpeg, "/d.jpg/photo.jpg"},
           Case{"/d/bmp", PictureFilter::Bmp, "/d/bmp.bmp"},
       })
    EXPECT_EQ(core::PictureSaveTarget(QString::fromUtf8(c.chosen), c.filter), QString::fromUtf8(c.target)) << c.chosen;
}

TEST_F(PictureTest, SaveDialogFiltersAndWhatItKeeps) {
  core::TSID& sid = core::SidOf(*form);
  EXPECT_EQ(&core::SidOf(*form), &sid);  // one dialog for the window's life
  // The order matters as well as the texts: a PictureFilter is turned into its filter by using its
  // number as the index.
  EXPECT_EQ(sid.nameFilters(),
            (QStringList{"Bitmaps (*.bmp)", "JPEG Image File (*.jpg)", "GIF Image (*.gif)", "PNG Image (*.png)"}));
  EXPECT_EQ(sid.acceptMode(), QFileDialog::AcceptSave);
  sid.Prepare(QString());
  EXPECT_EQ(sid.selectedNameFilter(), QStringLiteral("Bitmaps (*.bmp)"));

  QTemporaryDir dir;
  ShowPicture(4, 3);
  // The name has no extension, so the file expected below also shows that the dialog's choice
  // passed through the naming rule.
  ExpectSid(dir.filePath("photo"), PictureFilter::Png);
  form->N91Click();
  EXPECT_TRUE(QFileInfo::exists(dir.filePath("photo.png")));
  // The next showing starts with that name and filter.
  sid.selectNameFilter(sid.nameFilters()[0]);
  // Name and filter are moved away first, so that Prepare has to restore them and cannot pass by
  // leaving them untouched.
  sid.selectFile(dir.filePath("other"));
  sid.Prepare(QString());
  EXPECT_EQ(sid.selectedNameFilter(), QStringLiteral("PNG Image (*.png)"));
  // Chosen gives the name as it was picked, without the .png that was added for the file.
  EXPECT_EQ(sid.Chosen(), dir.filePath("photo"));
}

// Saves the same layered picture once in each lossless format and reads it back: the file must
// hold base and layer merged, while the document keeps them apart.
TEST_F(PictureTest, BitmapAndPngHoldTheComposite) {
  QTemporaryDir dir;
  gfx::Bitmap32 base = coretest::Solid(8, 6, 0xFF204060u);
  base.SetPixel(0, 0, 0x80112233u);  // alpha survives in both files
  doc().SetBase(base);
  // The layer covers columns 4 and 5 and rows 2 and 3. So (4, 2) is its first pixel, and (6, 4) is
  // just past its far corner and must show the base.
  doc().AddLayer(coretest::MakeLayer(2, 2, 0xFFFF0000u, gfx::FloatRect{4, 2, 6, 4}));
  for (PictureFilter f : {PictureFilter::Bmp, PictureFilter::Png}) {
    const QString name = dir.filePath(QStringLiteral("out%1").arg(int(f)));
    ExpectSid(name, f);
    form->N91Click();
    // The name was given without an extension, so the path to read back is worked out by the rule
    // tested above.
    const QString target = core::PictureSaveTarget(name, f);
    const QByteArray bytes = pictest::Slurp(target);
    // The first bytes show that the chosen filter also set the format of the content, not merely
    // the extension.
    EXPECT_TRUE(bytes.startsWith(f == PictureFilter::Bmp ? "BM" : "\x89PNG")) << target.toStdString();
    // Our reader keeps a 32-bit BMP's alpha; Qt's PNG reader shows the PNG's own.
    auto pixel = [&, back = codecs::LoadPicture(target.toStdString()), png = QImage(target)](int x, int y) {
      return f == PictureFilter::Bmp ? back.Pixel(x, y) : uint32_t(png.pixel(x, y));
    };
    ASSERT_EQ(codecs::LoadPicture(target.toStdString()).Width(), 8);
    EXPECT_EQ(pixel(0, 0), 0x80112233u);
    EXPECT_EQ(pixel(1, 1), 0xFF204060u);
    EXPECT_EQ(pixel(4, 2), 0xFFFF0000u);  // the layer is in it
    EXPECT_EQ(pixel(6, 4), 0xFF204060u);
  }
  EXPECT_TRUE(doc().CompositeBitmap.Empty());  // released
  EXPECT_EQ(doc().LayerCount(), 1);            // the picture in the editor is as it was
}

// The question has to be asked about the file that will be written, not about the name as typed:
// "old" with the PNG filter writes old.png just as "old.png" does.
TEST_F(PictureTest, ExistingTargetReplacedOnlyAfterYes) {
  QTemporaryDir dir;
  const QString old = dir.filePath("old.png");
  pictest::Spit(old, "keep me");
  ShowPicture(3, 3, 0xFF00FF00u);
  // Both names write old.png: the question names it, and No leaves it and the dialog open.
  for (const QString& chosen : {old, dir.filePath("old")}) {
    boxes.texts.clear();
    // What the question box will answer in place of a user.
    boxes.answer = QMessageBox::No;
    bool stayedOpen = false;
    Expect([&](QDialog& d) {
      auto& sid = dynamic_cast<core::TSID&>(d);
      sid.selectNameFilter(core::PictureSaveFilters()[int(PictureFilter::Png)]);
      sid.selectFile(chosen);
      sid.accept();
      // One dialog serves every save, but the runner sets its result to Rejected before each
      // script, so Accepted here could come only from this accept().
      stayedOpen = sid.result() != QDialog::Accepted;
      sid.reject();  // then the user gives up
      return sid.result();
    });
    form->N91Click();
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_EQ(boxes.texts[0], QStringLiteral("Файл «old.png» уже существует.\nЗаменить его?"));
    EXPECT_EQ(boxes.kinds[0], editor::BoxKind::Question);
    // The old content is no picture at all, so comparing the bytes shows that nothing touched the
    // file.
    EXPECT_EQ(pictest::Slurp(old), QByteArray("keep me"));
  }
  boxes.answer = QMessageBox::Yes;
  ExpectSid(old, PictureFilter::Png);
  form->N91Click();
  EXPECT_EQ(codecs::LoadPicture(old.toStdString()).Pixel(1, 1), 0xFF00FF00u);
  // The list also shows that replacing the file left no second one beside it.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"old.png"});  // no old.png.png

  // A new name asks nothing.
  boxes.texts.clear();
  ExpectSid(dir.filePath("new"), PictureFilter::Bmp);
  form->N91Click();
  // The answer is still Yes, so a needless question would not stop the save; only the empty list
  // of texts shows that none was asked.
  EXPECT_TRUE(boxes.texts.isEmpty());
  EXPECT_TRUE(QFileInfo::exists(dir.filePath("new.bmp")));
}

// Cancels at each stage in turn: before any dialog, in the save dialog, and in the JPEG and GIF
// windows that follow it. No stage may leave a file or a composite behind.
TEST_F(PictureTest, NothingWrittenWithoutPictureOrWhenCancelled) {
  QTemporaryDir dir;
  form->N91Click();  // no picture: no dialog at all (an unscripted one would fail)
  EXPECT_TRUE(titles.isEmpty());

  ShowPicture(5, 5);
  ExpectRejected();
  form->N91Click();
  // The option windows closed without their button.
  ExpectSid(dir.filePath("a"), PictureFilter::Jpeg);
  // Scripts are used in the order queued, so this one answers the window that opens after the save
  // dialog is accepted.
  ExpectRejected();
  form->N91Click();
  ExpectSid(dir.filePath("b"), PictureFilter::Gif);
  ExpectRejected();
  form->N91Click();
  // One dialog for the save cancelled at once, then two for each format that has a window of its
  // own.
  EXPECT_EQ(titles, (QStringList{"Сохранить изображение", "Сохранить изображение", "Настройка компрессии JPEG",
                                 "Сохранить изображение", "Настройка GIF"}));
  // Hidden files are listed too, so a temporary file with a leading dot would be noticed.
  EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
  EXPECT_TRUE(doc().CompositeBitmap.Empty());
}

TEST_F(PictureTest, WriteFailureIsReportedAndKeepsWhatWasThere) {
  QTemporaryDir dir;
  ShowPicture(6, 4, 0xFF0000FFu);
  // A folder where the file should go.
  ASSERT_TRUE(QDir(dir.path()).mkdir("taken.bmp"));
  boxes.answer = QMessageBox::Yes;  // "replace it?"
  ExpectSid(dir.filePath("taken"), PictureFilter::Bmp);
  // For a bitmap the error leaves the command itself and is caught by Guarded; the JPEG case below
  // needs no such call, because its window reports the error.
  EXPECT_FALSE(editor::Guarded([&] { form->N91Click(); }));
  ASSERT_FALSE(boxes.texts.isEmpty());
  // The last box is looked at, as a question about replacing may have come before it.
  EXPECT_EQ(boxes.kinds.back(), editor::BoxKind::Error);
  EXPECT_TRUE(boxes.texts.back().contains("taken.bmp")) << boxes.texts.back().toStdString();
  EXPECT_TRUE(QFileInfo(dir.filePath("taken.bmp")).isDir());

  // A full disk under an existing file: the JPEG window reports it and stays open.
  const QString old = dir.filePath("old.jpg");
  pictest::Spit(old, "old bytes");
  bool stayedOpen = false;
  ExpectSid(old, PictureFilter::Jpeg);
  Expect([&](QDialog& d) {
    auto& w = dynamic_cast<core::TCompress&>(d);
    {
      // Lives only for this click: its block ends before the result is read, so later writes,
      // including those of other tests, are not affected.
      disktest::FailingDisk full(0);
      w.Button1->click();
    }
    stayedOpen = w.result() != QDialog::Accepted;
    w.reject();
    return w.result();
  });
  // The folder case left its own boxes here, and the count below must cover this save alone.
  boxes.texts.clear();
  boxes.kinds.clear();
  form->N91Click();
  EXPECT_TRUE(stayedOpen);
  ASSERT_EQ(boxes.kinds.size(), 2);  // the replace question, then the error
  EXPECT_EQ(boxes.kinds[1], editor::BoxKind::Error);
  // The old bytes survive a failed write, so the existing file must not be emptied before the new
  // content is complete.
  EXPECT_EQ(pictest::Slurp(old), QByteArray("old bytes"));
  EXPECT_EQ(doc().Base().Pixel(0, 0), 0xFF0000FFu);
}

// Quality of a baseline JPEG as its first quantisation table tells: the first two entries
// (zigzag order) of the luminance table.
std::pair<int, int> FirstQuantEntries(const QByteArray& jpeg) {
  // Starts after the two bytes of the start marker and looks for FF DB, which opens a quantisation
  // table. Two bytes of length and one of precision and table number follow, so the entries begin
  // at i + 5.
  for (int i = 2; i + 5 < jpeg.size(); ++i)
    if (uint8_t(jpeg[i]) == 0xFF && uint8_t(jpeg[i + 1]) == 0xDB) return {uint8_t(jpeg[i + 5]), uint8_t(jpeg[i + 6])};
  // No table found; entries are at least 1, so this pair never equals an expected one.
  return {-1, -1};
}

// The IJG scaling of the standard luminance table (16, 11, ...) for a quality.
std::pair<int, int> ExpectedQuantEntries(int quality) {
  // Quality 70 gives a scale of 60, and the entries 16 and 11 become 10 and 7. Quality 50 gives
  // 100, which leaves the table as it is. A quality of 0 would divide by zero, so callers start at
  // 1.
  const int scale = quality < 50 ? 5000 / quality : 200 - 2 * quality;
  // Adding 50 rounds to the nearest whole number. The limits matter at the ends: quality 1 gives
  // 800, cut to 255, and quality 100 gives 0, raised to 1.
  auto entry = [&](int base) { return std::clamp((base * scale + 50) / 100, 1, 255); };
  return {entry(16), entry(11)};
}

// First the slider and the edit are driven from each side in turn, then files are saved and the
// quality is read out of their bytes, so a value that changed only on screen would not pass.
TEST_F(PictureTest, JpegWindowSliderAndEditFollowAndQualityReachesFile) {
  core::TCompress& w = *core::Compress;
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Настройка компрессии JPEG"));
  EXPECT_EQ(w.findChild<QLabel*>()->text(), QStringLiteral("Качество изображения"));
  EXPECT_EQ(w.Button1->text(), QStringLiteral("Сохранить"));
  EXPECT_EQ(w.TrackBar1->minimum(), 1);
  EXPECT_EQ(w.TrackBar1->maximum(), 100);
  EXPECT_EQ(w.UpDown1->minimum(), 1);
  EXPECT_EQ(w.UpDown1->maximum(), 100);
  EXPECT_EQ(w.TrackBar1->value(), 70);
  EXPECT_EQ(w.ImageWidth->text(), QStringLiteral("70"));

  w.TrackBar1->setValue(33);  // the slider moves the up-down
  EXPECT_EQ(w.UpDown1->value(), 33);
  w.UpDown1->stepUp();  // an arrow
  EXPECT_EQ(w.TrackBar1->value(), 34);
  // A spin box keeps its text in a child line edit. Inserting there goes the way typing does,
  // whereas setValue would skip the reading of the text.
  auto* edit = w.ImageWidth->findChild<QLineEdit*>();  // typing into the edit
  edit->selectAll();
  edit->insert(QStringLiteral("8"));
  EXPECT_EQ(w.TrackBar1->value(), 8);
  EXPECT_EQ(w.Quality(), 8);

  QTemporaryDir dir;
  // One flat colour is enough, because the table read back depends on the quality and not on the
  // pixels.
  ShowPicture(40, 24, 0xFF8844AAu);
  // Both ends of the range, the value where the scaling formula changes, and the window's starting
  // value.
  for (int quality : {1, 50, 70, 100}) {
    const QString name = dir.filePath(QStringLiteral("q%1").arg(quality));
    ExpectSid(name, PictureFilter::Jpeg);
    ExpectJpegWindow(quality);
    form->N91Click();
    EXPECT_EQ(FirstQuantEntries(pictest::Slurp(name + ".jpg")), ExpectedQuantEntries(quality)) << quality;
  }
  // The quality stays for the next save.
  ExpectSid(dir.filePath("again"), PictureFilter::Jpeg);
  Expect([](QDialog& d) {
    auto& c = dynamic_cast<core::TCompress&>(d);
    // The window lives as long as the main window, so it still holds the last value of the loop.
    EXPECT_EQ(c.TrackBar1->value(), 100);
    c.Button1->click();
    return c.result();
  });
  form->N91Click();
  EXPECT_EQ(FirstQuantEntries(pictest::Slurp(dir.filePath("again.jpg"))), ExpectedQuantEntries(100));
}

// Checks the number of colours the window reports, then saves one colourful picture with each
// choice and counts the colours in the file.
TEST_F(PictureTest, GifWindowCountsColoursAndEachChoiceHolds) {
  core::TGifType& w = *core::GifType;
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Настройка GIF"));
  EXPECT_EQ(w.findChild<QGroupBox*>()->title(), QStringLiteral("Установите число цветов"));
  EXPECT_EQ(w.RadioButton1->text(), QStringLiteral("2"));
  EXPECT_EQ(w.RadioButton3->text(), QStringLiteral("16"));
  EXPECT_EQ(w.RadioButton2->text(), QStringLiteral("256"));
  EXPECT_EQ(w.RadioButton4->text(), QStringLiteral("Auto"));
  EXPECT_TRUE(w.RadioButton4->isChecked());
  EXPECT_EQ(w.Button1->text(), QStringLiteral("Сохранять"));

  // The count: one colour; black, white, black with no alpha, red.
  QTemporaryDir dir;
  // Goes through a real save to reach the window, reads its text and cancels. No file is written,
  // so the same name can be used again without a question about replacing.
  auto countShown = [&](const gfx::Bitmap32& picture) {
    doc().SetBase(picture);
    QString shown;
    ExpectSid(dir.filePath("count"), PictureFilter::Gif);
    Expect([&](QDialog& d) {
      shown = dynamic_cast<core::TGifType&>(d).Panel1->text();
      d.reject();
      return d.result();
    });
    form->N91Click();
    return shown;
  };
  EXPECT_EQ(countShown(coretest::Solid(7, 5, 0xFF123456u)), QStringLiteral("Данное изображение содержит 1 цветов."));
  gfx::Bitmap32 four(2, 2);
  four.SetPixel(0, 0, 0xFF000000u);
  four.SetPixel(1, 0, 0xFFFFFFFFu);
  // Differs from the first pixel only in alpha. The count goes by colour alone, so the two are one
  // black and the four pixels make 3 colours.
  four.SetPixel(0, 1, 0x00000000u);
  four.SetPixel(1, 1, 0xFFFF0000u);
  EXPECT_EQ(countShown(four), QStringLiteral("Данное изображение содержит 3 цветов."));

  // Each choice, on a picture of many colours.
  const gfx::Bitmap32 varied = pictest::Varied(48, 40);
  // Makes sure the picture has far more colours than any choice allows; otherwise the limits below
  // would hold without any reduction.
  ASSERT_GT(codecs::CountUniqueColors(varied), 1000);
  doc().SetBase(varied);
  struct Choice {
    QRadioButton* core::TGifType::*button;
    int most;
  };
  for (const Choice& c : {Choice{&core::TGifType::RadioButton1, 2}, Choice{&core::TGifType::RadioButton3, 16},
                          Choice{&core::TGifType::RadioButton2, 256}, Choice{&core::TGifType::RadioButton4, 256}}) {
    // Named after the button's text, such as c16 or cAuto, so each choice writes a new file and no
    // question comes up.
    const QString name = dir.filePath(QStringLiteral("c%1").arg((w.*c.button)->text()));
    ExpectSid(name, PictureFilter::Gif);
    ExpectGifWindow(c.button);
    form->N91Click();
    const QByteArray bytes = pictest::Slurp(name + ".gif");
    ASSERT_TRUE(bytes.startsWith("GIF8")) << name.toStdString();
    const gfx::Bitmap32 back = codecs::LoadPicture((name + ".gif").toStdString());
    ASSERT_EQ(back.Width(), 48);
    const int64_t colours = codecs::CountUniqueColors(back);
    EXPECT_LE(colours, c.most) << name.toStdString();
    // The lower limit shows that the palette is really used: for 16 the file must hold 9 to 16
    // colours and for 2 exactly 2. Without it a file of one colour would pass every choice.
    EXPECT_GT(colours, c.most / 2) << name.toStdString();
  }
  // Auto keeps a picture of few colours exactly; the last choice stays.
  gfx::Bitmap32 few(10, 10);
  // Multiples of one step, so all 100 colours differ. The largest, 99 * 0x020301, still fits in 24
  // bits and leaves the alpha at 0xFF.
  for (int i = 0; i < 100; ++i) few.Bits()[i] = 0xFF000000u | uint32_t(i * 0x020301);
  doc().SetBase(few);
  ExpectSid(dir.filePath("few"), PictureFilter::Gif);
  // No button is set, so the window keeps Auto from the last round above. With 100 colours the
  // picture fits a palette of 256, and every pixel must come back unchanged.
  ExpectGifWindow(nullptr);
  form->N91Click();
  EXPECT_TRUE(SamePixels(codecs::LoadPicture(dir.filePath("few.gif").toStdString()), few));
}

// The file's modification time := now + seconds.
void SetModified(const QString& path, int seconds) {
  QFile f(path);
  // ReadWrite keeps the content, where WriteOnly would empty the file; the time can be set only
  // while the file is open.
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(seconds), QFileDevice::FileModificationTime));
}

// Follows which name Prepare offers: the batch's output at first, the user's own name once the
// dialog has been used, and the batch's again when that file is newer or its path has changed.
TEST_F(PictureTest, BatchOutputNamesTheDialogUntilTheDialogIsUsed) {
  QTemporaryDir dir;
  const QString batchOut = dir.filePath("batch_0001.jpg");
  pictest::Spit(batchOut, "x");
  // Set a minute back, so that the save below is clearly the later of the two.
  SetModified(batchOut, -60);
  core::TSID& sid = core::SidOf(*form);
  sid.Prepare(batchOut);
  EXPECT_EQ(sid.Chosen(), batchOut);

  ShowPicture(2, 2);
  ExpectSid(dir.filePath("mine"), PictureFilter::Bmp);
  form->N91Click();
  sid.Prepare(batchOut);  // the batch has not written since
  EXPECT_EQ(sid.Chosen(), dir.filePath("mine"));
  // The batch ran again and wrote the same path.
  SetModified(batchOut, 5);
  sid.Prepare(batchOut);
  EXPECT_EQ(sid.Chosen(), batchOut);
  const QString second = dir.filePath("batch_0002.png");
  // This file is never created: a path other than the one offered before is enough, with no time
  // to compare.
  sid.Prepare(second);  // another run's last output
  EXPECT_EQ(sid.Chosen(), second);
}

// The bytes are copied, so the result stays valid when a temporary vector passed in is gone.
QByteArray Bytes(const std::vector<uint8_t>& v) {
  return QByteArray(reinterpret_cast<const char*>(v.data()), qsizetype(v.size()));
}

// Checks the rule by itself and then through the dialog. The rule looks at the last extension and
// minds its case: a.tif is refused but b.TIF is shown, and x.tif.png counts as a PNG. Missing
// files and folders are refused whatever their name.
TEST(PicturePreview, RuleAndPanel) {
  QTemporaryDir dir;
  const gfx::Bitmap32 picture = coretest::Solid(30, 20, 0xFF3366CCu);
  const QByteArray png = Bytes(codecs::EncodePng(picture)), tiff = Bytes(codecs::EncodeTiff(picture));
  ASSERT_TRUE(QDir(dir.path()).mkdir("folder.png"));
  struct Case {
    const char* name;
    QByteArray bytes;  // empty: not written
    bool rule;         // the rule lets the file show
    bool panel;        // a picture stands in the panel
  };
  // The two answers differ only for bad.png: its name passes the rule, but its content cannot be
  // read, so the panel stays empty.
  const Case cases[] = {
      {"a.png", png, true, true},       {"a.tif", tiff, false, false},         {"b.TIF", tiff, true, true},
      {"a.tiff", tiff, false, false},   {"b.TIFF", tiff, true, true},          {"a.lnk", png, false, false},
      {"b.LNK", png, true, true},       {"a.zul", png, false, false},          {"noext", png, true, true},
      {"x.tif.png", png, true, true},   {"bad.png", "not a png", true, false}, {"missing.png", {}, false, false},
      {"folder.png", {}, false, false},
  };
  // One dialog takes all the cases in turn, so the panel must also drop the picture before: a.tif
  // comes right after a.png was shown.
  core::TSID sid(nullptr);
  for (const Case& c : cases) {
    const QString path = dir.filePath(c.name);
    if (!c.bytes.isEmpty()) pictest::Spit(path, c.bytes);
    EXPECT_EQ(core::PreviewShows(path), c.rule) << c.name;
    // The signal is sent by hand, so the dialog need not be open for its preview to follow.
    emit sid.currentChanged(path);  // the dialog's selection moves to it
    EXPECT_EQ(core::PreviewShown(sid), c.panel) << c.name;
  }
}

// Builds the forms the way the program does, without the fixture, which creates the two save
// windows itself and would hide a mistake in CreateForms.
TEST(PictureForms, SaveWindowsComeRightAfterTheMainWindow) {
  coretest::ResetProgramState();
  core::CreateForms();
  std::vector<QDialog*> dialogs;
  // Children are listed in the order they were added to their parent, so this gives the dialogs in
  // order of creation.
  for (QObject* child : core::MainForm->children())
    if (auto* d = qobject_cast<QDialog*>(child)) dialogs.push_back(d);
  // Stops here if there are too few, since the next lines index the list.
  ASSERT_GE(dialogs.size(), 3u);
  EXPECT_EQ(dialogs[0], core::GifType);
  EXPECT_EQ(dialogs[1], core::Compress);
  core::DestroyForms();
  // Both globals must be null after the windows are gone, so that no later code finds a pointer to
  // a destroyed window.
  EXPECT_EQ(core::GifType, nullptr);
  EXPECT_EQ(core::Compress, nullptr);
}

}  // namespace
