// Area averaging of rows as they arrive, and reading into a reduced copy row by row.
#include <gtest/gtest.h>

#include "tests/thumbs/ThumbTestUtil.h"
#include "thumbs/Pcx.h"
#include "thumbs/Tga.h"
#include "thumbs/ThumbnailRows.h"

using namespace thumbtest;
using namespace thumbs;

namespace {

// Grey rows (B = G = R = value) through a reducer; returns the blue bytes row by row.
std::vector<std::vector<int>> ReduceGrey(const std::vector<std::vector<int>>& rows, int dw, int dh, bool bottomUp) {
  // The width comes from the first row alone, so a case needs at least one row, all of equal
  // length.
  const int w = int(rows[0].size()), h = int(rows.size());
  AreaReducer r(w, h, dw, dh, bottomUp);
  for (int i = 0; i < h; ++i) {
    // With bottomUp the last row goes in first. The picture is the same, so both orders must give
    // one result, read from the top.
    const auto& src = rows[size_t(bottomUp ? h - 1 - i : i)];
    std::vector<uint8_t> bgr;
    for (int v : src) bgr.insert(bgr.end(), 3, uint8_t(v));
    r.AddRow(bgr.data());
  }
  const gfx::Dib24 out = r.Finish();
  std::vector<std::vector<int>> result;
  // The loops follow the bitmap's own size, not dw and dh: 2 x 1 asked to become 5 x 3 stays 2 x
  // 1.
  for (int y = 0; y < out.Height(); ++y) {
    result.emplace_back();
    for (int x = 0; x < out.Width(); ++x) result.back().push_back(out.ScanLine(y)[3 * x]);
  }
  return result;
}

}  // namespace

TEST(AreaReducer, WeightsByOverlap) {
  struct Case {
    const char* what;
    std::vector<std::vector<int>> rows;
    int dw, dh;
    std::vector<std::vector<int>> want;
  };
  // A target pixel averages all the source it covers. In "blocks", 4 x 2 becomes 2 x 1: (0 + 40 +
  // 200 + 240) / 4 = 120 and (80 + 120 + 0 + 40) / 4 = 60.
  const Case cases[] = {
      {"halves", {{0, 100, 200, 255}}, 2, 1, {{50, 228}}},                 // 227.5 rounds up
      {"thirds", {{0, 90, 180}}, 2, 1, {{30, 150}}},                        // (2·0 + 90) / 3, (90 + 2·180) / 3
      {"blocks", {{0, 40, 80, 120}, {200, 240, 0, 40}}, 2, 1, {{120, 60}}},
      {"rows of thirds", {{0}, {90}, {180}}, 1, 2, {{30}, {150}}},
      {"same size", {{1, 2}, {3, 4}}, 2, 2, {{1, 2}, {3, 4}}},
      {"never enlarged", {{10, 20}}, 5, 3, {{10, 20}}},
      {"to one pixel", {{0, 255, 0}, {255, 0, 255}, {0, 255, 0}}, 1, 1, {{113}}},  // 1020 / 9
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReduceGrey(c.rows, c.dw, c.dh, false), c.want) << c.what;
    EXPECT_EQ(ReduceGrey(c.rows, c.dw, c.dh, true), c.want) << c.what << " from the bottom up";
  }
}

TEST(AreaReducer, RowByRowReadingEqualsTheWholePicture) {
  // Reducing while reading gives what reducing the whole decoded bitmap gives, for every
  // depth and both row orders.
  const char* files[] = {"mono.pcx", "c16.pcx", "c256.pcx", "rgb.pcx", "t2_24.tga", "t10_24.tga", "t1_8.tga",
                         "t3_8.tga", "t10_32.tga", "t2_topleft.tga"};
  for (const char* name : files) {
    const bool pcx = std::string(name).ends_with(".pcx");
    // LoadPCX runs the same PcxReader into a DibSink, so for PCX a decoding mistake would show on
    // both sides: this compares the reduction, not the colours.
    gfx::Dib whole;
    if (pcx)
      LoadPCX(Fixture(name), whole);
    else
      LoadTGA(Fixture(name), whole);
    for (auto [w, h] : {std::pair{2, 2}, std::pair{3, 1}, std::pair{whole.Width(), whole.Height()}}) {
      // The target size is given through a callback because the picture's dimensions are known
      // only once Read has parsed the header.
      ReducingSink sink([&](int, int, int& tw, int& th) {
        tw = w;
        th = h;
      });
      if (pcx)
        PcxReader().Read(Fixture(name), sink);
      else
        TgaReader().Read(Fixture(name), sink);
      EXPECT_EQ(sink.SourceWidth(), whole.Width()) << name;
      EXPECT_TRUE(sink.Finish() == ReduceDib(whole, w, h)) << name << " into " << w << " x " << h;
    }
  }
}

TEST(DamagedPictures, CutAndSpoiltFilesNeverCrash) {
  // Every fixture cut short at many lengths and with header bytes spoilt reads without
  // touching memory outside its buffers (the sanitizer build checks) and ends either
  // normally or with a ReadError.
  TempDir dir;
  const char* files[] = {"mono.pcx", "c16.pcx", "c256.pcx", "rgb.pcx", "t2_24.tga", "t10_24.tga",
                         "t1_8.tga", "t9_8.tga", "t3_8.tga", "t11_8.tga", "t2_32.tga", "t10_32.tga"};
  int reads = 0;
  for (const char* name : files) {
    const Bytes good = ReadFile(Fixture(name));
    const bool pcx = std::string(name).ends_with(".pcx");
    std::vector<Bytes> variants;
    // At most 40 cuts per file, from the empty file up but never the full length: 1000 bytes give
    // steps of 26, so 0, 26 ... 988.
    for (size_t cut = 0; cut < good.size(); cut += 1 + good.size() / 40) variants.emplace_back(good.begin(), good.begin() + long(cut));
    // One list serves both formats: 3, 65 and 66 are depth, planes and line length in PCX; 2, 12
    // and 16 are type, width and depth in TGA. Byte 0 is left alone, as PcxReader stops at once
    // unless it is 10.
    for (size_t at : {1, 2, 3, 7, 8, 10, 12, 14, 16, 17, 65, 66, 67}) {
      if (at >= good.size()) continue;
      for (uint8_t v : {0x00, 0x01, 0x07, 0x80, 0xFF}) {
        Bytes spoilt = good;
        spoilt[at] = v;
        variants.push_back(spoilt);
      }
    }
    for (const Bytes& v : variants) {
      WriteFile(dir.File(pcx ? "d.pcx" : "d.tga"), v);
      for (int pass = 0; pass < 2; ++pass) {
        gfx::Dib dib;
        DibSink whole(dib);
        ReducingSink reduced([](int, int, int& w, int& h) {
          w = std::min(w, 7);
          h = std::min(h, 5);
        });
        // The cast gives both branches a common type; two different sink classes would not compile
        // here.
        PictureSink& sink = pass ? static_cast<PictureSink&>(reduced) : whole;
        try {
          if (pcx)
            PcxReader().Read(dir.File("d.pcx"), sink);
          else
            TgaReader().Read(dir.File("d.tga"), sink);
          // PcxReader returns without calling Start on a bad header, so Finish must also cope with
          // a sink that got no picture.
          if (pass) reduced.Finish();
        } catch (const ReadError&) {
        }
        ++reads;
      }
    }
  }
  // A missing fixture reads as empty and yields no variants; this count keeps the test from
  // passing on nothing.
  EXPECT_GT(reads, 500);
}
