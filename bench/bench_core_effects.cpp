// Effect and colour commands through the main window on a 6000 × 4000 photograph: what
// the frame, the undo step and the kept copies add to the bare effects. Each result shows
// megapixels per second and its share of a plain copy of the picture.
#include "bench/QtBench.h"
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QSlider>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>

#include "core/MainForm.h"
#include "dialogs/ColourDialogs.h"
#include "dialogs/EffectDialogs.h"

namespace {

// Takes the first *.jpg by name and returns an empty bitmap when the variable is unset or the
// folder has no match; Bench tests for that.
gfx::Bitmap32 LoadPhoto() {
  const char* folder = std::getenv("TARNELO_PHOTOS");
  if (!folder) return {};
  const QStringList files = QDir(QString::fromLocal8Bit(folder)).entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name);
  if (files.isEmpty()) return {};
  QImage img(QDir(QString::fromLocal8Bit(folder)).filePath(files.first()));
  // The row copy below relies on this format: four bytes a pixel. Rows are copied one at a time
  // because each image has its own line addresses.
  img = img.convertToFormat(QImage::Format_ARGB32);
  gfx::Bitmap32 b(img.width(), img.height());
  for (int y = 0; y < img.height(); ++y)
    std::memcpy(b.ScanLine(y), img.constScanLine(y), size_t(img.width()) * 4);
  return b;
}

struct Bench {
  // Initialised before the constructor body runs, so the body can test it. Without a photograph
  // form stays null, and Run skips on that.
  gfx::Bitmap32 photo = LoadPhoto();
  std::unique_ptr<core::TMainForm> form;
  double copyRate = 0;  // pixels per second of Bitmap32::Assign
  Bench() {
    if (photo.Empty()) return;
    form = std::make_unique<core::TMainForm>();
    SprayWin = new TSprayWin(*form, form.get());
    Brid = new TBrid(*form, form.get());
    HSVD = new THSVD(*form, form.get());
    gfx::Bitmap32 dst;
    // The fastest of five copies is kept, so the first one, which also has to allocate dst, does
    // not lower the reference.
    for (int i = 0; i < 5; ++i) {
      const auto t0 = std::chrono::steady_clock::now();
      dst.Assign(photo);
      // Makes the compiler treat the copied pixels as used, so the copy cannot be dropped from the
      // timing.
      benchmark::ClobberMemory();
      const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      copyRate = std::max(copyRate, double(photo.PixelCount()) / s);
    }
  }
};

// Built on the first call, not during static initialisation, when no QApplication could exist for
// its widgets.
Bench& The() {
  static Bench b;
  return b;
}

// Runs step on the photograph (fresh for every iteration, not timed).
void Run(benchmark::State& state, const std::function<void(core::TMainForm&)>& step) {
  Bench& b = The();
  if (!b.form) {
    state.SkipWithError("TARNELO_PHOTOS is not set or holds no JPEG photograph");
    return;
  }
  // A sum of its own beside the library's timing, holding the steps alone; both counters come from
  // it.
  double seconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    b.form->doc.SetBase(b.photo);
    b.form->ActList->clear();
    state.ResumeTiming();
    const auto t0 = std::chrono::steady_clock::now();
    step(*b.form);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
  // For example, 24 million pixels, 10 iterations and 0.6 s give 400 MPix/s; against a copyRate of
  // 2e9, of_copy is 0.2.
  const double rate = double(b.photo.PixelCount()) * double(state.iterations()) / seconds;
  state.counters["MPix/s"] = rate / 1e6;
  state.counters["of_copy"] = rate / b.copyRate;
}

void BM_Copy(benchmark::State& s) {
  Run(s, [](core::TMainForm& f) { f.doc.CurrentImage.Assign(f.doc.Base()); });
}
void BM_FrameInvert(benchmark::State& s) {
  Run(s, [](core::TMainForm& f) { f.ApplyNamedEffect(QStringLiteral("invert")); });
}
// Undo step, frame, refreshed copy, record.
void BM_CommandNegative(benchmark::State& s) {
  Run(s, [](core::TMainForm& f) { f.N84Click(); });
}
void BM_CommandGrey(benchmark::State& s) {
  Run(s, [](core::TMainForm& f) { f.N77Click(); });
}
void BM_CommandSepia(benchmark::State& s) {
  Run(s, [](core::TMainForm& f) { f.N111Click(); });
}
void BM_SprayFrame(benchmark::State& s) {
  SprayWin->Value->setValue(10);
  Run(s, [](core::TMainForm& f) { f.ApplyNamedEffect(QStringLiteral("spray")); });
}
// One slider release in the brightness dialog: the copy back, brightness, contrast.
void BM_BrightnessPreview(benchmark::State& s) {
  // The dialog is activated inside the step because Run puts in a new base before each iteration,
  // so its opening is timed too.
  Run(s, [](core::TMainForm&) {
    Brid->FormActivate();
    Brid->GaugeBar1->setValue(60);
    Brid->GaugeBar2->setValue(30);
    Brid->GaugeBar1MouseUp();
  });
}
void BM_HueSatPreview(benchmark::State& s) {
  Run(s, [](core::TMainForm&) {
    HSVD->FormActivate();
    HSVD->GHue->setValue(40);
    HSVD->GSat->setValue(-20);
    HSVD->Button1Click();
  });
}

// Each benchmark repeats for at least a second, judged by wall time, which also covers work done
// on other threads.
#define STEP(fn) BENCHMARK(fn)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime()
STEP(BM_Copy);
STEP(BM_FrameInvert);
STEP(BM_CommandNegative);
STEP(BM_CommandGrey);
STEP(BM_CommandSepia);
STEP(BM_SprayFrame);
STEP(BM_BrightnessPreview);
STEP(BM_HueSatPreview);

}  // namespace

int main(int argc, char** argv) {
  return RunQtBenchmarks(
      argc, argv,
      [] {
        if (!std::getenv("TARNELO_PHOTOS")) std::puts("TARNELO_PHOTOS is not set: the benchmarks are skipped.");
      },
      [] { The().form.reset(); });
}
