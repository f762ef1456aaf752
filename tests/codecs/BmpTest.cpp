// BMP files built byte by byte: every depth, RLE, header variant and row order.
#include <algorithm>
#include <climits>
#include <functional>

#include "Fixtures.h"

namespace {

using namespace codectest;

std::vector<uint32_t> Gray16() {
  std::vector<uint32_t> p;
  for (uint32_t i = 0; i < 16; ++i) p.push_back((i * 16) << 16 | (255 - i * 16) << 8 | (i * 7));
  return p;
}

// Expected pixels from palette indices, top row first.
std::vector<uint32_t> FromIndices(const std::vector<uint32_t>& pal, std::vector<int> idx) {
  std::vector<uint32_t> out;
  for (int i : idx) out.push_back(0xFF000000u | pal[size_t(i)]);
  return out;
}

struct Case {
  const char* name;
  BmpLayout layout;
  std::vector<uint32_t> expected;  // 5 × 3, top row first
};

std::vector<Case> Cases() {
  std::vector<Case> cases;
  const std::vector<uint32_t> two = {0x000000, 0xFF8000};
  // 1 bit, bottom-up: rows stored bottom first, 4 bytes each.
  cases.push_back({"1bit", {40, 5, 3, 1, 0, two, {}, 0, {0xF8, 0, 0, 0, 0x48, 0, 0, 0, 0xB0, 0, 0, 0}},
                   FromIndices(two, {1, 0, 1, 1, 0, 0, 1, 0, 0, 1, 1, 1, 1, 1, 1})});
  // 4 bits, top-down.
  cases.push_back({"4bit_topdown",
                   {40, 5, -3, 4, 0, Gray16(), {}, 0,
                    {0x01, 0x23, 0x40, 0, 0x56, 0x78, 0x90, 0, 0xAB, 0xCD, 0xE0, 0}},
                   FromIndices(Gray16(), {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14})});
  // 8 bits with a short palette (10 entries).
  {
    const std::vector<uint32_t> all = Gray16();
    std::vector<uint32_t> pal(all.begin(), all.begin() + 10);
    cases.push_back({"8bit_short_palette",
                     {40, 5, 3, 8, 0, pal, {}, 10,
                      {9, 8, 7, 6, 5, 0, 0, 0, 4, 3, 2, 1, 0, 0, 0, 0, 1, 3, 5, 7, 9, 0, 0, 0}},
                     FromIndices(pal, {1, 3, 5, 7, 9, 4, 3, 2, 1, 0, 9, 8, 7, 6, 5})});
  }
  // 16 bits 5-5-5: red, green, blue, white, mid grey (16 of 31 -> 132) in each row.
  {
    Bytes row = {0x00, 0x7C, 0xE0, 0x03, 0x1F, 0x00, 0xFF, 0x7F, 0x10, 0x42, 0, 0};
    Bytes px;
    for (int i = 0; i < 3; ++i) px.insert(px.end(), row.begin(), row.end());
    std::vector<uint32_t> e;
    for (int i = 0; i < 3; ++i)
      for (uint32_t c : {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu, 0xFF848484u}) e.push_back(c);
    cases.push_back({"16bit_555", {40, 5, 3, 16, 0, {}, {}, 0, px}, e});
  }
  // 16 bits 5-6-5 through bit fields after a 40-byte header.
  {
    Bytes row = {0x00, 0xF8, 0xE0, 0x07, 0x1F, 0x00, 0x20, 0x00, 0x00, 0x84, 0, 0};
    Bytes px;
    for (int i = 0; i < 3; ++i) px.insert(px.end(), row.begin(), row.end());
    std::vector<uint32_t> e;
    // 0x0020: green 1 of 63 -> 4; 0x8400: red 16 of 31 -> 132, green 32 of 63 -> 130 = 0x82.
    for (int i = 0; i < 3; ++i)
      for (uint32_t c : {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFF000400u, 0xFF848200u}) e.push_back(c);
    cases.push_back({"16bit_565_bitfields", {40, 5, 3, 16, 3, {}, {0xF800, 0x07E0, 0x001F}, 0, px}, e});
  }
  // 24 bits, bottom-up, rows padded from 15 to 16 bytes.
  {
    Bytes px;
    std::vector<uint32_t> e(15);
    for (int fileRow = 0; fileRow < 3; ++fileRow) {
      for (int x = 0; x < 5; ++x) {
        const uint8_t b = uint8_t(10 * x), g = uint8_t(50 + fileRow), r = uint8_t(200 + x);
        px.insert(px.end(), {b, g, r});
        e[size_t((2 - fileRow) * 5 + x)] = gfx::ARGB(255, r, g, b);
      }
      px.push_back(0);
    }
    cases.push_back({"24bit", {40, 5, 3, 24, 0, {}, {}, 0, px}, e});
    BmpLayout core{12, 5, 3, 24, 0, {}, {}, 0, px};
    cases.push_back({"24bit_core_header", core, e});
    // The same rows read top-down from a 108-byte header.
    std::vector<uint32_t> flipped(15);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 5; ++x) flipped[size_t(y * 5 + x)] = e[size_t((2 - y) * 5 + x)];
    cases.push_back({"24bit_v4_topdown", {108, 5, -3, 24, 0, {}, {}, 0, px}, flipped});
  }
  // 32 bits: the fourth byte is the alpha, kept as stored (0 included).
  {
    Bytes px;
    std::vector<uint32_t> e(15);
    for (int fileRow = 0; fileRow < 3; ++fileRow)
      for (int x = 0; x < 5; ++x) {
        const uint8_t b = uint8_t(x), g = uint8_t(fileRow * 40), r = 77, a = uint8_t(x * 60 + fileRow);
        px.insert(px.end(), {b, g, r, a});
        e[size_t((2 - fileRow) * 5 + x)] = gfx::ARGB(a, r, g, b);
      }
    cases.push_back({"32bit_alpha_kept", {40, 5, 3, 32, 0, {}, {}, 0, px}, e});
    // All fourth bytes 0: the reserved byte of an ordinary 32-bit BMP, so opaque.
    Bytes zero = px;
    std::vector<uint32_t> opaque = e;
    for (size_t i = 3; i < zero.size(); i += 4) zero[i] = 0;
    for (uint32_t& c : opaque) c |= 0xFF000000u;
    cases.push_back({"32bit_zero_fourth_bytes_opaque", {40, 5, 3, 32, 0, {}, {}, 0, zero}, opaque});
    // One non-zero byte is enough to make them all alpha, the zeros included.
    Bytes one = zero;
    one[4 * 7 + 3] = 1;  // file row 1, x 2: picture row 1
    std::vector<uint32_t> kept = opaque;
    for (uint32_t& c : kept) c &= 0x00FFFFFFu;
    kept[size_t(1 * 5 + 2)] |= 0x01000000u;
    cases.push_back({"32bit_one_alpha_byte_keeps_all", {40, 5, 3, 32, 0, {}, {}, 0, one}, kept});
    // Bytes R, G, B, A described by the masks of a 124-byte header.
    Bytes swapped = px;
    for (size_t i = 0; i < swapped.size(); i += 4) std::swap(swapped[i], swapped[i + 2]);
    cases.push_back({"32bit_v5_masks",
                     {124, 5, 3, 32, 3, {}, {0x000000FF, 0x0000FF00, 0x00FF0000, 0xFF000000}, 0, swapped}, e});
  }
  // Core header with 3-byte palette entries.
  cases.push_back({"8bit_core_header",
                   {12, 5, 3, 8, 0, two, {}, 0, {1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 1, 0, 0, 0}},
                   FromIndices(two, {1, 0, 1, 0, 1, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1})});
  // RLE8: a run and an absolute run; a full run; a delta that skips two pixels (index 0).
  cases.push_back({"rle8",
                   {40, 5, 3, 8, 1, Gray16(), {}, 0,
                    {0x02, 0x07, 0x00, 0x03, 0x01, 0x02, 0x03, 0x00, 0x00, 0x00,  //
                     0x05, 0x04, 0x00, 0x00,                                      //
                     0x00, 0x02, 0x02, 0x00, 0x03, 0x09, 0x00, 0x01}},
                   FromIndices(Gray16(), {0, 0, 9, 9, 9, 4, 4, 4, 4, 4, 7, 7, 1, 2, 3})});
  // RLE4: alternating run, absolute nibbles with padding, a short row ended by end-of-bitmap.
  cases.push_back({"rle4",
                   {40, 5, 3, 4, 2, Gray16(), {}, 0,
                    {0x05, 0x12, 0x00, 0x00,                          //
                     0x00, 0x05, 0x34, 0x56, 0x70, 0x00, 0x00, 0x00,  //
                     0x03, 0xAB, 0x00, 0x01}},
                   FromIndices(Gray16(), {10, 11, 10, 0, 0, 3, 4, 5, 6, 7, 1, 2, 1, 2, 1})});
  return cases;
}

