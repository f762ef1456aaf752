// Write, then read back: each format and variant, through files and through memory.
#include <cstdio>

#include <jpeglib.h>
#include <tiffio.h>

#include <cmath>
#include <map>
#include <utility>

#include "CodecTestUtil.h"

namespace {

using namespace codectest;

// Sends generated pictures through the encoders and back through the loader, then measures what
// the trip cost. Lossless formats are held to a largest difference per pixel, JPEG to
// signal-to-noise ratio, sampling factors and mean colour, GIF to colour counts and block means.
// Where the loader would hide what was written, the tests read the file itself: a PNG header byte,
// TIFF tags through libtiff, JPEG components through libjpeg. Pictures come from shared pattern
// helpers or from formulas chosen so that their number of colours is known.
double Psnr(const gfx::Bitmap32& a, const gfx::Bitmap32& b) {
  double se = 0;
  // Both pictures are walked by one index, so they must have the same size and at least one pixel.
  // Shifts 0, 8 and 16 cover the three colour bytes; alpha is left out.
  for (size_t i = 0; i < a.PixelCount(); ++i)
    for (int s = 0; s < 24; s += 8) {
      const double d = double((a.Bits()[i] >> s) & 255) - double((b.Bits()[i] >> s) & 255);
      se += d * d;
    }
  const double mse = se / (3.0 * double(a.PixelCount()));
  // Identical pictures would divide by zero, so they score a fixed 99. Otherwise a mean squared
  // error of 1 gives about 48 dB, and 16 gives about 36 dB.
  return mse == 0 ? 99 : 10 * std::log10(255.0 * 255.0 / mse);
}

// Takes its picture by value and blends that copy over white, so the caller's picture keeps its
// alpha.
gfx::Bitmap32 Composited(gfx::Bitmap32 b) {
  for (size_t i = 0; i < b.PixelCount(); ++i) b.Bits()[i] = OverWhite(b.Bits()[i]);
  return b;
}

class RoundTrip : public ScratchDir {};

TEST_F(RoundTrip, LosslessFormatsGiveBackTheirPixels) {
  const gfx::Bitmap32 opaque = Pattern(37, 23);
  const gfx::Bitmap32 alpha = Pattern(37, 23, true);
  // 200 colours: the GIF keeps them exactly.
  gfx::Bitmap32 fewColours(31, 19);
  // The 589 pixels run through all 200 multiples. The largest, 199 * 0x010307, still fits in 24
  // bits, so the colours are distinct and the alpha byte is untouched.
  for (int i = 0; i < 31 * 19; ++i) fewColours.Bits()[i] = 0xFF000000u | uint32_t(i % 200) * 0x010307u;
  struct Case {
    const char* file;
    const gfx::Bitmap32* picture;
    std::function<void(const gfx::Bitmap32&, const std::string&)> save;
    gfx::Bitmap32 expected;
    int tolerance;
  };
  // The expected picture differs by format: the 32-bit BMP gives alpha back as it was, PNG and
  // TIFF come back blended over white, and the 24-bit BMP equals the opaque pattern.
  const std::vector<Case> cases = {
      {"a.bmp", &alpha, [](auto& b, auto& p) { codecs::SaveBmp32(b, p); }, alpha, 0},
      {"o.bmp", &opaque, [](auto& b, auto& p) { codecs::SaveBmp32(b, p); }, opaque, 0},
      {"o24.bmp", &alpha, [](auto& b, auto& p) { codecs::SaveBmp24(gfx::Dib24(b), p); }, Composited(Pattern(37, 23)), 0},
      {"o.png", &opaque, [](auto& b, auto& p) { codecs::SavePng(b, p); }, opaque, 0},
      {"a.png", &alpha, [](auto& b, auto& p) { codecs::SavePng(b, p); }, Composited(alpha), 0},
      {"o.tif", &opaque, [](auto& b, auto& p) { codecs::SaveTiff(b, p); }, opaque, 0},
      // The TIFF reader premultiplies, so a rounding step may differ by one.
      {"a.tif", &alpha, [](auto& b, auto& p) { codecs::SaveTiff(b, p); }, Composited(alpha), 1},
      {"f.gif", &fewColours, [](auto& b, auto& p) { codecs::SaveGif(b, p, codecs::GifColors::Auto, true); },
       fewColours, 0},
      {"f256.gif", &fewColours,
       [](auto& b, auto& p) { codecs::SaveGif(b, p, codecs::GifColors::Colors256, false); }, fewColours, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    c.save(*c.picture, Path(c.file));
    const gfx::Bitmap32 back = codecs::LoadPicture(Path(c.file));
    EXPECT_LE(MaxDiff(back, c.expected), c.tolerance);
  }
  // The 24-bit writer drops alpha; the colour bytes stay as they were.
  gfx::Bitmap32 colours = alpha;
  for (size_t i = 0; i < colours.PixelCount(); ++i) colours.Bits()[i] |= 0xFF000000u;
  // Reads the file the loop above left in the scratch folder, so the o24.bmp case must stay in the
  // table.
  EXPECT_EQ(MaxDiff(codecs::LoadPicture(Path("o24.bmp")), colours), 0);
}

TEST_F(RoundTrip, PngAndTiffWriteAlphaOnlyWhenNeeded) {
  const codectest::Bytes o = codecs::EncodePng(Pattern(8, 8)), a = codecs::EncodePng(Pattern(8, 8, true));
  // Byte 25 follows the 8-byte signature, 8 bytes of chunk length and type, 4 each of width and
  // height, and 1 of bit depth.
  EXPECT_EQ(o[25], 2);  // colour type in IHDR: RGB
  EXPECT_EQ(a[25], 6);  // RGBA
  for (bool withAlpha : {false, true}) {
    const auto bytes = codecs::EncodeTiff(Pattern(8, 8, withAlpha));
    WriteBytes("t.tif", bytes);
    TIFF* t = TIFFOpen(Path("t.tif").c_str(), "r");
    ASSERT_NE(t, nullptr);
    // TIFFGetField is variadic and writes through these pointers unchecked; both tags are 16-bit,
    // so the variables must be uint16_t.
    uint16_t spp = 0, compression = 0;
    TIFFGetField(t, TIFFTAG_SAMPLESPERPIXEL, &spp);
    TIFFGetField(t, TIFFTAG_COMPRESSION, &compression);
    TIFFClose(t);
    EXPECT_EQ(spp, withAlpha ? 4 : 3);
    EXPECT_EQ(compression, COMPRESSION_LZW);
  }
}

TEST(JpegRoundTrip, QualityIsClampedAndControlsSizeAndFidelity) {
  const gfx::Bitmap32 b = Smooth(96, 64);
  // Comparing whole files shows the clamp: 0 acts as 1, and 250 as 100.
  EXPECT_EQ(codecs::EncodeJpeg(b, 0), codecs::EncodeJpeg(b, 1));
  EXPECT_EQ(codecs::EncodeJpeg(b, 250), codecs::EncodeJpeg(b, 100));
  const auto q10 = codecs::EncodeJpeg(b, 10), q90 = codecs::EncodeJpeg(b, 90);
  EXPECT_LT(q10.size(), q90.size());
  const double p10 = Psnr(codecs::LoadPictureFromMemory(q10, "q10.jpg"), b);
  const double p90 = Psnr(codecs::LoadPictureFromMemory(q90, "q90.jpg"), b);
  // 38 dB is a mean squared error of about 10, or some 3 levels a sample.
  EXPECT_GT(p90, 38);
  EXPECT_LT(p10, p90);
  // Alpha does not reach the file: the same colours give the same bytes.
  gfx::Bitmap32 transparent = b;
  for (size_t i = 0; i < transparent.PixelCount(); ++i) transparent.Bits()[i] &= 0x00FFFFFF;
  EXPECT_EQ(codecs::EncodeJpeg(transparent, 75), codecs::EncodeJpeg(b, 75));
}

// (horizontal, vertical) sampling factor of each component, as the file's frame header says.
std::vector<std::pair<int, int>> SamplingFactors(const std::vector<uint8_t>& jpg) {
  jpeg_decompress_struct c;
  jpeg_error_mgr e;
  // The error handler must be in place before the decompressor is created, since creation reports
  // through it. The standard handler exits the process on a fatal error, so this helper expects a
  // well-formed JPEG.
  c.err = jpeg_std_error(&e);
  jpeg_create_decompress(&c);
  jpeg_mem_src(&c, jpg.data(), static_cast<unsigned long>(jpg.size()));
  // The header is enough to fill comp_info; no pixels are decoded. The memory source reads
  // straight from jpg, which must outlive these calls.
  jpeg_read_header(&c, TRUE);
  std::vector<std::pair<int, int>> f;
  for (int i = 0; i < c.num_components; ++i) f.emplace_back(c.comp_info[i].h_samp_factor, c.comp_info[i].v_samp_factor);
  // Destroying the decompressor frees comp_info, so the factors have been copied out first.
  jpeg_destroy_decompress(&c);
  return f;
}

TEST(JpegRoundTrip, FromQuality90TheColourIsNotSubsampled) {
  // Saturated colours changing every pixel: what halving the colour planes loses.
  gfx::Bitmap32 b(96, 64);
  static const uint32_t kColours[4] = {0xFFE01010u, 0xFF1030E0u, 0xFF10C020u, 0xFFE0D010u};
  // Rows go in bands of three, each shifted two colours from the last, so a 2 x 2 block across a
  // band edge mixes all four: at x = 0, rows 2 and 3 hold colours 0, 1 and 2, 3.
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 96; ++x) b.SetPixel(x, y, kColours[(x + 2 * (y / 3)) % 4]);
  using F = std::vector<std::pair<int, int>>;
  // Factors are relative: 2 x 2 for the first component against 1 x 1 for the others stores the
  // colour planes at half width and half height.
  const F full = {{1, 1}, {1, 1}, {1, 1}}, halved = {{2, 2}, {1, 1}, {1, 1}};
  std::map<int, double> psnr;
  for (int q : {50, 89, 90, 95, 100}) {
    SCOPED_TRACE(q);
    const std::vector<uint8_t> jpg = codecs::EncodeJpeg(b, q);
    EXPECT_EQ(SamplingFactors(jpg), q >= 90 ? full : halved);
    psnr[q] = Psnr(codecs::LoadPictureFromMemory(jpg, "c.jpg"), b);
  }
  EXPECT_GT(psnr[100], 40.0);
  // 89 and 90 lie on either side of the switch. 6 dB means about a quarter of the squared error,
  // which ties the gain to the full colour planes.
  EXPECT_GT(psnr[90], psnr[89] + 6.0);
}

TEST(JpegRoundTrip, ScaledLoadingPicksTheSmallestCoveringScale) {
  const auto jpg = codecs::EncodeJpeg(Smooth(64, 48), 90);
  // The box gives a fit that keeps the proportions, and the smallest n/8 covering it is chosen.
  // For 33 x 25, 4/8 would give 32 x 24, too small, so 5/8 gives 40 x 30.
  struct Case {
    int maxW, maxH, w, h;
  } cases[] = {
      {16, 16, 16, 12},    // fit 16 × 12: 2/8
      {15, 15, 16, 12},    // fit 15 × 11: still 2/8
      {8, 100, 8, 6},      // 1/8
      {33, 25, 40, 30},    // fit 33 × 25: 5/8
      {63, 100, 64, 48},   // nearly full: 8/8
      {500, 500, 64, 48},  // never enlarged
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.maxW) + "x" + std::to_string(c.maxH));
    const gfx::Bitmap32 s = codecs::LoadPictureScaledFromMemory(jpg, "s.jpg", c.maxW, c.maxH);
    EXPECT_EQ(s.Width(), c.w);
    EXPECT_EQ(s.Height(), c.h);
  }
  // The reduced decode still shows the picture: its mean colour matches the full one.
  const gfx::Bitmap32 full = codecs::LoadPictureFromMemory(jpg, "s.jpg");
  const gfx::Bitmap32 eighth = codecs::LoadPictureScaledFromMemory(jpg, "s.jpg", 8, 8);
  auto mean = [](const gfx::Bitmap32& b, int shift) {
    double s = 0;
    for (size_t i = 0; i < b.PixelCount(); ++i) s += (b.Bits()[i] >> shift) & 255;
    return s / double(b.PixelCount());
  };
  for (int shift : {0, 8, 16}) EXPECT_NEAR(mean(eighth, shift), mean(full, shift), 2.0);
  // Reduced further by a whole factor where even 1/8 is twice the fit or more: 64 × 48
  // at 1/8 is 8 × 6, which halves to the fit of 4 × 3.
  const gfx::Bitmap32 quarter = codecs::LoadPictureScaledFromMemory(jpg, "s.jpg", 4, 4);
  EXPECT_EQ(quarter.Width(), 4);
  EXPECT_EQ(quarter.Height(), 3);
}

