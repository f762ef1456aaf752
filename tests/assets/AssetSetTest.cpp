// The shipped asset set, as the decoration routines will read it from the program folder.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "assets/gen/AssetSet.h"
#include "codecs/Codecs.h"
#include "gfx/Resample.h"

namespace fs = std::filesystem;
using gfx::Bitmap32;

namespace {

const fs::path kProgram = TARNELO_PROGRAM_DIR;

std::vector<uint8_t> Bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// File names of a folder, sorted.
std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(kProgram / folder))
    if (e.is_regular_file()) out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

Bitmap32 Load(const std::string& folder, const std::string& name) {
  return codecs::LoadPicture((kProgram / folder / name).string());
}

int Channel(uint32_t c, int i) { return int((c >> (8 * i)) & 255); }
int MaxChannelDiff(uint32_t a, uint32_t b) {
  int d = 0;
  for (int i = 0; i < 3; ++i) d = std::max(d, std::abs(Channel(a, i) - Channel(b, i)));
  return d;
}

// Pixels reached from the seeds through pixels of exactly the colour `c`.
std::vector<bool> Flood(const Bitmap32& b, const std::vector<std::pair<int, int>>& seeds, uint32_t c, bool diagonal) {
  const int w = b.Width(), h = b.Height();
  std::vector<bool> seen(size_t(w) * h, false);
  std::vector<std::pair<int, int>> stack;
  for (auto s : seeds)
    if (b.Pixel(s.first, s.second) == c && !seen[size_t(s.second) * w + s.first]) {
      seen[size_t(s.second) * w + s.first] = true;
      stack.push_back(s);
    }
  while (!stack.empty()) {
    const auto [x, y] = stack.back();
    stack.pop_back();
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        if ((dx == 0 && dy == 0) || (!diagonal && dx != 0 && dy != 0)) continue;
        const int nx = x + dx, ny = y + dy;
        if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
        const size_t i = size_t(ny) * w + nx;
        if (seen[i] || b.Pixel(nx, ny) != c) continue;
        seen[i] = true;
        stack.push_back({nx, ny});
      }
  }
  return seen;
}

size_t Count(const Bitmap32& b, uint32_t c) { return size_t(std::count(b.Bits(), b.Bits() + b.PixelCount(), c)); }

// Mean colour difference between line i and line i + 1 (wrapping round), the lines
// being columns or rows.
double Step(const Bitmap32& b, int i, bool rows) {
  const int lines = rows ? b.Height() : b.Width(), length = rows ? b.Width() : b.Height();
  const int j = (i + 1) % lines;
  double sum = 0;
  for (int k = 0; k < length; ++k) {
    const uint32_t p = rows ? b.Pixel(k, i) : b.Pixel(i, k), q = rows ? b.Pixel(k, j) : b.Pixel(j, k);
    for (int c = 0; c < 3; ++c) sum += std::abs(Channel(p, c) - Channel(q, c));
  }
  return sum / length;
}

// A tile is seamless when the step from its last column to its first is no stronger than
// the strongest step between neighbouring columns inside it (same for rows).
void ExpectSeamless(const Bitmap32& b, bool rowsToo, const std::string& what) {
  for (bool rows : {false, true}) {
    if (rows && !rowsToo) break;
    const int lines = rows ? b.Height() : b.Width();
    double inside = 0;
    for (int i = 0; i + 1 < lines; ++i) inside = std::max(inside, Step(b, i, rows));
    EXPECT_LE(Step(b, lines - 1, rows), inside * 1.5 + 1.0)
        << what << ": seam between the last and the first " << (rows ? "row" : "column");
  }
}

bool IsPng(const std::vector<uint8_t>& f) {
  static const uint8_t kSig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  return f.size() > 33 && std::equal(kSig, kSig + 8, f.begin());
}
// 8-bit RGB without alpha (colour type 2) or 8-bit grey (0).
bool IsOpaquePng(const std::vector<uint8_t>& f) { return IsPng(f) && f[24] == 8 && (f[25] == 2 || f[25] == 0); }
bool IsBmp24(const std::vector<uint8_t>& f) { return f.size() > 30 && f[0] == 'B' && f[1] == 'M' && f[28] == 24 && f[29] == 0; }

