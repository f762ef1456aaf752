// PCX and TGA files the fuzz targets found (fixtures/fuzz-*.bin: the minimised inputs less
// the choice byte the targets take off the end), and the rule that mends them at its edge.
// Each claimed a picture or lines its few bytes could never hold; read on as zeros, they
// took seconds and up to gigabytes.
#include <gtest/gtest.h>

#include "tests/thumbs/ThumbTestUtil.h"
#include "thumbs/Pcx.h"
#include "thumbs/Tga.h"

using namespace thumbtest;

namespace {

// Reads path whole and reduced to 40 x 40; the reduced size when both succeed.
template <class Reader>
void Read(const std::string& path, gfx::Dib& whole, gfx::Dib24& reduced) {
  Reader reader;
  thumbs::DibSink dibSink(whole);
  reader.Read(path, dibSink);
  thumbs::ReducingSink sink([](int w, int h, int& tw, int& th) {
    tw = std::min(w, 40);
    th = std::min(h, 40);
  });
  reader.Read(path, sink);
  reduced = sink.Finish();
}

template <class Reader>
void ExpectRefused(const std::string& path) {
  gfx::Dib whole;
  gfx::Dib24 reduced;
  EXPECT_THROW(Read<Reader>(path, whole, reduced), thumbs::ReadError) << path;
}

// Header of 128 bytes, then data bytes of value 0.
Bytes Pcx(int bits, int w, int h, int planes, int bpl, size_t data) {
  Bytes b = {10, 5, 1, uint8_t(bits)};
  for (int v : {0, 0, w - 1, h - 1, 72, 72}) Put16(b, v);
  b.resize(65, 0);
  b.push_back(uint8_t(planes));
  Put16(b, bpl);
  b.resize(128 + data, 0);
  return b;
}

// Type 10 (RLE, 24 bits), then data bytes of value 0.
Bytes Tga(int w, int h, size_t data) {
  Bytes b = {0, 0, 10};
  for (int v : {0, 0}) Put16(b, v);
  b.push_back(0);
  for (int v : {0, 0, w, h}) Put16(b, v);
  b.push_back(24);
  b.push_back(0x20);
  b.resize(18 + data, 0);
  return b;
}

}  // namespace

TEST(FuzzFindings, PcxClaimingMoreThanItsBytesHold) {
  // 23 x 17 in 255 planes of 65535 bytes (284 MB of lines in 247 bytes); 2561 x 33497 in a
  // cut header; 5633 x 4052 and 1 x 57396 with lines of no planes, the latter 772 bytes long.
  for (const char* name : {"fuzz-pcx-long-lines.bin", "fuzz-pcx-header-only.bin", "fuzz-pcx-no-planes.bin",
                           "fuzz-pcx-no-planes-long-lines.bin"})
    ExpectRefused<thumbs::PcxReader>(Fixture(name));
}

TEST(FuzzFindings, TgaClaimingMoreThanItsBytesHold) {
  // 40960 x 97, RLE of 8 bits, in 89 bytes.
  ExpectRefused<thumbs::TgaReader>(Fixture("fuzz-tga-wide-rle.bin"));
}

TEST(FuzzFindings, ReadingOnAsZerosStopsAtTheDensestRuns) {
  // PCX 100 x 100 in three planes: 30000 bytes of lines, at least 477 runs of two bytes.
  // TGA 128 x 100: 12800 pixels, at least 100 packets of four bytes. One byte less is refused.
  TempDir dir;
  for (const size_t less : {0, 1}) {
    SCOPED_TRACE(less);
    WriteFile(dir.File("p.pcx"), Pcx(8, 100, 100, 3, 100, 954 - less));
    WriteFile(dir.File("t.tga"), Tga(128, 100, 400 - less));
    if (less) {
      ExpectRefused<thumbs::PcxReader>(dir.File("p.pcx"));
      ExpectRefused<thumbs::TgaReader>(dir.File("t.tga"));
      continue;
    }
    gfx::Dib whole;
    gfx::Dib24 reduced;
    Read<thumbs::PcxReader>(dir.File("p.pcx"), whole, reduced);
    EXPECT_EQ(whole.Width(), 100);
    EXPECT_EQ(whole.PixelColor(99, 99), 0xFF000000u);  // read on as zeros
    EXPECT_EQ(reduced.Width(), 40);
    Read<thumbs::TgaReader>(dir.File("t.tga"), whole, reduced);
    EXPECT_EQ(whole.Height(), 100);
    EXPECT_EQ(reduced.Height(), 40);
  }
}
