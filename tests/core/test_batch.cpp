// The batch run: names, formats, size limit, the state machine of the start button, the
// questions before a run, errors, and what the run refuses while it goes on.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMouseEvent>
#include <QProgressBar>
#include <QShortcut>
#include <QTemporaryDir>

#include "codecs/Codecs.h"
#include "core/Batch.h"
#include "core/FileChooser.h"
#include "gfx/Numbers.h"
#include "ops/EffectFrame.h"
#include "ops/Geometry.h"
#include "ops/Vortfx.h"
#include "test_batch_fixture.h"
#include "tests/ops/plain_effects.h"

namespace {

using core::BatchRun;

// A picture with a handful of colours (so every format, GIF included, keeps it exactly).
gfx::Bitmap32 Pattern(int w, int h, int salt) {
  // The five colours are opaque, and their number matches the % 5 below. Two salts that differ by
  // a multiple of 5 give the same picture, so tests that compare files use salts closer together.
  static const uint32_t kColours[] = {0xFF102030u, 0xFFE0C040u, 0xFF20A0F0u, 0xFF808080u, 0xFFFFFFFFu};
  gfx::Bitmap32 b(w, h);
  // Colours form cells 3 pixels wide and 2 high. For x = 7, y = 5, salt = 2 the index is (2 + 2 +
  // 2) % 5 = 1, which is 0xFFE0C040.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b.SetPixel(x, y, kColours[(x / 3 + y / 2 + salt) % 5]);
  return b;
}

// Fixture for the tests below: they put pictures into src, set the output controls, click the
// start button and look at out. Results are read right after Start(), so the click must return
// only when the run has ended.
class Batch : public coretest::BatchTest {
 protected:
  // A PNG source file in src, added to the project list.
  QString AddSource(const QString& name, const gfx::Bitmap32& picture) {
    // PNG keeps the pixels exactly, so what the run loads equals the bitmap the test still holds
    // for comparison.
    const QString path = src + u'/' + name;
    codecs::SavePng(picture, path.toStdString());
    // The order of the calls is the project order. It decides the numbers of rule 3 and which file
    // a stop or an error falls on.
    form->BList->addItem(path);
    return path;
  }
  QString AddBroken(const QString& name) {
    const QString path = src + u'/' + name;
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    // This overload of write() stops at the first zero byte, so the literal must not contain one.
    f.write("\x89PNG\r\n\x1a\n but nothing after the signature");
    // Closed before the run, so that the buffered bytes are on disk when the file is read.
    f.close();
    form->BList->addItem(path);
    return path;
  }
  // Sorted by name, not in project order, so expected lists have to be sorted the same way. Hidden
  // files are left out.
  QStringList Written() const { return QDir(out).entryList(QDir::Files, QDir::Name); }
  gfx::Bitmap32 Read(const QString& name) const { return codecs::LoadPicture((out + u'/' + name).toStdString()); }
  void Start() { form->Button20->click(); }
  // The key also serves as the caption. fill sets the parameters of the new record, such as P1 for
  // MonoNoise; actions without parameters leave it out.
  void AddAction(const char* key, std::function<void(editor::TActionRec&)> fill = nullptr) {
    form->actions->Record(QString::fromLatin1(key), fill, QString::fromLatin1(key));
  }
};

TEST_F(Batch, EachFormatIsWrittenAndReadsBackWithItsSizeAndLosslessPixels) {
  // One picture is wide and the other tall, so exchanged sides would show up in the size checks.
  const gfx::Bitmap32 a = Pattern(31, 17, 0), b = Pattern(8, 40, 2);
  AddSource(QStringLiteral("a.png"), a);
  AddSource(QStringLiteral("b.png"), b);
  // JPEG changes pixel values, so only its size is compared. GIF can be exact because the five
  // colours of Pattern fit into its palette.
  struct Case {
    int format;
    const char* ext;
    bool lossless;
  } cases[] = {{0, ".bmp", true}, {1, ".jpg", false}, {2, ".gif", true}, {3, ".png", true}, {4, ".tif", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ext);
    // Written() lists the whole folder, so without this the second format would also find a.bmp
    // and b.bmp from the first.
    ClearOut();
    form->Typos->setCurrentIndex(c.format);
    Start();
    ExpectIdle();
    const QString ext = QString::fromLatin1(c.ext);
    ASSERT_EQ(Written(), (QStringList{QStringLiteral("a") + ext, QStringLiteral("b") + ext}));
    // The pairs hold pointers, so the bitmaps are not copied for each format.
    for (const auto& [name, picture] : {std::pair{QStringLiteral("a") + ext, &a}, std::pair{QStringLiteral("b") + ext, &b}}) {
      const gfx::Bitmap32 back = Read(name);
      EXPECT_EQ(back.Width(), picture->Width());
      EXPECT_EQ(back.Height(), picture->Height());
      if (c.lossless) {
        EXPECT_TRUE(SamePixels(back, *picture)) << name.toStdString();
      }
    }
    // The last path belongs to the second project file, whatever the format.
    EXPECT_EQ(form->batchRun->LastOutputPath(), out + QStringLiteral("/b") + ext);
  }
  // A run that reaches its end shows no message box; joining the texts tells which one came if
  // this fails.
  EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'|').toStdString();
  EXPECT_EQ(doc().ModifiedFlag, editor::kModified);
}

