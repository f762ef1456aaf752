// JPEG decode and encode of the 6000 × 4000 photographs, ours against the library
// used the plain way (decode to an RGB buffer, encode from one), in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "bench_codecs_photos.h"
#include "codecs/Codecs.h"

namespace {

struct Photo {
  std::string path;
  std::vector<uint8_t> bytes;
  gfx::Bitmap32 picture;
  std::unique_ptr<uint8_t[]> rgb;
  int w = 0, h = 0;
};

const Photo* GetPhoto() {
  static std::unique_ptr<Photo> photo = [] {
    std::unique_ptr<Photo> p;
    const std::string path = FirstBenchPhoto();
    if (path.empty()) return p;
    p = std::make_unique<Photo>();
    p->path = path;
    std::FILE* f = std::fopen(p->path.c_str(), "rb");
    std::fseek(f, 0, SEEK_END);
    p->bytes.resize(size_t(std::ftell(f)));
    std::fseek(f, 0, SEEK_SET);
    if (std::fread(p->bytes.data(), 1, p->bytes.size(), f) != p->bytes.size()) p->bytes.clear();
    std::fclose(f);
    p->picture = codecs::LoadPictureFromMemory(p->bytes, p->path);
    p->w = p->picture.Width();
    p->h = p->picture.Height();
    p->rgb.reset(new uint8_t[size_t(p->w) * size_t(p->h) * 3]);
    for (size_t i = 0; i < p->picture.PixelCount(); ++i) {
      const uint32_t c = p->picture.Bits()[i];
      p->rgb[3 * i] = uint8_t(c >> 16), p->rgb[3 * i + 1] = uint8_t(c >> 8), p->rgb[3 * i + 2] = uint8_t(c);
    }
    return p;
  }();
  return photo.get();
}

bool Skip(benchmark::State& state, const Photo*& photo) {
  photo = GetPhoto();
  if (!photo) state.SkipWithError("TARNELO_PHOTOS is not set or holds no .jpg file");
  return !photo;
}

void BM_DecodeOurs(benchmark::State& state) {
  const Photo* p;
  if (Skip(state, p)) return;
  for (auto _ : state) {
    gfx::Bitmap32 b = codecs::LoadPictureFromMemory(p->bytes, p->path);
    benchmark::DoNotOptimize(b.Bits());
  }
  state.SetLabel(std::to_string(p->w) + "x" + std::to_string(p->h));
}

// As the library's own command-line decoder does it: RGB out, default settings. With
// bgra set, the same into a 4-byte buffer: separates the cost of the wider output
// (more memory to fault in and write) from the cost of our wrapper.
// kept: an output buffer used again from call to call (nullptr: a fresh one each time).
void DecodeReferenceOnce(const Photo* p, bool bgra, uint8_t* kept = nullptr) {
  const int bpp = bgra ? 4 : 3;
  {
    jpeg_decompress_struct c;
    jpeg_error_mgr e;
    c.err = jpeg_std_error(&e);
    jpeg_create_decompress(&c);
    jpeg_mem_src(&c, p->bytes.data(), p->bytes.size());
    jpeg_read_header(&c, TRUE);
    c.out_color_space = bgra ? JCS_EXT_BGRA : JCS_RGB;
    jpeg_start_decompress(&c);
    const size_t stride = size_t(c.output_width) * size_t(bpp);
    std::unique_ptr<uint8_t[]> fresh(kept ? nullptr : new uint8_t[stride * c.output_height]);
    uint8_t* buf = kept ? kept : fresh.get();
    while (c.output_scanline < c.output_height) {
      JSAMPROW rows[16];
      for (int i = 0; i < 16; ++i)
        rows[i] = buf + stride * std::min<size_t>(c.output_scanline + size_t(i), c.output_height - 1);
      jpeg_read_scanlines(&c, rows, 16);
    }
    jpeg_finish_decompress(&c);
    jpeg_destroy_decompress(&c);
    benchmark::DoNotOptimize(buf);
  }
}
void DecodeReference(benchmark::State& state, bool bgra) {
  const Photo* p;
  if (Skip(state, p)) return;
  for (auto _ : state) DecodeReferenceOnce(p, bgra);
}
void BM_DecodeReference(benchmark::State& state) { DecodeReference(state, false); }
void BM_DecodeReferenceBgra(benchmark::State& state) { DecodeReference(state, true); }

void BM_EncodeOurs(benchmark::State& state) {
  const Photo* p;
  if (Skip(state, p)) return;
  size_t size = 0;
  for (auto _ : state) {
    const std::vector<uint8_t> out = codecs::EncodeJpeg(p->picture, 90);
    size = out.size();
  }
  state.counters["bytes"] = double(size);
}

// As the library's own command-line encoder does it: RGB in, quality 90, defaults.
size_t EncodeReferenceOnce(const Photo* p) {
  size_t size = 0;
  {
    jpeg_compress_struct c;
    jpeg_error_mgr e;
    c.err = jpeg_std_error(&e);
    jpeg_create_compress(&c);
    unsigned char* out = nullptr;
    unsigned long outSize = 0;
    jpeg_mem_dest(&c, &out, &outSize);
    c.image_width = JDIMENSION(p->w);
    c.image_height = JDIMENSION(p->h);
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 90, TRUE);
    jpeg_start_compress(&c, TRUE);
    const size_t stride = size_t(p->w) * 3;
    while (c.next_scanline < c.image_height) {
      JSAMPROW row = p->rgb.get() + stride * c.next_scanline;
      jpeg_write_scanlines(&c, &row, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    size = outSize;
    std::free(out);
  }
  return size;
}

void BM_EncodeReference(benchmark::State& state) {
  const Photo* p;
  if (Skip(state, p)) return;
  size_t size = 0;
  for (auto _ : state) size = EncodeReferenceOnce(p);
  state.counters["bytes"] = double(size);
}

// The machine may be busy: each iteration times ours and the reference back to back
// (in alternating order) and the median of the ratios is reported.
template <class Ours, class Reference>
void Paired(benchmark::State& state, Ours ours, Reference reference) {
  const Photo* p;
  if (Skip(state, p)) return;
  std::vector<double> ratios;
  bool oursFirst = true;
  for (auto _ : state) {
    using Clock = std::chrono::steady_clock;
    auto time = [](auto&& f) {
      const auto t0 = Clock::now();
      f();
      return std::chrono::duration<double>(Clock::now() - t0).count();
    };
    double a, b;
    if (oursFirst) {
      a = time([&] { ours(p); });
      b = time([&] { reference(p); });
    } else {
      b = time([&] { reference(p); });
      a = time([&] { ours(p); });
    }
    oursFirst = !oursFirst;
    ratios.push_back(a / b);
  }
  std::sort(ratios.begin(), ratios.end());
  state.counters["ours_per_reference"] = ratios[ratios.size() / 2];
}

void BM_DecodePaired(benchmark::State& state) {
  Paired(
      state,
      [](const Photo* p) {
        gfx::Bitmap32 b = codecs::LoadPictureFromMemory(p->bytes, p->path);
        benchmark::DoNotOptimize(b.Bits());
      },
      [](const Photo* p) { DecodeReferenceOnce(p, false); });
}

// Against the library writing the same 4-byte pixels: what our wrapper itself costs.
void BM_DecodePairedBgra(benchmark::State& state) {
  Paired(
      state,
      [](const Photo* p) {
        gfx::Bitmap32 b = codecs::LoadPictureFromMemory(p->bytes, p->path);
        benchmark::DoNotOptimize(b.Bits());
      },
      [](const Photo* p) { DecodeReferenceOnce(p, true); });
}

// Both sides keep their output memory between pictures, as a batch of same-sized photos
// can: no page faults, only decoding and writing pixels.
void BM_DecodePairedReused(benchmark::State& state) {
  static gfx::Bitmap32 kept;
  static std::vector<uint8_t> keptRgb;
  Paired(
      state,
      [](const Photo* p) {
        codecs::LoadPictureFromMemory(p->bytes, p->path, kept);
        benchmark::DoNotOptimize(kept.Bits());
      },
      [](const Photo* p) {
        keptRgb.resize(size_t(p->w) * size_t(p->h) * 3);
        DecodeReferenceOnce(p, false, keptRgb.data());
      });
}

void BM_EncodePaired(benchmark::State& state) {
  Paired(
      state, [](const Photo* p) { benchmark::DoNotOptimize(codecs::EncodeJpeg(p->picture, 90).size()); },
      [](const Photo* p) { benchmark::DoNotOptimize(EncodeReferenceOnce(p)); });
}

void BM_DecodeThumbnail(benchmark::State& state) {
  const Photo* p;
  if (Skip(state, p)) return;
  for (auto _ : state) {
    gfx::Bitmap32 b = codecs::LoadPictureScaledFromMemory(p->bytes, p->path, 90, 90);
    benchmark::DoNotOptimize(b.Bits());
  }
}

}  // namespace

BENCHMARK(BM_DecodeOurs)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DecodeReference)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DecodeReferenceBgra)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EncodeOurs)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EncodeReference)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DecodePaired)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(30);
BENCHMARK(BM_DecodePairedBgra)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(30);
BENCHMARK(BM_DecodePairedReused)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(30);
BENCHMARK(BM_EncodePaired)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(30);
BENCHMARK(BM_DecodeThumbnail)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