TEST(GifRoundTrip, ReductionRespectsTheColourCount) {
  const gfx::Bitmap32 photo = Smooth(120, 80);  // thousands of colours
  // With 256 colours or fewer the larger palettes would have nothing to reduce, and their limits
  // would prove nothing.
  ASSERT_GT(codecs::CountUniqueColors(photo), 256);
  struct Case {
    codecs::GifColors colors;
    int64_t limit;
    int maxError;
  } cases[] = {{codecs::GifColors::Two, 2, 100}, {codecs::GifColors::Sixteen, 16, 40},
               {codecs::GifColors::Colors256, 256, 12}, {codecs::GifColors::Auto, 256, 12}};
  for (const Case& c : cases) {
    for (bool dither : {false, true}) {
      SCOPED_TRACE(std::to_string(c.limit) + (dither ? " dithered" : ""));
      const gfx::Bitmap32 back = codecs::LoadPictureFromMemory(codecs::EncodeGif(photo, c.colors, dither), "g.gif");
      EXPECT_LE(codecs::CountUniqueColors(back), c.limit);
      // Dithering pushes single pixels away from their nearest colour on purpose, so a bound per
      // pixel applies only without it.
      if (!dither) {
        EXPECT_LE(MaxDiff(back, photo), c.maxError);
      }
    }
  }
  // A picture of exactly 2 or 16 colours survives the matching reduction unchanged.
  for (int n : {2, 16}) {
    gfx::Bitmap32 b(40, 30);
    // 7 shares no factor with 2 or 16, so every remainder occurs. Even 15 * 0x0F1F2F fits in 24
    // bits, so there are exactly n colours. With each in the palette, dithering has no error to
    // spread.
    for (int i = 0; i < 1200; ++i) b.Bits()[i] = 0xFF000000u | uint32_t((i * 7) % n) * 0x0F1F2Fu;
    const auto colors = n == 2 ? codecs::GifColors::Two : codecs::GifColors::Sixteen;
    EXPECT_EQ(MaxDiff(codecs::LoadPictureFromMemory(codecs::EncodeGif(b, colors, true), "e.gif"), b), 0) << n;
  }
}