TEST_F(Batch, JpegQualityComesFromTheQualityControl) {
  gfx::Bitmap32 noisy(64, 64);
  // The fixed seed gives the same noise in each test run, so the file sizes compared below do not
  // vary by chance.
  gfx::SetRandomSeed(3);
  // Noise compresses badly, which makes the file size depend strongly on the quality. The bound
  // 0x1000000 leaves the top byte to the alpha value 0xFF.
  for (size_t i = 0; i < noisy.PixelCount(); ++i) noisy.Bits()[i] = 0xFF000000u | gfx::Random(0x1000000u);
  AddSource(QStringLiteral("n.png"), noisy);
  form->Typos->setCurrentIndex(1);
  qint64 sizes[2];
  const int qualities[2] = {10, 100};
  for (int k = 0; k < 2; ++k) {
    form->CompOut->setValue(qualities[k]);
    Start();
    // Both runs write n.jpg, so the size has to be taken before the next pass replaces the file.
    sizes[k] = QFileInfo(out + QStringLiteral("/n.jpg")).size();
  }
  // A factor of three leaves no doubt that the quality reached the encoder. If neither file were
  // written, both sizes would be 0 and 0 < 0 would fail.
  EXPECT_LT(sizes[0] * 3, sizes[1]);
}

TEST_F(Batch, NamesFollowTheRuleAndKeepEveryDot) {
  // Only the last suffix is replaced: "IMG_7.JPEG.png" has the base "IMG_7.JPEG", although that
  // looks like another picture suffix.
  AddSource(QStringLiteral("IMG_7.JPEG.png"), Pattern(4, 4, 1));
  AddSource(QStringLiteral("a.b.png"), Pattern(4, 4, 2));
  // The word has a dot as well, so cutting a finished name at its last dot would turn "x v1.2"
  // into "x v1".
  form->OutWord->setText(QStringLiteral("v1.2"));
  form->Typos->setCurrentIndex(3);
  // Rule 0 keeps the source name, 1 puts the word before it, 2 puts it after, and 3 uses the word
  // and a number counted from 1.
  struct Case {
    int rule;
    QStringList names;
  } cases[] = {
      {0, {"IMG_7.JPEG.png", "a.b.png"}},
      {1, {"v1.2 IMG_7.JPEG.png", "v1.2 a.b.png"}},
      {2, {"IMG_7.JPEG v1.2.png", "a.b v1.2.png"}},
      {3, {"v1.2 1.png", "v1.2 2.png"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    ClearOut();
    form->NameRules->setCurrentIndex(c.rule);
    Start();
    QStringList expected = c.names;
    expected.sort();
    EXPECT_EQ(Written(), expected);
  }
}

TEST_F(Batch, SequenceNumbersGetTheirZerosFromTheFileCount) {
  // Nine files already get two digits, 01 to 09, while the two files of the test above get one.
  // Neither the word nor the format is set here, so the expected names also rest on the form's
  // starting values.
  for (int i = 0; i < 9; ++i) AddSource(QStringLiteral("p%1.png").arg(i), Pattern(2, 2, i));
  form->NameRules->setCurrentIndex(3);
  Start();
  QStringList expected;
  for (int i = 1; i <= 9; ++i) expected << QStringLiteral("Фото № 0%1.bmp").arg(i);
  EXPECT_EQ(Written(), expected);
}

TEST_F(Batch, SizeLimitFixesOneSideAndEnlargesSmallPictures) {
  const gfx::Bitmap32 wide = Pattern(1000, 500, 0), small = Pattern(300, 200, 1);
  AddSource(QStringLiteral("wide.png"), wide);
  AddSource(QStringLiteral("small.png"), small);
  form->LimitAll->setChecked(true);
  // The free side follows the proportions: 500 * 480 / 1000 = 240 and 200 * 480 / 300 = 320, so
  // the small picture grows. With height 5 the small width is 300 * 5 / 200 = 7.5, which must
  // round to 8.
  struct Case {
    bool byWidth;
    int side;
    int wideW, wideH, smallW, smallH;
  } cases[] = {{true, 480, 480, 240, 480, 320}, {false, 320, 640, 320, 480, 320}, {false, 5, 10, 5, 8, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.byWidth ? "width " : "height ") << c.side);
    (c.byWidth ? form->WCheck : form->HCheck)->setChecked(true);
    (c.byWidth ? form->OutW : form->OutH)->setValue(c.side);
    Start();
    const gfx::Bitmap32 w = Read(QStringLiteral("wide.bmp")), s = Read(QStringLiteral("small.bmp"));
    EXPECT_EQ(w.Width(), c.wideW);
    EXPECT_EQ(w.Height(), c.wideH);
    EXPECT_EQ(s.Width(), c.smallW);
    EXPECT_EQ(s.Height(), c.smallH);
    // ResizeBitmap works in place, so it gets a fresh copy; small must stay whole for the next
    // case.
    gfx::Bitmap32 expected = small;
    ops::ResizeBitmap(expected, c.smallW, c.smallH, 1);  // bilinear
    EXPECT_TRUE(SamePixels(s, expected));
  }
}

TEST_F(Batch, TheActionListIsReplayedOnEveryFileAndTheGeneratorRunsOn) {
  // The three sources are equal, so their outputs can differ only through the noise drawn for each
  // of them.
  const gfx::Bitmap32 p = Pattern(40, 30, 0);
  AddSource(QStringLiteral("one.png"), p);
  AddSource(QStringLiteral("two.png"), p);
  AddSource(QStringLiteral("three.png"), p);
  AddAction("Mirror");
  AddAction("MonoNoise", [](editor::TActionRec& r) { r.P1 = 70; });
  // Reading ahead must not change the order in which files draw from the generator, so depth 4 has
  // to give the same pictures as depth 1.
  for (const int depth : {4, 1}) {
    SCOPED_TRACE(testing::Message() << "read ahead " << depth);
    form->batchRun->depth = depth;
    gfx::SetRandomSeed(77);
    Start();
    // The same seed again, because the expected pictures draw their noise from the same generator
    // as the run.
    gfx::SetRandomSeed(77);
    // The names stand in project order and the seed is not set again between them: the noise of
    // "two" starts where that of "one" ended. Sorted names would put "three" second and fail.
    for (const char* name : {"one.bmp", "two.bmp", "three.bmp"}) {
      const gfx::Bitmap32 expected =
          plain::Through(plain::Turned(p, "Mirror"), [](gfx::Dib24& d) { plain::MonoNoise(d, 70); });
      EXPECT_TRUE(SamePixels(Read(QString::fromLatin1(name)), expected)) << name;
    }
  }
}

TEST_F(Batch, AStopClickDuringTheThirdOfTenFilesEndsTheRunAfterIt) {
  for (int i = 0; i < 10; ++i) AddSource(QStringLiteral("f%1.png").arg(i), Pattern(6, 6, i));
  BatchRun& run = *form->batchRun;
  run.fileStarted = [&](int i) {
    EXPECT_EQ(form->Button20->text(), core::kRunGoing);
    // The maximum is the last index, 9 for ten files, so the bar is full while the last file is in
    // work.
    EXPECT_EQ(form->PBAll->maximum(), 9);
    EXPECT_EQ(form->PBAll->value(), i);
    // The click waits in the queue until the run lets events through after the file.
    if (i == 2) QMetaObject::invokeMethod(form->Button20, &QPushButton::click, Qt::QueuedConnection);
  };
  Start();
  EXPECT_EQ(boxes.texts, QStringList{QStringLiteral("Обработано 3 изображений из 10.")});
  EXPECT_EQ(Written(), (QStringList{"f0.bmp", "f1.bmp", "f2.bmp"}));
  ExpectIdle();
  EXPECT_EQ(form->MPCO->currentIndex(), core::kOutputPage);
}

TEST_F(Batch, AMissingFolderIsCreatedOnlyOnYes) {
  AddSource(QStringLiteral("x.png"), Pattern(3, 3, 0));
  const QString fresh = dir.filePath(QStringLiteral("fresh"));
  form->OutFold->setText(fresh);
  for (const auto answer : {QMessageBox::No, QMessageBox::Cancel}) {
    boxes.answer = answer;
    boxes.texts.clear();
    Start();
    EXPECT_EQ(boxes.texts, QStringList{core::kAskCreateFolder});  // asked again every time
    EXPECT_FALSE(QFileInfo::exists(fresh));
    ExpectIdle();
  }
  boxes.answer = QMessageBox::Yes;
  Start();
  EXPECT_TRUE(QFileInfo::exists(fresh + QStringLiteral("/x.bmp")));
  ExpectIdle();
}

TEST_F(Batch, AFolderThatCannotBeCreatedIsReportedBeforeAnyFile) {
  AddSource(QStringLiteral("x.png"), Pattern(3, 3, 0));
  // Several levels are missing here, while the folder created in the test above lacked only its
  // last one.
  form->OutFold->setText(dir.filePath(QStringLiteral("no/such/parent")));
  boxes.answer = QMessageBox::Yes;
  Start();
  // The first text is the question answered with Yes, the second the error. The assertion guards
  // the indexing below.
  ASSERT_EQ(boxes.texts.size(), 2);
  EXPECT_EQ(boxes.kinds[1], editor::BoxKind::Error);
  EXPECT_TRUE(boxes.texts[1].contains(QStringLiteral("Не удалось создать папку")));
  ExpectIdle();
}

TEST_F(Batch, EmptyFolderTextOrAWordLeavingTheFolderIsRefused) {
  AddSource(QStringLiteral("x.png"), Pattern(3, 3, 0));
  // "*" stands for the out folder. An empty folder is refused even under rule 0, while a bad word
  // counts only where the rule puts it into the name: "../up" is refused under rule 1 and ignored
  // under rule 0.
  struct Case {
    QString folder;
    int rule;
    QString word;
    bool refused;
  } cases[] = {
      {"", 0, "w", true},
      {"*", 1, "../up", true},
      {"*", 3, QString("a") + QChar(0) + "b", true},
      {"*", 0, "../up", false},  // rule 0 does not use the word
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word.toStdString());
    ClearOut();
    boxes.texts.clear();
    form->OutFold->setText(c.folder == "*" ? out : c.folder);
    form->NameRules->setCurrentIndex(c.rule);
    form->OutWord->setText(c.word);
    Start();
    EXPECT_EQ(boxes.texts.size(), c.refused ? 1 : 0);
    EXPECT_EQ(Written().size(), c.refused ? 0 : 1);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("up.bmp"))));
    ExpectIdle();
  }
}

