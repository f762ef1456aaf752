// Classic frames, the shadow command, light frames and masks through their dialogs on a
// 6000 × 4000 photograph ($TARNELO_PHOTOS, else a synthetic picture), one core, with the
// asset set of the program folder: each OK within a second and each preview as fast as
// its OK. The counter peak_x_result is the most memory alive during the call (the picture
// in the editor included) divided by the size of the result; extra_MB is what the call
// added at its peak.
#include "bench/QtBench.h"
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>

#include <malloc.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>

#include "bench/CountedHeap.h"
#include "bench_codecs_photos.h"
#include "codecs/Codecs.h"
#include "core/MainForm.h"
#include "dialogs/LitesDialog.h"
#include "dialogs/MaskDialog.h"
#include "dialogs/ShadowDialog.h"
#include "dialogs/SuperDialog.h"
#include "dialogs/TextureDialog.h"
#include "editor/Modal.h"
#include "gfx/Parallel.h"
#include "gfx_picture.h"

namespace {

// The main window with the decoration dialogs over the program folder beside the
// benchmarks (build/Tarnelo/), each catalogue read and its asset chosen.
struct Bench {
  gfx::Bitmap32 photo;
  std::unique_ptr<core::TMainForm> form;
  QString error;

  Bench() {
    const std::string path = FirstBenchPhoto();
    photo = path.empty() ? SyntheticPhoto(6000, 4000) : codecs::LoadPicture(path);
    const QString program = QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/../Tarnelo")).absolutePath() + '/';
    if (!QDir(program + QStringLiteral("Super")).exists()) {
      error = QStringLiteral("no asset set in ") + program;
      return;
    }
    core::SetProgramFolder(program);
    form = std::make_unique<core::TMainForm>();
    Maski = new TMaski(*form, form.get());
    Textur = new TTextur(*form, form.get());
    Lites = new TLites(*form, form.get());
    Super = new TSuper(*form, form.get());
    Shadow = new TShadow(form.get());
    Choose(Super->FView, QStringLiteral("gold.png"));
    Choose(Lites->FView, QStringLiteral("oval.png"));
    Choose(Maski->View, QStringLiteral("ellipse.png"));
    Textur->TeNamo->setText(program + QStringLiteral("Textures/paper.png"));
    // The shadow settings' OK without a window on screen.
    editor::SetModalRunner([](QDialog&) { return int(QDialog::Accepted); });
  }
  static void Choose(thumbs::TTHumbview* grid, const QString& name) {
    grid->grab();
    for (int i = 0; i < 100 && (!grid->Painted() || grid->Scanning() || grid->Count() == 0); ++i)
      QCoreApplication::processEvents();
    for (int i = 0; i < grid->Count(); ++i)
      if (grid->Thumbs().ThumbAt(i)->Filename().endsWith('/' + name)) grid->SetSelected(i);
  }
};

std::unique_ptr<Bench>& Instance() {
  static std::unique_ptr<Bench> b;
  return b;
}
Bench& The() {
  if (!Instance()) Instance() = std::make_unique<Bench>();
  return *Instance();
}

// False (the benchmark skipped) when there is nothing to run on.
bool Ready(benchmark::State& state) {
  if (The().form) return true;
  state.SkipWithError(The().error.toStdString().c_str());
  return false;
}

// Times step on the photograph in the editor (put back before every run, untimed), with
// open and close around it as the dialog's opening and closing.
void Run(benchmark::State& state, const std::function<void(core::TMainForm&)>& open,
         const std::function<void(core::TMainForm&)>& step, const std::function<void(core::TMainForm&)>& close) {
  Bench& b = The();
  gfx::detail::g_maxBandThreads = 1;
  editor::Document& doc = b.form->doc;
  double seconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    doc.RemoveAllLayers();
    doc.SetBase(b.photo);
    doc.FrameKind.clear();
    b.form->ActList->clear();
    if (open) open(*b.form);
    const int64_t before = bench_heap::RestartPeak();
    state.ResumeTiming();
    const auto t0 = std::chrono::steady_clock::now();
    step(*b.form);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.PauseTiming();
    const int64_t peak = bench_heap::peak.load() - before;
    doc.RenderComposite();  // the result, layers included
    const double result = double(doc.CompositeBitmap.PixelCount()) * 4;
    doc.CompositeBitmap.Clear();
    state.counters["peak_x_result"] = (double(peak) + double(b.photo.PixelCount()) * 4) / result;
    state.counters["extra_MB"] = double(peak) / 1e6;
    if (close) close(*b.form);
    state.ResumeTiming();
  }
  state.counters["ms"] = seconds * 1000 / double(state.iterations());
}

