// Masks: the background's alpha from the inverted mask, the effects and `Opina`, the fill
// kinds, and the contour band of the worked example.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "gfx/Dib24.h"
#include "gfx/Layer.h"
#include "gfx/Numbers.h"
#include "ops/Masks.h"
#include "ops/Vortfx.h"
#include "test_fills_pictures.h"

namespace {

using gfx::Bitmap32;
using decor_test::Distinct;


// White window [x0, x1) × [y0, y1) in black.
Bitmap32 Window(int w, int h, int x0, int y0, int x1, int y1) {
  Bitmap32 m(w, h);
  m.Fill(0xFF000000u);
  m.FillRect(x0, y0, x1, y1, 0xFFFFFFFFu);
  return m;
}

// Alpha the background layer must get: luminance of the treated mask under each pixel's centre.
void ExpectAlphaFrom(const Bitmap32& layer, const Bitmap32& treated, const char* what) {
  const int W = layer.Width(), H = layer.Height();
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      // The mask is looked up at the pixel's centre without interpolation. From 7 mask columns to
      // 23 pixels, x = 2 gives 2.5 × 7 / 23 = 0.76, column 0, and x = 3 gives 1.07, column 1. The
      // half keeps the last pixel below the mask's width.
      const int sx = int(std::floor((x + 0.5) * treated.Width() / W)), sy = int(std::floor((y + 0.5) * treated.Height() / H));
      ASSERT_EQ(gfx::AlphaOf(layer.Pixel(x, y)), gfx::Intensity(treated.Pixel(sx, sy))) << what << " at " << x << "," << y;
    }
}

// Turns over the three colour bytes and sets alpha to 255: 0xFF123456 becomes 0xFFEDCBA9.
// Inverting alpha as well would make an opaque mask transparent.
Bitmap32 Inverted(const Bitmap32& mask) {
  Bitmap32 m = mask;
  for (int y = 0; y < m.Height(); ++y)
    for (int x = 0; x < m.Width(); ++x) m.SetPixel(x, y, 0xFF000000u | (~m.Pixel(x, y) & 0xFFFFFFu));
  return m;
}

// The background is the last layer, after the contour if there is one. The result must hold at
// least one layer and must outlive the returned reference.
const gfx::BitmapLayer& Background(const ops::DecorationResult& r) { return *r.layers.back(); }

TEST(Mask, BackgroundAlphaIsTheLuminanceOfTheInvertedMask) {
  struct { int W, H, Mw, Mh; } cases[] = {{23, 11, 7, 5}, {7, 5, 23, 11}, {1, 1, 3, 2}, {64, 48, 64, 48}, {101, 37, 10, 10}};
  for (const auto& c : cases) {
    const Bitmap32 base = Distinct(c.W, c.H), mask = Distinct(c.Mw, c.Mh, 50);
    ops::MaskSettings s;
    // Settings keep red in the lowest byte while bitmap pixels keep blue there, so 0x336699
    // appears as 0x996633 below.
    s.SolC = 0x00336699;
    const ops::DecorationResult r = ops::Framo(base, mask, nullptr, s);
    ASSERT_TRUE(r.ok()) << r.error;
    // The mask is delivered as a layer to lay over the photograph; no merged picture is returned.
    EXPECT_FALSE(r.hasPicture);
    ASSERT_EQ(r.layers.size(), 1u);
    const Bitmap32& b = Background(r).bitmap;
    ASSERT_EQ(b.Width(), c.W);
    ASSERT_EQ(b.Height(), c.H);
    ExpectAlphaFrom(b, Inverted(mask), "plain");
    for (int y = 0; y < c.H; ++y)
      for (int x = 0; x < c.W; ++x) ASSERT_EQ(b.Pixel(x, y) & 0xFFFFFFu, 0x996633u);
  }
}

