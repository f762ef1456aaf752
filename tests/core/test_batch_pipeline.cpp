// The batch run with files read ahead and outputs written behind: the same bytes as one
// file after another, whichever side is slow, and the same ends when a file cannot be
// read, an output cannot be written or the user stops the run.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>

#include <chrono>
#include <map>
#include <thread>

#include "codecs/Codecs.h"
#include "core/Batch.h"
#include "core/BatchPipeline.h"
#include "core/OutputNaming.h"
#include "dialogs/EffectDialogs.h"
#include "gfx/Numbers.h"
#include "ops/Geometry.h"
#include "test_batch_fixture.h"
#include "tests/codecs/DiskTestUtil.h"

namespace {

using Outputs = std::map<QString, QByteArray>;

// Smooth colours with some detail, as photographs have.
gfx::Bitmap32 Photo(int w, int h, int salt) {
  gfx::Bitmap32 b(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      b.SetPixel(x, y, gfx::ARGB(255, uint8_t(x * 255 / w + salt), uint8_t(y * 255 / h), uint8_t((x * y + salt * 7) % 256)));
  return b;
}

void Sleep(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

class Pipeline : public coretest::BatchTest {
 protected:
  void SetUp() override {
    BatchTest::SetUp();
    SprayWin = new TSprayWin(*form, form.get());  // the spray key works through its window
  }

  // Seven files of every format and size, some larger and some smaller than the limit.
  void AddMixedProject() {
    struct File {
      const char* name;
      int w, h;
    } files[] = {{"a.jpg", 300, 200}, {"b.png", 120, 90}, {"c.bmp", 64, 48}, {"d.jpg", 257, 193},
                 {"e.gif", 50, 80},   {"f.tif", 90, 60},  {"g.jpg", 33, 140}};
    int salt = 0;
    for (const File& f : files) {
      const std::string path = (src + u'/' + QString::fromLatin1(f.name)).toStdString();
      const gfx::Bitmap32 p = Photo(f.w, f.h, salt += 20);
      const QString ext = QFileInfo(QString::fromLatin1(f.name)).suffix();
      if (ext == "jpg")
        codecs::SaveJpeg(p, path, salt % 40 == 0 ? 95 : 80);  // full and halved colour planes
      else if (ext == "png")
        codecs::SavePng(p, path);
      else if (ext == "bmp")
        codecs::SaveBmp32(p, path);
      else if (ext == "gif")
        codecs::SaveGif(p, path, codecs::GifColors::Colors256, true);
      else
        codecs::SaveTiff(p, path);
      form->BList->addItem(QString::fromStdString(path));
    }
  }
  // A script that draws from the generator, changes the size and turns the picture.
  void AddScript() {
    form->actions->Record(QStringLiteral("ColorNoise"), [](editor::TActionRec& r) { r.P1 = 40; },
                          QStringLiteral("Шум"));
    form->actions->Record(QStringLiteral("Spray"), [](editor::TActionRec& r) { r.P1 = 3; },
                          QStringLiteral("Брызги"));
    form->actions->Record(QStringLiteral("Resize"),
                          [](editor::TActionRec& r) {
                            r.ScaleX = 0.8;
                            r.ScaleY = 0.6;
                            r.K0 = 2;
                          },
                          QStringLiteral("Размер"));
    form->actions->Record(QStringLiteral("Mirror"), nullptr, QStringLiteral("Зеркало"));
  }
  void LimitWidth(int width) {
    form->LimitAll->setChecked(true);
    form->WCheck->setChecked(true);
    form->OutW->setValue(width);
  }

  // Everything in the output folder, hidden names included.
  QStringList Entries() const {
    return QDir(out).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
  }
  Outputs Read() const {
    Outputs o;
    for (const QString& name : Entries()) {
      QFile f(out + u'/' + name);
      EXPECT_TRUE(f.open(QIODevice::ReadOnly));
      o[name] = f.readAll();
    }
    return o;
  }
  // One run from a known state of the generator; what it wrote.
  Outputs Run(int depth) {
    ClearOut();
    form->batchRun->depth = depth;
    gfx::SetRandomSeed(1234);
    form->Button20->click();
    return Read();
  }
  // The output names of the first n project files, in order.
  QStringList FirstOutputs(int n) const {
    QStringList names;
    for (int i = 0; i < n; ++i)
      names << QFileInfo(core::OutputPath(out, form->NameRules->currentIndex(), form->Typos->currentIndex(),
                                          form->BList->item(i)->text(), form->OutWord->text(), i,
                                          form->BList->count()))
                   .fileName();
    return names;
  }
  Outputs Only(const Outputs& all, const QStringList& names) const {
    Outputs o;
    for (const QString& n : names)
      if (all.count(n)) o[n] = all.at(n);
    return o;
  }
  gfx::Bitmap32 Decoded(const QByteArray& bytes) const {
    return codecs::LoadPictureFromMemory(
        std::span(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size())), "output");
  }

  // The run as the steps go, one file after another, with the whole-picture routines.
  Outputs SerialReference() {
    ClearOut();
    gfx::SetRandomSeed(1234);
    editor::Document& d = doc();
    const int n = form->BList->count();
    for (int i = 0; i < n; ++i) {
      d.SetSelection(nullptr);
      d.RemoveAllLayers();
      const QString source = form->BList->item(i)->text();
      d.Base().Assign(codecs::LoadPicture(source.toStdString()));
      if (form->LimitAll->isChecked()) {
        const core::PictureSize s =
            core::LimitedSize(d.Base().Width(), d.Base().Height(), true, form->WCheck->isChecked(),
                              form->HCheck->isChecked(), form->OutW->value(), form->OutH->value());
        ops::ResizeBitmap(d.Base(), int(s.width), int(s.height), 1);
      }
      d.NotifyChanged();
      form->ReplayActions(d.Base(), 1, form->ActList->count());
      d.RenderComposite();
      core::WriteOutputPicture(d.CompositeBitmap, form->Typos->currentIndex(), form->CompOut->value(),
                               core::OutputPath(out, form->NameRules->currentIndex(), form->Typos->currentIndex(),
                                                source, form->OutWord->text(), i, n));
    }
    return Read();
  }
  // The mixed project with the script, limited to width, into PNG files: what one file
  // after another writes.
  Outputs PngProject(int width) {
    AddMixedProject();
    AddScript();
    LimitWidth(width);
    form->Typos->setCurrentIndex(3);
    return Run(1);
  }
};

TEST(BatchDepth, FollowsTheCoresUpToEight) {
  const std::pair<unsigned, int> cases[] = {{0, 1}, {1, 1}, {2, 1}, {3, 2}, {4, 3}, {8, 7}, {9, 8}, {15, 8}, {64, 8}};
  for (const auto& [cores, depth] : cases) EXPECT_EQ(core::BatchDepth(cores), depth) << cores << " cores";
}

TEST_F(Pipeline, EveryDepthWritesTheBytesOfTheRunOneFileAfterAnother) {
  AddMixedProject();
  AddScript();
  LimitWidth(97);
  form->Typos->setCurrentIndex(3);  // PNG
  form->OutWord->setText(QStringLiteral("итог"));
  const Outputs reference = SerialReference();
  ASSERT_EQ(reference.size(), 7u);
  for (int rule = 0; rule < 4; ++rule) {
    SCOPED_TRACE(testing::Message() << "rule " << rule);
    form->NameRules->setCurrentIndex(rule);
    const Outputs one = Run(1);
    ASSERT_EQ(one.size(), 7u);
    if (rule == 0) {
      EXPECT_EQ(one, reference) << "the run does what the steps do";
    }
    for (int depth : {2, 4, 8}) EXPECT_EQ(Run(depth), one) << "depth " << depth;
  }
  EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'|').toStdString();
}

TEST_F(Pipeline, ASlowSideChangesNoByte) {
  AddMixedProject();
  AddScript();
  form->Typos->setCurrentIndex(1);  // JPEG
  for (const bool limit : {true, false}) {
    SCOPED_TRACE(limit ? "limited by height" : "no limit");
    form->LimitAll->setChecked(limit);
    form->HCheck->setChecked(true);
    form->OutH->setValue(70);
    const Outputs one = Run(1);
    ASSERT_EQ(one.size(), 7u);
    // The readers, the main thread and the writer each slowed in turn, unevenly.
    form->batchRun->sourceRead = [](int i) { Sleep(i % 3 * 15); };
    EXPECT_EQ(Run(4), one) << "slow readers";
    form->batchRun->sourceRead = nullptr;
    form->batchRun->fileStarted = [](int i) { Sleep(i % 2 * 20); };
    EXPECT_EQ(Run(4), one) << "slow main thread";
    form->batchRun->fileStarted = nullptr;
    form->batchRun->outputWriting = [](int i) { Sleep((i + 1) % 3 * 15); };
    EXPECT_EQ(Run(8), one) << "slow writer";
    form->batchRun->outputWriting = nullptr;
  }
}

TEST_F(Pipeline, ADamagedFileEndsTheRunWithEveryOutputBeforeItWrittenAndNoneAfter) {
  const Outputs all = PngProject(80);
  // File 4 cut short; the readers are far ahead and the writer lags behind.
  const QString damaged = form->BList->item(4)->text();
  QFile::remove(damaged);
  {
    const QString good = src + QStringLiteral("/good.jpg");
    codecs::SaveJpeg(Photo(200, 150, 3), good.toStdString(), 90);
    QFile f(good);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    QFile cut(damaged);
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    cut.write(bytes.left(bytes.size() / 2));
  }
  form->batchRun->outputWriting = [](int) { Sleep(25); };
  boxes.texts.clear();
  const Outputs got = Run(8);
  const QStringList before = FirstOutputs(4);
  EXPECT_EQ(got, Only(all, before)) << "no temporary file, nothing after the damaged file";
  ASSERT_EQ(boxes.texts.size(), 1);
  EXPECT_EQ(boxes.kinds[0], editor::BoxKind::Error);
  EXPECT_TRUE(boxes.texts[0].contains(QFileInfo(damaged).fileName())) << boxes.texts[0].toStdString();
  ExpectIdle();
  EXPECT_EQ(form->batchRun->LastOutputPath(), out + u'/' + before.back());
  // The view holds the last file processed.
  EXPECT_TRUE(SamePixels(doc().Base(), Decoded(all.at(before.back()))));
}

TEST_F(Pipeline, AFailedWriteEndsTheRunThereAndTheViewAndGeneratorGoBackToThatFile) {
  const Outputs all = PngProject(90);
  const QStringList names = FirstOutputs(7);
  // The seed after the first four files, from a run of only those.
  uint32_t seedAfterFour = 0;
  {
    QStringList files;
    for (int i = 0; i < 7; ++i) files << form->BList->item(i)->text();
    form->BList->clear();
    form->BList->addItems(files.mid(0, 4));
    form->NameRules->setCurrentIndex(0);
    Run(1);
    seedAfterFour = gfx::RandomSeed();
    form->BList->clear();
    form->BList->addItems(files);
  }
  // Room for three outputs and half of the fourth; the readers and the main thread run ahead.
  size_t budget = size_t(all.at(names[3]).size() / 2);
  for (int i = 0; i < 3; ++i) budget += size_t(all.at(names[i]).size());
  const disktest::FailingDisk disk(budget);
  form->batchRun->outputWriting = [](int i) { Sleep(i == 3 ? 60 : 0); };
  boxes.texts.clear();
  const Outputs got = Run(4);
  EXPECT_EQ(got, Only(all, names.mid(0, 3))) << "no temporary file, nothing from the failed write on";
  ASSERT_EQ(boxes.texts.size(), 1);
  EXPECT_EQ(boxes.kinds[0], editor::BoxKind::Error);
  EXPECT_TRUE(boxes.texts[0].contains(names[3])) << boxes.texts[0].toStdString();
  ExpectIdle();
  EXPECT_EQ(form->batchRun->LastOutputPath(), out + u'/' + names[2]);
  EXPECT_TRUE(SamePixels(doc().Base(), Decoded(all.at(names[3]))));
  EXPECT_EQ(gfx::RandomSeed(), seedAfterFour);
}

TEST_F(Pipeline, AStopWaitsForTheOutputsBeforeItAndWritesNoneAfter) {
  AddMixedProject();
  AddScript();
  LimitWidth(64);
  form->Typos->setCurrentIndex(0);
  const Outputs all = Run(1);
  form->batchRun->outputWriting = [](int) { Sleep(30); };
  form->batchRun->fileStarted = [&](int i) {
    EXPECT_EQ(form->PBAll->value(), i);
    if (i == 3) QMetaObject::invokeMethod(form->Button20, &QPushButton::click, Qt::QueuedConnection);
  };
  // What the folder holds when the message comes.
  QStringList texts;
  Outputs shown;
  const editor::MessageBoxHandler previous =
      editor::SetMessageBoxHandler([&](editor::BoxKind, const QString& text, QMessageBox::StandardButtons) {
        texts << text;
        shown = Read();
        return QMessageBox::Ok;
      });
  const Outputs got = Run(8);
  editor::SetMessageBoxHandler(previous);
  EXPECT_EQ(texts, QStringList{QStringLiteral("Обработано 4 изображений из 7.")});
  EXPECT_EQ(shown, Only(all, FirstOutputs(4))) << "all four written in full, no temporary file";
  EXPECT_EQ(got, shown);
  ExpectIdle();
}

TEST_F(Pipeline, AnOutputThatReplacesALaterSourceIsReadAfterItIsWritten) {
  // Rule 3 writes "w 1.png" over the second project file, which is then read as written.
  const gfx::Bitmap32 first = Photo(40, 30, 1);
  codecs::SavePng(first, (out + QStringLiteral("/x.png")).toStdString());
  codecs::SavePng(Photo(40, 30, 2), (out + QStringLiteral("/w 1.png")).toStdString());
  codecs::SavePng(Photo(40, 30, 3), (out + QStringLiteral("/y.png")).toStdString());
  form->BList->addItems({out + QStringLiteral("/x.png"), out + QStringLiteral("/w 1.png"), out + QStringLiteral("/y.png")});
  form->NameRules->setCurrentIndex(3);
  form->OutWord->setText(QStringLiteral("w"));
  form->Typos->setCurrentIndex(3);
  form->actions->Record(QStringLiteral("Mirror"), nullptr, QStringLiteral("Зеркало"));
  boxes.answer = QMessageBox::Yes;  // write over the project's files
  form->batchRun->depth = 4;
  form->batchRun->outputWriting = [](int) { Sleep(30); };
  form->Button20->click();
  ASSERT_EQ(boxes.texts.size(), 1);
  EXPECT_EQ(boxes.kinds[0], editor::BoxKind::Question);
  // Mirrored twice: the first file again.
  EXPECT_TRUE(SamePixels(codecs::LoadPicture((out + QStringLiteral("/w 2.png")).toStdString()), first));
}

}  // namespace
