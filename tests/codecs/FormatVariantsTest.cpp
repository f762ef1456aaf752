// Files in layouts our writers never produce, made with the format libraries
// themselves: every PNG colour type and depth, TIFF layouts, GIF frames and
// transparency, grey and CMYK JPEG, icons.
#include <cstdio>

#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>
#include <tiffio.h>

#include <csetjmp>
#include <cstring>

#include "Fixtures.h"

namespace {

using namespace codectest;

// --- PNG -------------------------------------------------------------------------

struct PngOut {
  Bytes bytes;
};
// libpng calls this many times for one file, with pieces of any length; the pointer given to
// png_set_write_fn comes back through png_get_io_ptr.
void PngWrite(png_structp p, png_bytep d, png_size_t n) {
  auto* o = static_cast<PngOut*>(png_get_io_ptr(p));
  o->bytes.insert(o->bytes.end(), d, d + n);
}
// Has to exist though it does nothing: given a null flush function, libpng falls back to its own,
// which treats the pointer as a FILE*.
void PngFlush(png_structp) {}

// rows: packed samples as the format stores them (big-endian 16-bit).
bool WritePngRaw(PngOut* out, int w, int h, int depth, int type, bool interlace, const Bytes* rows,
                 const std::vector<png_color>* palette, const Bytes* trns, const png_color_16* trnsColor) {
  png_structp p = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(p);
  // libpng reports errors by jumping back here. Both p and info are set before setjmp and not
  // changed until the destroy call, so they are still valid in this branch.
  if (setjmp(png_jmpbuf(p))) {
    png_destroy_write_struct(&p, &info);
    return false;
  }
  png_set_write_fn(p, out, PngWrite, PngFlush);
  png_set_IHDR(p, info, png_uint_32(w), png_uint_32(h), depth, type,
               interlace ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (palette) png_set_PLTE(p, info, palette->data(), int(palette->size()));
  // trns holds one alpha per palette entry, trnsColor a single colour that counts as transparent
  // in an image without a palette. With both null no tRNS chunk is written.
  if (trns || trnsColor)
    png_set_tRNS(p, info, trns ? trns->data() : nullptr, trns ? int(trns->size()) : 0, trnsColor);
  png_write_info(p, info);
  // Adam7 takes seven passes. Each pass is handed the full rows again, and libpng picks the pixels
  // that belong to it.
  const int passes = interlace ? png_set_interlace_handling(p) : 1;
  for (int pass = 0; pass < passes; ++pass)
    for (int y = 0; y < h; ++y) png_write_row(p, const_cast<png_bytep>(rows[y].data()));
  png_write_end(p, info);
  png_destroy_write_struct(&p, &info);
  return true;
}

// Packs sample values (one per entry) into a PNG row of the given depth.
Bytes Pack(const std::vector<int>& samples, int depth) {
  Bytes row;
  if (depth == 16) {
    // High byte first, as PNG stores 16-bit samples.
    for (int s : samples) row.push_back(uint8_t(s >> 8)), row.push_back(uint8_t(s));
    return row;
  }
  int acc = 0, bits = 0;
  for (int s : samples) {
    // Earlier samples end up in the higher bits. Each sample must fit the depth, or it would spill
    // into its neighbour.
    acc = (acc << depth) | s;
    bits += depth;
    // The count hits 8 exactly, since depths 1, 2, 4 and 8 all divide it.
    if (bits == 8) row.push_back(uint8_t(acc)), acc = 0, bits = 0;
  }
  // A part-filled last byte is moved to the top bits: at depth 4 the samples 1, 2, 3 give 0x12
  // 0x30.
  if (bits) row.push_back(uint8_t(acc << (8 - bits)));
  return row;
}

TEST(PngReader, EveryColourTypeAndDepth) {
  // Seven pixels take 7, 14 or 28 bits at depths 1, 2 and 4, so these rows end in the middle of a
  // byte.
  const int w = 7, h = 3;
  struct Case {
    int type, depth;
    bool interlace;
  };
  std::vector<Case> cases;
  // The lists follow what PNG allows: palettes stop at 8 bits, and RGB or an alpha channel needs
  // at least 8.
  for (int d : {1, 2, 4, 8, 16}) cases.push_back({PNG_COLOR_TYPE_GRAY, d, false});
  for (int d : {1, 2, 4, 8}) cases.push_back({PNG_COLOR_TYPE_PALETTE, d, false});
  for (int d : {8, 16}) {
    cases.push_back({PNG_COLOR_TYPE_RGB, d, false});
    cases.push_back({PNG_COLOR_TYPE_RGB_ALPHA, d, false});
    cases.push_back({PNG_COLOR_TYPE_GRAY_ALPHA, d, false});
  }
  cases.push_back({PNG_COLOR_TYPE_RGB, 8, true});
  cases.push_back({PNG_COLOR_TYPE_PALETTE, 4, true});
  for (const Case& c : cases) {
    SCOPED_TRACE("type " + std::to_string(c.type) + " depth " + std::to_string(c.depth) +
                 (c.interlace ? " interlaced" : ""));
    const int maxv = (1 << c.depth) - 1;
    std::vector<png_color> palette;
    Bytes trns;
    if (c.type == PNG_COLOR_TYPE_PALETTE) {
      // At depth 8 the products wrap modulo 256, but 17 is odd, so the red values of all 256
      // entries still differ.
      for (int i = 0; i <= maxv; ++i)
        palette.push_back(png_color{uint8_t(i * 17), uint8_t(255 - i * 9), uint8_t(i * 3 + 1)});
      trns.assign(size_t(maxv + 1), 255);
      trns[size_t(maxv)] = 0;  // the last entry is transparent
      // With two entries, entry 1 is also the last and must stay fully transparent.
      if (maxv > 1) trns[1] = 128;
    }
    std::vector<Bytes> rows;
    std::vector<uint32_t> expected;
    for (int y = 0; y < h; ++y) {
      std::vector<int> samples;
      for (int x = 0; x < w; ++x) {
        const int v = (x * 5 + y * 3) % (maxv + 1);  // covers 0 and the top value
        // 255 is a multiple of maxv at depths 1, 2, 4 and 8, so that division is exact: 2 at depth
        // 2 gives 170. At 16 bits the added half of 65535 rounds to the nearest value.
        const auto to8 = [&](int s) { return c.depth == 16 ? (s * 255 + 32767) / 65535 : s * 255 / maxv; };
        // Gives the channels different values, so a swapped order shows: at depth 8 a v of 0 comes
        // with 11 and 255.
        const int v2 = (v * 7 + 11) % (maxv + 1), v3 = maxv - v;
        switch (c.type) {
          case PNG_COLOR_TYPE_GRAY:
            samples.push_back(v);
            // The multiplication copies the grey byte into red, green and blue.
            expected.push_back(0xFF000000u | uint32_t(to8(v)) * 0x010101u);
            break;
          case PNG_COLOR_TYPE_PALETTE: {
            samples.push_back(v);
            const png_color& p = palette[size_t(v)];
            expected.push_back(OverWhite(gfx::ARGB(trns[size_t(v)], p.red, p.green, p.blue)));
            break;
          }
          case PNG_COLOR_TYPE_RGB:
            samples.insert(samples.end(), {v, v2, v3});
            expected.push_back(gfx::ARGB(255, uint8_t(to8(v)), uint8_t(to8(v2)), uint8_t(to8(v3))));
            break;
          case PNG_COLOR_TYPE_RGB_ALPHA:
            // File order is red, green, blue, alpha, while ARGB() takes alpha first; v2 serves as
            // both green and alpha.
            samples.insert(samples.end(), {v, v2, v3, v2});
            expected.push_back(OverWhite(gfx::ARGB(uint8_t(to8(v2)), uint8_t(to8(v)), uint8_t(to8(v2)), uint8_t(to8(v3)))));
            break;
          case PNG_COLOR_TYPE_GRAY_ALPHA:
            samples.insert(samples.end(), {v, v3});
            expected.push_back(OverWhite(gfx::ARGB(uint8_t(to8(v3)), uint8_t(to8(v)), uint8_t(to8(v)), uint8_t(to8(v)))));
            break;
        }
      }
      rows.push_back(Pack(samples, c.depth));
    }
    PngOut out;
    ASSERT_TRUE(WritePngRaw(&out, w, h, c.depth, c.type, c.interlace, rows.data(),
                            palette.empty() ? nullptr : &palette, trns.empty() ? nullptr : &trns, nullptr));
    const gfx::Bitmap32 b = codecs::LoadPictureFromMemory(out.bytes, "v.png");
    ASSERT_EQ(b.Width(), w);
    ASSERT_EQ(b.Height(), h);
    // One step of difference is allowed for rounding when samples are scaled and blended with
    // white.
    for (int i = 0; i < w * h; ++i) EXPECT_LE(MaxChannelDiff(b.Bits()[i], expected[size_t(i)]), 1) << "pixel " << i;
  }
}

TEST(PngReader, TransparentGreyKeyBecomesWhite) {
  std::vector<Bytes> rows = {Bytes{0, 100, 200}};
  png_color_16 key{};
  // Only the exact value 100 is transparent; its neighbours 0 and 200 (0xC8) must come through
  // unchanged.
  key.gray = 100;
  PngOut out;
  ASSERT_TRUE(WritePngRaw(&out, 3, 1, 8, PNG_COLOR_TYPE_GRAY, false, rows.data(), nullptr, nullptr, &key));
  const gfx::Bitmap32 b = codecs::LoadPictureFromMemory(out.bytes, "k.png");
  EXPECT_EQ(b.Pixel(0, 0), 0xFF000000u);
  EXPECT_EQ(b.Pixel(1, 0), 0xFFFFFFFFu);
  EXPECT_EQ(b.Pixel(2, 0), 0xFFC8C8C8u);
}

// --- TIFF ------------------------------------------------------------------------

class TiffReader : public ScratchDir {};

TEST_F(TiffReader, LayoutsThroughTheRgbaReader) {
  // Wider than one 16-pixel tile but lower than one, so the tiled case needs two tiles side by
  // side, the second mostly padding.
  const int w = 20, h = 9;
  struct Case {
    const char* name;
    uint16_t compression, planar, photometric, spp;
    bool tiled;
  } cases[] = {
      {"rgb none contig", COMPRESSION_NONE, PLANARCONFIG_CONTIG, PHOTOMETRIC_RGB, 3, false},
      {"rgb deflate separate", COMPRESSION_ADOBE_DEFLATE, PLANARCONFIG_SEPARATE, PHOTOMETRIC_RGB, 3, false},
      {"rgb packbits tiled", COMPRESSION_PACKBITS, PLANARCONFIG_CONTIG, PHOTOMETRIC_RGB, 3, true},
      {"grey lzw", COMPRESSION_LZW, PLANARCONFIG_CONTIG, PHOTOMETRIC_MINISBLACK, 1, false},
      {"grey inverted", COMPRESSION_NONE, PLANARCONFIG_CONTIG, PHOTOMETRIC_MINISWHITE, 1, false},
      {"rgba unassociated", COMPRESSION_LZW, PLANARCONFIG_CONTIG, PHOTOMETRIC_RGB, 4, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = Path("v.tif");
    TIFF* t = TIFFOpen(path.c_str(), "w");
    ASSERT_NE(t, nullptr);
    TIFFSetField(t, TIFFTAG_IMAGEWIDTH, w);
    TIFFSetField(t, TIFFTAG_IMAGELENGTH, h);
    TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, c.spp);
    TIFFSetField(t, TIFFTAG_PHOTOMETRIC, c.photometric);
    TIFFSetField(t, TIFFTAG_PLANARCONFIG, c.planar);
    TIFFSetField(t, TIFFTAG_COMPRESSION, c.compression);
    if (c.spp == 4) {
      // Unassociated means the colours are not multiplied by alpha, so the expected value blends
      // them as they are.
      const uint16_t extra[1] = {EXTRASAMPLE_UNASSALPHA};
      TIFFSetField(t, TIFFTAG_EXTRASAMPLES, 1, extra);
    }
    // The sum can pass 255 and wraps in the cast: x 19, y 8, s 3 gives 448, stored as 192. The
    // expected pixels and the written rows both use this function, so they agree on the wrap.
    auto sample = [](int x, int y, int s) { return uint8_t(x * 12 + y * 5 + s * 60); };
    std::vector<uint32_t> expected;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const uint8_t r = sample(x, y, 0), g = sample(x, y, 1), b = sample(x, y, 2);
        if (c.spp == 1) {
          // In this photometric 0 is white, so a stored 12 is shown as 243.
          const uint8_t v = c.photometric == PHOTOMETRIC_MINISWHITE ? uint8_t(255 - r) : r;
          expected.push_back(0xFF000000u | uint32_t(v) * 0x010101u);
        } else {
          expected.push_back(OverWhite(gfx::ARGB(c.spp == 4 ? sample(x, y, 3) : 255, r, g, b)));
        }
      }
    if (c.tiled) {
      TIFFSetField(t, TIFFTAG_TILEWIDTH, 16);
      TIFFSetField(t, TIFFTAG_TILELENGTH, 16);
      // Room for three samples a pixel, which fits the one tiled case; a tiled case with another
      // spp would need a different size.
      std::vector<uint8_t> tile(16 * 16 * 3, 0);
      for (int tx = 0; tx < w; tx += 16) {
        // Cleared for each tile, so the padding of the second does not keep pixels of the first.
        // That tile starts at x 16 and holds four columns of the picture.
        std::fill(tile.begin(), tile.end(), 0);
        for (int y = 0; y < 16 && y < h; ++y)
          for (int x = 0; x < 16 && tx + x < w; ++x)
            for (int s = 0; s < 3; ++s) tile[size_t((y * 16 + x) * 3 + s)] = sample(tx + x, y, s);
        // The y of the tile is fixed at 0 because the height fits one row of tiles; a height above
        // 16 would need a loop over y too.
        ASSERT_GE(TIFFWriteTile(t, tile.data(), uint32_t(tx), 0, 0, 0), 0);
      }
    } else if (c.planar == PLANARCONFIG_SEPARATE) {
      // Each colour plane is written from top to bottom before the next one starts, as libtiff
      // wants compressed rows in sequence within a strip.
      for (int s = 0; s < c.spp; ++s)
        for (int y = 0; y < h; ++y) {
          std::vector<uint8_t> row(w);
          for (int x = 0; x < w; ++x) row[size_t(x)] = sample(x, y, s);
          ASSERT_EQ(TIFFWriteScanline(t, row.data(), uint32_t(y), uint16_t(s)), 1);
        }
    } else {
      for (int y = 0; y < h; ++y) {
        std::vector<uint8_t> row;
        for (int x = 0; x < w; ++x)
          for (int s = 0; s < c.spp; ++s) row.push_back(sample(x, y, s));
        ASSERT_EQ(TIFFWriteScanline(t, row.data(), uint32_t(y), 0), 1);
      }
    }
    // Closing writes the directory and the last buffered data, so the file cannot be loaded
    // earlier.
    TIFFClose(t);
    const gfx::Bitmap32 b = codecs::LoadPicture(path);
    ASSERT_EQ(b.Width(), w);
    ASSERT_EQ(b.Height(), h);
    for (int i = 0; i < w * h; ++i) EXPECT_LE(MaxChannelDiff(b.Bits()[i], expected[size_t(i)]), 1) << "pixel " << i;
  }
}

// --- GIF -------------------------------------------------------------------------

int GifOut(GifFileType* g, const GifByteType* d, int n) {
  // UserData is the first argument of EGifOpen. giflib takes a return value other than n as a
  // failed write.
  auto* v = static_cast<Bytes*>(g->UserData);
  v->insert(v->end(), d, d + n);
  return n;
}

// A 6 × 10 screen; the first frame covers 4 × 8 at (1, 1), interlaced or not, pixel
// (x, y) of the frame has index (x + y) % 4 and index 3 is transparent; a second
// frame must be ignored.
Bytes MakeGif(bool interlace, bool localMap) {
  Bytes out;
  int err = 0;
  GifFileType* g = EGifOpen(&out, GifOut, &err);
  GifColorType colors[4] = {{10, 20, 30}, {200, 0, 0}, {0, 200, 0}, {1, 2, 3}};
  GifColorType local[4] = {{0, 0, 255}, {255, 255, 0}, {0, 255, 255}, {9, 9, 9}};
  // giflib accepts only a power of two as the number of colours, and copies the array.
  ColorMapObject* global = GifMakeMapObject(4, colors);
  ColorMapObject* lmap = GifMakeMapObject(4, local);
  // Must precede the screen descriptor, which writes the version header; the transparency
  // extension belongs to GIF89.
  EGifSetGifVersion(g, true);
  EGifPutScreenDesc(g, 6, 10, 2, 0, global);
  GifByteType gce[4] = {1, 0, 0, 3};  // transparency on, index 3
  // Applies to the next image only, so it has to stand directly before the first frame's
  // descriptor.
  EGifPutExtension(g, GRAPHICS_EXT_FUNC_CODE, 4, gce);
  EGifPutImageDesc(g, 1, 1, 4, 8, interlace, localMap ? lmap : nullptr);
  // giflib writes lines in the order it gets them, so the caller does the interlacing: for eight
  // rows that is 0, then 4, then 2 and 6, then the odd ones.
  const std::vector<int> order = interlace ? std::vector<int>{0, 4, 2, 6, 1, 3, 5, 7}
                                           : std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7};
  for (int y : order) {
    GifPixelType row[4];
    for (int x = 0; x < 4; ++x) row[x] = GifPixelType((x + y) % 4);
    EGifPutLine(g, row, 4);
  }
  // giflib drops (and leaks) the previous frame's local map when the next frame starts.
  GifFreeMapObject(g->Image.ColorMap);
  // Leaves no pointer to the freed map in g. Without a local map it was null already, which
  // GifFreeMapObject accepts.
  g->Image.ColorMap = nullptr;
  // Covers the whole screen with index 0, so a reader that drew this frame as well would change
  // the border and the transparent pixels.
  EGifPutImageDesc(g, 0, 0, 6, 10, false, nullptr);
  GifPixelType full[60] = {};
  EGifPutLine(g, full, 60);
  // Writes the trailer and frees g. The two maps below are still ours, as giflib worked on its own
  // copies.
  EGifCloseFile(g, &err);
  GifFreeMapObject(global);
  GifFreeMapObject(lmap);
  return out;
}

