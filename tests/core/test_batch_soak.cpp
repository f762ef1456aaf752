// The batch run as a long session uses it: 500 small pictures of every format the loader
// reads, a script with every record key, run twice in one process from the start button.
// The two runs write the same bytes, and the second leaves the program no larger, with
// no descriptor open and nothing but the outputs in the output folder.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <any>
#include <filesystem>
#include <span>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "codecs/Codecs.h"
#include "core/Batch.h"
#include "core/Forms.h"
#include "core/MainForm.h"
#include "core/Operations.h"
#include "gfx/Dib24.h"
#include "gfx/Numbers.h"
#include "ops/Borders.h"
#include "ops/ClipArt.h"
#include "ops/Colour.h"
#include "ops/Frames.h"
#include "ops/Geometry.h"
#include "ops/LiteFrame.h"
#include "ops/Masks.h"
#include "ops/Relief.h"
#include "ops/Shadow.h"
#include "ops/Vortfx.h"
#include "ops/caption/Caption.h"
#include "test_decor_fixture.h"
#include "test_mainform_fixture.h"
#include "tests/codecs/Fixtures.h"
#include "tests/metafile/MetafileTestUtil.h"

#if defined(__SANITIZE_ADDRESS__)
#define SOAK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SOAK_ASAN 1
#endif
#endif
#ifdef SOAK_ASAN
#if __has_include(<sanitizer/allocator_interface.h>)
#include <sanitizer/allocator_interface.h>
#else  // GCC installs no header for it
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif
#endif

namespace {

using codectest::Bytes;
using codectest::Le16;
using codectest::Le32;
using decortest::AssetKind;

// ---- The pictures.

// A picture with smooth parts and hard edges, different for every salt.
gfx::Bitmap32 Photo(int w, int h, uint32_t salt, bool alpha = false) {
  gfx::Bitmap32 b(w, h);
  const int bx = int(salt % 17), by = int(salt % 11);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const bool box = x > w / 4 + bx && x < w * 3 / 4 && y > h / 4 && y < h * 3 / 4 + by / 3;
      const uint8_t r = box ? uint8_t(200 - salt % 50) : uint8_t(x * 255 / w);
      const uint8_t g = box ? uint8_t(40 + salt % 90) : uint8_t(y * 255 / h);
      const uint8_t bl = uint8_t((x + y + int(salt) * 13) % 256);
      const uint8_t a = alpha && (x + y) % 7 == 0 ? uint8_t(60 + (x * 3) % 150) : 255;
      b.SetPixel(x, y, gfx::ARGB(a, r, g, bl));
    }
  return b;
}

// Palette indices with runs (for the run-length codes) and rows that change at every pixel.
struct Indexed {
  int w = 0, h = 0;
  std::vector<uint8_t> pixels;     // row by row, top first
  std::vector<uint32_t> palette;  // 0x00RRGGBB
  uint8_t At(int x, int y) const { return pixels[size_t(y) * size_t(w) + size_t(x)]; }
};

Indexed MakeIndexed(int w, int h, int colours, uint32_t salt) {
  Indexed p{w, h, std::vector<uint8_t>(size_t(w) * size_t(h)), {}};
  uint32_t s = salt * 2654435761u + 12345u;
  for (int i = 0; i < colours; ++i) {
    s = s * 1664525u + 1013904223u;
    p.palette.push_back((s >> 8) & 0xFFFFFFu);
  }
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      p.pixels[size_t(y) * size_t(w) + size_t(x)] =
          uint8_t(y % 5 == 2 ? (x * 7 + y + int(salt)) % colours : (x / 5 + y / 4 + int(salt)) % colours);
  return p;
}

// Rows packed at bpp bits, each padded to four bytes, bottom row first unless topDown.
Bytes PackedRows(const Indexed& p, int bpp, bool topDown) {
  const size_t stride = (size_t(p.w) * size_t(bpp) + 31) / 32 * 4;
  Bytes v(stride * size_t(p.h), 0);
  for (int r = 0; r < p.h; ++r) {
    const int y = topDown ? r : p.h - 1 - r;
    uint8_t* row = v.data() + stride * size_t(r);
    for (int x = 0; x < p.w; ++x) {
      const size_t bit = size_t(x) * size_t(bpp);
      row[bit / 8] |= uint8_t(p.At(x, y) << (8 - bpp - int(bit % 8)));
    }
  }
  return v;
}

