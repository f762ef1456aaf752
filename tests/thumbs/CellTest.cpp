// The thumbnail cell: its numbers, loading through both kinds of reader, the reduced
// copy, captions and failures.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>

#include "codecs/Codecs.h"
#include "tests/thumbs/ThumbTestUtil.h"
#include "thumbs/Thumbnail.h"

using namespace thumbtest;
using namespace thumbs;

namespace {

// 24-bit uncompressed TGA, rows from the top, pixel (x, y) = colour(x, y).
template <class F>
void WriteTga(const std::string& path, int w, int h, F colour) {
  Bytes f = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  Put16(f, w);
  Put16(f, h);
  f.push_back(24);
  f.push_back(0x20);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const gfx::Color32 c = colour(x, y);
      f.push_back(gfx::BlueOf(c));
      f.push_back(gfx::GreenOf(c));
      f.push_back(gfx::RedOf(c));
    }
  WriteFile(path, f);
}

template <class F>
gfx::Bitmap32 Picture(int w, int h, F colour) {
  gfx::Bitmap32 b(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b.SetPixel(x, y, colour(x, y));
  return b;
}

gfx::Color32 Checker(int x, int y) { return (x + y) % 2 ? 0xFFFFFFFFu : 0xFF000000u; }
gfx::Color32 Gradient(int x, int y) { return gfx::ARGB(255, uint8_t(x % 256), uint8_t(y % 256), 90); }

QRect ImageRect(const Tthumbnail& cell) { return cell.Image()->geometry(); }

}  // namespace

TEST(ThumbNumbers, RoundUp) {
  const std::pair<long double, int> cases[] = {{3.2L, 4}, {-3.2L, -4}, {3.0L, 3}, {0.5L, 1}, {-0.5L, -1}, {2, 2}, {0, 0}};
  for (auto [x, want] : cases) EXPECT_EQ(RoundUp(x), want) << double(x);
}

