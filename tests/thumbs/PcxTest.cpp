// The PCX reader against files of another program's encoder and hand-made variants.
#include <gtest/gtest.h>

#include <chrono>

#include "tests/thumbs/ThumbTestUtil.h"
#include "thumbs/Pcx.h"

using namespace thumbtest;
using thumbs::LoadPCX;

namespace {

// Header of 128 bytes; palette entries (r, g, b) for the 16 header colours.
Bytes PcxHeader(int version, int bits, int w, int h, int planes, int bpl,
                const std::vector<std::array<uint8_t, 3>>& palette = {}) {
  Bytes b = {10, uint8_t(version), 1, uint8_t(bits)};
  Put16(b, 0);
  Put16(b, 0);
  Put16(b, w - 1);
  Put16(b, h - 1);
  Put16(b, 72);
  Put16(b, 72);
  for (int i = 0; i < 16; ++i)
    for (int c = 0; c < 3; ++c) b.push_back(i < int(palette.size()) ? palette[i][c] : 0);
  b.push_back(0);
  b.push_back(uint8_t(planes));
  Put16(b, bpl);
  Put16(b, 1);
  b.resize(128, 0);
  return b;
}

gfx::Color32 Widen4c3(gfx::Color32 c) {
  auto w = [](uint8_t v) { return uint8_t((v >> 2) * 4 + 3); };
  return gfx::ARGB(255, w(gfx::RedOf(c)), w(gfx::GreenOf(c)), w(gfx::BlueOf(c)));
}
gfx::Color32 Widen4c(gfx::Color32 c) {
  auto w = [](uint8_t v) { return uint8_t((v >> 2) * 4); };
  return gfx::ARGB(255, w(gfx::RedOf(c)), w(gfx::GreenOf(c)), w(gfx::BlueOf(c)));
}
gfx::Color32 Same(gfx::Color32 c) { return c; }

void ExpectPixels(const gfx::Dib& dib, const Source& src, gfx::Color32 (*expect)(gfx::Color32), const std::string& what) {
  ASSERT_EQ(dib.Width(), src.width) << what;
  ASSERT_EQ(dib.Height(), src.height) << what;
  for (int y = 0; y < src.height; ++y)
    for (int x = 0; x < src.width; ++x)
      ASSERT_EQ(dib.PixelColor(x, y), expect(src.At(x, y))) << what << " at " << x << ", " << y;
}

}  // namespace

TEST(PcxReader, DecodesEveryVariantAnotherEncoderWrites) {
  struct Case {
    const char* file;
    const char* source;
    int bits;
    gfx::Color32 (*expect)(gfx::Color32);
  };
  const Case cases[] = {
      {"mono.pcx", "mono.pbm", 1, Same},         // 1 bit, 1 plane, 2 bytes per line
      {"c16.pcx", "c16.ppm", 8, Widen4c3},       // 1 bit, 4 planes: header colours 4c + 3
      {"c256.pcx", "c256.ppm", 8, Widen4c},      // 8 bits, 1 plane, palette at the end
      {"rgb.pcx", "rgb.ppm", 24, Same},          // 8 bits, 3 planes, odd width
      {"rgb_im.pcx", "rgb.ppm", 24, Same},       // the same from the other encoder
  };
  for (const Case& c : cases) {
    gfx::Dib dib;
    EXPECT_EQ(LoadPCX(Fixture(c.file), dib), "") << c.file;
    EXPECT_EQ(dib.BitsPerPixel(), c.bits) << c.file;
    ExpectPixels(dib, ReadSource(c.source), c.expect, c.file);
  }
}

TEST(PcxReader, SixteenColoursByVersion) {
  // Version 3 takes the fixed table whatever the header holds; version 2 scales header
  // components below 4 by 85 first. The pixel's index is its colour's place in the header.
  static const uint8_t kFixed[16][3] = {{0, 0, 0},    {0, 0, 32},  {0, 32, 0},  {0, 32, 32}, {32, 0, 0},  {32, 0, 32},
                                        {32, 32, 0},  {42, 42, 42}, {21, 21, 21}, {0, 0, 63},  {0, 63, 0},  {0, 63, 63},
                                        {63, 0, 0},  {63, 0, 63}, {63, 63, 0}, {63, 63, 63}};
  const Bytes original = ReadFile(Fixture("c16.pcx"));
  const Source src = ReadSource("c16.ppm");
  auto indexOf = [&](gfx::Color32 c) {
    for (int i = 0; i < 16; ++i)
      if (gfx::ARGB(255, original[16 + 3 * i], original[17 + 3 * i], original[18 + 3 * i]) == c) return i;
    ADD_FAILURE() << "colour not in the header palette";
    return 0;
  };
  TempDir dir;
  for (int version : {2, 3}) {
    Bytes file = original;
    file[1] = uint8_t(version);
    WriteFile(dir.File("v.pcx"), file);
    gfx::Dib dib;
    LoadPCX(dir.File("v.pcx"), dib);
    ASSERT_EQ(dib.Width(), src.width);
    for (int y = 0; y < src.height; ++y)
      for (int x = 0; x < src.width; ++x) {
        const gfx::Color32 c = src.At(x, y);
        gfx::Color32 want;
        if (version == 3) {
          const uint8_t* f = kFixed[indexOf(c)];
          want = gfx::ARGB(255, uint8_t(4 * f[0] + 3), uint8_t(4 * f[1] + 3), uint8_t(4 * f[2] + 3));
        } else {
          auto v2 = [](uint8_t v) { return uint8_t(((v < 4 ? v * 85 : v) >> 2) * 4 + 3); };
          want = gfx::ARGB(255, v2(gfx::RedOf(c)), v2(gfx::GreenOf(c)), v2(gfx::BlueOf(c)));
        }
        ASSERT_EQ(dib.PixelColor(x, y), want) << "version " << version << " at " << x << ", " << y;
      }
  }
  // The documented numbers: (0, 0, 0) shows as (3, 3, 3), white stays white.
  gfx::Dib dib;
  LoadPCX(Fixture("c16.pcx"), dib);
  EXPECT_EQ(dib.PixelColor(0, 0), gfx::ARGB(255, 3, 3, 3));
  EXPECT_EQ(dib.PaletteColor(indexOf(0xFFFFFFFF)), 0x00FFFFFFu);
}