TEST(BmpReader, EveryVariantGivesTheExpectedPixels) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    const gfx::Bitmap32 b = codecs::LoadPictureFromMemory(MakeBmp(c.layout), "x.bmp");
    ASSERT_EQ(b.Width(), 5);
    ASSERT_EQ(b.Height(), 3);
    for (int i = 0; i < 15; ++i)
      EXPECT_EQ(b.Bits()[i], c.expected[size_t(i)]) << "pixel " << i % 5 << "," << i / 5;
  }
}

TEST(BmpReader, LyingOrBrokenFilesGiveErrorsNamingTheFile) {
  const BmpLayout good = Cases()[2].layout;  // 8 bits, 10 colours
  struct Bad {
    const char* what;
    std::function<void(Bytes&)> damage;
  };
  const std::vector<Bad> bad = {
      {"offset past end", [](Bytes& v) { SetLe32(v, 10, 100000); }},
      {"offset inside header", [](Bytes& v) { SetLe32(v, 10, 20); }},
      {"too many colours", [](Bytes& v) { SetLe32(v, 46, 300); }},
      {"palette cut", [](Bytes& v) { v.resize(60); }},
      {"width 0", [](Bytes& v) { SetLe32(v, 18, 0); }},
      {"negative width", [](Bytes& v) { SetLe32(v, 18, uint32_t(-5)); }},
      {"height 0", [](Bytes& v) { SetLe32(v, 22, 0); }},
      {"height INT_MIN", [](Bytes& v) { SetLe32(v, 22, uint32_t(INT_MIN)); }},
      {"huge", [](Bytes& v) { SetLe32(v, 18, 100000), SetLe32(v, 22, 100000); }},
      {"huge product overflowing 32 bits", [](Bytes& v) { SetLe32(v, 18, 0x7FFFFFFF), SetLe32(v, 22, 0x7FFFFFFF); }},
      {"wider than the data", [](Bytes& v) { SetLe32(v, 18, 50); }},
      {"7 bits", [](Bytes& v) { v[28] = 7; }},
      {"RLE8 on 24 bits", [](Bytes& v) { v[28] = 24, v[30] = 1; }},
      {"unknown header size", [](Bytes& v) { SetLe32(v, 14, 20); }},
      {"pixels cut into the last row", [](Bytes& v) { v.erase(v.end() - 4, v.end()); }},
  };
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.what);
    Bytes v = MakeBmp(good);
    b.damage(v);
    try {
      codecs::LoadPictureFromMemory(v, "/d/bad.bmp");
      ADD_FAILURE() << "loaded";
    } catch (const codecs::CodecError& e) {
      EXPECT_NE(std::string(e.what()).find("«/d/bad.bmp»"), std::string::npos) << e.what();
    }
  }
  // RLE data that stops without an end-of-bitmap code.
  const std::vector<Case> all = Cases();
  BmpLayout shortRle = std::find_if(all.begin(), all.end(), [](const Case& c) { return std::string(c.name) == "rle8"; })->layout;
  shortRle.pixels.resize(12);
  EXPECT_THROW(codecs::LoadPictureFromMemory(MakeBmp(shortRle), "r.bmp"), codecs::CodecError);
}