TEST_F(Batch, AnEmptyProjectEndsAtOnceWithoutAWord) {
  // With no files there is not even a count message, and the button must be back in its idle
  // state.
  Start();
  EXPECT_TRUE(boxes.texts.isEmpty());
  EXPECT_TRUE(Written().isEmpty());
  ExpectIdle();
}

TEST_F(Batch, ABadFileEndsTheRunAndTheFilesBeforeItStay) {
  for (const int depth : {4, 1}) {
    SCOPED_TRACE(testing::Message() << "read ahead " << depth);
    ClearOut();
    // The second pass adds the same four files again; without this the list would hold eight.
    form->BList->clear();
    boxes.texts.clear();
    AddSource(QStringLiteral("1.png"), Pattern(3, 3, 0));
    AddSource(QStringLiteral("2.png"), Pattern(3, 3, 1));
    // The damaged file is third of four. At depth 4 the fourth may already be read when the error
    // is found, and still must not be written.
    AddBroken(QStringLiteral("3.png"));
    AddSource(QStringLiteral("4.png"), Pattern(3, 3, 2));
    form->batchRun->depth = depth;
    Start();
    EXPECT_EQ(Written(), (QStringList{"1.bmp", "2.bmp"}));
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_EQ(boxes.kinds[0], editor::BoxKind::Error);
    EXPECT_TRUE(boxes.texts[0].contains(QStringLiteral("3.png"))) << boxes.texts[0].toStdString();
    ExpectIdle();
    EXPECT_TRUE(form->AddFiles->isEnabled());
  }
}

