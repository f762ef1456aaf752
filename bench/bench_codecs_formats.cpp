// The batch writers and readers on one 6000 × 4000 photograph, for the time a batch
// spends per file in each output format.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench_codecs_photos.h"
#include "codecs/Codecs.h"

namespace {

// The static is filled by the first call and kept for the life of the process, so the photograph
// is decoded once however many benchmarks ask for it. With no photograph the result is null, which
// callers must test before use.
const gfx::Bitmap32* Photo() {
  static std::unique_ptr<gfx::Bitmap32> photo = [] {
    std::unique_ptr<gfx::Bitmap32> p;
    const std::string path = FirstBenchPhoto();
    if (!path.empty()) p = std::make_unique<gfx::Bitmap32>(codecs::LoadPicture(path));
    return p;
  }();
  return photo.get();
}

// The values double as benchmark arguments: Format(state.range(0)) casts them straight back, so 2
// means kGif. Reordering the names would silently change what each registered number measures.
enum Format { kBmp, kPng, kGif, kGifDither, kTiff };

std::vector<uint8_t> Encode(const gfx::Bitmap32& b, Format f) {
  switch (f) {
    case kBmp: return codecs::EncodeBmp32(b);
    case kPng: return codecs::EncodePng(b);
    case kGif: return codecs::EncodeGif(b, codecs::GifColors::Auto, false);
    case kGifDither: return codecs::EncodeGif(b, codecs::GifColors::Auto, true);
    case kTiff: return codecs::EncodeTiff(b);
  }
  return {};
}

void BM_Encode(benchmark::State& state) {
  const gfx::Bitmap32* p = Photo();
  if (!p) return state.SkipWithError("TARNELO_PHOTOS is not set or holds no .jpg file");
  size_t size = 0;
  for (auto _ : state) size = Encode(*p, Format(state.range(0))).size();
  state.counters["bytes"] = double(size);
}

void BM_Decode(benchmark::State& state) {
  const gfx::Bitmap32* p = Photo();
  if (!p) return state.SkipWithError("TARNELO_PHOTOS is not set or holds no .jpg file");
  // Encoded once ahead of the loop, so the timed part holds decoding alone.
  const std::vector<uint8_t> bytes = Encode(*p, Format(state.range(0)));
  for (auto _ : state) {
    gfx::Bitmap32 b = codecs::LoadPictureFromMemory(bytes, "photo");
    benchmark::DoNotOptimize(b.Bits());
  }
}

}  // namespace

// 0 BMP, 1 PNG, 2 GIF, 3 GIF dithered, 4 TIFF.
BENCHMARK(BM_Encode)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
// Argument 3 is absent: the dithered GIF is timed for encoding only, and 2 stands for GIF here.
BENCHMARK(BM_Decode)->Arg(0)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

BENCHMARK_MAIN();
