// Adding 100 photographs of 6000 × 4000 to a project through "Добавить файлы" on an
// offscreen main window: thumbnails made, line 1 read into the strip and shown.
// The 20 photographs of $TARNELO_PHOTOS are copied 5 times under other names.
#include "bench/QtBench.h"
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/FileChooser.h"
#include "core/MainForm.h"
#include "thumbs/ThumbGrid.h"

namespace {

// Copies the photographs into dir and lists only the copies that succeeded, so a failed copy
// shortens the list. An empty source folder gives an empty list.
QStringList HundredPhotos(const QTemporaryDir& dir) {
  const QString source = qEnvironmentVariable("TARNELO_PHOTOS");
  const QStringList jpegs = QDir(source).entryList({"*.jpg", "*.JPG", "*.jpeg"}, QDir::Files, QDir::Name);
  QStringList out;
  for (int copy = 0; copy < 5 && !jpegs.isEmpty(); ++copy)
    for (const QString& name : jpegs) {
      // The copy number keeps names apart, since QFile::copy refuses to overwrite: a.jpg becomes
      // copy0-a.jpg to copy4-a.jpg, and 20 photographs give 100 files.
      const QString target = dir.filePath(QString("copy%1-%2").arg(copy).arg(name));
      if (QFile::copy(source + "/" + name, target)) out << target;
    }
  return out;
}

void BM_AddHundredPhotos(benchmark::State& state) {
  if (qEnvironmentVariableIsEmpty("TARNELO_PHOTOS")) {
    state.SkipWithError("TARNELO_PHOTOS is not set: no photographs to add");
    return;
  }
  QTemporaryDir dir;
  const QStringList files = HundredPhotos(dir);
  if (files.size() < 100) {
    state.SkipWithError("fewer than 20 photographs in TARNELO_PHOTOS");
    return;
  }
  core::FileChooser chooser;
  // The lambda holds files by reference, so the previous chooser has to be put back before this
  // function returns.
  chooser.openFiles = [&](QWidget*, const QString&, const QString&) { return files; };
  const core::FileChooser previous = core::SetChooser(chooser);
  for (auto _ : state) {
    state.PauseTiming();
    // A new window for each iteration, built off the clock, so the count checked below starts
    // afresh.
    core::TMainForm form;
    state.ResumeTiming();
    form.FilesAddB();
    // Index 99 is the last of the 100 pictures, and fetching it counts towards the measured time.
    benchmark::DoNotOptimize(form.thumbGrid->Thumbnail(99).bits());
    state.PauseTiming();
    if (form.thumbGrid->Count() != 100) state.SkipWithError("not every file was added");
    state.ResumeTiming();
  }
  core::SetChooser(previous);
  state.counters["files"] = double(files.size());
}
BENCHMARK(BM_AddHundredPhotos)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return RunQtBenchmarks(argc, argv); }