TEST(GifReader, FirstFrameOnTheScreenWithTransparencyAsWhite) {
  for (bool interlace : {false, true})
    for (bool localMap : {false, true}) {
      SCOPED_TRACE(::testing::Message() << interlace << localMap);
      const gfx::Bitmap32 b = codecs::LoadPictureFromMemory(MakeGif(interlace, localMap), "f.gif");
      ASSERT_EQ(b.Width(), 6);
      ASSERT_EQ(b.Height(), 10);
      // Index 3 is white under both maps because it is transparent, whatever colour the map gives
      // it.
      const uint32_t pal[4] = {localMap ? 0xFF0000FFu : 0xFF0A141Eu, localMap ? 0xFFFFFF00u : 0xFFC80000u,
                               localMap ? 0xFF00FFFFu : 0xFF00C800u, 0xFFFFFFFFu};
      for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 6; ++x) {
          const bool inside = x >= 1 && x < 5 && y >= 1 && y < 9;
          // Indices count from the frame's corner: screen pixel (2, 3) is frame pixel (1, 2),
          // index 3, so white. Outside the frame white is expected too, not the background entry
          // 0.
          const uint32_t want = inside ? pal[(x - 1 + y - 1) % 4] : 0xFFFFFFFFu;
          EXPECT_EQ(b.Pixel(x, y), want) << x << "," << y;
        }
    }
}