TEST(PcxReader, HandMadeLines) {
  TempDir dir;
  struct Case {
    const char* what;
    Bytes file;
    int bits, width, height;
    std::vector<std::vector<uint8_t>> rows;  // expected bytes of the bitmap rows
  };
  std::vector<Case> cases;
  {  // 0xC5 0x07 is five 7s; 0xC0 produces nothing; literals below 192 stand alone.
    Bytes f = PcxHeader(5, 8, 8, 1, 1, 8);
    for (uint8_t b : {0xC5, 0x07, 0xC0, 0x33, 0x01, 0x02, 0x03}) f.push_back(b);
    f.push_back(12);
    for (int i = 0; i < 768; ++i) f.push_back(uint8_t(i / 3));
    cases.push_back({"runs", f, 8, 8, 1, {{7, 7, 7, 7, 7, 1, 2, 3}}});
  }
  {  // A run crossing the end of a line is cut; the next line starts with the next byte.
    Bytes f = PcxHeader(5, 8, 3, 2, 1, 3);
    for (uint8_t b : {0xC5, 0x09, 0x04, 0x05, 0x06}) f.push_back(b);
    f.push_back(12);
    for (int i = 0; i < 768; ++i) f.push_back(0);
    cases.push_back({"cut run", f, 8, 3, 2, {{9, 9, 9}, {4, 5, 6}}});
  }
  {  // 1 bit, 10 pixels, 2 bytes per line: the row receives both bytes.
    Bytes f = PcxHeader(5, 1, 10, 1, 1, 2);
    for (uint8_t b : {0xC1, 0xAB, 0xC1, 0xC0}) f.push_back(b);
    cases.push_back({"1 bit", f, 1, 10, 1, {{0xAB, 0xC0}}});
  }
  {  // 24 bits in 3 planes of 4 bytes for 3 pixels: rows of B, G, R.
    Bytes f = PcxHeader(5, 8, 3, 1, 3, 4);
    for (uint8_t b : {10, 11, 12, 99, 20, 21, 22, 99, 30, 31, 32, 99}) f.push_back(b);
    cases.push_back({"24 bit", f, 24, 3, 1, {{30, 20, 10, 31, 21, 11, 32, 22, 12}}});
  }
  {  // Bytes per line below the width: the planes overlap as the line is laid out and
     // what lies beyond the decoded line reads 0.
    Bytes f = PcxHeader(5, 8, 4, 1, 3, 2);
    for (uint8_t b : {1, 2, 3, 4, 5, 6}) f.push_back(b);
    cases.push_back({"short planes", f, 24, 4, 1, {{5, 3, 1, 6, 4, 2, 0, 5, 3, 0, 6, 4}}});
  }
  {  // 24 bits in one plane: the size only, no pixel data.
    Bytes f = PcxHeader(5, 24, 2, 2, 1, 6);
    f.resize(f.size() + 12, 0x55);
    cases.push_back({"24 bits 1 plane", f, 24, 2, 2, {{0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}}});
  }
  {  // A file that ends early reads as zeros.
    Bytes f = PcxHeader(5, 8, 2, 2, 3, 2);
    for (uint8_t b : {0xC2, 0x40}) f.push_back(b);
    cases.push_back({"truncated", f, 24, 2, 2, {{0, 0, 0x40, 0, 0, 0x40}, {0, 0, 0, 0, 0, 0}}});
  }
  for (const Case& c : cases) {
    WriteFile(dir.File("h.pcx"), c.file);
    gfx::Dib dib;
    EXPECT_EQ(LoadPCX(dir.File("h.pcx"), dib), "") << c.what;
    ASSERT_EQ(dib.BitsPerPixel(), c.bits) << c.what;
    ASSERT_EQ(dib.Width(), c.width) << c.what;
    ASSERT_EQ(dib.Height(), c.height) << c.what;
    for (int y = 0; y < c.height; ++y)
      EXPECT_EQ(std::vector<uint8_t>(dib.ScanLine(y), dib.ScanLine(y) + c.rows[y].size()), c.rows[y])
          << c.what << " row " << y;
  }
}

