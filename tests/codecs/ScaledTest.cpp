// Scaled loading for thumbnails: every format reduced row by row into the box's size.
// The result must equal the whole picture reduced by the documented whole factor, and
// the memory held must stay near the box's size whatever the picture's.
#include <sys/stat.h>

#include <cstdio>

#include <gif_lib.h>
#include <png.h>
#include <tiffio.h>

#include <cmath>
#include <csetjmp>
#include <functional>

#include "AllocMeter.h"
#include "Fixtures.h"

namespace {

using namespace codectest;

// The largest k for which max(1, floor(w / k)) x max(1, floor(h / k)) still covers the fit
// of w x h into the box (the fit rounded to whole pixels, at least 1), and no larger than
// the longer side; 1 when the picture fits.
int Factor(int w, int h, int maxW, int maxH) {
  if (w <= maxW && h <= maxH) return 1;
  const double s = std::min(double(maxW) / w, double(maxH) / h);
  const long fw = std::max(1L, std::lround(w * s)), fh = std::max(1L, std::lround(h * s));
  int k = 1;
  while (k < std::max(w, h) && std::max(1, w / (k + 1)) >= fw && std::max(1, h / (k + 1)) >= fh) ++k;
  return k;
}

// Means of k x k blocks, the last column and row of blocks taking the remainder, colours
// weighted by alpha (0 where a block is all transparent).
gfx::Bitmap32 Reduce(const gfx::Bitmap32& b, int k) {
  const int ow = std::max(1, b.Width() / k), oh = std::max(1, b.Height() / k);
  auto end = [k](int o, int n, int size) { return o == n - 1 ? size : (o + 1) * k; };
  gfx::Bitmap32 out(ow, oh);
  for (int oy = 0; oy < oh; ++oy)
    for (int ox = 0; ox < ow; ++ox) {
      double n = 0, a = 0, c[3] = {0, 0, 0};
      for (int y = oy * k; y < end(oy, oh, b.Height()); ++y)
        for (int x = ox * k; x < end(ox, ow, b.Width()); ++x) {
          const uint32_t p = b.Pixel(x, y);
          const double pa = p >> 24;
          n += 1, a += pa;
          for (int i = 0; i < 3; ++i) c[i] += ((p >> (8 * i)) & 255) * pa;
        }
      uint32_t v = 0;
      if (a > 0) {
        v = uint32_t(std::lround(a / n)) << 24;
        for (int i = 0; i < 3; ++i) v |= uint32_t(std::lround(c[i] / a)) << (8 * i);
      }
      out.SetPixel(ox, oy, v);
    }
  return out;
}

// What a reduced interlaced PNG is made from: each even row replaced by the odd row
// below it (the last row of an odd height by the one above).
gfx::Bitmap32 OddRows(gfx::Bitmap32 b) {
  for (int y = 0; y < b.Height(); y += 2) {
    const int from = y + 1 < b.Height() ? y + 1 : y - 1;
    if (from >= 0) std::copy(b.ScanLine(from), b.ScanLine(from) + b.Width(), b.ScanLine(y));
  }
  return b;
}

// --- Files in layouts our writers do not produce --------------------------------

void PngOut(png_structp p, png_bytep d, png_size_t n) {
  auto* v = static_cast<Bytes*>(png_get_io_ptr(p));
  v->insert(v->end(), d, d + n);
}
void PngFlushNone(png_structp) {}

Bytes InterlacedPng(const gfx::Bitmap32& b) {
  Bytes out;
  png_structp p = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(p);
  if (setjmp(png_jmpbuf(p))) {
    png_destroy_write_struct(&p, &info);
    return {};
  }
  png_set_write_fn(p, &out, PngOut, PngFlushNone);
  png_set_IHDR(p, info, png_uint_32(b.Width()), png_uint_32(b.Height()), 8, PNG_COLOR_TYPE_RGB_ALPHA,
               PNG_INTERLACE_ADAM7, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(p, 1);
  png_write_info(p, info);
  png_set_bgr(p);
  const int passes = png_set_interlace_handling(p);
  for (int pass = 0; pass < passes; ++pass)
    for (int y = 0; y < b.Height(); ++y)
      png_write_row(p, reinterpret_cast<png_bytep>(const_cast<uint32_t*>(b.ScanLine(y))));
  png_write_end(p, info);
  png_destroy_write_struct(&p, &info);
  return out;
}

int GifOut(GifFileType* g, const GifByteType* d, int n) {
  static_cast<Bytes*>(g->UserData)->insert(static_cast<Bytes*>(g->UserData)->end(), d, d + n);
  return n;
}

// An interlaced frame of fw x fh at (left, top) on a larger screen; index (x * 7 + y * 3)
// mod 64, index 5 transparent.
Bytes OffsetGif(int sw, int sh, int left, int top, int fw, int fh) {
  Bytes out;
  int err = 0;
  GifFileType* g = EGifOpen(&out, GifOut, &err);
  std::vector<GifColorType> colors(64);
  for (int i = 0; i < 64; ++i) colors[size_t(i)] = {uint8_t(i * 4), uint8_t(255 - i * 3), uint8_t(i * 11)};
  ColorMapObject* map = GifMakeMapObject(64, colors.data());
  EGifSetGifVersion(g, true);
  EGifPutScreenDesc(g, sw, sh, 6, 0, map);
  GifByteType gce[4] = {1, 0, 0, 5};
  EGifPutExtension(g, GRAPHICS_EXT_FUNC_CODE, 4, gce);
  EGifPutImageDesc(g, left, top, fw, fh, true, nullptr);
  std::vector<GifPixelType> row(static_cast<size_t>(fw));
  static const int kStart[4] = {0, 4, 2, 1}, kStep[4] = {8, 8, 4, 2};
  for (int pass = 0; pass < 4; ++pass)
    for (int y = kStart[pass]; y < fh; y += kStep[pass]) {
      for (int x = 0; x < fw; ++x) row[size_t(x)] = GifPixelType((x * 7 + y * 3) % 64);
      EGifPutLine(g, row.data(), fw);
    }
  EGifCloseFile(g, &err);
  GifFreeMapObject(map);
  return out;
}

struct TiffLayout {
  uint16_t compression = COMPRESSION_LZW;
  uint16_t photometric = PHOTOMETRIC_RGB;
  uint16_t spp = 3;
  uint32_t rowsPerStrip = 8;  // 0: tiles of 32 x 32
  uint16_t orientation = ORIENTATION_TOPLEFT;
};

// The picture's colours (grey: the green byte; palette: the low 6 bits of green).
bool WriteTiff(const std::string& path, const gfx::Bitmap32& b, const TiffLayout& l) {
  TIFF* t = TIFFOpen(path.c_str(), "w");
  if (!t) return false;
  const int w = b.Width(), h = b.Height();
  TIFFSetField(t, TIFFTAG_IMAGEWIDTH, w);
  TIFFSetField(t, TIFFTAG_IMAGELENGTH, h);
  TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 8);
  TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, l.spp);
  TIFFSetField(t, TIFFTAG_PHOTOMETRIC, l.photometric);
  TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  TIFFSetField(t, TIFFTAG_COMPRESSION, l.compression);
  TIFFSetField(t, TIFFTAG_ORIENTATION, l.orientation);
  if (l.spp == 4 && l.photometric == PHOTOMETRIC_RGB) {
    const uint16_t extra[1] = {EXTRASAMPLE_UNASSALPHA};
    TIFFSetField(t, TIFFTAG_EXTRASAMPLES, 1, extra);
  }
  std::vector<uint16_t> map(256);
  if (l.photometric == PHOTOMETRIC_PALETTE) {
    std::vector<uint16_t> r(256), g(256), bl(256);
    for (int i = 0; i < 256; ++i) r[size_t(i)] = uint16_t(i * 257), g[size_t(i)] = uint16_t((255 - i) * 257), bl[size_t(i)] = uint16_t((i * 5 % 256) * 257);
    TIFFSetField(t, TIFFTAG_COLORMAP, r.data(), g.data(), bl.data());
  }
  auto samples = [&](int x, int y, uint8_t* d) {
    const uint32_t c = b.Pixel(x, y);
    if (l.spp == 1) {
      d[0] = l.photometric == PHOTOMETRIC_PALETTE ? uint8_t((c >> 8) & 63) : uint8_t(c >> 8);
      return;
    }
    d[0] = uint8_t(c >> 16), d[1] = uint8_t(c >> 8), d[2] = uint8_t(c);
    if (l.spp == 4) d[3] = uint8_t(c >> 24);
  };
  bool ok = true;
  if (l.rowsPerStrip == 0) {
    TIFFSetField(t, TIFFTAG_TILEWIDTH, 32);
    TIFFSetField(t, TIFFTAG_TILELENGTH, 32);
    std::vector<uint8_t> tile(size_t(32 * 32 * l.spp));
    for (int ty = 0; ty < h; ty += 32)
      for (int tx = 0; tx < w; tx += 32) {
        std::fill(tile.begin(), tile.end(), 0);
        for (int y = 0; y < 32 && ty + y < h; ++y)
          for (int x = 0; x < 32 && tx + x < w; ++x) samples(tx + x, ty + y, &tile[size_t((y * 32 + x) * l.spp)]);
        ok = ok && TIFFWriteTile(t, tile.data(), uint32_t(tx), uint32_t(ty), 0, 0) >= 0;
      }
  } else {
    TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, l.rowsPerStrip);
    std::vector<uint8_t> row(size_t(w * l.spp));
    for (int y = 0; y < h && ok; ++y) {
      for (int x = 0; x < w; ++x) samples(x, y, &row[size_t(x * l.spp)]);
      ok = TIFFWriteScanline(t, row.data(), uint32_t(y), 0) == 1;
    }
  }
  TIFFClose(t);
  return ok;
}

