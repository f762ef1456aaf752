// The batch run over the photographs of $TARNELO_PHOTOS: a project (size limit at width
// 1600, the actions "Gray" and "Mirror", JPEG at quality 90) written and opened as the
// user would, then run through the start button of an offscreen main window, with 1, 2, 4
// and 8 files read ahead. Beside it, in the same run:
//   the codec floor: plain serial libjpeg decode of the same files plus the encode of their
//     1600-wide results, row by row as djpeg and cjpeg do it;
//   libvips in this process (loaded at run time, skipped when absent);
//   ImageMagick's convert over the files in parallel, one process per core.
// Each run reports the peak memory of its own iterations (the process's high-water mark is
// reset before them), the memory left after them and the load average when it began; the
// batch also the peak of its first run and the highest of the later ones.
#include "bench/QtBench.h"
#include <benchmark/benchmark.h>

#include <dlfcn.h>
#include <jpeglib.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "codecs/Codecs.h"
#include "core/Batch.h"
#include "core/BatchPipeline.h"
#include "core/MainForm.h"
#include "core/MainFormFiles.h"
#include "core/ProjectFiles.h"
#include "editor/ActionRec.h"
#include "editor/Guard.h"

namespace {

QStringList Photos() {
  const QByteArray dir = qgetenv("TARNELO_PHOTOS");
  if (dir.isEmpty()) return {};
  QStringList files;
  for (const QString& name : QDir(QString::fromLocal8Bit(dir)).entryList({"*.jpg", "*.jpeg", "*.JPG"}, QDir::Files,
                                                                          QDir::Name))
    files << QString::fromLocal8Bit(dir) + u'/' + name;
  return files;
}

bool SkipWithoutPhotos(benchmark::State& state, const QStringList& photos) {
  if (!photos.isEmpty()) return false;
  state.SkipWithError("TARNELO_PHOTOS is not set or holds no JPEG files");
  return true;
}

QTemporaryDir& OutDir() {
  static QTemporaryDir dir;
  return dir;
}
QString OutFolder(const QString& name) {
  const QString path = OutDir().filePath(name);
  QDir().mkpath(path);
  return path;
}

// ---- Memory and load.

double StatusMegabytes(const char* field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  const std::string key = std::string(field) + ":";
  while (std::getline(in, line))
    if (line.rfind(key, 0) == 0) return std::strtod(line.c_str() + key.size(), nullptr) / 1024.0;
  return 0;
}

// From here on VmHWM is the peak of what follows.
void ResetPeakMemory() {
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
}

double LoadAverage() {
  std::ifstream in("/proc/loadavg");
  double load = 0;
  in >> load;
  return load;
}

// Counters every benchmark reports; peak and after are in MB.
class Measure {
 public:
  explicit Measure(benchmark::State& state) : state_(state), load_(LoadAverage()) { ResetPeakMemory(); }
  ~Measure() {
    state_.counters["peak_MB"] = StatusMegabytes("VmHWM");
    state_.counters["after_MB"] = StatusMegabytes("VmRSS");
    state_.counters["load"] = load_;
  }