// 1 to 16 of [a-z0-9], then ".png" or ".bmp".
bool ShortAsciiName(const std::string& n) {
  const size_t dot = n.find('.');
  if (dot == std::string::npos || dot < 1 || dot > 16) return false;
  const std::string ext = n.substr(dot);
  if (ext != ".png" && ext != ".bmp") return false;
  return std::all_of(n.begin(), n.begin() + std::ptrdiff_t(dot),
                     [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); });
}

void ExpectNamed(const std::string& folder, std::initializer_list<const char*> required, size_t atLeast) {
  const auto names = Names(folder);
  EXPECT_GE(names.size(), atLeast) << folder;
  for (const char* r : required)
    EXPECT_TRUE(std::find(names.begin(), names.end(), r) != names.end()) << folder << "/" << r << " missing";
  // Records keep full paths: short lower-case ASCII names that survive any file system.
  for (const auto& n : names) EXPECT_TRUE(ShortAsciiName(n)) << folder << "/" << n;
}

}  // namespace

TEST(AssetSet, GeneratorGivesTheSameBytesAsTheBuild) {
  const fs::path dir = fs::temp_directory_path() / ("tarnelo-assets-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  assetgen::WriteAssetSet(assetgen::MakeAssetSet(), dir.string());
  size_t files = 0;
  for (const std::string& folder : assetgen::AssetFolders()) {
    ASSERT_TRUE(fs::is_directory(dir / folder)) << folder;
    for (const auto& e : fs::directory_iterator(dir / folder)) {
      const fs::path shipped = kProgram / folder / e.path().filename();
      ASSERT_TRUE(fs::exists(shipped)) << shipped;
      EXPECT_TRUE(Bytes(e.path()) == Bytes(shipped)) << shipped << " differs from a second run";
      ++files;
    }
  }
  EXPECT_GT(files, 60u);
  fs::remove_all(dir);
}

TEST(AssetSet, EveryFolderHoldsItsPicturesInTheRightKindAndSize) {
  ExpectNamed("Super", {"gold.png", "walnut.png", "oak.png", "blackgold.png", "silver.png", "mat.png"}, 6);
  ExpectNamed("Lite", {}, 4);
  ExpectNamed("Masks", {"ellipse.png", "vignette.png", "roundrect.png", "heart.png", "star.png", "torn.png",
                        "cloud.png", "film.png"}, 8);
  ExpectNamed("Textures", {"paper.png", "canvas.png", "marble.png", "wood.png", "linen.png", "metal.png"}, 6);
  ExpectNamed("Decor", {"corner.png", "flower.png", "tulips.png", "ribbon.png", "cartouche.png"}, 5);

  std::vector<std::string> patterns;
  for (int i = 1; i <= 38; ++i) patterns.push_back("pat" + std::to_string(i) + ".bmp");
  std::sort(patterns.begin(), patterns.end());
  EXPECT_EQ(Names("Patterns"), patterns);

  std::set<int> superSides;
  for (const std::string& folder : assetgen::AssetFolders())
    for (const auto& name : Names(folder)) {
      const auto file = Bytes(kProgram / folder / name);
      const std::string what = folder + "/" + name;
      if (folder == "Patterns")
        EXPECT_TRUE(IsBmp24(file)) << what;
      else
        EXPECT_TRUE(IsOpaquePng(file)) << what << " is not a lossless opaque PNG";
      const Bitmap32 b = Load(folder, name);
      const int w = b.Width(), h = b.Height();
      if (folder == "Super") {
        EXPECT_TRUE(w == h && w >= 32 && w <= 96) << what << " " << w << "x" << h;
        superSides.insert(w);
      } else if (folder == "Lite") {
        EXPECT_TRUE((w == 1200 && h == 800) || (w == 1024 && h == 768)) << what << " " << w << "x" << h;
      } else if (folder == "Masks") {
        EXPECT_TRUE(w == 600 && h == 400) << what;
      } else if (folder == "Textures") {
        EXPECT_TRUE(w == h && w >= 128 && w <= 256) << what;
      } else if (folder == "Patterns") {
        EXPECT_TRUE(w == h && w >= 16 && w <= 48) << what;
      } else {
        EXPECT_TRUE(w >= 200 && w <= 400 && h >= 200 && h <= 400) << what << " " << w << "x" << h;
      }
    }
  EXPECT_TRUE(superSides.count(32) && superSides.count(64)) << "frame tiles of 32 and 64 pixels expected";
}

// The window is the one region of the key colour, and it holds the centre of the frame
// whether or not the frame is turned for a portrait photograph.
TEST(AssetSet, LiteKeyColourIsOnlyTheWindowAndTheRimNextToItLooksAlike) {
  for (const auto& name : Names("Lite")) {
    const Bitmap32 b = Load("Lite", name);
    const int w = b.Width(), h = b.Height();
    const int cx = w / 2, cy = h / 2;  // sizes are even: round(w / 2) = w / 2
    const uint32_t key = b.Pixel(cx, cy);
    // The centre of the turned frame, (round(h / 2), round(w / 2)), in this frame.
    const int tx = w / 2, ty = h - 1 - h / 2;
    EXPECT_EQ(b.Pixel(tx, ty), key) << name << ": turned frame's centre outside the window";
    const auto window = Flood(b, {{cx, cy}}, key, false);
    const size_t region = size_t(std::count(window.begin(), window.end(), true));
    EXPECT_EQ(region, Count(b, key)) << name << ": the key colour occurs outside the window";
    EXPECT_GT(region, b.PixelCount() / 5) << name << ": window too small";
    int worst = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        if (!window[size_t(y) * w + x]) continue;
        EXPECT_TRUE(x > 0 && y > 0 && x < w - 1 && y < h - 1) << name << ": window touches the edge";
        for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
          const int nx = x + dx, ny = y + dy;
          if (nx >= 0 && ny >= 0 && nx < w && ny < h && !window[size_t(ny) * w + nx])
            worst = std::max(worst, MaxChannelDiff(b.Pixel(nx, ny), key));
        }
      }
    // Bilinear stretching blends the key into these pixels.
    EXPECT_LE(worst, 6) << name << ": the window's border is far from the key colour";
  }
}