TEST_F(Batch, WritingOverTheOriginalsIsAskedFirst) {
  const gfx::Bitmap32 original = Pattern(5, 5, 0);
  const QString path = AddSource(QStringLiteral("keep.png"), original);
  AddSource(QStringLiteral("other.png"), Pattern(5, 5, 1));
  // Output folder, PNG format and unchanged names together make each output path equal to its
  // source path.
  form->OutFold->setText(src);
  form->Typos->setCurrentIndex(3);
  // The flip makes a rewritten file differ from the original; without an action an overwrite would
  // go unnoticed.
  AddAction("Flip");
  boxes.answer = QMessageBox::No;
  Start();
  // One question covers the run, although both sources would be replaced.
  ASSERT_EQ(boxes.texts.size(), 1);
  EXPECT_TRUE(boxes.texts[0].contains(path));
  EXPECT_TRUE(SamePixels(codecs::LoadPicture(path.toStdString()), original)) << "nothing may be written after No";
  ExpectIdle();

  boxes.answer = QMessageBox::Yes;
  Start();
  EXPECT_TRUE(SamePixels(codecs::LoadPicture(path.toStdString()), plain::Turned(original, "Flip")));
}

TEST_F(Batch, TwoFilesWritingOneOutputAreAskedFirst) {
  // The three sources of one name in two folders all become out/x.png under rules 0 to 2.
  for (const char* folder : {"a", "b"}) QDir().mkpath(src + u'/' + QString::fromLatin1(folder));
  const gfx::Bitmap32 p1 = Pattern(6, 4, 0), p2 = Pattern(6, 4, 1), p3 = Pattern(6, 4, 2);
  // Both the folder and the suffix drop out of the output name, so a/x.jpg, b/x.gif and b/x.jpg
  // all meet in one file.
  const QString first = src + QStringLiteral("/a/x.jpg"), second = src + QStringLiteral("/b/x.gif"),
                third = src + QStringLiteral("/b/x.jpg");
  codecs::SaveJpeg(p1, first.toStdString(), 100);
  codecs::SaveGif(p2, second.toStdString(), codecs::GifColors::Colors256, false);
  codecs::SaveJpeg(p3, third.toStdString(), 100);
  form->BList->addItems({first, second, third});
  form->Typos->setCurrentIndex(3);
  form->OutWord->setText(QStringLiteral("w"));
  const char* names[] = {"x.png", "w x.png", "x w.png"};
  for (int rule = 0; rule < 3; ++rule) {
    SCOPED_TRACE(rule);
    form->NameRules->setCurrentIndex(rule);
    const QString name = QString::fromLatin1(names[rule]);
    for (const auto answer : {QMessageBox::No, QMessageBox::Yes}) {
      ClearOut();
      boxes.texts.clear();
      boxes.answer = answer;
      Start();
      // Three sources meet, yet there is one question, naming the first two of them and the shared
      // output.
      ASSERT_EQ(boxes.texts.size(), 1);
      EXPECT_EQ(boxes.kinds[0], editor::BoxKind::Question);
      // arg() with several strings replaces all places in one pass, so a percent sign inside a
      // path is not taken for a place marker.
      EXPECT_EQ(boxes.texts[0], core::kAskSameOutput.arg(first, second, out + u'/' + name));
      // After Yes the later files replace the earlier ones, so a single file remains.
      EXPECT_EQ(Written(), answer == QMessageBox::Yes ? QStringList{name} : QStringList{});
      ExpectIdle();
    }
  }
  // Numbered names never meet: no question.
  ClearOut();
  boxes.texts.clear();
  form->NameRules->setCurrentIndex(3);
  Start();
  EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'|').toStdString();
  EXPECT_EQ(Written(), (QStringList{"w 1.png", "w 2.png", "w 3.png"}));
}