 private:
  benchmark::State& state_;
  double load_;
};

// ---- The batch run as the window runs it.

constexpr int kWidth = 1600, kQuality = 90;

core::OutputSettings BenchSettings(const QString& folder) {
  core::OutputSettings s;
  s.folder = folder;
  s.format = 1;
  s.quality = kQuality;
  s.limitAll = true;
  s.byWidth = true;
  s.byHeight = false;
  s.width = kWidth;
  return s;
}

editor::TActionRec Action(const char* key) {
  editor::TActionRec r;
  r.SetName(QString::fromLatin1(key));
  return r;
}

void BM_BatchRun(benchmark::State& state) {
  const QStringList photos = Photos();
  if (SkipWithoutPhotos(state, photos)) return;
  const QString out = OutFolder(QStringLiteral("batch"));
  QStringList boxes;
  const editor::MessageBoxHandler previous = editor::SetMessageBoxHandler(
      [&](editor::BoxKind, const QString& text, QMessageBox::StandardButtons) {
        boxes << text;
        return QMessageBox::Yes;
      });
  core::TMainForm form;
  form.SettingsWriter = nullptr;
  form.RecentListWriter = nullptr;
  // The project and its side files in a folder of their own.
  const QString programBefore = core::ProgramFolder();
  const QString program = OutFolder(QStringLiteral("program")) + u'/';
  core::SetProgramFolder(program);
  const QString project = program + QStringLiteral("bench.qzp");
  const std::vector<editor::TActionRec> records{Action("Gray"), Action("Mirror")};
  core::WriteProject(program, project, photos,
                     {QStringLiteral("Перевод в оттенки серого"), QStringLiteral("Зеркальное отражение")}, records,
                     BenchSettings(out));
  boxes.clear();
  core::LoadProject(form, project);
  QCoreApplication::processEvents();
  core::SetProgramFolder(programBefore);
  form.doc.ModifiedFlag = 0;  // no save question when the window goes
  form.batchRun->depth = int(state.range(0));
  // Each run's own peak: a later run must not reach higher than the first.
  const double before = StatusMegabytes("VmRSS");
  double firstPeak = 0, laterPeak = 0;
  {
    const Measure measure(state);
    bool first = true;
    for (auto _ : state) {
      ResetPeakMemory();
      form.Button20->click();
      const double peak = StatusMegabytes("VmHWM");
      if (first)
        firstPeak = peak;
      else
        laterPeak = std::max(laterPeak, peak);
      first = false;
    }
  }
  state.counters["peak_MB"] = std::max(firstPeak, laterPeak);
  state.counters["before_MB"] = before;
  state.counters["first_peak_MB"] = firstPeak;
  state.counters["later_peak_MB"] = laterPeak;
  editor::SetMessageBoxHandler(previous);
  const int written = int(QDir(out).entryList({"*.jpg"}, QDir::Files).size());
  if (!boxes.isEmpty())
    state.SkipWithError(boxes.join(u'|').toStdString().c_str());
  else if (written != photos.size() || form.BList->count() != photos.size() || form.ActList->count() != 2)
    state.SkipWithError("the project did not load or the run did not write every file");
  state.counters["files"] = double(photos.size());
}

// ---- The codec floor, as djpeg and cjpeg do it: rows through one small buffer.

struct Rgb {
  int w = 0, h = 0;
  std::vector<uint8_t> pixels;
};

bool DecodeRows(const QString& path, std::vector<uint8_t>& row) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return false;
  const QByteArray data = f.readAll();
  jpeg_decompress_struct c{};
  jpeg_error_mgr err{};
  c.err = jpeg_std_error(&err);
  jpeg_create_decompress(&c);
  jpeg_mem_src(&c, reinterpret_cast<const unsigned char*>(data.constData()), static_cast<unsigned long>(data.size()));
  jpeg_read_header(&c, TRUE);
  c.out_color_space = JCS_RGB;
  jpeg_start_decompress(&c);
  row.resize(size_t(c.output_width) * 3);
  while (c.output_scanline < c.output_height) {
    JSAMPROW r = row.data();
    jpeg_read_scanlines(&c, &r, 1);
  }
  jpeg_finish_decompress(&c);
  jpeg_destroy_decompress(&c);
  return true;
}

void EncodeFile(const Rgb& image, const QString& path) {
  FILE* file = std::fopen(path.toLocal8Bit().constData(), "wb");
  if (!file) return;
  jpeg_compress_struct c{};
  jpeg_error_mgr err{};
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  jpeg_stdio_dest(&c, file);
  c.image_width = JDIMENSION(image.w);
  c.image_height = JDIMENSION(image.h);
  c.input_components = 3;
  c.in_color_space = JCS_RGB;
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, kQuality, TRUE);
  jpeg_start_compress(&c, TRUE);
  while (c.next_scanline < c.image_height) {
    JSAMPROW row = const_cast<uint8_t*>(image.pixels.data()) + size_t(c.next_scanline) * image.w * 3;
    jpeg_write_scanlines(&c, &row, 1);
  }
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  std::fclose(file);
}

void BM_CodecFloor(benchmark::State& state) {
  const QStringList photos = Photos();
  if (SkipWithoutPhotos(state, photos)) return;
  // The 1600-wide pictures to encode, made by the program's own size limit.
  std::vector<Rgb> results;
  core::SourceScratch scratch;
  const core::OutputSettings settings = BenchSettings({});
  for (const QString& p : photos) {
    gfx::Bitmap32 small;
    core::PrepareSource(p.toStdString(), settings, small, scratch);
    Rgb r{small.Width(), small.Height(), std::vector<uint8_t>(small.PixelCount() * 3)};
    for (size_t i = 0; i < small.PixelCount(); ++i) {
      const uint32_t c = small.Bits()[i];
      r.pixels[3 * i] = uint8_t(c >> 16), r.pixels[3 * i + 1] = uint8_t(c >> 8), r.pixels[3 * i + 2] = uint8_t(c);
    }
    results.push_back(std::move(r));
  }
  const QString out = OutFolder(QStringLiteral("floor"));
  std::vector<uint8_t> row;
  const Measure measure(state);
  for (auto _ : state) {
    for (int i = 0; i < photos.size(); ++i) {
      if (!DecodeRows(photos[i], row)) {
        state.SkipWithError("a photograph could not be read");
        return;
      }
      benchmark::DoNotOptimize(row.data());
      EncodeFile(results[size_t(i)], out + QStringLiteral("/%1.jpg").arg(i));
    }
  }
}

// ---- ImageMagick over the files in parallel, one process per core.

QString ConvertProgram() {
  // The installed program itself, not a wrapper that may stand before it in PATH.
  if (QFileInfo(QStringLiteral("/usr/bin/convert")).isExecutable()) return QStringLiteral("/usr/bin/convert");
  return QStringLiteral("convert");
}

