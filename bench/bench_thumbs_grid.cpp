// The catalogue grid on big folders, on one core: a folder of 200 photographs of
// 6000 x 4000 until every cell shows its picture, scrolling it, and the memory that
// 16000 x 16000 pictures (PNG, PCX) add. Peak memory is the process's high-water mark
// above what it held before the measured step (reset through /proc/self/clear_refs).
#include <benchmark/benchmark.h>
#include <png.h>
#include <sched.h>

#include <QCoreApplication>
#include <QScrollBar>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/QtBench.h"
#include "thumbs/ThumbnailView.h"

namespace fs = std::filesystem;

namespace {

// Loads folders into a real thumbnail grid and reports the time, the peak memory and the number of
// cells that got a picture; a further benchmark times scrolling a loaded grid. The folders hold
// symbolic links, either to the photographs or to huge pictures generated on first need. Memory
// figures are read from /proc/self/status, where a missing key counts as 0. The load benchmarks
// build a Grid, then call ResetPeak, then set the directory; in another order the window's own
// memory would enter the peak.
long StatusKb(const char* key) {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(key, 0) == 0) return std::stol(line.substr(std::string(key).size()));
  return 0;
}

// Resets the high-water mark to the current resident size; returns that size in kB.
long ResetPeak() {
  // The temporary stream closes at the end of this statement, so the reset has been written before
  // VmRSS is read.
  std::ofstream("/proc/self/clear_refs") << "5";
  return StatusKb("VmRSS:");
}
// Both values are in kB: a base of 102400 and a peak of 307200 give 200.
double PeakMbSince(long baseKb) { return double(StatusKb("VmHWM:") - baseKb) / 1024.0; }

std::vector<fs::path> Photos() {
  std::vector<fs::path> out;
  const char* dir = std::getenv("TARNELO_PHOTOS");
  // An unset variable or a path that is no folder gives an empty list, which the photo benchmarks
  // report as a skipped run.
  if (!dir || !fs::is_directory(dir)) return out;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().extension() == ".jpg") out.push_back(e.path());
  // Directory order is unspecified; sorting ties each link number to the same photograph on every
  // run.
  std::sort(out.begin(), out.end());
  return out;
}

// 200 names linked to the photographs in turn.
std::string PhotoFolder() {
  static std::string folder;
  if (!folder.empty()) return folder;
  const auto photos = Photos();
  if (photos.empty()) return {};
  folder = (fs::temp_directory_path() / "tarnelo-bench-grid200").string();
  // Clears links left by an earlier run. remove_all deletes the links themselves and does not
  // follow them, so the photographs stay.
  fs::remove_all(folder);
  fs::create_directories(folder);
  for (int i = 0; i < 200; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "photo%03d.jpg", i);
    // With 12 photographs, photo013.jpg links to the one at index 1, as 13 % 12 = 1.
    fs::create_symlink(photos[size_t(i) % photos.size()], fs::path(folder) / name);
  }
  return folder;
}

// A smooth 16000 x 16000 picture, written row by row (never whole in memory) and kept
// beside the photographs for the next run.
constexpr int kHuge = 16000;
// The value steps by one every 63 columns and every 97 rows and wraps at 256; channels are 85
// apart. For x = 126, y = 97, c = 1 it is 2 + 1 + 85 = 88.
uint8_t Smooth(int x, int y, int c) { return uint8_t((x / 63 + y / 97 + c * 85) & 255); }