Bytes ReadFile(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(f), {});
}

// An icon with one 32-bit DIB carrying alpha.
Bytes AlphaIco(const gfx::Bitmap32& b) {
  Bytes dib;
  Le32(dib, 40), Le32(dib, uint32_t(b.Width())), Le32(dib, uint32_t(2 * b.Height())), Le16(dib, 1), Le16(dib, 32);
  for (int i = 0; i < 6; ++i) Le32(dib, 0);
  for (int y = b.Height() - 1; y >= 0; --y)
    for (int x = 0; x < b.Width(); ++x) Le32(dib, b.Pixel(x, y));
  dib.resize(dib.size() + size_t((b.Width() + 31) / 32 * 4 * b.Height()), 0);
  Bytes ico;
  Le16(ico, 0), Le16(ico, 1), Le16(ico, 1);
  ico.insert(ico.end(), {0, 0, 0, 0}), Le16(ico, 1), Le16(ico, 32), Le32(ico, uint32_t(dib.size())), Le32(ico, 22);
  ico.insert(ico.end(), dib.begin(), dib.end());
  return ico;
}

// RLE8 of a picture whose palette index is (x / 3 + y) % 16, runs of three.
Bytes Rle8(int w, int h, bool topDown) {
  BmpLayout s{40, w, topDown ? -h : h, 8, 1, {}, {}, 0, {}};
  for (uint32_t i = 0; i < 16; ++i) s.palette.push_back(i * 0x0F0B07u);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; x += 3) s.pixels.insert(s.pixels.end(), {uint8_t(std::min(3, w - x)), uint8_t((x / 3 + y) % 16)});
    s.pixels.insert(s.pixels.end(), {0, 0});
  }
  s.pixels.insert(s.pixels.end(), {0, 1});
  return MakeBmp(s);
}

