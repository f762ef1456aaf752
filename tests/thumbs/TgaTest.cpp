// The TGA reader against files of other programs' encoders and hand-made variants.
#include <gtest/gtest.h>

#include <chrono>

#include "tests/thumbs/ThumbTestUtil.h"
#include "thumbs/Tga.h"

using namespace thumbtest;
using thumbs::LoadTGA;

namespace {

Bytes TgaHeader(int type, int depth, int w, int h, int descriptor, int mapType = 0, int mapFirst = 0,
                int mapLength = 0, int mapBits = 0, int idLength = 0) {
  Bytes b = {uint8_t(idLength), uint8_t(mapType), uint8_t(type)};
  Put16(b, mapFirst);
  Put16(b, mapLength);
  b.push_back(uint8_t(mapBits));
  Put16(b, 0);
  Put16(b, 0);
  Put16(b, w);
  Put16(b, h);
  b.push_back(uint8_t(depth));
  b.push_back(uint8_t(descriptor));
  b.resize(b.size() + size_t(idLength), 'x');
  return b;
}

gfx::Color32 Same(gfx::Color32 c) { return c; }
gfx::Color32 Palette6(gfx::Color32 c) {
  auto w = [](uint8_t v) { return uint8_t((v >> 2) * 4); };
  return gfx::ARGB(255, w(gfx::RedOf(c)), w(gfx::GreenOf(c)), w(gfx::BlueOf(c)));
}
gfx::Color32 Grey64(gfx::Color32 c) {
  const uint8_t v = uint8_t(gfx::RedOf(c) * 63 / 255 * 4);
  return gfx::ARGB(255, v, v, v);
}

struct Loaded {
  gfx::Dib dib;
  std::string error;
};
Loaded Load(const std::string& path) {
  Loaded l;
  l.error = LoadTGA(path, l.dib);
  return l;
}

}  // namespace

TEST(TgaReader, DecodesEveryTypeOtherEncodersWrite) {
  struct Case {
    const char* file;
    const char* source;
    int bits;
    gfx::Color32 (*expect)(gfx::Color32);
    bool mirrored;  // the descriptor says right to left: the stored first pixel is the rightmost
  };
  const Case cases[] = {
      {"t2_24.tga", "tga_rgb.ppm", 24, Same, false},        {"t10_24.tga", "tga_rgb.ppm", 24, Same, false},
      {"t1_8.tga", "tga_pal.ppm", 8, Palette6, false},      {"t9_8.tga", "tga_pal.ppm", 8, Palette6, false},
      {"t3_8.tga", "tga_grey.pgm", 8, Grey64, false},
      {"t11_8.tga", "tga_grey.pgm", 8, Grey64, false},      {"t2_32.tga", "tga_alpha.txt", 24, Same, false},
      {"t10_32.tga", "tga_alpha.txt", 24, Same, false},     {"t2_topleft.tga", "tga_rgb.ppm", 24, Same, false},
      {"t10_topleft.tga", "tga_rgb.ppm", 24, Same, false},  {"t2_topright.tga", "tga_rgb.ppm", 24, Same, true},
  };
  for (const Case& c : cases) {
    const Loaded l = Load(Fixture(c.file));
    EXPECT_EQ(l.error, "") << c.file;
    EXPECT_EQ(l.dib.BitsPerPixel(), c.bits) << c.file;
    const Source src = ReadSource(c.source);
    ASSERT_EQ(l.dib.Width(), src.width) << c.file;
    ASSERT_EQ(l.dib.Height(), src.height) << c.file;
    for (int y = 0; y < src.height; ++y)
      for (int x = 0; x < src.width; ++x)
        ASSERT_EQ(l.dib.PixelColor(c.mirrored ? src.width - 1 - x : x, y), c.expect(src.At(x, y)))
            << c.file << " at " << x << ", " << y;
  }
}

TEST(TgaReader, MirrorBitOnBottomUpRows) {
  // netpbm's bottom-up file with the right-to-left bit set: every row reversed.
  TempDir dir;
  for (const char* name : {"t2_24.tga", "t10_24.tga"}) {
    Bytes file = ReadFile(Fixture(name));
    file[17] |= 0x10;
    WriteFile(dir.File("m.tga"), file);
    const Loaded l = Load(dir.File("m.tga"));
    const Source src = ReadSource("tga_rgb.ppm");
    ASSERT_EQ(l.dib.Width(), src.width);
    for (int y = 0; y < src.height; ++y)
      for (int x = 0; x < src.width; ++x)
        ASSERT_EQ(l.dib.PixelColor(src.width - 1 - x, y), src.At(x, y)) << name << " at " << x << ", " << y;
  }
}