TEST(PcxReader, EndPaletteIsTakenWhateverTheMarker) {
  TempDir dir;
  Bytes f = PcxHeader(5, 8, 2, 1, 1, 2);
  for (uint8_t b : {0x00, 0xC1, 0xFF}) f.push_back(b);
  f.push_back(0x77);  // not 12
  for (int i = 0; i < 256; ++i) {
    f.push_back(uint8_t(i));
    f.push_back(uint8_t(255 - i));
    f.push_back(0x81);
  }
  WriteFile(dir.File("m.pcx"), f);
  gfx::Dib dib;
  LoadPCX(dir.File("m.pcx"), dib);
  EXPECT_EQ(dib.PixelColor(0, 0), gfx::ARGB(255, 0, 252, 128));
  EXPECT_EQ(dib.PixelColor(1, 0), gfx::ARGB(255, 252, 0, 128));
}

TEST(PcxReader, ManyPlanesStayInsideTheirBuffers) {
  // Nine planes of one bit: the ninth is ignored, indices from 16 up have no colour (black).
  TempDir dir;
  std::vector<std::array<uint8_t, 3>> pal(16, {200, 200, 200});
  pal[1] = {255, 0, 0};
  Bytes f = PcxHeader(5, 1, 8, 1, 9, 1, pal);
  for (int plane = 0; plane < 9; ++plane) f.push_back(plane == 0 ? 0x80 : plane == 4 ? 0x40 : plane == 8 ? 0x20 : 0);
  WriteFile(dir.File("p.pcx"), f);
  gfx::Dib dib;
  LoadPCX(dir.File("p.pcx"), dib);
  ASSERT_EQ(dib.BitsPerPixel(), 8);
  EXPECT_EQ(dib.Index(0, 0), 1);
  EXPECT_EQ(dib.PixelColor(0, 0), gfx::ARGB(255, 255, 3, 3));
  EXPECT_EQ(dib.Index(1, 0), 16);
  EXPECT_EQ(dib.PixelColor(1, 0), 0xFF000000u);
  EXPECT_EQ(dib.Index(2, 0), 0);  // the ninth plane's bit went nowhere
}

TEST(PcxReader, DamagedFiles) {
  TempDir dir;
  struct Case {
    const char* what;
    Bytes file;
    std::string error;  // empty: ReadError expected
  };
  Bytes notPcx = PcxHeader(5, 8, 4, 4, 1, 4);
  notPcx[0] = 11;
  Bytes badBits = PcxHeader(5, 2, 4, 4, 1, 4);
  Bytes shortPalette = PcxHeader(5, 8, 4, 4, 1, 4);
  shortPalette.resize(700, 0xC1);  // an 8-bit file too short for its 769-byte end palette
  Bytes huge = PcxHeader(5, 8, 65535, 65535, 3, 65535);  // about 4 G pixels
  const Case cases[] = {
      {"manufacturer", notPcx, thumbs::kPcxNotPcx},
      {"bits", badBits, thumbs::kPcxInvalid},
      {"empty file", {}, thumbs::kPcxNotPcx},
      {"short end palette", shortPalette, ""},
      {"above the pixel limit", huge, ""},
  };
  for (const Case& c : cases) {
    WriteFile(dir.File("d.pcx"), c.file);
    gfx::Dib dib(3, 2, 24);
    dib.ScanLine(0)[0] = 42;
    const auto start = std::chrono::steady_clock::now();
    if (c.error.empty()) {
      EXPECT_THROW(LoadPCX(dir.File("d.pcx"), dib), thumbs::ReadError) << c.what;
    } else {
      EXPECT_EQ(LoadPCX(dir.File("d.pcx"), dib), c.error) << c.what;
      // A refused header leaves the bitmap as it was.
      EXPECT_EQ(dib.Width(), 3) << c.what;
      EXPECT_EQ(dib.ScanLine(0)[0], 42) << c.what;
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2)) << c.what;
  }
  gfx::Dib dib;
  EXPECT_THROW(LoadPCX(dir.File("missing.pcx"), dib), thumbs::ReadError);
  // A reader object keeps the last call's text and empties it at the next.
  thumbs::PcxReader reader;
  gfx::Dib out;
  thumbs::DibSink sink(out);
  WriteFile(dir.File("d.pcx"), notPcx);
  reader.Read(dir.File("d.pcx"), sink);
  EXPECT_EQ(reader.ErrorText(), thumbs::kPcxNotPcx);
  reader.Read(Fixture("rgb.pcx"), sink);
  EXPECT_EQ(reader.ErrorText(), "");
}
