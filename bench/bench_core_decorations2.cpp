// The OK of the borders, relief contour, clip-art and caption dialogs on a 6000 × 4000
// photograph, one core: from the click on OK (the copy of the opening already taken, as
// when the dialog shows) to the view repainted with the result. Each should stay within
// 500 ms. The photograph is the first of $TARNELO_PHOTOS, or a made one of the same size;
// the pattern and the clip-art are written into a program folder of the benchmark's own.
#include "bench/QtBench.h"
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextEdit>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>

#include "bench/bench_codecs_photos.h"
#include "bench/gfx_picture.h"
#include "codecs/Codecs.h"
#include "core/ImageView.h"
#include "core/MainForm.h"
#include "dialogs/BordersDialog.h"
#include "dialogs/CaptionDialog.h"
#include "dialogs/ClipArtDialog.h"
#include "dialogs/ReliefDialog.h"
#include "dialogs/TextureDialog.h"
#include "editor/Guard.h"
#include "editor/Modal.h"
#include "gfx/Dib24.h"
#include "gfx/Parallel.h"

namespace {

struct Bench {
  QTemporaryDir folder;
  gfx::Bitmap32 photo;
  std::unique_ptr<core::TMainForm> form;
  Bench() {
    const std::string path = FirstBenchPhoto();
    photo = path.empty() ? SyntheticPhoto(6000, 4000) : codecs::LoadPicture(path);
    const QString program = folder.path() + QLatin1Char('/');
    QDir().mkpath(program + "Patterns");
    QDir().mkpath(program + "Decor");
    gfx::Bitmap32 pattern(32, 32);
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) pattern.SetPixel(x, y, ((x / 8 + y / 8) % 2) ? 0xFF8A5A2Bu : 0xFFE8D2A0u);
    gfx::Dib24 dib;
    dib.From(pattern);
    codecs::SaveBmp24(dib, (program + "Patterns/pat1.bmp").toStdString());
    gfx::Bitmap32 art(400, 300);
    art.Fill(0xFF00FF00u);
    for (int y = 0; y < 300; ++y)
      for (int x = 0; x < 400; ++x)
        if ((x - 200) * (x - 200) / 4 + (y - 150) * (y - 150) < 130 * 130 / 2) art.SetPixel(x, y, 0xFFD02040u);
    codecs::SavePng(art, (program + "Decor/art.png").toStdString());
    // A box would wait for a click nobody gives: say it and go on.
    editor::SetMessageBoxHandler([](editor::BoxKind, const QString& text, QMessageBox::StandardButtons) {
      std::fprintf(stderr, "%s\n", text.toUtf8().constData());
      return QMessageBox::Ok;
    });
    form = std::make_unique<core::TMainForm>();  // no settings files to read
    core::SetProgramFolder(program);             // the dialogs' assets
    Textur = new TTextur(*form, form.get());
    Sbor = new TSbor(*form, form.get());
    Raiser = new TRaiser(*form, form.get());
    Decora = new TDecora(*form, form.get());
    Texter = new TTexter(*form, form.get());
    form->resize(1280, 900);
    form->show();
    QApplication::processEvents();
  }
};

Bench& The() {
  static Bench b;
  return b;
}

// One OK per iteration: the picture is shown afresh and the dialog opened (not timed),
// set, then OK is clicked and the view repainted (timed).
void RunOk(benchmark::State& state, const std::function<void(core::TMainForm&)> open,
           const std::function<void()>& set, const std::function<void()>& ok) {
  Bench& b = The();
  double seconds = 0;
  editor::SetModalRunner([&](QDialog& d) {
    d.show();
    set();
    const auto t0 = std::chrono::steady_clock::now();
    ok();
    b.form->ImgView->viewport()->repaint();
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.SetIterationTime(s);
    seconds += s;
    if (d.isVisible()) d.reject();
    return d.result();
  });
  for (auto _ : state) {
    b.form->doc.SetBase(b.photo);
    b.form->ActList->clear();
    b.form->N35Click();
    open(*b.form);
  }
  editor::SetModalRunner(nullptr);
  if (b.form->ActList->count() != 1) state.SkipWithError("nothing was recorded");
  state.counters["ms"] = seconds * 1000 / double(state.iterations());
}

void BM_BorderWithReliefAndPatternOk(benchmark::State& state) {
  RunOk(
      state, [](core::TMainForm& f) { f.N79Click(); },
      [] {
        Sbor->CheckBox1->setChecked(true);
        Sbor->Relief->setChecked(true);
      },
      [] { Sbor->OkButton->click(); });
}
BENCHMARK(BM_BorderWithReliefAndPatternOk)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ReliefContourOk(benchmark::State& state) {
  RunOk(
      state, [](core::TMainForm& f) { f.N90Click(); },
      [&] {
        (state.range(0) ? Raiser->OutBor : Raiser->CheckBox1)->setChecked(true);
        Raiser->Gran->setValue(50);
      },
      [] { Raiser->OkButton->click(); });
}
BENCHMARK(BM_ReliefContourOk)->ArgName("outer")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ClipArtOk(benchmark::State& state) {
  RunOk(
      state, [](core::TMainForm& f) { f.N45Click(); },
      [] {
        Decora->DeSize->setValue(40);
        Decora->LocBox->setCurrentIndex(4);
        Decora->OpsCh->setValue(20);
      },
      [] { Decora->Button4->click(); });
}
BENCHMARK(BM_ClipArtOk)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ThreeLineCaptionOk(benchmark::State& state) {
  RunOk(
      state, [](core::TMainForm& f) { f.N44Click(); },
      [] {
        Texter->Peren->setChecked(false);  // three paragraphs, three lines
        Texter->Rtf->setPlainText(QStringLiteral("С днём рождения!\n\tЛето 2024\nна память"));
        Texter->FoSize->setCurrentText(QStringLiteral("120"));
        Texter->TLClick(1, 2);
      },
      [] { Texter->Button1->click(); });
}
BENCHMARK(BM_ThreeLineCaptionOk)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  gfx::detail::g_maxBandThreads = 1;  // one core
  return RunQtBenchmarks(argc, argv, [] { The(); }, [] { The().form.reset(); });
}
