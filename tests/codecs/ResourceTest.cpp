// Files that claim far more than they hold: refused from their headers, before the
// picture or the libraries' row buffers are allocated. Measured with the heap meter.
#include <zlib.h>

#include "AllocMeter.h"
#include "Fixtures.h"

namespace {

using namespace codectest;

constexpr size_t kSmall = size_t(1) << 20;  // what reading headers may take

void PutBe32(Bytes& v, uint32_t x) {
  for (int i = 0; i < 4; ++i) v.push_back(uint8_t(x >> (24 - 8 * i)));
}

void Chunk(Bytes& v, const char* type, const Bytes& data) {
  PutBe32(v, uint32_t(data.size()));
  const size_t start = v.size();
  v.insert(v.end(), type, type + 4);
  v.insert(v.end(), data.begin(), data.end());
  PutBe32(v, uint32_t(crc32(0, &v[start], uInt(v.size() - start))));
}

// Signature, header, an empty data chunk and the end: 57 bytes.
Bytes HeaderOnlyPng(uint32_t w, uint32_t h) {
  Bytes v = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  Bytes ihdr;
  PutBe32(ihdr, w), PutBe32(ihdr, h);
  ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA
  Chunk(v, "IHDR", ihdr);
  Chunk(v, "IDAT", {});
  Chunk(v, "IEND", {});
  return v;
}

Bytes IcoAround(const Bytes& image, uint16_t bits) {
  Bytes v;
  Le16(v, 0), Le16(v, 1), Le16(v, 1);
  v.insert(v.end(), {0, 0, 0, 0}), Le16(v, 1), Le16(v, bits), Le32(v, uint32_t(image.size())), Le32(v, 22);
  v.insert(v.end(), image.begin(), image.end());
  return v;
}

// 54 bytes: headers of a 24-bit picture, no pixels.
Bytes HeaderOnlyBmp(int32_t w, int32_t h) { return MakeBmp({40, w, h, 24, 0, {}, {}, 0, {}}); }

// 35 bytes: a frame as large as its screen with a few bytes of LZW data.
Bytes TinyGif(uint16_t w, uint16_t h) {
  Bytes v = {'G', 'I', 'F', '8', '9', 'a'};
  Le16(v, w), Le16(v, h);
  v.insert(v.end(), {0x80, 0, 0, 0, 0, 0, 255, 255, 255});  // two global colours
  v.push_back(0x2C);
  Le16(v, 0), Le16(v, 0), Le16(v, w), Le16(v, h);
  v.insert(v.end(), {0, 2, 2, 0x4C, 0x01, 0, 0x3B});
  return v;
}

// 138 bytes: one 8-bit grey strip claimed to hold every row, 16 bytes of it there.
Bytes TinyTiff(uint32_t w, uint32_t h, uint16_t compression) {
  Bytes v = {'I', 'I', 42, 0, 8, 0, 0, 0};
  Le16(v, 9);
  auto tag = [&](uint16_t id, uint16_t type, uint32_t value) {
    Le16(v, id), Le16(v, type), Le32(v, 1), Le32(v, value);
  };
  tag(256, 4, w), tag(257, 4, h), tag(258, 3, 8), tag(259, 3, compression), tag(262, 3, 1);
  tag(273, 4, 122), tag(277, 3, 1), tag(278, 4, h), tag(279, 4, w * h);
  Le32(v, 0);
  v.resize(138, 0x55);
  return v;
}

// 62 bytes: an icon whose 32-bit DIB has its header only.
Bytes TinyIco(int32_t w, int32_t h) {
  Bytes dib;
  Le32(dib, 40), Le32(dib, uint32_t(w)), Le32(dib, uint32_t(2 * h)), Le16(dib, 1), Le16(dib, 32);
  for (int i = 0; i < 6; ++i) Le32(dib, 0);
  return IcoAround(dib, 32);
}

bool Says(const codecs::CodecError& e, const std::string& name, const char* what) {
  const std::string text = e.what();
  return text.find("«" + name + "»") != std::string::npos && text.find(what) != std::string::npos;
}

TEST(ClaimedSizes, RefusedFromTheHeaderWithoutLargeAllocations) {
  Bytes pngInBmp = MakeBmp({40, 1, 1, 0, 5, {}, {}, 0, HeaderOnlyPng(0x7FFFFFFF, 1)});
  struct Case {
    const char* name;
    Bytes bytes;
    const char* says;
  };
  const std::vector<Case> cases = {
      {"wide.png", HeaderOnlyPng(0x7FFFFFFF, 1), "слишком велико"},
      {"big.png", HeaderOnlyPng(16384, 16384), "обрезаны"},  // within the limit, no data
      {"wide.ico", IcoAround(HeaderOnlyPng(0x7FFFFFFF, 1), 32), "слишком велико"},
      {"wide.bmp", pngInBmp, "слишком велико"},
      {"tiny.bmp", HeaderOnlyBmp(16000, 16000), "обрезаны"},
      {"top-down.bmp", HeaderOnlyBmp(16000, -16000), "обрезаны"},
      {"tiny.gif", TinyGif(16000, 16000), "обрезаны"},
      {"tiny.tif", TinyTiff(16000, 16000, 1), "обрезаны"},
      {"lzw.tif", TinyTiff(16000, 16000, 5), "обрезаны"},
      {"deflate.tif", TinyTiff(16000, 16000, 8), "обрезаны"},
      {"tiny.ico", TinyIco(16000, 16000), "обрезаны"},
  };
  EXPECT_EQ(cases[0].bytes.size(), 57u);
  EXPECT_EQ(cases[4].bytes.size(), 54u);
  EXPECT_EQ(cases[6].bytes.size(), 35u);
  EXPECT_EQ(cases[7].bytes.size(), 138u);
  EXPECT_EQ(cases[10].bytes.size(), 62u);
  for (const Case& c : cases)
    for (int box : {0, 90}) {
      SCOPED_TRACE(std::string(c.name) + (box ? " scaled" : ""));
      AllocMeter meter;
      try {
        if (box)
          codecs::LoadPictureScaledFromMemory(c.bytes, c.name, box, box);
        else
          codecs::LoadPictureFromMemory(c.bytes, c.name);
        ADD_FAILURE() << "loaded";
      } catch (const codecs::CodecError& e) {
        EXPECT_TRUE(Says(e, c.name, c.says)) << e.what();
      }
      EXPECT_LT(meter.Peak(), kSmall);
    }
}

// RLE8 rows of a 4096 × 4096 picture: a run on the first row, then only ends of lines.
Bytes LongRle() {
  BmpLayout s{40, 4096, 4096, 8, 1, {0x000000, 0x20C040}, {}, 0, {}};
  s.pixels = {100, 1, 0, 0};
  for (int y = 1; y < 4096; ++y) s.pixels.insert(s.pixels.end(), {0, 0});
  s.pixels.insert(s.pixels.end(), {0, 1});
  return MakeBmp(s);
}

TEST(ClaimedSizes, RleIsDecodedIntoThePictureAlone) {
  const Bytes rle = LongRle();
  ASSERT_LT(rle.size(), 9000u);
  const size_t picture = size_t(4096) * 4096 * 4;
  {
    AllocMeter meter;
    const gfx::Bitmap32 b = codecs::LoadPictureFromMemory(rle, "r.bmp");
    EXPECT_LT(meter.Peak(), picture + kSmall);  // no index buffer beside the picture
    ASSERT_EQ(b.Width(), 4096);
    EXPECT_EQ(b.Pixel(99, 4095), 0xFF20C040u);  // the first file row is the bottom one
    EXPECT_EQ(b.Pixel(100, 4095), 0xFF000000u);
    EXPECT_EQ(b.Pixel(0, 0), 0xFF000000u);
  }
  AllocMeter meter;
  const gfx::Bitmap32 t = codecs::LoadPictureScaledFromMemory(rle, "r.bmp", 90, 90);
  EXPECT_LT(meter.Peak(), kSmall);
  EXPECT_EQ(t.Width(), 4096 / 45);  // k = 45, the last block 46 wide
  EXPECT_EQ(t.Height(), 4096 / 45);
}

}  // namespace
