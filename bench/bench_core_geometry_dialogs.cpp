// Opening the crop dialog on a 6000 × 4000 picture (offscreen).
#include "bench/QtBench.h"
#include <benchmark/benchmark.h>

#include <QApplication>

#include "dialogs/CropDialog.h"

namespace {

void BM_OpenCropDialog(benchmark::State& state) {
  gfx::Bitmap32 pic(6000, 4000);
  uint32_t* p = pic.Bits();
  for (size_t i = 0; i < pic.PixelCount(); ++i) p[i] = 0xFF000000u | static_cast<uint32_t>(i * 2654435761u >> 8);
  TCropLa dlg;
  for (auto _ : state) {
    dlg.FormActivate(pic);
    QImage shot = dlg.Cropos->grab().toImage();  // the first paint belongs to the opening
    benchmark::DoNotOptimize(shot.bits());
    dlg.FormClose();
  }
}
BENCHMARK(BM_OpenCropDialog)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunQtBenchmarks(argc, argv); }
