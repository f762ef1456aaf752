// Truncated, bit-flipped and lying files for every reader: always a CodecError naming
// the file (or, for a flip the format cannot notice, a picture of sane size), never a
// crash, a hang or another exception.
#include <cstdio>
#include <cstring>

#include <jpeglib.h>
#include <zlib.h>

#include "Fixtures.h"

namespace {

using namespace codectest;

// Builds small valid files in memory, damages copies of them and hands the bytes to the loaders.
// Samples supplies the intact files with the names that errors must quote, and the truncation and
// bit-flip tests both walk that list. The size test instead rewrites the dimension fields of
// freshly built files, while the last test writes a TIFF directory by hand. Failures are caught as
// CodecError and checked through NamesFile; an exception of another type leaves the handler and
// fails the test.
Bytes ProgressiveJpeg() {
  jpeg_compress_struct c;
  jpeg_error_mgr e;
  c.err = jpeg_std_error(&e);
  jpeg_create_compress(&c);
  unsigned char* buf = nullptr;
  unsigned long size = 0;
  // With a null buffer libjpeg allocates its own, and the caller has to free it.
  jpeg_mem_dest(&c, &buf, &size);
  c.image_width = 40;
  c.image_height = 24;
  c.input_components = 3;
  c.in_color_space = JCS_RGB;
  jpeg_set_defaults(&c);
  // Has to follow jpeg_set_defaults, which resets the parameters, and precede jpeg_start_compress.
  // It makes the frame marker 0xC2, one of the two FindSof accepts.
  jpeg_simple_progression(&c);
  jpeg_start_compress(&c, TRUE);
  std::vector<uint8_t> row(40 * 3);
  while (c.next_scanline < 24) {
    for (size_t i = 0; i < row.size(); ++i) row[i] = uint8_t(i * 7 + c.next_scanline * 3);
    JSAMPROW r = row.data();
    jpeg_write_scanlines(&c, &r, 1);
  }
  jpeg_finish_compress(&c);
  // buf and size are final only after jpeg_finish_compress, and the copy must be taken before
  // free.
  Bytes out(buf, buf + size);
  jpeg_destroy_compress(&c);
  free(buf);
  return out;
}

Bytes Rle8() {
  // Bottom row first: two pixels of index 1, then three literal indices 1, 2, 0 and a pad byte.
  // Next come five of index 2 and five of index 1, closed by the end-of-bitmap code 00 01.
  BmpLayout s{40, 5, 3, 8, 1, {0x102030, 0x405060, 0x708090}, {}, 0,
            {0x02, 0x01, 0x00, 0x03, 0x01, 0x02, 0x00, 0x00, 0x00, 0x00, 0x05, 0x02, 0x00, 0x00,
             0x05, 0x01, 0x00, 0x01}};
  return MakeBmp(s);
}

struct Sample {
  const char* name;
  Bytes bytes;
};

std::vector<Sample> Samples() {
  const gfx::Bitmap32 p = Pattern(23, 17, true);
  return {
      {"a.bmp", codecs::EncodeBmp32(p)},
      {"r.bmp", Rle8()},
      {"b.jpg", codecs::EncodeJpeg(p, 80)},
      {"p.jpg", ProgressiveJpeg()},
      {"c.png", codecs::EncodePng(p)},
      {"d.gif", codecs::EncodeGif(p, codecs::GifColors::Auto, true)},
      {"e.tif", codecs::EncodeTiff(p)},
      {"f.ico", MakeIco(false)},
      {"g.ico", MakeIco(true)},
  };
}

bool NamesFile(const codecs::CodecError& e, const std::string& name) {
  // The guillemets are part of the match, so a bare mention of the name does not count.
  return std::string(e.what()).find("«" + name + "»") != std::string::npos;
}

TEST(DamagedFiles, EveryTruncationIsAnError) {
  for (const Sample& s : Samples())
    for (int box : {0, 4}) {  // whole, and reduced row by row
      SCOPED_TRACE(std::string(s.name) + (box ? " scaled" : ""));
      auto load = [&](const Bytes& b) {
        return box ? codecs::LoadPictureScaledFromMemory(b, s.name, box, box) : codecs::LoadPictureFromMemory(b, s.name);
      };
      // The intact file must load first, or the cuts below would prove nothing.
      ASSERT_NO_THROW(load(s.bytes));
      // Runs from the empty file to one missing only its last byte, so a sample may not end in
      // bytes its reader can do without.
      for (size_t n = 0; n < s.bytes.size(); ++n) {
        const Bytes cut(s.bytes.begin(), s.bytes.begin() + long(n));
        try {
          load(cut);
          ADD_FAILURE() << "cut at " << n << " of " << s.bytes.size() << " loaded";
        } catch (const codecs::CodecError& e) {
          EXPECT_TRUE(NamesFile(e, s.name)) << e.what();
        }
      }
    }
}

TEST(DamagedFiles, BitFlipsNeverEscapeAsAnythingButCodecError) {
  for (const Sample& s : Samples()) {
    SCOPED_TRACE(s.name);
    int errors = 0;
    // Covers the headers and bounds the number of loads: at most 600 bytes with three flips each,
    // 1800 per sample.
    const size_t span = std::min<size_t>(s.bytes.size(), 600);
    for (size_t i = 0; i < span; ++i)
      for (int bit : {0, 3, 7}) {
        Bytes v = s.bytes;
        v[i] ^= uint8_t(1 << bit);
        try {
          const gfx::Bitmap32 b = codecs::LoadPictureFromMemory(v, s.name);
          EXPECT_FALSE(b.Empty());
          // Widened before multiplying, so the product cannot overflow int.
          EXPECT_LE(int64_t(b.Width()) * b.Height(), gfx::kMaxPixels);
        } catch (const codecs::CodecError& e) {
          ++errors;
          EXPECT_TRUE(NamesFile(e, s.name)) << e.what();
        }
      }
    // Flips in the headers must be noticed at least sometimes.
    EXPECT_GT(errors, 0);
  }
}

void PutBe32(Bytes& v, size_t at, uint32_t x) {
  // Most significant byte first, as PNG stores numbers: 60000 is written as 00 00 EA 60.
  for (int i = 0; i < 4; ++i) v[at + size_t(i)] = uint8_t(x >> (24 - 8 * i));
}

// Offset of a JPEG's start-of-frame segment.
size_t FindSof(const Bytes& v) {
  // Starts after the two-byte start-of-image marker. The bound keeps i + 8 inside the data, the
  // last byte the size test overwrites.
  for (size_t i = 2; i + 9 < v.size(); ++i)
    if (v[i] == 0xFF && (v[i + 1] == 0xC0 || v[i + 1] == 0xC2)) return i;
  // No match can be at 0, so it serves as "not found".
  return 0;
}

TEST(DamagedFiles, HugeDimensionsAreRefusedBeforeAllocating) {
  const gfx::Bitmap32 p = Pattern(8, 8);
  struct Case {
    const char* name;
    Bytes bytes;
  };
  std::vector<Case> cases;
  {
    Bytes v = codecs::EncodeBmp32(p);
    SetLe32(v, 18, 70000), SetLe32(v, 22, 70000);
    cases.push_back({"w.bmp", v});
    SetLe32(v, 18, 0x40000000), SetLe32(v, 22, 0xC0000000);  // top-down, product beyond 2^62
    cases.push_back({"x.bmp", v});
  }
  {
    Bytes v = codecs::EncodePng(p);
    PutBe32(v, 16, 60000), PutBe32(v, 20, 60000);
    // The CRC covers the 4-byte chunk type and 13 data bytes, 12 to 28, so it is computed after
    // both sizes are set. A stale one could get the file refused for its checksum instead of its
    // size.
    PutBe32(v, 29, uint32_t(crc32(crc32(0, nullptr, 0), &v[12], 17)));  // a valid chunk CRC
    cases.push_back({"h.png", v});
  }
  for (const char* name : {"b.jpg", "p.jpg"}) {
    Bytes v = name[0] == 'b' ? codecs::EncodeJpeg(p, 90) : ProgressiveJpeg();
    const size_t sof = FindSof(v);
    ASSERT_GT(sof, 0u);
    // Height and width follow the marker, length and precision bytes. 65488 stays below libjpeg's
    // own limit of 65500.
    v[sof + 5] = 0xFF, v[sof + 6] = 0xD0, v[sof + 7] = 0xFF, v[sof + 8] = 0xD0;  // 65488 × 65488
    cases.push_back({name, v});
  }
  {
    Bytes v = codecs::EncodeGif(p, codecs::GifColors::Auto, false);
    v[6] = 0xFF, v[7] = 0xFF, v[8] = 0xFF, v[9] = 0xFF;  // screen 65535 × 65535
    cases.push_back({"s.gif", v});
  }
  {
    Bytes v = MakeIco(false);
    // Skips the 6-byte header and the first 16-byte entry; the offset field is 12 bytes into the
    // second.
    const size_t big = Le32At(v, 6 + 16 + 12);  // offset of the second (larger) entry
    // An icon's bitmap header counts the colour rows and the mask rows together, so 200000 stands
    // for a height of 100000.
    SetLe32(v, big + 4, 100000), SetLe32(v, big + 8, 200000);
    cases.push_back({"i.ico", v});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      codecs::LoadPictureFromMemory(c.bytes, c.name);
      ADD_FAILURE() << "loaded";
    } catch (const codecs::CodecError& e) {
      EXPECT_TRUE(NamesFile(e, c.name)) << e.what();
      // Requires the size message, so a refusal for another reason fails the test.
      EXPECT_NE(std::string(e.what()).find("слишком велико"), std::string::npos) << e.what();
    }
  }
}