void Frames(benchmark::State& state, bool ok) {
  if (!Ready(state)) return;
  Shadow->SetSettings({state.range(0) != 0, 7, 5, 0x00FFFFFF});
  Run(
      state, [](core::TMainForm&) { Super->FormActivate(); },
      [ok](core::TMainForm&) {
        if (ok)
          Super->Button4Click();
        else
          Super->Button3Click();
      },
      [](core::TMainForm&) { Super->FormClose(); });
}
void BM_ClassicFrameOk(benchmark::State& state) { Frames(state, true); }
void BM_ClassicFramePreview(benchmark::State& state) { Frames(state, false); }
BENCHMARK(BM_ClassicFrameOk)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClassicFramePreview)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The shadow command's OK; blur_MP_per_s counts its Rasm + 1 passes over the result.
void BM_ShadowOk(benchmark::State& state) {
  if (!Ready(state)) return;
  Shadow->SetSettings({false, 7, 5, 0x00FFFFFF});
  Run(state, nullptr, [](core::TMainForm& f) { f.N80Click(); }, nullptr);
  const double passes = 6, pixels = 6420.0 * 4420.0;  // Rasm 5 on 6000 × 4000 at 7 %
  state.counters["blur_MP_per_s"] = passes * pixels / 1e6 / (state.counters["ms"] / 1000);
}
BENCHMARK(BM_ShadowOk)->Unit(benchmark::kMillisecond);

void Lite(benchmark::State& state, bool ok) {
  if (!Ready(state)) return;
  Lites->Dal->setValue(int(state.range(0)));
  Run(
      state, [](core::TMainForm&) { Lites->FormActivate(); },
      [ok](core::TMainForm&) {
        if (ok)
          Lites->Button4Click();
        else
          Lites->Button3Click();
      },
      [](core::TMainForm&) { Lites->FormClose(); });
}
void BM_LiteFrameOk(benchmark::State& state) { Lite(state, true); }
void BM_LiteFramePreview(benchmark::State& state) { Lite(state, false); }
BENCHMARK(BM_LiteFrameOk)->Arg(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LiteFramePreview)->Arg(3)->Unit(benchmark::kMillisecond);

// Arguments: fill kind (1 colour, 3 texture at 15 %), effect, contour.
void Masks(benchmark::State& state, bool ok) {
  if (!Ready(state)) return;
  Maski->ColorC->setChecked(state.range(0) == 1);
  Maski->TexturkaC->setChecked(state.range(0) == 3);
  Maski->MEFECTS->setCurrentIndex(int(state.range(1)));
  Maski->MCont->setChecked(state.range(2) != 0);
  Run(
      state, [](core::TMainForm&) { Maski->FormActivate(); },
      [ok](core::TMainForm&) {
        if (ok)
          Maski->Button2Click();
        else
          Maski->Button3Click();
      },
      [](core::TMainForm&) { Maski->FormClose(); });
}
void BM_MaskOk(benchmark::State& state) { Masks(state, true); }
void BM_MaskPreview(benchmark::State& state) { Masks(state, false); }
BENCHMARK(BM_MaskOk)->Args({1, 0, 0})->Args({3, 2, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MaskPreview)->Args({1, 0, 0})->Args({3, 2, 1})->Unit(benchmark::kMillisecond);

}  // namespace

// The windows go before the application does.
int main(int argc, char** argv) {
  return RunQtBenchmarks(argc, argv, {}, [] { Instance().reset(); });
}
