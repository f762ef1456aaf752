// Files the fuzz targets found (fixtures/fuzz-*.bin: the minimised inputs, less the choice
// bytes the targets take off the end), and the rules that mend them, at their edges. Every finding made a
// picture of megapixels out of a few bytes: seconds of work and gigabytes of memory.
#include <fstream>
#include <utility>

#include "AllocMeter.h"
#include "Fixtures.h"

namespace {

using namespace codectest;

constexpr size_t kSmall = size_t(1) << 20;

Bytes Fixture(const std::string& name) {
  std::ifstream in(std::string(TARNELO_TEST_DATA) + "/codecs/fixtures/" + name, std::ios::binary);
  Bytes b((std::istreambuf_iterator<char>(in)), {});
  EXPECT_FALSE(b.empty()) << name;
  return b;
}

// An RLE8 file of w x h whose codes are the given bytes, palette black and red.
Bytes Rle8(int w, int h, const Bytes& codes) {
  return MakeBmp(BmpLayout{40, w, h, 8, 1, {0x000000, 0xFF0000}, {}, 0, codes});
}

}  // namespace

TEST(FuzzFindings, RleBmpOfAFewBytesIsNoHugePicture) {
  // 10 x 16816387 (168 megapixels, once 672 MB) and 10 x 4198403 rows, RLE4, ending early.
  for (const char* name : {"fuzz-rle4-tall.bin", "fuzz-rle4-rows.bin"}) {
    SCOPED_TRACE(name);
    const Bytes file = Fixture(name);
    AllocMeter meter;
    EXPECT_THROW(codecs::LoadPictureFromMemory(file, "f.bmp"), codecs::CodecError);
    EXPECT_THROW(codecs::LoadPictureScaledFromMemory(file, "f.bmp", 60, 60), codecs::CodecError);
    EXPECT_LT(meter.Peak(), kSmall);
  }
}