// The run-length codes of 8 and 4 bits: runs, literal stretches of at least three
// pixels, an end of line after every row and the end of the picture.
Bytes RunLength(const Indexed& p, int bpp) {
  Bytes v;
  for (int y = p.h - 1; y >= 0; --y) {
    int x = 0;
    while (x < p.w) {
      int run = 1;
      while (x + run < p.w && run < 255 && p.At(x + run, y) == p.At(x, y)) ++run;
      int literal = 0;
      if (run == 1)
        while (x + literal < p.w && literal < 254 && !(x + literal + 1 < p.w && p.At(x + literal, y) == p.At(x + literal + 1, y)))
          ++literal;
      if (literal < 3) {
        const uint8_t c = p.At(x, y);
        v.push_back(uint8_t(run));
        v.push_back(bpp == 8 ? c : uint8_t(c << 4 | c));
        x += run;
        continue;
      }
      v.push_back(0);
      v.push_back(uint8_t(literal));
      const size_t start = v.size();
      for (int k = 0; k < literal; ++k) {
        const uint8_t c = p.At(x + k, y);
        if (bpp == 8)
          v.push_back(c);
        else if (k % 2 == 0)
          v.push_back(uint8_t(c << 4));
        else
          v.back() |= c;
      }
      if ((v.size() - start) % 2) v.push_back(0);  // literal stretches end on a word
      x += literal;
    }
    v.push_back(0);
    v.push_back(0);
  }
  v.push_back(0);
  v.push_back(1);
  return v;
}

Bytes IndexedBmp(int w, int h, uint32_t salt, int bpp, uint32_t compression, bool topDown = false, uint32_t header = 40) {
  const Indexed p = MakeIndexed(w, h, 1 << bpp, salt);
  codectest::BmpLayout l;
  l.hsize = header;
  l.w = w;
  l.h = topDown ? -h : h;
  l.bpp = uint16_t(bpp);
  l.compression = compression;
  l.palette = p.palette;
  l.pixels = compression ? RunLength(p, bpp) : PackedRows(p, bpp, topDown);
  return codectest::MakeBmp(l);
}

// 16 bits: 5-5-5 without masks, or 5-6-5 with them.
Bytes Bmp16(int w, int h, uint32_t salt, bool masks565) {
  const gfx::Bitmap32 pic = Photo(w, h, salt);
  codectest::BmpLayout l;
  l.w = w;
  l.h = h;
  l.bpp = 16;
  if (masks565) {
    l.compression = 3;
    l.masks = {0xF800u, 0x07E0u, 0x001Fu};
  }
  const size_t stride = (size_t(w) * 2 + 3) / 4 * 4;
  l.pixels.assign(stride * size_t(h), 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint32_t c = pic.Pixel(x, h - 1 - y), r = (c >> 16) & 255, g = (c >> 8) & 255, b = c & 255;
      const uint32_t v = masks565 ? (r >> 3) << 11 | (g >> 2) << 5 | b >> 3 : (r >> 3) << 10 | (g >> 3) << 5 | b >> 3;
      l.pixels[stride * size_t(y) + size_t(x) * 2] = uint8_t(v);
      l.pixels[stride * size_t(y) + size_t(x) * 2 + 1] = uint8_t(v >> 8);
    }
  return codectest::MakeBmp(l);
}