// --- JPEG ------------------------------------------------------------------------

struct JpegSink {
  jpeg_compress_struct c;
  jpeg_error_mgr e;
  // Allocated by libjpeg through jpeg_mem_dest; the caller has to free it.
  unsigned char* buf = nullptr;
  unsigned long size = 0;
};

// 16 × 16 of one colour given in the file's own colour space.
Bytes MakeJpeg(J_COLOR_SPACE space, int components, const uint8_t* pixel) {
  JpegSink s;
  // Set before jpeg_create_compress, which already reports its errors through it.
  s.c.err = jpeg_std_error(&s.e);
  jpeg_create_compress(&s.c);
  jpeg_mem_dest(&s.c, &s.buf, &s.size);
  s.c.image_width = 16;
  s.c.image_height = 16;
  s.c.input_components = components;
  s.c.in_color_space = space;
  // Reads in_color_space to choose the file's colour space, so it must follow the fields above.
  // For CMYK it also turns on the Adobe marker.
  jpeg_set_defaults(&s.c);
  jpeg_set_quality(&s.c, 95, TRUE);
  jpeg_start_compress(&s.c, TRUE);
  std::vector<uint8_t> row(size_t(16 * components));
  // One row of 16 equal pixels serves all 16 lines; a flat colour keeps the loss of JPEG down to
  // rounding.
  for (int x = 0; x < 16; ++x) std::memcpy(&row[size_t(x * components)], pixel, size_t(components));
  while (s.c.next_scanline < 16) {
    JSAMPROW r = row.data();
    jpeg_write_scanlines(&s.c, &r, 1);
  }
  jpeg_finish_compress(&s.c);
  // Copied after jpeg_finish_compress, since buf and size are final only then. Destroying the
  // compressor does not release buf.
  Bytes out(s.buf, s.buf + s.size);
  jpeg_destroy_compress(&s.c);
  free(s.buf);
  return out;
}