TEST_F(Batch, AFolderThatIsNotAFullPathIsRefusedByName) {
  AddSource(QStringLiteral("x.png"), Pattern(3, 3, 0));
  // Relative names would be taken from the working folder: make it one we can look into.
  const QString before = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(dir.path()));
  boxes.answer = QMessageBox::Yes;  // had the folder question come, it would have been made
  // Outside Windows "C:\" is an ordinary relative name, and Qt does not expand "~", so each of
  // these would end up under the working folder.
  for (const QString& folder : {QStringLiteral("C:\\"), QStringLiteral("out"), QStringLiteral("./fresh"),
                                QStringLiteral("~/pictures")}) {
    SCOPED_TRACE(folder.toStdString());
    boxes.texts.clear();
    form->OutFold->setText(folder);
    Start();
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_EQ(boxes.texts[0], core::kRelativeFolder.arg(folder));
    EXPECT_TRUE(boxes.texts[0].contains(folder));
    ExpectIdle();
  }
  QDir::setCurrent(before);
  // The listing must show just the two folders made by SetUp; a folder created from one of the
  // relative names would appear beside them.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
            (QStringList{QStringLiteral("out"), QStringLiteral("src")}));
  EXPECT_TRUE(Written().isEmpty());
}

TEST_F(Batch, BarsNeverGetAnEmptyRange) {
  // A range of 0..0 is drawn as Qt's busy bar, which keeps moving after the run.
  AddSource(QStringLiteral("one.png"), Pattern(4, 4, 0));
  AddAction("Mirror");
  form->batchRun->fileStarted = [&](int) {
    EXPECT_LT(form->PBAll->minimum(), form->PBAll->maximum());
  };
  Start();
  EXPECT_EQ(Written(), QStringList{"one.bmp"});
  ExpectIdle();
  for (QProgressBar* bar : {form->PBOne, form->PBAll}) {
    EXPECT_LT(bar->minimum(), bar->maximum()) << bar->objectName().toStdString();
    EXPECT_EQ(bar->value(), bar->minimum());
  }
}