TEST(TgaReader, HandMadeVariants) {
  TempDir dir;
  struct Case {
    const char* what;
    Bytes file;
    int bits, width, height;
    std::vector<gfx::Color32> pixels;  // rows from the top
  };
  std::vector<Case> cases;
  auto px = [](uint8_t r, uint8_t g, uint8_t b) { return gfx::ARGB(255, r, g, b); };
  {  // 2 x 2, 24 bits, descriptor 0: the first stored pixels form the bottom row; bit 5 the top one.
    for (int d : {0, 0x20}) {
      Bytes f = TgaHeader(2, 24, 2, 2, d);
      for (uint8_t b : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}) f.push_back(b);
      std::vector<gfx::Color32> first = {px(3, 2, 1), px(6, 5, 4)}, second = {px(9, 8, 7), px(12, 11, 10)};
      std::vector<gfx::Color32> rows = d ? first : second;
      rows.insert(rows.end(), (d ? second : first).begin(), (d ? second : first).end());
      cases.push_back({d ? "top origin" : "bottom origin", f, 24, 2, 2, rows});
    }
  }
  {  // 16 bits: 0x7FFF is (248, 248, 248), 0x001F blue 248, the top bit ignored.
    Bytes f = TgaHeader(2, 16, 3, 1, 0x20);
    for (int v : {0x7FFF, 0x001F, 0x8000 | 0x03E0}) Put16(f, v);
    cases.push_back({"16 bits", f, 24, 3, 1, {px(248, 248, 248), px(0, 0, 248), px(0, 248, 0)}});
  }
  {  // Run-length 16 bits: a repeat packet of a word.
    Bytes f = TgaHeader(10, 16, 3, 1, 0x20);
    f.push_back(0x82);
    Put16(f, 0x7C00);
    cases.push_back({"16 bits RLE", f, 24, 3, 1, {px(248, 0, 0), px(248, 0, 0), px(248, 0, 0)}});
  }
  {  // A 16-bit colour map entry 0x7C00 is pure red; 15-bit entries read the same way.
    for (int bits : {16, 15}) {
      Bytes f = TgaHeader(1, 8, 2, 1, 0x20, 1, 0, 2, bits);
      Put16(f, 0x7C00);
      Put16(f, 0x03E0);
      for (uint8_t b : {1, 0}) f.push_back(b);
      cases.push_back({bits == 16 ? "16-bit map" : "15-bit map", f, 8, 2, 1, {px(0, 248, 0), px(248, 0, 0)}});
    }
  }
  {  // 32-bit map entries: B, G, R and a dropped alpha; the pixels after the map stay in step.
    Bytes f = TgaHeader(1, 8, 2, 1, 0x20, 1, 0, 2, 32);
    for (uint8_t b : {40, 80, 120, 255, 8, 16, 252, 0}) f.push_back(b);
    for (uint8_t b : {1, 0}) f.push_back(b);
    cases.push_back({"32-bit map", f, 8, 2, 1, {px(252, 16, 8), px(120, 80, 40)}});
  }
  {  // Map entries of another size are skipped by their size and stay black; the map
     // starts at its first index and entries above 255 are dropped.
    Bytes f = TgaHeader(1, 8, 3, 1, 0x20, 1, 2, 2, 8);
    for (uint8_t b : {0xAA, 0xBB}) f.push_back(b);
    for (uint8_t b : {2, 3, 0}) f.push_back(b);
    cases.push_back({"8-bit map", f, 8, 3, 1, {px(0, 0, 0), px(0, 0, 0), px(0, 0, 0)}});
    Bytes g = TgaHeader(1, 8, 2, 1, 0x20, 1, 255, 2, 24);
    for (uint8_t b : {0, 0, 200, 1, 2, 3}) g.push_back(b);
    for (uint8_t b : {255, 0}) g.push_back(b);
    cases.push_back({"map beyond 255", g, 8, 2, 1, {px(200, 0, 0), px(0, 0, 0)}});
  }
  {  // Grey without a map: index 255 shows as 252.
    Bytes f = TgaHeader(3, 8, 2, 1, 0x20);
    for (uint8_t b : {255, 128}) f.push_back(b);
    cases.push_back({"grey", f, 8, 2, 1, {px(252, 252, 252), px(124, 124, 124)}});
  }
  {  // Repeat packet 0x83 writes four pixels; packets reaching past the row are cut.
    Bytes f = TgaHeader(10, 24, 3, 2, 0x20);
    for (uint8_t b : {0x83, 10, 20, 30}) f.push_back(b);        // 4 pixels: 3 in row 0, one dropped
    for (uint8_t b : {0x02, 1, 1, 1, 2, 2, 2, 3, 3, 3}) f.push_back(b);  // raw, 3 pixels
    cases.push_back({"repeat cut at the row", f, 24, 3, 2,
                     {px(30, 20, 10), px(30, 20, 10), px(30, 20, 10), px(1, 1, 1), px(2, 2, 2), px(3, 3, 3)}});
    Bytes g = TgaHeader(10, 24, 2, 2, 0x20);
    for (uint8_t b : {0x02, 1, 1, 1, 2, 2, 2, 3, 3, 3}) g.push_back(b);  // raw, 3 pixels: the third dropped
    for (uint8_t b : {0x81, 9, 9, 9}) g.push_back(b);
    cases.push_back({"raw cut at the row", g, 24, 2, 2, {px(1, 1, 1), px(2, 2, 2), px(9, 9, 9), px(9, 9, 9)}});
  }
  {  // 32 bits: a row of two pixels is 8 bytes in the file, alpha dropped; raw and repeat.
    Bytes f = TgaHeader(2, 32, 2, 1, 0x20);
    for (uint8_t b : {1, 2, 3, 0, 4, 5, 6, 128}) f.push_back(b);
    cases.push_back({"32 bits", f, 24, 2, 1, {px(3, 2, 1), px(6, 5, 4)}});
    Bytes g = TgaHeader(10, 32, 3, 1, 0x20);
    for (uint8_t b : {0x81, 7, 8, 9, 0, 0x00, 1, 2, 3, 4}) g.push_back(b);
    cases.push_back({"32 bits RLE", g, 24, 3, 1, {px(9, 8, 7), px(9, 8, 7), px(3, 2, 1)}});
  }
  {  // 1 bit: packed rows, leftmost pixel in the top bit; RLE repeats bytes.
    Bytes f = TgaHeader(3, 1, 10, 1, 0x20);
    for (uint8_t b : {0xA0, 0x40}) f.push_back(b);
    const gfx::Color32 w = px(255, 255, 255), k = px(0, 0, 0);
    cases.push_back({"1 bit", f, 1, 10, 1, {w, k, w, k, k, k, k, k, k, w}});
    Bytes g = TgaHeader(11, 1, 16, 1, 0x20);
    for (uint8_t b : {0x81, 0x0F}) g.push_back(b);
    std::vector<gfx::Color32> rows;
    for (int i = 0; i < 16; ++i) rows.push_back(i % 8 < 4 ? k : w);
    cases.push_back({"1 bit RLE", g, 1, 16, 1, rows});
  }
  {  // Mirror bit on an 8-bit picture reverses the bytes of the row.
    Bytes f = TgaHeader(3, 8, 3, 1, 0x30);
    for (uint8_t b : {0, 255, 128}) f.push_back(b);
    cases.push_back({"8-bit mirror", f, 8, 3, 1, {px(124, 124, 124), px(252, 252, 252), px(0, 0, 0)}});
  }
  {  // A file that ends early: raw pixels are black and every further packet is one zero pixel.
    Bytes f = TgaHeader(10, 24, 3, 1, 0x20);
    for (uint8_t b : {0x80, 50, 60, 70}) f.push_back(b);
    cases.push_back({"truncated", f, 24, 3, 1, {px(70, 60, 50), px(0, 0, 0), px(0, 0, 0)}});
  }
  for (const Case& c : cases) {
    WriteFile(dir.File("h.tga"), c.file);
    const Loaded l = Load(dir.File("h.tga"));
    EXPECT_EQ(l.error, "") << c.what;
    ASSERT_EQ(l.dib.BitsPerPixel(), c.bits) << c.what;
    ASSERT_EQ(l.dib.Width(), c.width) << c.what;
    ASSERT_EQ(l.dib.Height(), c.height) << c.what;
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x)
        EXPECT_EQ(l.dib.PixelColor(x, y), c.pixels[size_t(y * c.width + x)]) << c.what << " at " << x << ", " << y;
  }
}