TEST(JpegReader, GreyAndAdobeCmyk) {
  const uint8_t grey[1] = {77};
  const gfx::Bitmap32 g = codecs::LoadPictureFromMemory(MakeJpeg(JCS_GRAYSCALE, 1, grey), "g.jpg");
  // 77 is 0x4D.
  EXPECT_LE(MaxChannelDiff(g.Pixel(5, 5), 0xFF4D4D4D), 1);
  // Adobe CMYK files store inverted inks: 255 is no ink.
  const uint8_t cmyk[4] = {255, 0, 255, 255};
  const gfx::Bitmap32 m = codecs::LoadPictureFromMemory(MakeJpeg(JCS_CMYK, 4, cmyk), "m.jpg");
  EXPECT_LE(MaxChannelDiff(m.Pixel(5, 5), 0xFFFF00FF), 3);
  EXPECT_EQ(m.Pixel(5, 5) >> 24, 255u);
}

// --- ICO -------------------------------------------------------------------------

TEST(IcoReader, LargestEntryAsDibOrPng) {
  const gfx::Bitmap32 dib = codecs::LoadPictureFromMemory(MakeIco(false), "i.ico");
  ASSERT_EQ(dib.Width(), 4);
  ASSERT_EQ(dib.Height(), 4);
  EXPECT_EQ(dib.Pixel(1, 1), 0xFF00FF00u);
  // The DIB stores its rows from the bottom up, so this pixel comes from the last row written,
  // where alpha is 0x80.
  EXPECT_EQ(dib.Pixel(0, 0), OverWhite(0x80FF0000u));
  const gfx::Bitmap32 png = codecs::LoadPictureFromMemory(MakeIco(true), "p.ico");
  ASSERT_EQ(png.Width(), 4);
  EXPECT_EQ(png.Pixel(0, 0), 0xFFFFFFFFu);
  EXPECT_EQ(png.Pixel(3, 3), 0xFF00FF00u);
}