void WriteHugePng(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // With no error handler given, libpng jumps back here on failure, and the program stops.
  if (setjmp(png_jmpbuf(png))) std::abort();
  png_init_io(png, f);
  png_set_compression_level(png, 1);
  png_set_IHDR(png, info, kHuge, kHuge, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<uint8_t> row(size_t(kHuge) * 3);
  for (int y = 0; y < kHuge; ++y) {
    for (int x = 0; x < kHuge; ++x)
      for (int c = 0; c < 3; ++c) row[size_t(x) * 3 + c] = Smooth(x, y, c);
    png_write_row(png, row.data());
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  std::fclose(f);
}

// 24 bits in 3 planes, run-length encoded.
void WriteHugePcx(const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  uint8_t h[128] = {10, 5, 1, 8};
  // Stores the low byte first: 15999 is 0x3E7F, so 0x7F goes before 0x3E.
  auto put16 = [&](int at, int v) {
    h[at] = uint8_t(v);
    h[at + 1] = uint8_t(v >> 8);
  };
  // The header holds the last column and row, counted from 0, hence the - 1.
  put16(8, kHuge - 1);
  put16(10, kHuge - 1);
  h[65] = 3;
  put16(66, kHuge);
  out.write(reinterpret_cast<const char*>(h), sizeof h);
  std::vector<uint8_t> enc;
  for (int y = 0; y < kHuge; ++y) {
    enc.clear();
    // Each row is written as three whole planes, one after another. Runs stop at the end of a
    // plane because x starts again at 0 for each.
    for (int c = 0; c < 3; ++c)
      for (int x = 0; x < kHuge;) {
        const uint8_t v = Smooth(x, y, c);
        int n = 1;
        while (x + n < kHuge && n < 63 && Smooth(x + n, y, c) == v) ++n;
        // A byte of 192 or more is read as a run count, so a lone 200 must be written as 193, 200,
        // while a lone 100 needs one byte. The limit of 63 keeps n within the low six bits.
        if (n > 1 || v >= 192) enc.push_back(uint8_t(192 | n));
        enc.push_back(v);
        x += n;
      }
    out.write(reinterpret_cast<const char*>(enc.data()), std::streamsize(enc.size()));
  }
}

std::string HugeFolder(bool png, bool pcx) {
  const char* dir = std::getenv("TARNELO_PHOTOS");
  const fs::path cache = fs::path(dir && *dir ? dir : fs::temp_directory_path().c_str()).parent_path() / "huge16k";
  fs::create_directories(cache);
  const fs::path pngFile = cache / "huge.png", pcxFile = cache / "huge.pcx";
  // An existing file is used as it is: after a change to Smooth or to a writer, delete the cached
  // pictures or the old ones are still measured.
  if (!fs::exists(pngFile)) WriteHugePng(pngFile.string());
  if (!fs::exists(pcxFile)) WriteHugePcx(pcxFile.string());
  const fs::path folder = fs::temp_directory_path() / (std::string("tarnelo-bench-huge") + (png ? "-png" : "") + (pcx ? "-pcx" : ""));
  fs::remove_all(folder);
  fs::create_directories(folder);
  if (png) fs::create_symlink(pngFile, folder / "huge.png");
  if (pcx) fs::create_symlink(pcxFile, folder / "huge.pcx");
  return folder.string();
}

// A grid as the light-frame catalogue sets it up, shown and painted once.
struct Grid {
  thumbs::TTHumbview view;
  Grid() {
    view.resize(406, 249);
    view.SetScrollMode(thumbs::SMVertical);
    view.SetSize(60);
    view.SetTitlePlacement(thumbs::T_Down);
    view.show();
    // Painting the empty view and running pending events here puts the window's start-up memory
    // into the base that ResetPeak returns later.
    view.grab();
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  }
  int WithPictures() const {
    int n = 0;
    for (int i = 0; i < view.Count(); ++i) n += !view.Thumbs().ThumbAt(i)->Image()->Empty();
    return n;
  }
};

void BM_GridOf200Photos(benchmark::State& state) {
  const std::string folder = PhotoFolder();
  if (folder.empty()) {
    state.SkipWithError("TARNELO_PHOTOS holds no photographs");
    return;
  }
  for (auto _ : state) {
    Grid g;
    const long base = ResetPeak();
    g.view.SetDirectory(QString::fromStdString(folder));
    state.counters["peak_MB"] = PeakMbSince(base);
    state.counters["cells_with_pictures"] = g.WithPictures();
  }
}
BENCHMARK(BM_GridOf200Photos)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

void BM_GridScrollAfterReading(benchmark::State& state) {
  const std::string folder = PhotoFolder();
  if (folder.empty()) {
    state.SkipWithError("TARNELO_PHOTOS holds no photographs");
    return;
  }
  Grid g;
  g.view.SetDirectory(QString::fromStdString(folder));
  std::vector<qint64> keys;
  // Qt gives different picture data different cache keys, so a key that has changed after
  // scrolling shows that the cell's picture was replaced.
  for (int i = 0; i < g.view.Count(); ++i) keys.push_back(g.view.Thumbs().ThumbAt(i)->Image()->Picture().cacheKey());
  QScrollBar* bar = g.view.verticalScrollBar();
  for (auto _ : state) {
    for (int v = 0; v <= bar->maximum(); v += 120) {
      bar->setValue(v);
      // repaint() draws at once, where update() would only queue the work and leave it out of the
      // time.
      g.view.viewport()->repaint();
    }
  }
  int decoded = 0;
  for (int i = 0; i < g.view.Count(); ++i) decoded += g.view.Thumbs().ThumbAt(i)->Image()->Picture().cacheKey() != keys[size_t(i)];
  state.counters["pictures_decoded_again"] = decoded;
}
BENCHMARK(BM_GridScrollAfterReading)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_GridHugePictures(benchmark::State& state) {
  // The argument is a pair of bits: 1 is PNG, 2 is PCX and 3 is both.
  const bool png = state.range(0) & 1, pcx = state.range(0) & 2;
  // Called before the timed loop, so writing the huge files on a first run does not count.
  const std::string folder = HugeFolder(png, pcx);
  for (auto _ : state) {
    Grid g;
    const long base = ResetPeak();
    g.view.SetDirectory(QString::fromStdString(folder));
    state.counters["peak_MB"] = PeakMbSince(base);
    state.counters["cells_with_pictures"] = g.WithPictures();
  }
  state.SetLabel(png && pcx ? "16000 x 16000 PNG and PCX" : png ? "16000 x 16000 PNG" : "16000 x 16000 PCX");
}
BENCHMARK(BM_GridHugePictures)->Arg(2)->Arg(1)->Arg(3)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  // One core, as the target says.
  cpu_set_t one;
  // This must come before any threads start: the call with 0 binds only the calling thread, and
  // threads created later inherit its mask.
  CPU_ZERO(&one);
  CPU_SET(sched_getcpu(), &one);
  sched_setaffinity(0, sizeof one, &one);
  return RunQtBenchmarks(argc, argv);
}