TEST_F(Batch, WhileRunningOnlyTheStartButtonAndItsItemWorkAndClosingWaits) {
  for (int i = 0; i < 3; ++i) AddSource(QStringLiteral("c%1.png").arg(i), Pattern(4, 4, i));
  form->Typos->setCurrentIndex(0);  // the quality stays disabled before and after
  form->UpdateOutputControls();
  boxes.answer = QMessageBox::No;  // the save question at closing
  // Starts as true so that the check after the run fails if the callback never gets as far as
  // close().
  bool closedDuringRun = true;
  BatchRun& run = *form->batchRun;
  run.fileStarted = [&](int i) {
    // The checks and the close belong to the first file; the run is expected to end after it.
    if (i != 0) return;
    EXPECT_TRUE(form->Button20->isEnabled());
    EXPECT_TRUE(form->N67->isEnabled());
    EXPECT_FALSE(form->AddFiles->isEnabled());
    EXPECT_FALSE(form->OutFold->isEnabled());
    EXPECT_FALSE(form->ActList->isEnabled());
    EXPECT_FALSE(form->MPCO->tabBar()->isEnabled());
    EXPECT_FALSE(form->Save1->isEnabled());
    for (QShortcut* s : form->findChildren<QShortcut*>()) EXPECT_FALSE(s->isEnabled());
    // A click into the project list is refused at the door.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    int before = 0;
    QObject::connect(form->BList, &QListWidget::itemPressed, [&] { ++before; });
    // sendEvent delivers the press before it returns, so the counter can be read on the next line.
    QApplication::sendEvent(form->BList->viewport(), &press);
    EXPECT_EQ(before, 0);
    // close() returns false when the window refuses. The request also stops the run, hence the
    // message of 1 out of 3 below.
    closedDuringRun = form->close();
  };
  Start();
  EXPECT_FALSE(closedDuringRun);
  ASSERT_GE(boxes.texts.size(), 1);
  EXPECT_EQ(boxes.texts[0], QStringLiteral("Обработано 1 изображений из 3."));
  EXPECT_EQ(Written(), QStringList{"c0.bmp"});
  ExpectIdle();
  EXPECT_TRUE(form->AddFiles->isEnabled());
  EXPECT_TRUE(form->OutFold->isEnabled());
  // The end of a run must bring back each control's earlier state: this one was disabled for BMP,
  // so enabling everything would be wrong.
  EXPECT_FALSE(form->JPLevel->isEnabled());
  // The close asked for during the run follows it, with the usual save question.
  QCoreApplication::processEvents();
  // The second text appears only once events are processed, so the delayed close is not carried
  // out inside Start().
  EXPECT_EQ(boxes.texts.size(), 2);
  EXPECT_EQ(boxes.texts.value(1), QStringLiteral("Проект был изменён. Сохранить?"));
}