TEST(GifRoundTrip, DitheringKeepsTheLocalMeanOfAGreyRamp) {
  gfx::Bitmap32 ramp(256, 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 256; ++x) ramp.SetPixel(x, y, 0xFF000000u | uint32_t(x) * 0x010101u);
  const auto plain = codecs::LoadPictureFromMemory(codecs::EncodeGif(ramp, codecs::GifColors::Two, false), "p.gif");
  const auto dith = codecs::LoadPictureFromMemory(codecs::EncodeGif(ramp, codecs::GifColors::Two, true), "d.gif");
  // The two greys of the palette; only blocks whose mean lies between them can be matched.
  int lo = 255, hi = 0;
  for (size_t i = 0; i < plain.PixelCount(); ++i) {
    lo = std::min(lo, int(plain.Bits()[i] & 255));
    hi = std::max(hi, int(plain.Bits()[i] & 255));
  }
  // A gap above 60 leaves at least two whole 16-column blocks between the greys. With none, the
  // worst error would stay 0 and the dithered check would pass without measuring anything.
  ASSERT_LT(lo + 60, hi);
  // Mean grey of 16 × 16 blocks: the error of the worst block.
  auto worstBlock = [&](const gfx::Bitmap32& g) {
    double worst = 0;
    for (int bx = 0; bx < 256; bx += 16) {
      // Column x has grey x, so a block spans greys bx to bx + 15. A mix of two greys cannot
      // average to a value outside them.
      if (bx < lo || bx + 15 > hi) continue;
      for (int by = 0; by < 32; by += 16) {
        double s = 0, ref = 0;
        for (int y = by; y < by + 16; ++y)
          for (int x = bx; x < bx + 16; ++x) s += g.Pixel(x, y) & 255, ref += x;
        // Both sums cover 256 pixels. The block at bx = 64 has a true mean of 71.5; painted wholly
        // in a grey of 40 it would score 31.5.
        worst = std::max(worst, std::abs(s - ref) / 256);
      }
    }
    return worst;
  };
  // Without dithering the same measure must come out bad, which proves that it can tell the two
  // apart.
  EXPECT_GT(worstBlock(plain), 25);
  EXPECT_LT(worstBlock(dith), 6);
}

TEST(CountUniqueColors, IgnoresAlphaAndCountsTriples) {
  gfx::Bitmap32 b(2, 2);
  b.SetPixel(0, 0, 0xFF000000);
  b.SetPixel(1, 0, 0xFFFFFFFF);
  // Transparent black has the same colour bytes as the opaque black above, so four pixels make
  // three colours.
  b.SetPixel(0, 1, 0x00000000);
  b.SetPixel(1, 1, 0xFFFF0000);
  EXPECT_EQ(codecs::CountUniqueColors(b), 3);
  EXPECT_EQ(codecs::CountUniqueColors(gfx::Bitmap32()), 0);
}

}  // namespace