class Scaled : public ScratchDir {};

TEST_F(Scaled, EveryFormatGivesTheWholePictureReducedByTheWholeFactor) {
  const gfx::Bitmap32 alpha = Pattern(150, 97, true), opaque = Pattern(150, 97);
  const gfx::Bitmap32 big = Pattern(2100, 2050, true);  // one strip of it exceeds what is decoded at once
  struct Case {
    std::string name;
    Bytes bytes;
    bool interlaced = false;
  };
  std::vector<Case> cases = {
      {"a.bmp", codecs::EncodeBmp32(alpha)},
      {"o.bmp", codecs::EncodeBmp32(opaque)},  // fourth bytes 255
      {"rgb.bmp", codecs::EncodeBmp24(gfx::Dib24(alpha))},
      {"rle.bmp", Rle8(151, 98, false)},
      {"rle-top-down.bmp", Rle8(151, 98, true)},
      {"a.png", codecs::EncodePng(alpha)},
      {"i.png", InterlacedPng(alpha), true},
      {"i-odd.png", InterlacedPng(Pattern(149, 95, true)), true},
      {"i-flat.png", InterlacedPng(Pattern(300, 3, true)), true},
      {"i-line.png", InterlacedPng(Pattern(300, 1, true)), true},
      {"o.gif", OffsetGif(160, 110, 7, 5, 140, 97)},
      {"o.tif", codecs::EncodeTiff(opaque)},
      {"a.tif", codecs::EncodeTiff(alpha)},
      {"a.ico", AlphaIco(Pattern(64, 48, true))},
      {"wide.png", codecs::EncodePng(Pattern(700, 9))},
  };
  // TIFF layouts, through files written by the library.
  const std::vector<std::pair<std::string, TiffLayout>> tiffs = {
      {"tiles.tif", {COMPRESSION_ADOBE_DEFLATE, PHOTOMETRIC_RGB, 3, 0, ORIENTATION_TOPLEFT}},
      {"bottom-up.tif", {COMPRESSION_LZW, PHOTOMETRIC_RGB, 3, 10, ORIENTATION_BOTLEFT}},
      {"grey.tif", {COMPRESSION_PACKBITS, PHOTOMETRIC_MINISBLACK, 1, 7, ORIENTATION_TOPLEFT}},
  };
  for (const auto& [name, layout] : tiffs) {
    ASSERT_TRUE(WriteTiff(Path(name), alpha, layout));
    cases.push_back({name, ReadFile(Path(name))});
  }
  // One strip for the whole picture: read scanline by scanline, or whole where the
  // layout is not one of those (CMYK).
  const std::vector<std::pair<std::string, TiffLayout>> strips = {
      {"strip-rgba.tif", {COMPRESSION_LZW, PHOTOMETRIC_RGB, 4, 2050, ORIENTATION_TOPLEFT}},
      {"strip-grey.tif", {COMPRESSION_ADOBE_DEFLATE, PHOTOMETRIC_MINISWHITE, 1, 2050, ORIENTATION_BOTLEFT}},
      {"strip-palette.tif", {COMPRESSION_LZW, PHOTOMETRIC_PALETTE, 1, 2050, ORIENTATION_TOPLEFT}},
      {"strip-cmyk.tif", {COMPRESSION_LZW, PHOTOMETRIC_SEPARATED, 4, 2050, ORIENTATION_TOPLEFT}},
  };
  for (const auto& [name, layout] : strips) {
    ASSERT_TRUE(WriteTiff(Path(name), big, layout));
    cases.push_back({name, ReadFile(Path(name))});
  }
  for (const Case& c : cases) {
    ASSERT_FALSE(c.bytes.empty()) << c.name;
    WriteBytes(c.name, c.bytes);
    const gfx::Bitmap32 full = codecs::LoadPictureFromMemory(c.bytes, c.name);
    for (auto [maxW, maxH] : {std::pair{20, 20}, {33, 90}, {1, 1}, {64, 48}, {5000, 5000}}) {
      SCOPED_TRACE(c.name + " into " + std::to_string(maxW) + "x" + std::to_string(maxH));
      const int k = Factor(full.Width(), full.Height(), maxW, maxH);
      const gfx::Bitmap32 want = k == 1 ? full : Reduce(c.interlaced && full.Height() > 1 ? OddRows(full) : full, k);
      const gfx::Bitmap32 fromMemory = codecs::LoadPictureScaledFromMemory(c.bytes, c.name, maxW, maxH);
      EXPECT_TRUE(SamePixels(fromMemory, want)) << fromMemory.Width() << "x" << fromMemory.Height() << " against "
                                                << want.Width() << "x" << want.Height();
      EXPECT_TRUE(SamePixels(codecs::LoadPictureScaled(Path(c.name), maxW, maxH), fromMemory));
    }
  }
}

