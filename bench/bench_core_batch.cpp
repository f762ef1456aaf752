// The batch run over the photographs of $TARNELO_PHOTOS: size limit at width 1600, the
// actions "Gray" and "Mirror", JPEG at quality 90, through the start button of an offscreen
// main window. Beside it, in the same run: the codec floor (plain libjpeg decode of the same
// files plus the encode of their 1600-wide results), ImageMagick's convert one file at a
// time, and libvips in this process (loaded at run time, skipped when absent).
#include "bench/QtBench.h"
#include <benchmark/benchmark.h>

#include <dlfcn.h>
#include <jpeglib.h>
#include <sys/resource.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "codecs/Codecs.h"
#include "core/Batch.h"
#include "core/MainForm.h"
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
QString BatchOut() { return OutDir().filePath(QStringLiteral("batch")); }

double PeakMegabytes() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_maxrss) / 1024.0;
}

void BM_BatchRun(benchmark::State& state) {
  const QStringList photos = Photos();
  if (SkipWithoutPhotos(state, photos)) return;
  QDir().mkpath(BatchOut());
  core::TMainForm form;
  form.SettingsWriter = nullptr;
  form.RecentListWriter = nullptr;
  for (const QString& p : photos) form.BList->addItem(p);
  form.OutFold->setText(BatchOut());
  form.Typos->setCurrentIndex(1);
  form.CompOut->setValue(90);
  form.LimitAll->setChecked(true);
  form.WCheck->setChecked(true);
  form.OutW->setValue(1600);
  form.actions->Record(QStringLiteral("Gray"), nullptr, QStringLiteral("Перевод в оттенки серого"));
  form.actions->Record(QStringLiteral("Mirror"), nullptr, QStringLiteral("Зеркальное отражение"));
  QStringList boxes;
  const editor::MessageBoxHandler previous = editor::SetMessageBoxHandler(
      [&](editor::BoxKind, const QString& text, QMessageBox::StandardButtons) {
        boxes << text;
        return QMessageBox::Yes;
      });
  form.batchRun->overlapDecoding = state.range(0) != 0;
  for (auto _ : state) form.Button20->click();
  editor::SetMessageBoxHandler(previous);
  if (!boxes.isEmpty()) state.SkipWithError(boxes.join(u'|').toStdString().c_str());
  state.counters["files"] = double(photos.size());
  state.counters["peak_MB"] = PeakMegabytes();
}

// ---- The codec floor.

struct Rgb {
  int w = 0, h = 0;
  std::vector<uint8_t> pixels;
};

Rgb DecodeFile(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QByteArray data = f.readAll();
  jpeg_decompress_struct c{};
  jpeg_error_mgr err{};
  c.err = jpeg_std_error(&err);
  jpeg_create_decompress(&c);
  jpeg_mem_src(&c, reinterpret_cast<const unsigned char*>(data.constData()), static_cast<unsigned long>(data.size()));
  jpeg_read_header(&c, TRUE);
  c.out_color_space = JCS_RGB;
  jpeg_start_decompress(&c);
  Rgb out{int(c.output_width), int(c.output_height), {}};
  out.pixels.resize(size_t(out.w) * out.h * 3);
  while (c.output_scanline < c.output_height) {
    JSAMPROW row = out.pixels.data() + size_t(c.output_scanline) * out.w * 3;
    jpeg_read_scanlines(&c, &row, 1);
  }
  jpeg_finish_decompress(&c);
  jpeg_destroy_decompress(&c);
  return out;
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
  jpeg_set_quality(&c, 90, TRUE);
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
  // The 1600-wide results to encode: the batch's outputs where it ran, else plain copies.
  std::vector<Rgb> results;
  for (const QString& p : photos) {
    const QString done = BatchOut() + u'/' + QFileInfo(p).completeBaseName() + QStringLiteral(".jpg");
    Rgb r = QFileInfo::exists(done) ? DecodeFile(done) : Rgb{1600, 1067, std::vector<uint8_t>(1600 * 1067 * 3, 128)};
    results.push_back(std::move(r));
  }
  const QString out = OutDir().filePath(QStringLiteral("floor"));
  QDir().mkpath(out);
  for (auto _ : state) {
    for (int i = 0; i < photos.size(); ++i) {
      Rgb full = DecodeFile(photos[i]);
      benchmark::DoNotOptimize(full.pixels.data());
      EncodeFile(results[size_t(i)], out + QStringLiteral("/%1.jpg").arg(i));
    }
  }
}

// ---- ImageMagick, one process per file.

void BM_ImageMagickConvert(benchmark::State& state) {
  const QStringList photos = Photos();
  if (SkipWithoutPhotos(state, photos)) return;
  if (std::system("command -v convert >/dev/null 2>&1") != 0) {
    state.SkipWithError("convert is not installed");
    return;
  }
  const QString out = OutDir().filePath(QStringLiteral("magick"));
  QDir().mkpath(out);
  for (auto _ : state) {
    for (int i = 0; i < photos.size(); ++i) {
      const QString cmd = QStringLiteral("convert '%1' -resize 1600x -colorspace Gray -flop -quality 90 '%2/%3.jpg'")
                              .arg(photos[i], out)
                              .arg(i);
      if (std::system(cmd.toLocal8Bit().constData()) != 0) {
        state.SkipWithError("convert failed");
        return;
      }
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
  const QString out = OutDir().filePath(QStringLiteral("vips"));
  QDir().mkpath(out);
  for (auto _ : state) {
    for (int i = 0; i < photos.size(); ++i) {
      void* in = vips.fromFile(photos[i].toLocal8Bit().constData(), "access", kSequential, nullptr);
      void *small = nullptr, *gray = nullptr, *flipped = nullptr;
      bool good = in && vips.resize(in, &small, 1600.0 / vips.width(in), nullptr) == 0 &&
                  vips.colourspace(small, &gray, kBlackAndWhite, nullptr) == 0 &&
                  vips.flip(gray, &flipped, kHorizontal, nullptr) == 0 &&
                  vips.writeToFile(flipped, (out + QStringLiteral("/%1.jpg[Q=90]").arg(i)).toLocal8Bit().constData(),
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

// Argument: 1 decodes the next file on a worker thread meanwhile, 0 one file at a time.
BENCHMARK(BM_BatchRun)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_CodecFloor)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_ImageMagickConvert)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_LibvipsInProcess)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

}  // namespace

int main(int argc, char** argv) { return RunQtBenchmarks(argc, argv); }