TEST(BmpWriter, ThirtyTwoBitsAreBottomUpWithAlpha) {
  gfx::Bitmap32 b(2, 2);
  b.SetPixel(0, 0, 0x11223344);
  b.SetPixel(1, 0, 0x55667788);
  b.SetPixel(0, 1, 0x99AABBCC);
  b.SetPixel(1, 1, 0x00DDEEFF);
  const Bytes v = codecs::EncodeBmp32(b);
  ASSERT_EQ(v.size(), 54u + 16);
  EXPECT_EQ(v[0], 'B');
  EXPECT_EQ(codectest::Bytes(v.begin() + 2, v.begin() + 6), (Bytes{70, 0, 0, 0}));
  EXPECT_EQ(v[10], 54);
  EXPECT_EQ(v[14], 40);                  // info header
  EXPECT_EQ(v[22], 2);                   // positive height: bottom-up
  EXPECT_EQ(v[28], 32);                  // bits
  EXPECT_EQ(v[30], 0);                   // BI_RGB
  const Bytes pixels(v.begin() + 54, v.end());
  EXPECT_EQ(pixels, (Bytes{0xCC, 0xBB, 0xAA, 0x99, 0xFF, 0xEE, 0xDD, 0x00,  //
                           0x44, 0x33, 0x22, 0x11, 0x88, 0x77, 0x66, 0x55}));
}

TEST(BmpWriter, TwentyFourBitsPadRowsToFourBytes) {
  gfx::Dib24 d(1, 2);
  d.ScanLine(0)[0] = 1, d.ScanLine(0)[1] = 2, d.ScanLine(0)[2] = 3;
  d.ScanLine(1)[0] = 4, d.ScanLine(1)[1] = 5, d.ScanLine(1)[2] = 6;
  const Bytes v = codecs::EncodeBmp24(d);
  ASSERT_EQ(v.size(), 54u + 8);
  EXPECT_EQ(v[28], 24);
  EXPECT_EQ(Bytes(v.begin() + 54, v.end()), (Bytes{4, 5, 6, 0, 1, 2, 3, 0}));
}

}  // namespace