TEST_F(Batch, OutputControlsFollowTheSettings) {
  // The last five columns are the expected states: quality needs format 1, the word any rule but
  // 0, the side buttons the limit, and each side field the limit together with its own button. The
  // row {1, 3, true, true} therefore enables all but the height.
  struct Case {
    int format, rule;
    bool limit, byWidth;
    bool quality, word, sides, width, height;
  } cases[] = {
      {0, 0, false, true, false, false, false, false, false}, {1, 0, false, true, true, false, false, false, false},
      {4, 2, false, false, false, true, false, false, false}, {1, 3, true, true, true, true, true, true, false},
      {2, 1, true, false, false, true, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.format << " " << c.rule << " " << c.limit << " " << c.byWidth);
    // With the signals blocked no slot can react to the settings, so the states checked come from
    // the direct call of UpdateOutputControls().
    const QSignalBlocker b1(form->Typos), b2(form->NameRules), b3(form->LimitAll), b4(form->WCheck), b5(form->HCheck);
    form->Typos->setCurrentIndex(c.format);
    form->NameRules->setCurrentIndex(c.rule);
    form->LimitAll->setChecked(c.limit);
    (c.byWidth ? form->WCheck : form->HCheck)->setChecked(true);
    form->UpdateOutputControls();
    EXPECT_EQ(form->JPLevel->isEnabled(), c.quality);
    EXPECT_EQ(form->OutWord->isEnabled(), c.word);
    EXPECT_EQ(form->WCheck->isEnabled(), c.sides);
    EXPECT_EQ(form->HCheck->isEnabled(), c.sides);
    EXPECT_EQ(form->Edit13->isEnabled(), c.width);
    EXPECT_EQ(form->Edit14->isEnabled(), c.height);
  }
}

TEST_F(Batch, EveryOptionChangeMarksTheProjectButTheFolderButtonAlone) {
  form->LimitAll->setChecked(true);
  form->UpdateOutputControls();
  // The cases build on each other, so their order matters. "limit" switches the limit off; "by
  // height" has to switch it on first, because click() does nothing on a disabled button.
  struct Case {
    const char* what;
    std::function<void()> change;
    bool marks;
  } cases[] = {
      {"format", [&] { form->Typos->setCurrentIndex(1); }, true},
      {"rule", [&] { form->NameRules->setCurrentIndex(2); }, true},
      {"limit", [&] { form->LimitAll->click(); }, true},
      {"by height", [&] { form->LimitAll->click(), form->HCheck->click(); }, true},
      {"by width", [&] { form->WCheck->click(); }, true},
      {"quality", [&] { form->JPLevel->setValue(55); }, true},
      {"word", [&] { form->OutWord->setText(QStringLiteral("x")); }, true},
      {"width", [&] { form->Edit13->setValue(900); }, true},
      {"height", [&] { form->Edit14->setValue(700); }, true},
      {"click into the folder",
       [&] {
         // The press changes no text, yet it is expected to mark the project, unlike a folder
         // chosen through the button.
         QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 3), QPointF(3, 3), Qt::LeftButton, Qt::LeftButton,
                           Qt::NoModifier);
         QApplication::sendEvent(form->OutFold, &press);
       },
       true},
      {"folder chosen through the button", [&] { form->OutFoldButton->click(); }, false},
  };
  core::FileChooser chooser;
  QString offered;
  chooser.folder = [&](QWidget*, const QString&, const QString& start) {
    // Keeps the folder from which the dialog would start; it must be the one shown in the field.
    offered = start;
    return QStringLiteral("/chosen/folder");
  };
  const core::FileChooser previous = core::SetChooser(chooser);
  form->OutFold->setText(QStringLiteral("/start"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Cleared before each case, so a mark left by the previous change cannot pass for this one.
    doc().ModifiedFlag = 0;
    c.change();
    EXPECT_EQ(doc().ModifiedFlag, c.marks ? editor::kModified : 0);
  }
  // The chooser's function refers to the local variable offered, so the earlier chooser must be
  // back before this test returns.
  core::SetChooser(previous);
  EXPECT_EQ(offered, QStringLiteral("/start"));
  EXPECT_EQ(form->OutFold->text(), QStringLiteral("/chosen/folder"));
  // The enabling followed the last changes: limit on, by width, JPEG.
  EXPECT_TRUE(form->Edit13->isEnabled());
  EXPECT_FALSE(form->Edit14->isEnabled());
  EXPECT_TRUE(form->JPLevel->isEnabled());
}

}  // namespace