TEST(Mask, BlackAndWhiteMasksGiveOnlyOpaqueAndClear) {
  const Bitmap32 base = Distinct(40, 30);
  ops::MaskSettings s;
  const ops::DecorationResult r = ops::Framo(base, Window(10, 10, 3, 2, 8, 7), nullptr, s);
  ASSERT_TRUE(r.ok());
  const Bitmap32& b = Background(r).bitmap;
  EXPECT_EQ(gfx::AlphaOf(b.Pixel(0, 0)), 255);   // black covers the photograph
  EXPECT_EQ(gfx::AlphaOf(b.Pixel(20, 15)), 0);   // white shows it
  // As the lookup takes whole mask pixels, a mask of pure black and white yields no alpha in
  // between, even when it is enlarged.
  for (size_t i = 0; i < b.PixelCount(); ++i) ASSERT_TRUE(b.Bits()[i] >> 24 == 0 || b.Bits()[i] >> 24 == 255);
  Bitmap32 white(5, 5), black(5, 5);
  white.Fill(0xFFFFFFFFu);
  black.Fill(0xFF000000u);
  const ops::DecorationResult clear = ops::Framo(base, white, nullptr, s), covered = ops::Framo(base, black, nullptr, s);
  for (size_t i = 0; i < b.PixelCount(); ++i) {
    ASSERT_EQ(Background(clear).bitmap.Bits()[i] >> 24, 0u);
    ASSERT_EQ(Background(covered).bitmap.Bits()[i] >> 24, 255u);
  }
}

TEST(Mask, OpinaWeakensTheBackground) {
  const Bitmap32 base = Distinct(40, 30), mask = Window(4, 4, 2, 0, 4, 4);  // left half black
  // The expected alphas follow 55 + 2 × Opina: 50 gives 155, 99 gives 253 and 100 gives 255. The
  // value 0 counts as 1 and gives 57, so the background never fades out completely.
  struct { int Opina, alpha; } cases[] = {{100, 255}, {50, 155}, {1, 57}, {0, 57}, {99, 253}};
  for (const auto& c : cases) {
    ops::MaskSettings s;
    s.Opina = c.Opina;
    const ops::DecorationResult r = ops::Framo(base, mask, nullptr, s);
    const Bitmap32& b = Background(r).bitmap;
    EXPECT_EQ(gfx::AlphaOf(b.Pixel(3, 10)), c.alpha) << c.Opina;
    EXPECT_EQ(gfx::AlphaOf(b.Pixel(35, 10)), 0) << c.Opina;
  }
}

TEST(Mask, EffectsOfTheList) {
  const Bitmap32 base = Distinct(90, 70), mask = Distinct(60, 50, 9);
  // The position in this list is the MEFECTS number, so the order has to follow the program's
  // effect list.
  const std::function<void(gfx::Dib24&)> effects[] = {
      [](gfx::Dib24&) {},
      [](gfx::Dib24& d) { ops::RepeatBlur(d, 2); },
      [](gfx::Dib24& d) { ops::RepeatBlur(d, 7); },
      [](gfx::Dib24& d) { ops::DiagonalBlur(d, 9); },
      [](gfx::Dib24& d) { ops::Spray(d, 19); },
      [](gfx::Dib24& d) { ops::Mosaic(d, 6); },
      [](gfx::Dib24& d) { ops::Ripple(d, 16); },
      [](gfx::Dib24& d) { ops::Wave(d, 30, 15, 1); },
  };
  for (int e = 0; e < 8; ++e) {
    ops::MaskSettings s;
    s.MEFECTS = e;
    // The generator is set to the same seed before each of the two runs, so an effect that draws
    // random numbers draws the same ones both times.
    gfx::SetRandomSeed(77);
    const ops::DecorationResult r = ops::Framo(base, mask, nullptr, s);
    // The effect works on the mask after it has been inverted, and on a 24-bit copy; the reference
    // keeps the same order.
    gfx::Dib24 work(Inverted(mask));
    gfx::SetRandomSeed(77);
    effects[e](work);
    Bitmap32 treated;
    work.To(treated);
    ExpectAlphaFrom(Background(r).bitmap, treated, ops::kMaskEffects[e]);
  }
  // The generator is shared state; this keeps later tests from starting wherever the loop left it.
  gfx::SetRandomSeed(0);
}

