// Thumbnails of a project of two 16000 × 16000 PNGs and the twenty 6000 × 4000
// photographs, decoded as the project's thumbnail view does (LoadPictureScaled into
// 90 × 90 on up to eight threads): time, and the peak memory of the process while they
// are made (VmHWM, reset before each run).
//
// The PNGs are made once from photographs scaled up, with our own encoder, and kept in
// $TARNELO_PHOTOS/huge.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "codecs/Codecs.h"
#include "gfx/Resample.h"

namespace {

namespace fs = std::filesystem;

constexpr int kSide = 16000;
constexpr int kBox = 90;

std::vector<std::string> Photos() {
  std::vector<std::string> files;
  const char* dir = std::getenv("TARNELO_PHOTOS");
  if (!dir || !fs::is_directory(dir)) return files;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().extension() == ".jpg") files.push_back(e.path().string());
  std::sort(files.begin(), files.end());
  return files;
}

// The project's files: the two large PNGs first, made when missing, then the photographs.
const std::vector<std::string>* Project() {
  static const std::vector<std::string> project = [] {
    std::vector<std::string> files;
    const std::vector<std::string> photos = Photos();
    if (photos.size() < 2) return files;
    const fs::path huge = fs::path(std::getenv("TARNELO_PHOTOS")) / "huge";
    fs::create_directories(huge);
    for (int i = 0; i < 2; ++i) {
      const std::string png = (huge / ("huge-" + std::to_string(i + 1) + ".png")).string();
      if (!fs::exists(png)) {
        std::fprintf(stderr, "making %s from %s\n", png.c_str(), photos[size_t(i)].c_str());
        gfx::Bitmap32 big;
        gfx::Resample(codecs::LoadPicture(photos[size_t(i)]), kSide, kSide, gfx::sfLinear, big);
        codecs::SavePng(big, png);  // written beside and renamed: never a half file
      }
      files.push_back(png);
    }
    files.insert(files.end(), photos.begin(), photos.end());
    malloc_trim(0);
    return files;
  }();
  return project.empty() ? nullptr : &project;
}

// Resets the peak of the resident set to its present size.
void ResetPeak() {
  std::ofstream("/proc/self/clear_refs") << "5";
}

double PeakMegabytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0;
}

void BM_ProjectThumbnails(benchmark::State& state) {
  const std::vector<std::string>* files = Project();
  if (!files) return state.SkipWithError("TARNELO_PHOTOS is not set or holds too few .jpg files");
  const int threads = int(state.range(0));
  double peak = 0;
  for (auto _ : state) {
    state.PauseTiming();
    malloc_trim(0);
    ResetPeak();
    state.ResumeTiming();
    std::atomic<size_t> next{0};
    std::atomic<int> failed{0};
    auto work = [&] {
      for (size_t i; (i = next++) < files->size();) {
        try {
          const gfx::Bitmap32 t = codecs::LoadPictureScaled((*files)[i], kBox, kBox);
          if (t.Width() < kBox && t.Height() < kBox) ++failed;
        } catch (const codecs::CodecError&) {
          ++failed;
        }
      }
    };
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t) pool.emplace_back(work);
    for (auto& t : pool) t.join();
    peak = std::max(peak, PeakMegabytes());
    if (failed) state.SkipWithError("a thumbnail could not be made");
  }
  state.counters["peak_MB"] = peak;
  state.counters["files"] = double(files->size());
}

}  // namespace

// Eight threads as the project's thumbnail view, and one.
BENCHMARK(BM_ProjectThumbnails)->Arg(8)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

BENCHMARK_MAIN();
