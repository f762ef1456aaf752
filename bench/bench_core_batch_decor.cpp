// The batch run of bench_core_batch (the photographs of $TARNELO_PHOTOS, size limit at width
// 1600, "Gray" and "Mirror", JPEG at quality 90, through the start button) with and without
// three decorations after them: a classic frame with its shadow, a mask and a caption, with
// the frame and mask pictures of the program folder's asset set (build/Tarnelo/). The
// counter s_per_file is the time of one file; the decorations work on the limited picture.
//
// Argument: 0 the plain batch, 1 with the three decorations, 2, 3 and 4 with the frame, the
// mask or the caption alone.
#include "bench/QtBench.h"
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <fstream>

#include "core/Batch.h"
#include "core/Forms.h"
#include "core/MainForm.h"
#include "editor/Guard.h"
#include "ops/Frames.h"
#include "ops/Masks.h"
#include "ops/caption/Caption.h"

namespace {

QStringList Photos() {
  const QByteArray dir = qgetenv("TARNELO_PHOTOS");
  if (dir.isEmpty()) return {};
  const QString folder = QString::fromLocal8Bit(dir);
  QStringList files;
  for (const QString& name : QDir(folder).entryList({"*.jpg", "*.jpeg", "*.JPG"}, QDir::Files, QDir::Name))
    files << folder + u'/' + name;
  return files;
}

// The shipped asset set beside the benchmarks.
QString AssetSet() {
  return QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/../Tarnelo")).absolutePath() + u'/';
}

// The load of the machine when a run began: the figures of a busy machine say so.
double LoadAverage() {
  std::ifstream in("/proc/loadavg");
  double load = 0;
  in >> load;
  return load;
}

QTemporaryDir& Scratch() {
  static QTemporaryDir dir;
  return dir;
}

void BM_BatchWithDecorations(benchmark::State& state) {
  const QStringList photos = Photos();
  if (photos.isEmpty()) {
    state.SkipWithError("TARNELO_PHOTOS is not set or holds no JPEG files");
    return;
  }
  const QString assets = AssetSet();
  if (!QDir(assets + QStringLiteral("Super")).exists()) {
    state.SkipWithError(("no asset set in " + assets).toStdString().c_str());
    return;
  }
  core::TMainForm& form = *core::MainForm;
  form.actions->Clear();
  form.BList->clear();
  for (const QString& p : photos) form.BList->addItem(p);
  const QString out = Scratch().filePath(QStringLiteral("batch%1").arg(state.range(0)));
  QDir().mkpath(out);
  form.OutFold->setText(out);
  form.Typos->setCurrentIndex(1);
  form.CompOut->setValue(90);
  form.LimitAll->setChecked(true);
  form.WCheck->setChecked(true);
  form.OutW->setValue(1600);
  form.RecordAction("Gray");
  form.RecordAction("Mirror");
  const int64_t with = state.range(0);
  if (with == 1 || with == 2) {
    ops::ClassicFrameSettings frame;
    frame.FRN = (assets + QStringLiteral("Super/gold.png")).toStdString();
    frame.Dal = 6;
    frame.shadow = {true, 4, 5, 0x00FFFFFF};
    form.RecordAction("ClassicFrame", frame);
  }
  if (with == 1 || with == 3) {
    ops::MaskSettings mask;
    mask.MaskName = (assets + QStringLiteral("Masks/ellipse.png")).toStdString();
    mask.fill = 1;
    mask.SolC = 0x00F0F0F0;
    form.RecordAction("Mask", mask);
  }
  if (with == 1 || with == 4) {
    ops::CaptionSettings caption;
    caption.paragraphs = {{QStringLiteral("Летний вечер"), ops::kAlignCenter}};
    caption.size = 36;
    caption.fontColor = 0x00FFFFFF;
    caption.markerLeft = ops::kCaptionColumnLeft[1];
    caption.markerTop = ops::kCaptionRowTop[2];
    form.RecordAction("Text", caption);
  }
  QStringList boxes;
  const editor::MessageBoxHandler previous = editor::SetMessageBoxHandler(
      [&](editor::BoxKind, const QString& text, QMessageBox::StandardButtons) {
        boxes << text;
        return QMessageBox::Yes;
      });
  state.counters["load"] = LoadAverage();
  for (auto _ : state) form.Button20->click();
  editor::SetMessageBoxHandler(previous);
  const int written = int(QDir(out).entryList({"*.jpg"}, QDir::Files).size());
  if (!boxes.isEmpty())
    state.SkipWithError(boxes.join(u'|').toStdString().c_str());
  else if (written != photos.size() || form.ActList->count() != (with == 0 ? 2 : with == 1 ? 5 : 3))
    state.SkipWithError("the run did not record every action or did not write every file");
  state.counters["files"] = double(photos.size());
  state.counters["s_per_file"] = benchmark::Counter(
      double(photos.size()), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_BatchWithDecorations)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  return RunQtBenchmarks(
      argc, argv,
      [] {
        // The windows of the program over a program folder of our own, with the settings
        // files of the asset set, so nothing is written beside it.
        const QString program = Scratch().path() + u'/';
        for (const char* name : {"CForm.atp", "View.atp", "Dirs.lst"})
          QFile::copy(AssetSet() + QLatin1String(name), program + QLatin1String(name));
        core::SetProgramFolder(program);
        // Whatever start-up would ask is told, not waited for.
        const editor::MessageBoxHandler previous = editor::SetMessageBoxHandler(
            [](editor::BoxKind, const QString& text, QMessageBox::StandardButtons) {
              std::fprintf(stderr, "start-up: %s\n", text.toLocal8Bit().constData());
              return QMessageBox::Ok;
            });
        core::CreateForms();
        editor::SetMessageBoxHandler(previous);
        core::MainForm->SettingsWriter = nullptr;
        core::MainForm->RecentListWriter = nullptr;
      },
      [] { core::DestroyForms(); });
}