TEST(Mask, FillKinds) {
  const Bitmap32 base = Distinct(50, 40), mask = Window(5, 4, 1, 1, 4, 3);
  ops::MaskSettings s;
  s.fill = 2;
  Bitmap32 gradient(50, 40);
  ops::GradientDown(s.GK1, s.GK2, gradient);
  const ops::DecorationResult g = ops::Framo(base, mask, nullptr, s);
  ASSERT_TRUE(g.ok());
  EXPECT_EQ(Background(g).bitmap.Pixel(0, 0) & 0xFFFFFFu, 0x0054E3u);  // GK1 at the top
  // Only the colours are compared, because the alpha of the layer comes from the mask and not from
  // the fill.
  for (int y = 0; y < 40; ++y) ASSERT_EQ(Background(g).bitmap.Pixel(7, y) & 0xFFFFFFu, gradient.Pixel(7, y) & 0xFFFFFFu);

  s.fill = 3;
  s.texture.TeNamo = "/textures/a.png";
  s.texture.RTX = 1;  // tiles 5 pixels wide on a 50-pixel bitmap
  const Bitmap32 texture = Distinct(20, 8, 4);
  Bitmap32 textured(50, 40);
  // TextureFill returns an error text, and an empty one means success.
  ASSERT_EQ(ops::TextureFill(textured, &texture, 1, 50), "");
  const ops::DecorationResult t = ops::Framo(base, mask, &texture, s);
  ASSERT_TRUE(t.ok());
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 50; ++x) ASSERT_EQ(Background(t).bitmap.Pixel(x, y) & 0xFFFFFFu, textured.Pixel(x, y) & 0xFFFFFFu);

  // Entry 0 with a file that is not there: the background stays black.
  s.texture.RTX = 0;
  const ops::DecorationResult skipped = ops::Framo(base, mask, nullptr, s);
  ASSERT_TRUE(skipped.ok());
  EXPECT_EQ(Background(skipped).bitmap.Pixel(0, 0), 0xFF000000u);
  // No texture chosen, or a tile that rounds to nothing: refused, nothing made.
  s.texture.TeNamo.clear();
  // A texture bitmap is passed here, yet the empty name alone causes the refusal.
  EXPECT_EQ(ops::Framo(base, mask, &texture, s).error, ops::kNoTextureText);
  s.texture.TeNamo = "/textures/a.png";
  s.texture.RTX = 1;
  // The entry that gives 5-pixel tiles on 50 pixels takes a tenth of the width; on 4 pixels that
  // is 0.4 and rounds to nothing.
  const ops::DecorationResult tiny = ops::Framo(Distinct(4, 4), mask, &texture, s);
  EXPECT_EQ(tiny.error, ops::kTileTooSmallText);
  EXPECT_TRUE(tiny.layers.empty());
}