TEST_F(Scaled, ResultCoversTheFitByAtMostTwice) {
  const Bytes png = codecs::EncodePng(Pattern(1000, 10));
  struct Case {
    int maxW, maxH, w, h;
  } cases[] = {
      {90, 90, 90, 1},     // fit 90 x 1: k 11, the last block 10 + 1 columns
      {100, 100, 100, 1},  // k 10, exactly the fit
      {51, 51, 52, 1},     // fit 51 x 1: k 19 gives floor(1000 / 19) = 52
      {2000, 10, 1000, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.maxW) + "x" + std::to_string(c.maxH));
    const gfx::Bitmap32 b = codecs::LoadPictureScaledFromMemory(png, "w.png", c.maxW, c.maxH);
    EXPECT_EQ(b.Width(), c.w);
    EXPECT_EQ(b.Height(), c.h);
  }
}

TEST_F(Scaled, AnOrdinaryThirtyTwoBitBmpGivesAnOpaqueThumbnail) {
  Bytes v = codecs::EncodeBmp32(Pattern(200, 120));
  for (size_t i = 54 + 3; i < v.size(); i += 4) v[i] = 0;
  const gfx::Bitmap32 t = codecs::LoadPictureScaledFromMemory(v, "z.bmp", 90, 90);
  ASSERT_FALSE(t.Empty());
  for (size_t i = 0; i < t.PixelCount(); ++i) ASSERT_EQ(t.Bits()[i] >> 24, 255u) << i;
}