// An icon of one image: a 32-bit picture with alpha, or a PNG.
Bytes Icon(int w, int h, uint32_t salt, bool png) {
  const gfx::Bitmap32 pic = Photo(w, h, salt, true);
  Bytes image;
  if (png) {
    image = codecs::EncodePng(pic);
  } else {
    Le32(image, 40), Le32(image, uint32_t(w)), Le32(image, uint32_t(2 * h)), Le16(image, 1), Le16(image, 32);
    for (int i = 0; i < 6; ++i) Le32(image, 0);
    for (int y = h - 1; y >= 0; --y)
      for (int x = 0; x < w; ++x) Le32(image, pic.Pixel(x, y));
    image.resize(image.size() + (size_t(w) + 31) / 32 * 4 * size_t(h), 0);  // the mask: every pixel shown
  }
  Bytes ico;
  Le16(ico, 0), Le16(ico, 1), Le16(ico, 1);
  ico.insert(ico.end(), {uint8_t(w), uint8_t(h), 0, 0});
  Le16(ico, 1), Le16(ico, 32), Le32(ico, uint32_t(image.size())), Le32(ico, 6 + 16);
  ico.insert(ico.end(), image.begin(), image.end());
  return ico;
}

Bytes Emf(int w, int h, uint32_t salt) {
  mftest::EmfBuilder e(w, h);
  e.Rec(37, {0x80000008});  // the null pen
  e.Rec(39, {1, 0, mftest::Ref(uint8_t(salt * 37), 120, 200), 0}).Rec(37, {1});
  e.Rec(43, {0, 0, w, h});
  e.Rec(39, {2, 0, mftest::Ref(220, uint8_t(salt * 11), 40), 0}).Rec(37, {2});
  e.Rec(42, {w / 5, h / 5, w - int(salt % 9) - 2, h - 3});
  return e.Finish();
}

// A placeable WMF with a brush, a box, an ellipse and a line of text.
Bytes Wmf(int w, int h, uint32_t salt) {
  mftest::WmfBuilder m(0, 0, int16_t(w), int16_t(h), 96);
  m.Rec(0x020B, {0, 0}).Rec(0x020C, {h, w});  // window origin and extent
  std::vector<int32_t> brush = {0};
  mftest::Color16(brush, mftest::Ref(40, uint8_t(salt * 23), 160));
  brush.push_back(0);
  Bytes b;
  for (int32_t v : brush) Le16(b, uint16_t(v));
  m.Raw(0x02FC, b).Rec(0x012D, {0});
  m.Rec(0x041B, {h - 2, w - 2, 1, 1});                          // rectangle: bottom, right, top, left
  m.Rec(0x0418, {h - 4, w - int(salt % 7) - 4, h / 3, w / 4});  // ellipse
  Bytes font;
  for (int v : {-12, 0, 0, 0, 400}) Le16(font, uint16_t(v));
  for (uint8_t v : {0, 0, 0, 204, 0, 0, 0, 0}) font.push_back(v);
  for (char c : std::string("Arial")) font.push_back(uint8_t(c));
  font.push_back(0);
  m.Raw(0x02FB, font).Rec(0x012D, {1});
  Bytes text;
  Le16(text, 4);
  for (uint8_t c : {0xD2, 0xE5, 0xF1, 0xF2}) text.push_back(c);  // "Тест" in cp1251
  Le16(text, 4), Le16(text, 3);
  m.Raw(0x0521, text);
  return m.Finish();
}

struct SourceKind {
  const char* what;
  const char* ext;
  Bytes (*make)(int w, int h, uint32_t salt);
};

