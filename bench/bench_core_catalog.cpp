// "Каталог эффектов" on a 6000 × 4000 photograph: an opening (nine previews written from a
// 100-pixel-wide copy, whatever the picture's size) and the apply of each entry on the
// whole picture with its undo step and record.
#include "bench/QtBench.h"
#include <benchmark/benchmark.h>

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "core/MainForm.h"
#include "dialogs/EffectCatalog.h"

namespace {

gfx::Bitmap32 LoadPhoto() {
  const char* folder = std::getenv("TARNELO_PHOTOS");
  if (!folder) return {};
  const QDir dir(QString::fromLocal8Bit(folder));
  const QStringList files = dir.entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name);
  if (files.isEmpty()) return {};
  const QImage img = QImage(dir.filePath(files.first())).convertToFormat(QImage::Format_ARGB32);
  gfx::Bitmap32 b(img.width(), img.height());
  for (int y = 0; y < img.height(); ++y) std::memcpy(b.ScanLine(y), img.constScanLine(y), size_t(img.width()) * 4);
  return b;
}

struct Bench {
  gfx::Bitmap32 photo = LoadPhoto();
  QTemporaryDir program;
  std::unique_ptr<core::TMainForm> form;
  Bench() {
    if (photo.Empty()) return;
    form = std::make_unique<core::TMainForm>();
    // After the window's creation, which would read its settings files from there.
    core::SetProgramFolder(program.path() + QLatin1Char('/'));
    Browser = new TBrowser(*form, form.get());
    form->doc.SetBase(photo);
  }
};

Bench& The() {
  static Bench b;
  return b;
}

void Opening(benchmark::State& state) {
  Bench& b = The();
  if (!b.form) return state.SkipWithError("TARNELO_PHOTOS is not set or holds no JPEG photograph");
  for (auto _ : state) Browser->FormActivate();
}
BENCHMARK(Opening)->Unit(benchmark::kMillisecond);

// Entry i of the catalogue on the whole photograph, with the undo step it saves.
void Apply(benchmark::State& state) {
  Bench& b = The();
  if (!b.form) return state.SkipWithError("TARNELO_PHOTOS is not set or holds no JPEG photograph");
  const dialogs::CatalogueEffect& e = dialogs::CatalogueEffects()[size_t(state.range(0))];
  state.SetLabel(e.key);
  for (auto _ : state) {
    state.PauseTiming();
    b.form->doc.SetBase(b.photo);
    b.form->ActList->clear();
    state.ResumeTiming();
    gfx::Bitmap32& base = b.form->doc.Base();
    b.form->undo.SaveUndoBase();
    e.apply(base);
    benchmark::DoNotOptimize(base.Bits());
  }
  state.counters["Mpx/s"] = benchmark::Counter(double(b.photo.PixelCount()) * 1e-6 * double(state.iterations()),
                                               benchmark::Counter::kIsRate);
}
BENCHMARK(Apply)->DenseRange(0, 8)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunQtBenchmarks(argc, argv); }