TEST(FuzzFindings, RleCodesHoldTheirPictureToWhatTheyCanCover) {
  // Rows: 64 a byte of codes, the last byte's worth in full. Pixels above 4 megapixels:
  // 2048 a byte.
  const Bytes end = {0, 1};
  const Bytes deltas = {0, 2, 0, 255, 0, 2, 0, 255, 0, 1};  // 255 rows down, twice, then the end
  Bytes rowEnds(2 * 2048, 0);  // 2048 empty rows, each ended at once, then the end
  rowEnds.push_back(0);
  rowEnds.push_back(1);
  struct Case {
    const char* what;
    int w, h;
    const Bytes& codes;
    bool loads;
  } cases[] = {
      {"191 rows in an end of bitmap", 300, 191, end, true},
      {"192 rows in an end of bitmap", 300, 192, end, false},
      {"510 rows in two deltas", 7, 510, deltas, true},
      {"a small picture of any width in an end of bitmap", 32000, 100, end, true},
      {"4096 x 2048 in row ends", 4096, 2048, rowEnds, true},
      {"4100 x 2048 in row ends", 4100, 2048, rowEnds, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Bytes file = Rle8(c.w, c.h, c.codes);
    if (!c.loads) {
      EXPECT_THROW(codecs::LoadPictureFromMemory(file, "r.bmp"), codecs::CodecError);
      continue;
    }
    const gfx::Bitmap32 b = codecs::LoadPictureFromMemory(file, "r.bmp");
    ASSERT_EQ(b.Width(), c.w);
    ASSERT_EQ(b.Height(), c.h);
    EXPECT_EQ(b.Pixel(c.w - 1, 0), 0xFF000000u);  // background, entry 0
  }
}

TEST(FuzzFindings, GifFrameFarOffItsScreenIsThePictureAlone) {
  // A 23 x 17 frame at (19789, 10752) of a 23 x 17 screen: 213 megapixels of white before.
  const Bytes file = Fixture("fuzz-gif-far-frame.bin");
  AllocMeter meter;
  const gfx::Bitmap32 b = codecs::LoadPictureFromMemory(file, "f.gif");
  EXPECT_EQ(b.Width(), 23);
  EXPECT_EQ(b.Height(), 17);
  const gfx::Bitmap32 t = codecs::LoadPictureScaledFromMemory(file, "f.gif", 10, 10);
  EXPECT_EQ(t.Width(), 11);  // 23 / 2 blocks
  EXPECT_EQ(t.Height(), 8);
  EXPECT_LT(meter.Peak(), kSmall);
}

TEST(FuzzFindings, GifScreenKeepsUpToFourMegapixelsAroundTheFrame) {
  // An 8 x 8 frame at (1990, 1990) of a 2000 x 2000 screen (just under 4 megapixels of
  // white): the screen stays. On a 2100 x 2000 screen it is the frame alone.
  Bytes v = codecs::EncodeGif(Pattern(8, 8), codecs::GifColors::Auto, false);
  const size_t desc = 13 + ((v[10] & 0x80) ? size_t(3) << ((v[10] & 7) + 1) : 0);
  ASSERT_EQ(v[desc], 0x2C);
  v[desc + 1] = uint8_t(1990 & 255), v[desc + 2] = uint8_t(1990 >> 8);
  v[desc + 3] = v[desc + 1], v[desc + 4] = v[desc + 2];
  for (const int sw : {2000, 2100}) {
    SCOPED_TRACE(sw);
    v[6] = uint8_t(sw & 255), v[7] = uint8_t(sw >> 8), v[8] = uint8_t(2000 & 255), v[9] = uint8_t(2000 >> 8);
    const gfx::Bitmap32 b = codecs::LoadPictureFromMemory(v, "s.gif");
    const bool screen = sw == 2000;
    ASSERT_EQ(b.Width(), screen ? 2000 : 8);
    ASSERT_EQ(b.Height(), screen ? 2000 : 8);
    EXPECT_EQ(b.Pixel(0, 0), screen ? 0xFFFFFFFFu : Pattern(8, 8).Pixel(0, 0));
    if (screen) {
      EXPECT_EQ(b.Pixel(1990, 1990), Pattern(8, 8).Pixel(0, 0));
    }
  }
}

TEST(FuzzFindings, JpegOfAFewBytesIsNoHugePicture) {
  // 4096 x 37655 (154 megapixels, once 617 MB allocated before the data ran out) in 25 bytes.
  const Bytes file = Fixture("fuzz-jpeg-tall.bin");
  AllocMeter meter;
  EXPECT_THROW(codecs::LoadPictureFromMemory(file, "f.jpg"), codecs::CodecError);
  EXPECT_THROW(codecs::LoadPictureScaledFromMemory(file, "f.jpg", 60, 60), codecs::CodecError);
  EXPECT_LT(meter.Peak(), kSmall);
}

TEST(FuzzFindings, JpegAboveFourMegapixelsNeedsAByteOfDataPer1024Pixels) {
  // A small file given a larger size: up to 4 megapixels it is decoded (and found cut short),
  // above them refused from its header. A flat picture of our encoder above them loads.
  const Bytes small = codecs::EncodeJpeg(Pattern(16, 16), 90);
  size_t sof = 2;
  while (!(small[sof] == 0xFF && small[sof + 1] == 0xC0)) ++sof;
  for (const int h : {2048, 2049}) {
    SCOPED_TRACE(h);
    Bytes v = small;
    v[sof + 5] = uint8_t(h >> 8), v[sof + 6] = uint8_t(h & 255);  // 2048 x h
    v[sof + 7] = 2048 >> 8, v[sof + 8] = 0;
    AllocMeter meter;
    EXPECT_THROW(codecs::LoadPictureFromMemory(v, "c.jpg"), codecs::CodecError);
    if (h == 2048)
      EXPECT_GT(meter.Peak(), size_t(2048) * 2048 * 4);
    else
      EXPECT_LT(meter.Peak(), kSmall);
  }
  gfx::Bitmap32 flat(2100, 2100);
  flat.Fill(0xFF808080u);
  const Bytes file = codecs::EncodeJpeg(flat, 90);
  EXPECT_EQ(codecs::LoadPictureFromMemory(file, "f.jpg").Width(), 2100);
}

TEST(FuzzFindings, RealJpegFilesFarSmallerThanTheirPictureLoad) {
  // 2100 x 2100 (above the 4 megapixels that need no data), made by cjpeg: grey in one DC
  // scan and one AC scan with optimised Huffman tables (the fewest bytes Huffman codes
  // allow, 500 pixels a byte, half the bound), and colour #4080C0 in arithmetic
  // codes (20600 pixels a byte).
  struct Case {
    const char* file;
    uint32_t colour;
    bool nearBound;
  } cases[] = {
      {"jpeg-grey-dc-scan-2100.jpg", 0xFFFFFFFFu, true},
      {"jpeg-arithmetic-2100.jpg", 0xFF4080C0u, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const Bytes file = Fixture(c.file);
    const uint64_t pixels = 2100 * 2100;
    if (c.nearBound) {
      EXPECT_GT(file.size() * 1024, pixels);  // within the bound
      EXPECT_LT(file.size() * 480, pixels);   // but near it
    }
    const gfx::Bitmap32 b = codecs::LoadPictureFromMemory(file, "r.jpg");
    ASSERT_EQ(b.Width(), 2100);
    ASSERT_EQ(b.Height(), 2100);
    for (const auto& [x, y] : {std::pair{0, 0}, {1050, 1050}, {2099, 2099}})
      for (int shift : {0, 8, 16})
        EXPECT_NEAR(int((b.Pixel(x, y) >> shift) & 255), int((c.colour >> shift) & 255), 2) << x << "," << y;
    const gfx::Bitmap32 t = codecs::LoadPictureScaledFromMemory(file, "r.jpg", 100, 100);
    EXPECT_GE(t.Width(), 100);
  }
}

TEST(FuzzFindings, BlankFaxPagesAreLawfulTheFuzzLimitRefusesLargeOnes) {
  // CCITT group 4 codes a blank row in a bit: 4096 x 2000 in 424 bytes (ImageMagick's
  // "-size 4096x2000 xc:white -monochrome -compress Group4") is a lawful file and loads.
  const gfx::Bitmap32 page = codecs::LoadPictureFromMemory(Fixture("g4-blank-4096x2000.tif"), "p.tif");
  ASSERT_EQ(page.Width(), 4096);
  EXPECT_EQ(page.Pixel(4095, 1999), 0xFFFFFFFFu);
  // So a few bytes may claim 5888 x 13902 (82 megapixels): the fuzz targets' lower limit
  // refuses it from the header, and the program's comes back.
  const Bytes file = Fixture("fuzz-tiff-g4-blank.bin");
  const int64_t before = codecs::SetPixelLimitForTests(int64_t(1) << 22);
  AllocMeter meter;
  try {
    codecs::LoadPictureFromMemory(file, "f.tif");
    ADD_FAILURE() << "loaded";
  } catch (const codecs::CodecError& e) {
    EXPECT_NE(std::string(e.what()).find("слишком велико"), std::string::npos) << e.what();
  }
  EXPECT_LT(meter.Peak(), kSmall);
  EXPECT_EQ(codecs::SetPixelLimitForTests(before), int64_t(1) << 22);
  EXPECT_EQ(codecs::SetPixelLimitForTests(0), gfx::kMaxPixels);
}