class DamagedTiff : public ScratchDir {};

TEST_F(DamagedTiff, DeclaredSizeWithoutDataIsRefused) {
  // A directory that promises far more pixels than the file holds.
  for (uint32_t side : {30000u, 3000u}) {
    SCOPED_TRACE(side);
    // Little-endian TIFF header, with the directory at offset 8.
    Bytes v = {'I', 'I', 42, 0, 8, 0, 0, 0};
    const uint16_t tags[][2] = {{256, 0}, {257, 0}, {258, 8}, {259, 1}, {262, 1}, {273, 0}, {277, 1}, {278, 0}, {279, 0}};
    Le16(v, 9);
    for (const auto& t : tags) {
      Le16(v, t[0]);
      Le16(v, t[0] == 258 || t[0] == 259 || t[0] == 262 || t[0] == 277 ? 3 : 4);  // SHORT or LONG
      Le32(v, 1);
      // One strip holds the whole picture: side rows, side * side bytes, starting at 200. For
      // 30000 that is 900000000, which still fits 32 bits.
      const uint32_t value = (t[0] == 256 || t[0] == 257 || t[0] == 278) ? side
                             : t[0] == 273                               ? 200
                             : t[0] == 279                               ? side * side
                                                                         : t[1];
      Le32(v, value);
    }
    Le32(v, 0);
    // Leaves 100 bytes after the strip's offset, so the strip exists but is far too short.
    v.resize(300, 0);
    try {
      codecs::LoadPictureFromMemory(v, "t.tif");
      ADD_FAILURE() << "loaded";
    } catch (const codecs::CodecError& e) {
      EXPECT_TRUE(NamesFile(e, "t.tif")) << e.what();
    }
  }
}

}  // namespace