void BM_ImageMagickParallel(benchmark::State& state) {
  const QStringList photos = Photos();
  if (SkipWithoutPhotos(state, photos)) return;
  const QString convert = ConvertProgram();
  if (std::system(("command -v " + convert.toStdString() + " >/dev/null 2>&1").c_str()) != 0) {
    state.SkipWithError("convert is not installed");
    return;
  }
  const QString out = OutFolder(QStringLiteral("magick"));
  const QString list = OutDir().filePath(QStringLiteral("photos.lst"));
  {
    QFile f(list);
    if (!f.open(QIODevice::WriteOnly)) return;
    for (const QString& p : photos) f.write(p.toLocal8Bit() + '\0');
  }
  // With the files using every core, one thread per process is the usual setting.
  const QString limit = state.range(0) > 0 ? QStringLiteral("MAGICK_THREAD_LIMIT=%1 ").arg(state.range(0)) : QString();
  const QString cmd =
      QStringLiteral("%1xargs -0 -P %2 -n 1 sh -c '%3 \"$1\" -filter Triangle -resize %4x "
                     "-colorspace Gray -flop -quality %5 \"%6/$(basename \"$1\")\"' _ < '%7'")
          .arg(limit)
          .arg(std::max(1u, std::thread::hardware_concurrency()))
          .arg(convert)
          .arg(kWidth)
          .arg(kQuality)
          .arg(out, list);
  const Measure measure(state);
  for (auto _ : state) {
    if (std::system(cmd.toLocal8Bit().constData()) != 0) {
      state.SkipWithError("convert failed");
      return;
    }
  }
}

// ---- libvips in this process, through its C entry points.

struct Vips {
  using Image = void;
  int (*init)(const char*) = nullptr;
  Image* (*fromFile)(const char*, ...) = nullptr;
  int (*resize)(Image*, Image**, double, ...) = nullptr;
  int (*colourspace)(Image*, Image**, int, ...) = nullptr;
  int (*flip)(Image*, Image**, int, ...) = nullptr;
  int (*writeToFile)(Image*, const char*, ...) = nullptr;
  int (*width)(const Image*) = nullptr;
  void (*unref)(void*) = nullptr;
  bool ok = false;
  Vips() {
    void* lib = dlopen("libvips.so.42", RTLD_NOW | RTLD_GLOBAL);
    void* gobj = dlopen("libgobject-2.0.so.0", RTLD_NOW | RTLD_GLOBAL);
    if (!lib || !gobj) return;
    init = reinterpret_cast<decltype(init)>(dlsym(lib, "vips_init"));
    fromFile = reinterpret_cast<decltype(fromFile)>(dlsym(lib, "vips_image_new_from_file"));
    resize = reinterpret_cast<decltype(resize)>(dlsym(lib, "vips_resize"));
    colourspace = reinterpret_cast<decltype(colourspace)>(dlsym(lib, "vips_colourspace"));
    flip = reinterpret_cast<decltype(flip)>(dlsym(lib, "vips_flip"));
    writeToFile = reinterpret_cast<decltype(writeToFile)>(dlsym(lib, "vips_image_write_to_file"));
    width = reinterpret_cast<decltype(width)>(dlsym(lib, "vips_image_get_width"));
    unref = reinterpret_cast<decltype(unref)>(dlsym(gobj, "g_object_unref"));
    ok = init && fromFile && resize && colourspace && flip && writeToFile && width && unref && init("bench") == 0;
  }
};

void BM_LibvipsInProcess(benchmark::State& state) {
  const QStringList photos = Photos();
  if (SkipWithoutPhotos(state, photos)) return;
  static Vips vips;
  if (!vips.ok) {
    state.SkipWithError("libvips could not be loaded");
    return;
  }
  constexpr int kSequential = 1, kBlackAndWhite = 1, kHorizontal = 0;
  const QString out = OutFolder(QStringLiteral("vips"));
  const Measure measure(state);
  for (auto _ : state) {
    for (int i = 0; i < photos.size(); ++i) {
      void* in = vips.fromFile(photos[i].toLocal8Bit().constData(), "access", kSequential, nullptr);
      void *small = nullptr, *gray = nullptr, *flipped = nullptr;
      bool good = in && vips.resize(in, &small, double(kWidth) / vips.width(in), nullptr) == 0 &&
                  vips.colourspace(small, &gray, kBlackAndWhite, nullptr) == 0 &&
                  vips.flip(gray, &flipped, kHorizontal, nullptr) == 0 &&
                  vips.writeToFile(flipped, (out + QStringLiteral("/%1.jpg[Q=%2]").arg(i).arg(kQuality))
                                                .toLocal8Bit()
                                                .constData(),
                                   nullptr) == 0;
      for (void* o : {flipped, gray, small, in})
        if (o) vips.unref(o);
      if (!good) {
        state.SkipWithError("libvips failed");
        return;
      }
    }
  }
}

// Argument: files read ahead (the batch with 1 is the run without parallel reading).
BENCHMARK(BM_BatchRun)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_CodecFloor)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
// Argument: ImageMagick's threads per process (0: as many as it likes).
BENCHMARK(BM_ImageMagickParallel)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_LibvipsInProcess)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

}  // namespace

int main(int argc, char** argv) { return RunQtBenchmarks(argc, argv); }