TEST_F(Scaled, MemoryStaysNearTheBoxWhateverThePictureSize) {
  // 2400 x 1600 pictures (15 MB each when whole) of 150 colours, so that GIF keeps them.
  gfx::Bitmap32 pic(2400, 1600);
  for (int y = 0; y < pic.Height(); ++y)
    for (int x = 0; x < pic.Width(); ++x) pic.SetPixel(x, y, gfx::ARGB(255, uint8_t(x / 160 * 16), uint8_t(y / 160 * 16), 128));
  const std::vector<std::pair<std::string, Bytes>> files = {
      {"p.png", codecs::EncodePng(pic)},
      {"i.png", InterlacedPng(pic)},
      {"b.bmp", codecs::EncodeBmp24(gfx::Dib24(pic))},
      {"t.tif", codecs::EncodeTiff(pic)},
      {"g.gif", codecs::EncodeGif(pic, codecs::GifColors::Auto, false)},
      {"j.jpg", codecs::EncodeJpeg(pic, 85)},
  };
  for (const auto& [name, bytes] : files) {
    SCOPED_TRACE(name);
    WriteBytes(name, bytes);
    AllocMeter meter;
    const gfx::Bitmap32 t = codecs::LoadPictureScaled(Path(name), 90, 90);
    EXPECT_LT(meter.Peak(), size_t(2) << 20);
    // JPEG: decoded at 1/8 (300 x 200), then reduced.
    const int k = name == "j.jpg" ? Factor(300, 200, 90, 90) : Factor(2400, 1600, 90, 90);
    EXPECT_EQ(t.Width(), (name == "j.jpg" ? 300 : 2400) / k);
    const uint32_t mid = t.Pixel(t.Width() / 2, t.Height() / 2), want = pic.Pixel(1200, 800);
    EXPECT_LE(MaxChannelDiff(mid, want), 24);
  }
}

TEST_F(Scaled, OnlyRegularFilesAreOpened) {
  const std::string fifo = Path("pipe.png");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_THROW(codecs::LoadPictureScaled(fifo, 90, 90), codecs::CodecError);  // at once, no writer awaited
  EXPECT_THROW(codecs::LoadPictureScaled(Path("missing.png"), 90, 90), codecs::CodecError);
}

}  // namespace