TEST(ThumbNumbers, FitSize) {
  struct Case {
    int sw, sh, bw, bh;
    FitResult want;
  };
  const Case cases[] = {
      {300, 300, 200, 200, {199, 199}},  // the percentage in single precision loses a pixel
      {640, 480, 200, 200, {200, 150}},  {640, 480, 120, 120, {120, 90}}, {50, 40, 200, 200, {200, 160}},
      {6000, 4000, 200, 200, {199, 133}}, {0, 10, 200, 200, {0, 0}},      {200, 100, 200, 200, {200, 100}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FitSize(c.sw, c.sh, c.bw, c.bh), c.want) << c.sw << " x " << c.sh << " into " << c.bw << " x " << c.bh;
}

TEST(ThumbNumbers, FitPicture) {
  struct Case {
    int pw, ph;
    TTitlePos placement;
    PictureBox want;
  };
  // A 120 x 120 cell: free area 112 x 97.
  const Case cases[] = {
      {640, 480, T_Down, {6, 13, 108, 81}},  // px 17.5, py 20.2: 17 %
      {50, 40, T_Down, {35, 33, 50, 40}},    // never enlarged, centred
      {50, 40, T_Up, {35, 47, 50, 40}},     {50, 40, T_None, {35, 40, 50, 40}},
      {112, 97, T_Down, {4, 5, 112, 97}},   {113, 97, T_Down, {4, 5, 111, 96}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FitPicture(c.pw, c.ph, 120, 120, 112, 97, c.placement, 15), c.want) << c.pw << " x " << c.ph;
}

TEST(ThumbCell, LoadsAndFitsThroughEveryKindOfReader) {
  TempDir dir;
  codecs::SaveJpeg(Picture(640, 480, Gradient), dir.File("p.jpg"), 90);
  codecs::SaveBmp32(Picture(640, 480, Gradient), dir.File("p.bmp"));
  WriteTga(dir.File("p.tga"), 640, 480, Gradient);
  for (const char* name : {"p.jpg", "p.bmp", "p.tga"}) {
    Tthumbnail cell(nullptr);
    cell.SetTitlePlacement(T_Down);
    cell.SetFilename(QString::fromStdString(dir.File(name)));
    EXPECT_EQ(cell.Filename().toStdString(), dir.File(name)) << name;
    EXPECT_EQ(cell.Title(), QString::fromLatin1(name)) << name;
    EXPECT_EQ(cell.ImageWidth(), 640) << name;
    EXPECT_EQ(cell.ImageHeight(), 480) << name;
    EXPECT_EQ(ImageRect(cell), QRect(6, 13, 108, 81)) << name;
    // Only the copy reduced to the cell's own box stays.
    EXPECT_EQ(cell.Image()->Picture().size(), QSize(120, 90)) << name;
    EXPECT_TRUE(cell.Image()->Modified()) << name;
    EXPECT_TRUE(cell.ImageReady()) << name;
    // The reduced copy's colours are the picture's: the gradient's corner is dark red-free.
    const QColor corner = cell.Image()->Picture().pixelColor(0, 0);
    EXPECT_NEAR(corner.blue(), 90, 3) << name;
    EXPECT_LT(corner.red(), 12) << name;
  }
}

TEST(ThumbCell, ReducedCopyAveragesAreas) {
  // A one-pixel checkerboard shrunk to a cell is grey everywhere; picking pixels would
  // leave it black and white.
  TempDir dir;
  WriteTga(dir.File("c.tga"), 400, 400, Checker);
  codecs::SavePng(Picture(400, 400, Checker), dir.File("c.png"));
  for (const char* name : {"c.tga", "c.png"}) {
    Tthumbnail cell(nullptr);
    cell.SetFilename(QString::fromStdString(dir.File(name)));
    const QImage& held = cell.Image()->Picture();
    ASSERT_EQ(held.size(), QSize(120, 120)) << name;
    int lo = 255, hi = 0;
    for (int y = 0; y < held.height(); ++y)
      for (int x = 0; x < held.width(); ++x) {
        lo = std::min(lo, held.pixelColor(x, y).red());
        hi = std::max(hi, held.pixelColor(x, y).red());
      }
    EXPECT_GE(lo, 100) << name;
    EXPECT_LE(hi, 155) << name;
  }
}

TEST(ThumbCell, SmallPicturesStayAsTheyAre) {
  TempDir dir;
  codecs::SaveBmp32(Picture(50, 40, Gradient), dir.File("s.bmp"));
  codecs::SaveBmp32(Picture(120, 60, Gradient), dir.File("edge.bmp"));
  Tthumbnail cell(nullptr);
  cell.SetTitlePlacement(T_Down);
  cell.SetFilename(QString::fromStdString(dir.File("s.bmp")));
  EXPECT_EQ(cell.Image()->Picture().size(), QSize(50, 40));
  EXPECT_FALSE(cell.Image()->Modified());
  EXPECT_EQ(ImageRect(cell), QRect(35, 33, 50, 40));
  // As large as the fitted size in one direction: still replaced by a copy of that size.
  cell.SetFilename(QString::fromStdString(dir.File("edge.bmp")));
  EXPECT_EQ(cell.Image()->Picture().size(), QSize(120, 60));
  EXPECT_TRUE(cell.Image()->Modified());
  // Without MinimizeMemory the whole picture stays; switching it on reduces it.
  Tthumbnail full(nullptr);
  full.SetMinimizeMemory(false);
  codecs::SaveBmp32(Picture(640, 480, Gradient), dir.File("big.bmp"));
  full.SetFilename(QString::fromStdString(dir.File("big.bmp")));
  EXPECT_EQ(full.Image()->Picture().size(), QSize(640, 480));
  full.SetMinimizeMemory(true);
  EXPECT_EQ(full.Image()->Picture().size(), QSize(120, 90));
  full.SetMinimizeMemory(false);
  EXPECT_EQ(full.Image()->Picture().size(), QSize(640, 480));
}

TEST(ThumbCell, FailuresKeepTheCaption) {
  TempDir dir;
  codecs::SaveBmp32(Picture(30, 20, Gradient), dir.File("ok.bmp"));
  WriteFile(dir.File("noext"), ReadFile(dir.File("ok.bmp")));
  WriteFile(dir.File("bad.png"), Bytes{1, 2, 3});
  Tthumbnail cell(nullptr);
  cell.SetFilename(QString::fromStdString(dir.File("ok.bmp")));
  ASSERT_EQ(cell.Title(), QStringLiteral("ok.bmp"));
  // Files that cannot be loaded: the name is not taken, the caption stays.
  for (const char* name : {"bad.png", "missing.tga", "missing.pcx"}) {
    cell.SetFilename(QString::fromStdString(dir.File(name)));
    EXPECT_EQ(cell.Filename(), QString()) << name;
    EXPECT_EQ(cell.Title(), QStringLiteral("ok.bmp")) << name;
  }
  // Our loader goes by the content, so a picture without an extension still loads; the
  // caption stays, as it was no longer the (now empty) previous name.
  cell.SetFilename(QString::fromStdString(dir.File("noext")));
  EXPECT_EQ(cell.Filename().toStdString(), dir.File("noext"));
  EXPECT_EQ(cell.Title(), QStringLiteral("ok.bmp"));
  // An empty name fails too, and clears a caption that was the previous file's name.
  Tthumbnail other(nullptr);
  other.SetFilename(QString::fromStdString(dir.File("ok.bmp")));
  other.SetFilename(QString());
  EXPECT_EQ(other.Filename(), QString());
  EXPECT_EQ(other.Title(), QString());
  // A refused PCX or TGA header is no failure: the name stays, the picture is empty or 1 x 1.
  Bytes notPcx(128, 0);
  WriteFile(dir.File("x.pcx"), notPcx);
  WriteFile(dir.File("x.tga"), Bytes(18, 0));
  cell.SetFilename(QString::fromStdString(dir.File("x.pcx")));
  EXPECT_EQ(cell.Filename().toStdString(), dir.File("x.pcx"));
  EXPECT_TRUE(cell.Image()->Empty());
  cell.SetFilename(QString::fromStdString(dir.File("x.tga")));
  EXPECT_EQ(cell.Filename().toStdString(), dir.File("x.tga"));
  EXPECT_EQ(cell.Image()->Picture().size(), QSize(1, 1));
}

TEST(ThumbCell, CaptionRules) {
  TempDir dir;
  codecs::SaveBmp32(Picture(30, 20, Gradient), dir.File("a.bmp"));
  codecs::SaveBmp32(Picture(30, 20, Gradient), dir.File("b.bmp"));
  Tthumbnail cell(nullptr);
  cell.SetFilename(QString::fromStdString(dir.File("a.bmp")));
  cell.SetFilename(QString::fromStdString(dir.File("b.bmp")));
  EXPECT_EQ(cell.Title(), QStringLiteral("b.bmp"));  // it was the previous file's name
  cell.SetTitle(QStringLiteral("Рамка"));
  cell.SetFilename(QString::fromStdString(dir.File("a.bmp")));
  EXPECT_EQ(cell.Title(), QStringLiteral("Рамка"));  // a caption of its own stays
  // Autoload off: the name is only stored, the caption follows the same rule.
  Tthumbnail stored(nullptr);
  stored.SetAutoload(false);
  stored.SetFilename(QStringLiteral("/nowhere/c.bmp"));
  EXPECT_EQ(stored.Filename(), QStringLiteral("/nowhere/c.bmp"));
  EXPECT_EQ(stored.Title(), QStringLiteral("c.bmp"));
  EXPECT_TRUE(stored.Image()->Empty());
  // The caption question runs once per loaded file, at the next paint.
  int asked = 0;
  cell.OnGetTitle = [&](QObject* sender, const QString& file, QString& title) {
    EXPECT_EQ(sender, &cell);
    EXPECT_EQ(file.toStdString(), dir.File("b.bmp"));
    title = QStringLiteral("Вторая");
    ++asked;
  };
  cell.SetFilename(QString::fromStdString(dir.File("b.bmp")));
  EXPECT_EQ(asked, 0);
  cell.grab();
  cell.grab();
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(cell.Title(), QStringLiteral("Вторая"));
  EXPECT_EQ(cell.TitlePanel()->text(), QStringLiteral("Вторая"));
}

TEST(ThumbCell, TitlePlacementAndVisibility) {
  Tthumbnail cell(nullptr);
  cell.show();
  EXPECT_TRUE(cell.TitlePanel()->isVisible());  // visible although ShowTitle reads false
  EXPECT_FALSE(cell.ShowTitle());
  cell.SetTitlePlacement(T_Down);
  EXPECT_EQ(cell.TitlePanel()->geometry(), QRect(1, 120 - 1 - 15, 118, 15));
  cell.SetTitlePlacement(T_None);
  EXPECT_FALSE(cell.TitlePanel()->isVisible());
  cell.SetTitlePlacement(T_Down);
  EXPECT_FALSE(cell.TitlePanel()->isVisible());  // stays hidden until ShowTitle shows it
  cell.SetShowTitle(true);
  EXPECT_TRUE(cell.TitlePanel()->isVisible());
  EXPECT_EQ(cell.ClientWidth(), 112);
  EXPECT_EQ(cell.ClientHeight(), 97);
  cell.resize(5, 5);
  EXPECT_EQ(cell.ClientWidth(), 0);
  EXPECT_EQ(cell.ClientHeight(), 0);
}

TEST(ThumbCell, FileInformation) {
  TempDir dir;
  codecs::SaveBmp32(Picture(30, 20, Gradient), dir.File("i.bmp"));
  Tthumbnail cell(nullptr);
  cell.SetFilename(QString::fromStdString(dir.File("i.bmp")));
  EXPECT_EQ(cell.FileSize(), uint32_t(ReadFile(dir.File("i.bmp")).size()));
  EXPECT_NE(cell.FileChanged(), QString());
  EXPECT_NE(cell.FileChanged(), QStringLiteral("Unknown"));
  EXPECT_NE(cell.FileAccessed(), QString());
}