// The key colour is background only: the motif keeps clear of the edges, and wherever
// the key meets another colour (the motif's outline, also round holes the motif
// encloses) that colour is close to the key, so neither a keyed-out speck inside a fill
// nor an edge without its outline goes unnoticed.
TEST(AssetSet, DecorKeyColourIsOnlyTheBackground) {
  for (const auto& name : Names("Decor")) {
    const Bitmap32 b = Load("Decor", name);
    const int w = b.Width(), h = b.Height();
    const uint32_t key = b.Pixel(1, h - 1);
    for (int x = 0; x < w; ++x)
      for (int y : {0, h - 1}) ASSERT_EQ(b.Pixel(x, y), key) << name << ": motif touches the edge at " << x << "," << y;
    for (int y = 0; y < h; ++y)
      for (int x : {0, w - 1}) ASSERT_EQ(b.Pixel(x, y), key) << name << ": motif touches the edge at " << x << "," << y;
    const size_t background = Count(b, key);
    EXPECT_GT(b.PixelCount() - background, b.PixelCount() / 6) << name << ": motif too small";
    int worst = 0;
    for (int y = 1; y < h - 1; ++y)
      for (int x = 1; x < w - 1; ++x) {
        if (b.Pixel(x, y) != key) continue;
        for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
          worst = std::max(worst, MaxChannelDiff(b.Pixel(x + dx, y + dy), key));
      }
    EXPECT_LE(worst, 6) << name << ": the key colour meets a colour far from it";
  }
}