TEST(TgaReader, DamagedFiles) {
  TempDir dir;
  struct Case {
    const char* what;
    Bytes file;
    bool throws;
  };
  Bytes huge = TgaHeader(2, 24, 65535, 65535, 0);
  const Case cases[] = {
      {"image type 4", TgaHeader(4, 24, 5, 5, 0), false},
      {"depth 15", TgaHeader(2, 15, 5, 5, 0), false},
      {"depth 4 has no decoding", TgaHeader(1, 4, 5, 5, 0, 1, 0, 16, 24), false},
      {"empty file", {}, false},
      {"above the pixel limit", huge, true},
  };
  for (const Case& c : cases) {
    WriteFile(dir.File("d.tga"), c.file);
    const auto start = std::chrono::steady_clock::now();
    if (c.throws) {
      gfx::Dib dib;
      EXPECT_THROW(LoadTGA(dir.File("d.tga"), dib), thumbs::ReadError) << c.what;
    } else {
      const Loaded l = Load(dir.File("d.tga"));
      EXPECT_EQ(l.error, thumbs::kTgaInvalid) << c.what;
      EXPECT_EQ(l.dib.Width(), 1) << c.what;
      EXPECT_EQ(l.dib.Height(), 1) << c.what;
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2)) << c.what;
  }
  gfx::Dib dib;
  EXPECT_THROW(LoadTGA(dir.File("missing.tga"), dib), thumbs::ReadError);
}