// Every format of the loader, BMP in each depth and layout it reads. The readers of PCX
// and TGA pictures are not part of the program yet.
const SourceKind kSources[] = {
    {"BMP 1 bit", "bmp", [](int w, int h, uint32_t s) { return IndexedBmp(w, h, s, 1, 0); }},
    {"BMP 4 bits", "bmp", [](int w, int h, uint32_t s) { return IndexedBmp(w, h, s, 4, 0); }},
    {"BMP 8 bits", "bmp", [](int w, int h, uint32_t s) { return IndexedBmp(w, h, s, 8, 0); }},
    {"BMP 8 bits top-down", "bmp", [](int w, int h, uint32_t s) { return IndexedBmp(w, h, s, 8, 0, true); }},
    {"BMP 8 bits, 12-byte header", "bmp", [](int w, int h, uint32_t s) { return IndexedBmp(w, h, s, 8, 0, false, 12); }},
    {"BMP RLE8", "bmp", [](int w, int h, uint32_t s) { return IndexedBmp(w, h, s, 8, 1); }},
    {"BMP RLE4", "bmp", [](int w, int h, uint32_t s) { return IndexedBmp(w, h, s, 4, 2); }},
    {"BMP 16 bits 5-5-5", "bmp", [](int w, int h, uint32_t s) { return Bmp16(w, h, s, false); }},
    {"BMP 16 bits 5-6-5", "bmp", [](int w, int h, uint32_t s) { return Bmp16(w, h, s, true); }},
    {"BMP 24 bits", "bmp", [](int w, int h, uint32_t s) { return codecs::EncodeBmp24(gfx::Dib24(Photo(w, h, s))); }},
    {"BMP 32 bits", "bmp", [](int w, int h, uint32_t s) { return codecs::EncodeBmp32(Photo(w, h, s)); }},
    {"JPEG", "jpg", [](int w, int h, uint32_t s) { return codecs::EncodeJpeg(Photo(w, h, s), 90); }},
    {"GIF", "gif", [](int w, int h, uint32_t s) {
       return codecs::EncodeGif(Photo(w, h, s), codecs::GifColors::Colors256, false);
     }},
    {"GIF 16 colours dithered", "gif", [](int w, int h, uint32_t s) {
       return codecs::EncodeGif(Photo(w, h, s), codecs::GifColors::Sixteen, true);
     }},
    {"PNG", "png", [](int w, int h, uint32_t s) { return codecs::EncodePng(Photo(w, h, s)); }},
    {"PNG with alpha", "png", [](int w, int h, uint32_t s) { return codecs::EncodePng(Photo(w, h, s, true)); }},
    {"TIFF", "tif", [](int w, int h, uint32_t s) { return codecs::EncodeTiff(Photo(w, h, s)); }},
    {"ICO 32 bits", "ico", [](int w, int h, uint32_t s) { return Icon(w, h, s, false); }},
    {"ICO with a PNG", "ico", [](int w, int h, uint32_t s) { return Icon(w, h, s, true); }},
    {"EMF", "emf", Emf},
    {"WMF", "wmf", Wmf},
};
constexpr int kKinds = int(std::size(kSources));

// ---- What the process holds.

// Bytes of heap in use.
size_t HeapInUse() {
#ifdef SOAK_ASAN
  return __sanitizer_get_current_allocated_bytes();
#else
  const struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd;
#endif
}

// Resident memory in bytes.
size_t Resident() {
  QFile statm(QStringLiteral("/proc/self/statm"));
  if (!statm.open(QIODevice::ReadOnly)) return 0;
  const QList<QByteArray> fields = statm.readAll().split(' ');
  return fields.size() > 1 ? size_t(fields[1].toULongLong()) * size_t(sysconf(_SC_PAGESIZE)) : 0;
}

// The open descriptors, each with what it stands for.
std::vector<std::string> OpenDescriptors() {
  std::vector<std::string> open;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator("/proc/self/fd", ec)) {
    std::error_code gone;
    const std::filesystem::path target = std::filesystem::read_symlink(e.path(), gone);
    if (!gone) open.push_back(e.path().filename().string() + " -> " + target.string());
  }
  std::sort(open.begin(), open.end());
  return open;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += "\n  " + l;
  return s;
}

