// Painting the layer view: a 6000 × 4000 picture with two half-transparent full-size
// layers in a 1280 × 800 viewport, offscreen, at zooms from 8% to 2000%, with nearest and
// with linear sampling. The picture is made here: the cost depends on sizes, alpha and
// filter, not on what the photograph shows. A frame should take under 10 ms.
// Also the preview strip fitting that picture and the full-screen view of it.
#include "bench/QtBench.h"
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <memory>

#include "core/FullScreen.h"
#include "core/ImageStrip.h"
#include "core/ImageView.h"
#include "gfx/Layer.h"

namespace {

struct Scene {
  gfx::Bitmap32 base{6000, 4000};
  core::LayerList layers;
  Scene() {
    for (int y = 0; y < base.Height(); ++y) {
      uint32_t* row = base.ScanLine(y);
      for (int x = 0; x < base.Width(); ++x) row[x] = 0xFF000000u | uint32_t(x * 7 & 255) << 16 | uint32_t(y * 3 & 255) << 8 | uint32_t((x ^ y) & 255);
    }
    for (int k = 0; k < 2; ++k) {
      auto layer = std::make_unique<gfx::BitmapLayer>();
      layer->bitmap.SetSize(6000, 4000);
      // Alpha varies round the half so that every pixel takes the full blend.
      for (int y = 0; y < 4000; ++y) {
        uint32_t* row = layer->bitmap.ScanLine(y);
        for (int x = 0; x < 6000; ++x) row[x] = uint32_t(96 + ((x + y + k) & 63)) << 24 | uint32_t(x & 255) << (8 * k);
      }
      layer->bitmap.masterAlpha = 230;
      layer->location = gfx::FloatRect{0, 0, 6000, 4000};
      layers.push_back(std::move(layer));
    }
  }
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

// Every bitmap of the scene gets this filter (the view samples each with its own).
void SetFilter(gfx::StretchFilter filter) {
  TheScene().base.stretchFilter = filter;
  for (auto& layer : TheScene().layers) layer->bitmap.stretchFilter = filter;
}

// A view whose viewport is 1280 × 800 (the window is larger by the scroll bars).
std::unique_ptr<core::LayerView> MakeView(float scale, bool withLayers = true) {
  auto view = std::make_unique<core::LayerView>();
  view->setAttribute(Qt::WA_DontShowOnScreen);
  view->resize(1280 + 14, 800 + 14);
  view->show();
  view->SetSource(&TheScene().base, withLayers ? &TheScene().layers : nullptr);
  view->SetScale(scale);
  QApplication::processEvents();
  view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum() / 2);
  view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum() / 2);
  return view;
}

// One frame after a change: compose the visible part and paint the viewport.
void BM_PaintFrame(benchmark::State& state) {
  const float scale = static_cast<float>(state.range(0)) / 100.0f;
  auto view = MakeView(scale);
  QImage target(view->viewport()->size(), QImage::Format_RGB32);
  for (auto _ : state) {
    view->NotifyChanged();
    view->viewport()->render(&target);
    benchmark::DoNotOptimize(target.constBits());
  }
  state.counters["viewport_w"] = view->viewport()->width();
  state.counters["viewport_h"] = view->viewport()->height();
}
BENCHMARK(BM_PaintFrame)->Arg(8)->Arg(20)->Arg(50)->Arg(100)->Arg(200)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

// The same with the linear filter, as a picture has after it is shown or flattened: an area
// average when shrinking, linear between pixel centres when enlarging. range(1): 0 the
// picture alone, 1 with both layers linear too.
void BM_PaintFrameLinear(benchmark::State& state) {
  SetFilter(gfx::sfLinear);
  const float scale = static_cast<float>(state.range(0)) / 100.0f;
  auto view = MakeView(scale, state.range(1) != 0);
  QImage target(view->viewport()->size(), QImage::Format_RGB32);
  for (auto _ : state) {
    view->NotifyChanged();
    view->viewport()->render(&target);
    benchmark::DoNotOptimize(target.constBits());
  }
  SetFilter(gfx::sfNearest);
}
BENCHMARK(BM_PaintFrameLinear)
    ->ArgsProduct({{8, 15, 20, 40, 100, 400, 2000}, {0, 1}})
    ->ArgNames({"zoom", "layers"})
    ->Unit(benchmark::kMillisecond);

// A wheel step: new scale, then the frame it needs.
void BM_ZoomStep(benchmark::State& state) {
  auto view = MakeView(1.0f);
  QImage target(view->viewport()->size(), QImage::Format_RGB32);
  bool in = true;
  for (auto _ : state) {
    view->SetScale(in ? 1.1f : 1.0f);
    in = !in;
    view->viewport()->render(&target);
    benchmark::DoNotOptimize(target.constBits());
  }
}
BENCHMARK(BM_ZoomStep)->Unit(benchmark::kMillisecond);

// Composing alone (what the view adds over Qt's drawImage).
void BM_ComposeOnly(benchmark::State& state) {
  const float scale = static_cast<float>(state.range(0)) / 100.0f;
  auto view = MakeView(scale);
  for (auto _ : state) {
    view->NotifyChanged();
    benchmark::DoNotOptimize(view->Frame().constBits());
  }
}
BENCHMARK(BM_ComposeOnly)->Arg(20)->Arg(100)->Arg(2000)->Unit(benchmark::kMillisecond);

// The strip (1280 × 257, its height in the window) fitting itself after a resize and painting:
// the picture comes out at about 6 %.
void BM_StripFit(benchmark::State& state) {
  core::ImageStrip strip;
  strip.setAttribute(Qt::WA_DontShowOnScreen);
  strip.resize(1280, 257);
  strip.show();
  strip.SetPicture(TheScene().base);
  QApplication::processEvents();
  QImage target(strip.size(), QImage::Format_RGB32);
  bool taller = false;
  for (auto _ : state) {
    strip.resize(1280, taller ? 257 : 250);
    taller = !taller;
    strip.render(&target);
    benchmark::DoNotOptimize(target.constBits());
  }
  state.counters["scale_pct"] = strip.Scale() * 100;
}
BENCHMARK(BM_StripFit)->Unit(benchmark::kMillisecond);

// The full-screen view as its command runs it on a 1920 × 1080 screen: the composite of the
// picture (range(0): with its two layers or alone), handed over, fitted and painted.
void BM_FullScreen(benchmark::State& state) {
  const core::LayerList none;
  const core::LayerList& layers = state.range(0) ? TheScene().layers : none;
  core::FullImage area;
  area.setAttribute(Qt::WA_DontShowOnScreen);
  area.resize(1920, 1080);
  area.show();
  QApplication::processEvents();
  QImage target(area.size(), QImage::Format_RGB32);
  gfx::Bitmap32 composite;
  for (auto _ : state) {
    gfx::RenderComposite(composite, TheScene().base, layers);
    area.SetPicture(composite);
    composite.Clear();
    area.render(&target);
    benchmark::DoNotOptimize(target.constBits());
  }
}
BENCHMARK(BM_FullScreen)->Arg(0)->Arg(1)->ArgName("layers")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return RunQtBenchmarks(argc, argv, [] { TheScene(); }); }