TEST(AssetSet, TexturesPatternsAndEdgeTilesAreSeamless) {
  for (const auto& name : Names("Textures")) ExpectSeamless(Load("Textures", name), true, name);
  for (const auto& name : Names("Patterns")) ExpectSeamless(Load("Patterns", name), true, name);
  // Edge tiles repeat along the edge only.
  for (const auto& name : Names("Super")) ExpectSeamless(Load("Super", name), false, name);
}

// The seam check itself: a tile cut from the middle of a smooth gradient fails it.
TEST(AssetSet, SeamCheckFindsACutTile) {
  Bitmap32 b(64, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) b.SetPixel(x, y, gfx::ARGB(255, uint8_t(x * 3), 90, 128));
  EXPECT_NONFATAL_FAILURE(ExpectSeamless(b, true, "gradient"), "seam between the last and the first column");
}

TEST(AssetSet, MasksAreGreyWithTheWhiteWindowInside) {
  for (const auto& name : Names("Masks")) {
    const Bitmap32 b = Load("Masks", name);
    bool grey = true, hasWhite = false, hasBlack = false;
    for (size_t i = 0; i < b.PixelCount(); ++i) {
      const uint32_t c = b.Bits()[i];
      grey = grey && Channel(c, 0) == Channel(c, 1) && Channel(c, 1) == Channel(c, 2);
      hasWhite = hasWhite || (c & 0xFFFFFF) == 0xFFFFFF;
      hasBlack = hasBlack || (c & 0xFFFFFF) == 0;
    }
    EXPECT_TRUE(grey) << name;
    EXPECT_TRUE(hasWhite && hasBlack) << name << ": a mask needs full photo and full background";
    const int w = b.Width(), h = b.Height();
    EXPECT_GE(Channel(b.Pixel(w / 2, h / 2), 0), 250) << name << ": the middle should show the photo";
    for (auto [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}})
      EXPECT_LE(Channel(b.Pixel(x, y), 0), 5) << name << ": corner " << x << "," << y << " should be background";
  }
}

// The borders list shows each pattern as a 16 × 16 icon: the tile stretched to twice its
// size less one pixel and cut at 16. Each icon must show a motif, and no two alike.
TEST(AssetSet, PatternIconsShowAMotifAndDifferFromEachOther) {
  std::vector<Bitmap32> icons;
  for (int i = 1; i <= 38; ++i) {
    const Bitmap32 tile = Load("Patterns", "pat" + std::to_string(i) + ".bmp");
    Bitmap32 big;
    gfx::Resample(tile, 2 * tile.Width() - 1, 2 * tile.Height() - 1, gfx::sfNearest, big);
    Bitmap32 icon(16, 16);
    icon.Draw(0, 0, big);
    int lo = 255, hi = 0;
    for (size_t k = 0; k < icon.PixelCount(); ++k) {
      lo = std::min<int>(lo, gfx::Intensity(icon.Bits()[k]));
      hi = std::max<int>(hi, gfx::Intensity(icon.Bits()[k]));
    }
    EXPECT_GE(hi - lo, 40) << "pat" << i << ".bmp: its icon is nearly flat";
    icons.push_back(std::move(icon));
  }
  for (size_t a = 0; a < icons.size(); ++a)
    for (size_t b = a + 1; b < icons.size(); ++b) {
      double diff = 0;
      for (size_t k = 0; k < 256; ++k) diff += MaxChannelDiff(icons[a].Bits()[k], icons[b].Bits()[k]);
      EXPECT_GT(diff / 256, 12.0) << "icons of pat" << a + 1 << " and pat" << b + 1 << " look alike";
    }
}

TEST(AssetSet, ContactSheetsShowEveryFolder) {
  const fs::path sheets = TARNELO_ASSET_SHEETS;
  for (const char* n : {"all.png", "super.png", "lite.png", "masks.png", "textures.png", "patterns.png", "decor.png",
                        "textures-tiled.png", "patterns-tiled.png", "super-frames.png"}) {
    ASSERT_TRUE(fs::exists(sheets / n)) << n;
    const Bitmap32 b = codecs::LoadPicture((sheets / n).string());
    EXPECT_GT(b.Width(), 200) << n;
  }
}