// Every entry of a folder, hidden ones included.
QStringList Entries(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// How a folder's listing differs from the expected one: the names it should not hold,
// then those it lacks (empty when it is as expected).
std::string ListingDiff(const QStringList& got, const QStringList& want) {
  QStringList extra, missing;
  for (const QString& name : got)
    if (!want.contains(name)) extra << name;
  for (const QString& name : want)
    if (!got.contains(name)) missing << name;
  if (extra.isEmpty() && missing.isEmpty()) return {};
  return ("extra: " + extra.join(QStringLiteral(", ")) + "; missing: " + missing.join(QStringLiteral(", "))).toStdString();
}

// Lets queued deletions and events run, so that what is measured is what the program keeps.
void Settle() {
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
}

// The main window and every dialog as the program makes them at start-up, gone at the end
// however the test ends.
struct Program {
  Program() {
    coretest::ResetProgramState();
    core::CreateForms();
    core::MainForm->SettingsWriter = nullptr;
    core::MainForm->RecentListWriter = nullptr;
  }
  ~Program() {
    core::DestroyForms();
    coretest::ResetProgramState();
  }
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;
  core::TMainForm& form() const { return *core::MainForm; }
};

// One start of the batch: the output settings and the files it takes.
struct Pass {
  int format;  // 0 BMP, 1 JPEG, 2 GIF, 3 PNG, 4 TIFF
  const char* ext;
  int rule;  // 0 the source's name, 1 word first, 2 word last, 3 word and number
  bool limit;
  bool byWidth;
  int side;
};
// Every writer, every naming rule, the size limit on either side.
constexpr Pass kPasses[] = {
    {0, "bmp", 0, false, true, 0},  {1, "jpg", 1, true, true, 64}, {2, "gif", 2, false, true, 0},
    {3, "png", 3, true, false, 48}, {4, "tif", 0, false, true, 0},
};
constexpr int kFiles = 500;
constexpr int kPerPass = kFiles / int(std::size(kPasses));
constexpr uint32_t kSeed = 0x50A4u;
const QString kWord = QStringLiteral("soak");

TEST(BatchSoak, TwoRunsOverEveryFormatWriteTheSameFilesAndKeepNothing) {
  static_assert(kPerPass >= kKinds, "every pass takes every format");
  coretest::BoxRecorder boxes;
  const Program program;
  core::TMainForm& f = program.form();

  // The asset folder of the decorations: a tile, a light frame, a mask, a texture, a
  // clip-art and one pattern of the borders.
  const decortest::AssetDir assets;
  for (AssetKind k : {AssetKind::Decor, AssetKind::Patterns}) ASSERT_TRUE(QDir().mkpath(assets.Folder(k)));
  const decortest::SmallAssets small(assets);
  gfx::Bitmap32 art(40, 30);
  art.Fill(0xFF00FF00u);
  art.FillRect(5, 5, 35, 25, 0xFFC02030u);
  const QString clipArt = assets.Put(AssetKind::Decor, QStringLiteral("square.png"), art);
  constexpr int kPattern = 4;
  assets.Put(AssetKind::Patterns, QString::fromStdString(ops::PatternFileName(kPattern)), decortest::Pattern(12, 12, 9));
  core::SetProgramFolder(assets.program);

  // The script: every key of the table, those with several kinds of fill once for each.
  ops::ClassicFrameSettings classic;
  classic.FRN = small.tile.toStdString();
  classic.Dal = 12;
  classic.shadow = {true, 5, 2, 0x00C0C0C0u};
  ops::MaskSettings colourMask;
  colourMask.MaskName = small.mask.toStdString();
  colourMask.SolC = 0x00204060u;
  colourMask.Opina = 70;
  colourMask.MEFECTS = 4;
  colourMask.MCont = true;
  colourMask.MC = 2;
  ops::MaskSettings textureMask = colourMask;
  textureMask.fill = 3;
  textureMask.texture = {small.texture.toStdString(), 1};
  textureMask.MEFECTS = 1;
  textureMask.MCont = false;
  ops::MaskSettings gradientMask = colourMask;
  gradientMask.fill = 2;
  gradientMask.MEFECTS = 0;
  ops::BorderSettings gradientBorder;
  gradientBorder.Wd = 12, gradientBorder.Cont = 4;
  gradientBorder.k1 = 0x00FF0000u, gradientBorder.k2 = 0x0000FF00u;
  ops::BorderSettings textureBorder = gradientBorder;
  textureBorder.fill = ops::kFillTexture;
  textureBorder.texture.TeNamo = small.texture.toStdString();
  textureBorder.Relief = false;
  ops::BorderSettings patternBorder = gradientBorder;
  patternBorder.fill = ops::kFillPattern;
  patternBorder.pattern = kPattern;
  ops::CaptionSettings caption;
  caption.paragraphs = {{QStringLiteral("Проба"), ops::kAlignCenter}, {QStringLiteral("второй строки"), ops::kAlignCenter}};
  caption.size = 9;
  caption.fontColor = 0x000000FFu;
  caption.transparentBack = false;
  caption.transparency = 20;
  const std::vector<std::pair<const char*, std::any>> script = {
      {"Contrast", ops::BrightnessContrast{25, 15}},
      {"Balance", ops::ColourBalance{10, -5, 8, false}},
      {"Balance", ops::ColourBalance{-10, 5, 0, true}},
      {"Hue&Sat", ops::HueSaturation{30, 10}},
      {"Resize", ops::ResizeFactors{1.3, 1.2, 2}},
      {"Crop", ops::CropFractions{0.05f, 0.08f, 0.95f, 0.9f}},
      {"Rot90CW", {}},
      {"Rot90CCW", {}},
      {"Rot180", {}},
      {"Mirror", {}},
      {"Flip", {}},
      {"Emboss", {}},
      {"Negativ", {}},
      {"Gray", {}},
      {"Sepia", {}},
      {"Colorise", core::ColorChoice{0x00336699u}},
      {"Mosaic", {}},
      {"Spray", ops::SpraySettings{8}},
      {"Blur", ops::BlurSettings{2, false}},
      {"Blur", ops::BlurSettings{3, true}},
      {"Wave", ops::WaveSettings{6, 3, 1}},
      {"MonoNoise", ops::NoiseSettings{25}},
      {"ColorNoise", ops::NoiseSettings{25}},
      {"ClassicFrame", classic},
      {"Mask", colourMask},
      {"Mask", gradientMask},
      {"Mask", textureMask},
      {"LiteFrame", ops::LiteFrameSettings{small.frame.toStdString(), 3}},
      {"Borders", gradientBorder},
      {"Borders", textureBorder},
      {"Borders", patternBorder},
      {"Raiser", ops::RaiserSettings{4, true, 0x00336699u, 20}},
      {"Shadow", ops::ShadowSettings{true, 6, 3, 0x00FFFFFFu}},
      {"Decorate", ops::DecorationSettings{clipArt.toStdString(), 4, 40, 20}},
      {"Text", caption},
  };
  std::set<std::string> scripted;
  for (const auto& [key, settings] : script) {
    ASSERT_TRUE(f.RecordAction(key, settings)) << key;
    scripted.insert(key);
  }
  for (const core::Operation& op : core::Operations()) EXPECT_TRUE(scripted.count(op.key)) << op.key << " is not in the script";
  ASSERT_EQ(f.ActList->count(), int(script.size()));

  // The sources, of every size from 40 x 30 to 96 x 64; each pass takes every format.
  const QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  const QString src = root.filePath(QStringLiteral("src"));
  ASSERT_TRUE(QDir().mkpath(src));
  QStringList sources, bases;
  for (int i = 0; i < kFiles; ++i) {
    const SourceKind& kind = kSources[i % kKinds];
    const Bytes bytes = kind.make(40 + (i * 7) % 57, 30 + (i * 5) % 35, uint32_t(i));
    bases << QStringLiteral("f%1").arg(i, 3, 10, QLatin1Char('0'));
    sources << src + u'/' + bases.back() + u'.' + QString::fromLatin1(kind.ext);
    QFile file(sources.back());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size())), qint64(bytes.size()));
  }
  const QStringList sourceEntries = Entries(src);

  // The outputs a run must leave, named as each pass's rule says.
  QStringList expected;
  for (int p = 0; p < int(std::size(kPasses)); ++p)
    for (int k = 0; k < kPerPass; ++k) {
      const Pass& pass = kPasses[p];
      const QString& base = bases[p * kPerPass + k];
      const QString ext = u'.' + QString::fromLatin1(pass.ext);
      switch (pass.rule) {
        case 0: expected << base + ext; break;
        case 1: expected << kWord + u' ' + base + ext; break;
        case 2: expected << base + u' ' + kWord + ext; break;
        default: expected << kWord + QStringLiteral(" %1").arg(k + 1, 3, 10, QLatin1Char('0')) + ext; break;
      }
    }
  expected.sort();

  // One run: every pass from the start button, into its own folder.
  auto run = [&](const QString& out) {
    gfx::SetRandomSeed(kSeed);
    for (int p = 0; p < int(std::size(kPasses)); ++p) {
      const Pass& pass = kPasses[p];
      SCOPED_TRACE(testing::Message() << "pass " << p << " into " << out.toStdString());
      f.OutFold->setText(out);
      f.Typos->setCurrentIndex(pass.format);
      f.CompOut->setValue(85);
      f.NameRules->setCurrentIndex(pass.rule);
      f.OutWord->setText(kWord);
      f.LimitAll->setChecked(pass.limit);
      if (pass.limit) {
        (pass.byWidth ? f.WCheck : f.HCheck)->setChecked(true);
        (pass.byWidth ? f.OutW : f.OutH)->setValue(pass.side);
      }
      f.BList->clear();
      f.BList->addItems(sources.mid(p * kPerPass, kPerPass));
      f.Button20->click();
      ASSERT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'\n').toStdString();
      ASSERT_EQ(f.Button20->text(), core::kRunIdle);
    }
    Settle();
  };

  const QString out1 = root.filePath(QStringLiteral("out1")), out2 = root.filePath(QStringLiteral("out2"));
  ASSERT_TRUE(QDir().mkpath(out1));
  ASSERT_TRUE(QDir().mkpath(out2));
  Settle();
  const std::vector<std::string> openBefore = OpenDescriptors();

  run(out1);
  if (HasFatalFailure()) return;
  const size_t heap1 = HeapInUse(), resident1 = Resident();
  const std::vector<std::string> openAfter1 = OpenDescriptors();

  run(out2);
  if (HasFatalFailure()) return;
  const size_t heap2 = HeapInUse(), resident2 = Resident();
  const std::vector<std::string> openAfter2 = OpenDescriptors();

  // Only the outputs, in both folders; the sources as they were.
  EXPECT_EQ(ListingDiff(Entries(out1), expected), "");
  EXPECT_EQ(ListingDiff(Entries(out2), expected), "");
  EXPECT_EQ(ListingDiff(Entries(src), sourceEntries), "");

  // The same bytes from both runs, and each a picture of its own.
  int differing = 0;
  for (const QString& name : expected) {
    QFile a(out1 + u'/' + name), b(out2 + u'/' + name);
    if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly)) continue;  // missing: listed above
    const QByteArray first = a.readAll();
    if (first != b.readAll() && ++differing <= 5) ADD_FAILURE() << name.toStdString() << " differs between the runs";
    const gfx::Bitmap32 back = codecs::LoadPictureFromMemory(
        std::span(reinterpret_cast<const uint8_t*>(first.constData()), size_t(first.size())), name.toStdString());
    EXPECT_GT(back.Width(), 0) << name.toStdString();
  }
  EXPECT_EQ(differing, 0);

  // Nothing kept open, nothing kept per file.
  EXPECT_EQ(openAfter1.size(), openBefore.size()) << "before:" << Joined(openBefore) << "\nafter:" << Joined(openAfter1);
  EXPECT_EQ(openAfter2.size(), openBefore.size()) << "before:" << Joined(openBefore) << "\nafter:" << Joined(openAfter2);
  const std::string heaps = "heap in use after the first run " + std::to_string(heap1) + ", after the second " + std::to_string(heap2);
  EXPECT_LE(double(heap2), double(heap1) * 1.1) << heaps;
  EXPECT_GE(double(heap2), double(heap1) * 0.9) << heaps;
  // Ten per cent of the heap is a kilobyte per file; what the first run sets up once is far
  // less than this.
  EXPECT_LE(double(heap2) - double(heap1), 256.0 * kFiles) << heaps;
#ifndef SOAK_ASAN
  // Under the address sanitizer freed memory waits in its quarantine, so the resident size says nothing.
  EXPECT_LE(double(resident2), double(resident1) * 1.1) << "resident after the first run " << resident1 << ", after the second "
                                                        << resident2;
#endif
  RecordProperty("heap_after_first_run", std::to_string(heap1));
  RecordProperty("heap_after_second_run", std::to_string(heap2));
  RecordProperty("resident_after_first_run", std::to_string(resident1));
  RecordProperty("resident_after_second_run", std::to_string(resident2));
}

}  // namespace