TEST(IcoReader, ThirtyTwoBitsWithoutAlphaUseTheAndMask) {
  Bytes dib;  // 4 × 4, every fourth byte 0
  // The header gives a height of 8 for a picture of 4, because it counts the colour rows and the
  // mask rows together.
  Le32(dib, 40), Le32(dib, 4), Le32(dib, 8), Le16(dib, 1), Le16(dib, 32);
  for (int i = 0; i < 6; ++i) Le32(dib, 0);
  // Red with an alpha byte of 0 in every pixel. Taken as real alpha, it would make the whole icon
  // transparent.
  for (int i = 0; i < 16; ++i) Le32(dib, 0x00FF0000u);
  // One bit a pixel, highest bit leftmost, each row padded to four bytes and the bottom row first:
  // 0x80 is x 0 of row 3, 0x10 is x 3 of row 0.
  dib.insert(dib.end(), {0x80, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x10, 0, 0, 0});  // bottom-left; top row: x 3
  Bytes ico;
  Le16(ico, 0), Le16(ico, 1), Le16(ico, 1);
  // The offset 22 is the 6-byte header plus one 16-byte entry.
  ico.insert(ico.end(), {4, 4, 0, 0}), Le16(ico, 1), Le16(ico, 32), Le32(ico, uint32_t(dib.size())), Le32(ico, 22);
  ico.insert(ico.end(), dib.begin(), dib.end());
  const gfx::Bitmap32 b = codecs::LoadPictureFromMemory(ico, "z.ico");
  ASSERT_EQ(b.Width(), 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      const bool masked = (x == 0 && y == 3) || (x == 3 && y == 0);
      EXPECT_EQ(b.Pixel(x, y), masked ? 0xFFFFFFFFu : 0xFFFF0000u) << x << "," << y;
    }
}

TEST(IcoReader, AndMaskMakesPixelsWhite) {
  Bytes ico = MakeIco(false);
  // Keep only the first (2 × 2, 4-bit) entry.
  ico[4] = 1;
  // The small image's offset counts from the start of the file, so it still holds; the second
  // entry and its data just stay behind as unused bytes.
  const gfx::Bitmap32 b = codecs::LoadPictureFromMemory(ico, "m.ico");
  ASSERT_EQ(b.Width(), 2);
  EXPECT_EQ(b.Pixel(0, 0), 0xFFFF0000u);
  EXPECT_EQ(b.Pixel(1, 0), 0xFFFF0000u);
  EXPECT_EQ(b.Pixel(0, 1), 0xFFFF0000u);
  // The mask's first stored row, 0x40, is the bottom one, and its second bit is x 1.
  EXPECT_EQ(b.Pixel(1, 1), 0xFFFFFFFFu);
}

}  // namespace
