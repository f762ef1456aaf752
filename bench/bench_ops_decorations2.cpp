// Simple border, relief contour, clip-art and caption on a 6000 × 4000 photograph, one
// core, each from the routine's call to the picture the view would show (the clip-art and
// the caption flattened into it). The photograph is the first of $TARNELO_PHOTOS, or a
// made one of the same size when there is none.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <memory>
#include <vector>

#include "bench/bench_codecs_photos.h"
#include "bench/gfx_picture.h"
#include "codecs/Codecs.h"
#include "gfx/Layer.h"
#include "gfx/Parallel.h"
#include "ops/Borders.h"
#include "ops/ClipArt.h"
#include "ops/Relief.h"
#include "ops/caption/Caption.h"

namespace {

const gfx::Bitmap32& Photo() {
  static const gfx::Bitmap32 pic = [] {
    const std::string path = FirstBenchPhoto();
    return path.empty() ? SyntheticPhoto(6000, 4000) : codecs::LoadPicture(path);
  }();
  return pic;
}

// A 32 × 32 pattern tile and a 400 × 300 clip-art on a flat key colour.
gfx::Bitmap32 Pattern() {
  gfx::Bitmap32 b(32, 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) b.SetPixel(x, y, ((x / 8 + y / 8) % 2) ? 0xFF8A5A2Bu : 0xFFE8D2A0u);
  return b;
}

gfx::Bitmap32 ClipArt() {
  gfx::Bitmap32 b(400, 300);
  b.Fill(0xFF00FF00);
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 400; ++x)
      if ((x - 200) * (x - 200) / 4 + (y - 150) * (y - 150) < 130 * 130 / 2) b.SetPixel(x, y, 0xFFD02040);
  return b;
}

void Check(benchmark::State& state, const ops::DecorationResult& r) {
  if (!r.ok()) state.SkipWithError(r.error.c_str());
}

// Picture with its layers, as flattening gives it.
void Flatten(benchmark::State& state, ops::DecorationResult&& r, const gfx::Bitmap32& base) {
  Check(state, r);
  gfx::Bitmap32 flat;
  gfx::RenderComposite(flat, base, r.layers);
  benchmark::DoNotOptimize(flat.Bits());
}

void BM_BorderWithReliefAndPattern(benchmark::State& state) {
  const gfx::Bitmap32 pattern = Pattern();
  ops::BorderSettings s;
  s.fill = ops::kFillPattern;
  for (auto _ : state) {
    ops::DecorationResult r = ops::ApplySimpleBorder(Photo(), s, {&pattern, nullptr});
    Check(state, r);
    benchmark::DoNotOptimize(r.picture.Bits());
  }
  state.counters["Mpix"] = 7200.0 * 5200 / 1e6;
}
BENCHMARK(BM_BorderWithReliefAndPattern)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReliefContour(benchmark::State& state) {
  ops::RaiserSettings s;
  s.outer = state.range(0) != 0;
  s.gran = 50;
  for (auto _ : state) {
    ops::DecorationResult r = ops::ApplyRelief(Photo(), s);
    Check(state, r);
    benchmark::DoNotOptimize(r.picture.Bits());
  }
}
BENCHMARK(BM_ReliefContour)->ArgName("outer")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ClipArtPlacedAndFlattened(benchmark::State& state) {
  const gfx::Bitmap32 art = ClipArt();
  ops::DecorationSettings s;
  s.size = 40;
  s.position = 4;
  s.transparency = 20;
  for (auto _ : state) Flatten(state, ops::PlaceDecoration(art, 6000, 4000, s), Photo());
}
BENCHMARK(BM_ClipArtPlacedAndFlattened)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ThreeLineCaptionFlattened(benchmark::State& state) {
  ops::CaptionSettings s;
  s.size = 120;
  s.bold = true;
  s.fontColor = 0x0000FFFF;
  s.markerLeft = ops::kCaptionColumnLeft[1];
  s.markerTop = ops::kCaptionRowTop[2];
  s.wordWrap = false;  // three paragraphs, three lines
  s.paragraphs = {{QStringLiteral("С днём рождения!"), ops::kAlignCenter},
                  {QStringLiteral("\tЛето 2024"), ops::kAlignCenter},
                  {QStringLiteral("на память"), ops::kAlignRight}};
  for (auto _ : state)
    Flatten(state, ops::AddTextLayer(ops::DisplayLines(s, ops::kCaptionWrapWidth), s, 6000, 4000), Photo());
}
BENCHMARK(BM_ThreeLineCaptionFlattened)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  gfx::detail::g_maxBandThreads = 1;  // one core
  benchmark::Initialize(&argc, argv);
  Photo();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