TEST(Mask, ContourBandOfTheWorkedExample) {
  // A 100 × 100 mask whose window starts at column 10, MC 5, on a 1000 × 800 picture: the
  // shrunken window starts at 5 + 10 × 0.9 = 14, leaving a band of 4 mask pixels.
  const Bitmap32 base = Distinct(1000, 800), mask = Window(100, 100, 10, 10, 90, 90);
  ops::MaskSettings s;
  s.SolC = 0x0000FF00;      // green background
  s.MCont = true;
  s.MC = 5;
  s.MasColor = 0x00FF0000;  // blue band
  const ops::DecorationResult r = ops::Framo(base, mask, nullptr, s);
  ASSERT_TRUE(r.ok());
  ASSERT_EQ(r.layers.size(), 2u);
  const gfx::BitmapLayer& contour = *r.layers[0];
  ASSERT_EQ(contour.bitmap.Width(), 100);
  ASSERT_EQ(contour.bitmap.Height(), 100);
  for (int x = 0; x < 100; ++x) {
    // The far side follows the same rule as the near one: 5 + 90 × 0.9 = 86, so the clear window
    // spans columns 14 to 85.
    const bool band = x < 14 || x >= 86;
    // Pixels outside the band have alpha 0 but keep the band's blue, so the linear stretch fades
    // the band out without mixing in another colour.
    ASSERT_EQ(contour.bitmap.Pixel(x, 50), band ? 0xFF0000FFu : 0x000000FFu) << x;
    ASSERT_EQ(contour.bitmap.Pixel(50, x), band ? 0xFF0000FFu : 0x000000FFu) << x;
  }
  for (const auto* layer : {r.layers[0].get(), r.layers[1].get()}) {
    EXPECT_EQ(layer->bitmap.drawMode, gfx::dmBlend);
    EXPECT_EQ(layer->bitmap.stretchFilter, gfx::sfLinear);
    EXPECT_EQ(layer->bitmap.masterAlpha, 255);
    // The contour bitmap keeps the mask's 100 × 100 pixels; its location stretches it over the
    // whole picture when the layers are composed.
    EXPECT_EQ(layer->location, (gfx::FloatRect{0, 0, 1000, 800}));
    EXPECT_TRUE(layer->visible);
    EXPECT_EQ(layer->tag, 0);
  }
  // On the picture: background up to the window at column 100, then the band stretched
  // with the linear filter (solid to 131, fading out to 141), then the photograph.
  Bitmap32 out;
  gfx::RenderComposite(out, base, r.layers);
  const uint32_t rgb = 0xFFFFFFu;
  EXPECT_EQ(out.Pixel(99, 400) & rgb, 0x00FF00u);
  for (int x = 100; x <= 131; ++x) EXPECT_EQ(out.Pixel(x, 400) & rgb, 0x0000FFu) << x;
  for (int x = 142; x < 700; ++x) ASSERT_EQ(out.Pixel(x, 400), base.Pixel(x, 400)) << x;
}

TEST(Mask, WideContourFillsTheWindowAndOpinaLowersIt) {
  const Bitmap32 base = Distinct(200, 100), mask = Window(100, 100, 10, 10, 90, 90);
  ops::MaskSettings s;
  s.MCont = true;
  // The shrink factor is 1 - 2 × MC / 100, which is 0.9 for MC 5 and 0 for MC 50. At 50 the
  // shrunken window has no area, so the contour covers everything.
  s.MC = 50;
  const ops::DecorationResult w = ops::Framo(base, mask, nullptr, s);
  const Bitmap32& wide = w.layers[0]->bitmap;
  for (size_t i = 0; i < wide.PixelCount(); ++i) ASSERT_EQ(wide.Bits()[i] >> 24, 255u);
  s.MC = 5;
  s.Opina = 1;
  const ops::DecorationResult f = ops::Framo(base, mask, nullptr, s);
  const Bitmap32& faint = f.layers[0]->bitmap;
  EXPECT_EQ(gfx::AlphaOf(faint.Pixel(2, 2)), 255);  // the white edge of the scratch picture
  // At (7, 7) the sample lies between the 5-pixel margin and the window at 14, so it shows the
  // weakened value 55 + 2 × 1 = 57.
  EXPECT_EQ(gfx::AlphaOf(faint.Pixel(7, 7)), 57);   // the shrunken, weakened dark part
  EXPECT_EQ(gfx::AlphaOf(faint.Pixel(50, 50)), 0);
}

TEST(Mask, Refusals) {
  ops::MaskSettings s;
  EXPECT_EQ(ops::Framo(Distinct(10, 10), Bitmap32(), nullptr, s).error, ops::kEmptyMaskText);
  EXPECT_EQ(ops::Framo(Bitmap32(), Distinct(4, 4), nullptr, s).error, ops::kNoPictureText);
  // The default settings name no texture, so the refusal below shows that the value 9 was treated
  // as the texture fill, 3.
  s.fill = 9;      // limited to the texture
  s.MEFECTS = 40;  // limited to the wave
  EXPECT_EQ(ops::Framo(Distinct(10, 10), Distinct(4, 4), nullptr, s).error, ops::kNoTextureText);
}

}  // namespace
