/*
 * Pins the exact pixels that layer compositing and the channel filters produce. The compositing
 * tests build layers with MakeLayer, hand them with a base picture to RenderComposite and compare
 * the result with 0xAARRGGBB values worked out by hand. LayerPixelRect is tested apart, because
 * its rounding decides which pixels a layer covers. The filter tests move values between the alpha
 * and colour bytes and check that the bytes a filter does not own stay as they were.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "gfx/Draw.h"
#include "gfx/Layer.h"

using namespace gfx;

namespace {

using Layers = std::vector<std::unique_ptr<BitmapLayer>>;

// The bitmap's size and loc are independent: a layer is stretched when its rounded location has
// another size than w x h.
std::unique_ptr<BitmapLayer> MakeLayer(int w, int h, uint32_t c, FloatRect loc, uint8_t master = 255) {
  auto l = std::make_unique<BitmapLayer>();
  l->bitmap.SetSize(w, h);
  l->bitmap.Fill(c);
  l->bitmap.masterAlpha = master;
  l->location = loc;
  return l;
}

}  // namespace

// Ties go to the even neighbour, below zero too: 0.5 gives 0, 1.5 and 2.5 both give 2, -1.5 gives
// -2. 2.4999 and 2.5001 go to 2 and 3, so only exact halves are treated this way.
TEST(LayerPixelRect, EdgesRoundHalfToEven) {
  struct Case { FloatRect in; Rect out; } cases[] = {
      {{0.5f, 1.5f, 2.5f, 3.5f}, {0, 2, 2, 4}},
      {{-0.5f, -1.5f, 2.4999f, 2.5001f}, {0, -2, 2, 3}},
      {{10.0f, 20.0f, 30.0f, 40.0f}, {10, 20, 30, 40}},
      {{-2.5f, 0.49f, 100.5f, 101.5f}, {-2, 0, 100, 102}},
  };
  for (const auto& c : cases) EXPECT_EQ(LayerPixelRect(c.in), c.out);
}

TEST(RenderComposite, BaseThenLayersInOrder) {
  Bitmap32 base(4, 3);
  base.Fill(0xFF102030);
  base.SetPixel(3, 2, 0x00445566);  // transparent, not covered by any layer
  Layers layers;
  layers.push_back(MakeLayer(2, 2, 0x80FFFFFF, {0, 0, 2, 2}));           // half transparent white
  layers.push_back(MakeLayer(1, 1, 0xFF0000FF, {1, 1, 2, 2}));           // opaque blue on top
  layers.push_back(MakeLayer(1, 1, 0xFFFF0000, {0, 0, 4, 3}));           // invisible
  // The red layer spans the whole picture, so drawing it by mistake would change the pixels
  // checked below.
  layers.back()->visible = false;
  layers.push_back(nullptr);
  Bitmap32 out;
  // Set to the other mode first, so that the dmOpaque check below shows RenderComposite resetting
  // it.
  out.drawMode = dmBlend;
  RenderComposite(out, base, layers);
  ASSERT_EQ(out.Width(), 4);
  ASSERT_EQ(out.Height(), 3);
  EXPECT_EQ(out.drawMode, dmOpaque);
  // Red by hand: (255 * 128 + 16 * 127 + 127) div 255 = 136 = 0x88.
  const uint32_t half = BlendPixel(0xFF102030, 0x80FFFFFF, 255);
  EXPECT_EQ(half, 0xFF889098u);
  EXPECT_EQ(out.Pixel(0, 0), half);
  EXPECT_EQ(out.Pixel(1, 0), half);
  EXPECT_EQ(out.Pixel(0, 1), half);
  EXPECT_EQ(out.Pixel(1, 1), 0xFF0000FFu);
  EXPECT_EQ(out.Pixel(2, 0), 0xFF102030u);
  EXPECT_EQ(out.Pixel(3, 2), 0x00445566u);
}

TEST(RenderComposite, KnownBlendValues) {
  Bitmap32 base(1, 1);
  base.Fill(0xFF646464);
  Layers layers;
  layers.push_back(MakeLayer(1, 1, 0x80C8C8C8, {0, 0, 1, 1}));
  layers.push_back(MakeLayer(1, 1, 0xFF000000, {0, 0, 1, 1}, 128));
  Bitmap32 out;
  RenderComposite(out, base, layers);
  // 100 blended with 200 at 128 -> 150, then black at master 128 -> (150 * 127 + 127) div 255 = 75
  EXPECT_EQ(out.Pixel(0, 0), 0xFF4B4B4Bu);
}

TEST(RenderComposite, BaseWithBlendModeDrawsOntoTransparentBlack) {
  Bitmap32 base(2, 1);
  base.SetPixel(0, 0, 0x80FF8040);
  base.SetPixel(1, 0, 0xFFFF8040);
  // In this mode the base is blended onto zeros instead of copied, and the zero alpha stays. Red
  // at alpha 0x80 gives (255 * 128 + 127) div 255 = 128; even the opaque second pixel ends with
  // alpha 0.
  base.drawMode = dmBlend;
  Bitmap32 out;
  RenderComposite(out, base, {});
  EXPECT_EQ(out.Pixel(0, 0), 0x00804020u);
  EXPECT_EQ(out.Pixel(1, 0), 0x00FF8040u);
}

TEST(RenderComposite, LayersAreStretchedAndCutAtThePicture) {
  Bitmap32 base(6, 4);
  base.Fill(0xFF000000);
  Layers layers;
  // 2 x 1 layer stretched over 4 x 2 pixels, half of it beyond the right edge.
  auto l = MakeLayer(2, 1, 0xFFFF0000, {3.5f, 0.6f, 7.5f, 2.5f});
  // Rounding 2.5 down to 2 leaves a single row, y = 1. This green pixel falls on columns 6 and 7,
  // outside the width of 6, so it must not show.
  l->bitmap.SetPixel(1, 0, 0xFF00FF00);
  layers.push_back(std::move(l));
  Bitmap32 out;
  RenderComposite(out, base, layers);
  // Pixel rectangle (4, 1, 8, 2): columns 4, 5 take the first source pixel.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) {
      const bool covered = y == 1 && x >= 4;
      EXPECT_EQ(out.Pixel(x, y), covered ? 0xFFFF0000u : 0xFF000000u) << x << "," << y;
    }
}

TEST(RenderComposite, EmptyBaseGivesEmptyResultAndOutMayBeTheBase) {
  Bitmap32 out(3, 3);
  Layers layers;
  layers.push_back(MakeLayer(1, 1, 0xFFFFFFFF, {0, 0, 1, 1}));
  RenderComposite(out, Bitmap32(), layers);
  EXPECT_TRUE(out.Empty());

  Bitmap32 base(2, 2);
  base.Fill(0xFF000000);
  // The same picture is read and written in one call; the pixel outside the layer must keep the
  // base's black.
  RenderComposite(base, base, layers);
  EXPECT_EQ(base.Pixel(0, 0), 0xFFFFFFFFu);
  EXPECT_EQ(base.Pixel(1, 1), 0xFF000000u);
}

TEST(ChannelFilters, AlphaToGrayscale) {
  Bitmap32 src(3, 1);
  // White with alpha 0 has to give black: the source colours play no part.
  src.SetPixel(0, 0, 0x00FFFFFF);
  src.SetPixel(1, 0, 0x7F123456);
  src.SetPixel(2, 0, 0xFF000000);
  Bitmap32 dst;
  AlphaToGrayscale(dst, src);
  ASSERT_EQ(dst.Width(), 3);
  EXPECT_EQ(dst.Pixel(0, 0), 0xFF000000u);
  EXPECT_EQ(dst.Pixel(1, 0), 0xFF7F7F7Fu);
  EXPECT_EQ(dst.Pixel(2, 0), 0xFFFFFFFFu);
}

TEST(ChannelFilters, IntensityToAlpha) {
  // Full red, green and blue give 60, 173 and 20, which add up to 253, yet white gives 255: the
  // weighted sum is cut once, not per channel. Source alpha is ignored.
  struct Case { uint32_t src; uint8_t alpha; } cases[] = {
      {0xFF000000, 0}, {0x00FFFFFF, 255}, {0x00FF0000, 60}, {0x0000FF00, 173}, {0x000000FF, 20},
      {0x00808080, 128}, {0x00102030, 29},
  };
  // The width 7 here and in both loops must follow the number of cases.
  Bitmap32 dst(7, 1), src(7, 1);
  for (int i = 0; i < 7; ++i) {
    src.SetPixel(i, 0, cases[i].src);
    dst.SetPixel(i, 0, 0x55ABCDEF);
  }
  IntensityToAlpha(dst, src);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(dst.Pixel(i, 0), (uint32_t(cases[i].alpha) << 24) | 0xABCDEFu) << i;
  // dst keeps its own colours, so it cannot be resized to fit; one column less is refused.
  Bitmap32 wrong(6, 1);
  EXPECT_THROW(IntensityToAlpha(wrong, src), std::invalid_argument);
}

TEST(ChannelFilters, GreyRoundTripRestoresEveryAlpha) {
  Bitmap32 layer(256, 1);
  for (int a = 0; a < 256; ++a) layer.SetPixel(a, 0, (uint32_t(a) << 24) | 0x00123456);
  Bitmap32 backup;
  AlphaToGrayscale(backup, layer);
  Bitmap32 opaque = layer;
  // Wipes the alphas, so that those compared below can only come from the backup.
  for (size_t i = 0; i < opaque.PixelCount(); ++i) opaque.Bits()[i] |= 0xFF000000u;
  IntensityToAlpha(opaque, backup);
  EXPECT_TRUE(SamePixels(opaque, layer));
}

TEST(ChannelFilters, InvertRGBKeepsAlphaAndWorksInPlace) {
  Bitmap32 src(2, 1);
  src.SetPixel(0, 0, 0x12345678);
  src.SetPixel(1, 0, 0xFF00FF00);
  Bitmap32 dst;
  InvertRGB(dst, src);
  EXPECT_EQ(dst.Pixel(0, 0), 0x12CBA987u);
  EXPECT_EQ(dst.Pixel(1, 0), 0xFFFF00FFu);
  InvertRGB(src, src);
  EXPECT_TRUE(SamePixels(src, dst));
}

TEST(ChannelFilters, KeyColorComparesAllFourBytes) {
  Bitmap32 b(4, 1);
  b.SetPixel(0, 0, 0x80FF00FF);
  b.SetPixel(1, 0, 0xFFFF00FF);  // same colour, other alpha: not the key
  b.SetPixel(2, 0, 0x00123456);
  b.SetPixel(3, 0, 0x80FF00FF);
  // Pixels equal to the key get alpha 0 and the others 255, whatever alpha they had.
  KeyColorToAlpha(b, 0x80FF00FF);
  EXPECT_EQ(b.Pixel(0, 0), 0x00FF00FFu);
  EXPECT_EQ(b.Pixel(1, 0), 0xFFFF00FFu);
  EXPECT_EQ(b.Pixel(2, 0), 0xFF123456u);
  EXPECT_EQ(b.Pixel(3, 0), 0x00FF00FFu);
}

TEST(RenderComposite, OutMayBeALayersBitmap) {
  Bitmap32 base(2, 1);
  base.Fill(0xFF000000);
  Layers layers;
  layers.push_back(MakeLayer(1, 1, 0xFFFFFFFF, {1, 0, 2, 1}));
  // The result grows this bitmap from 1 x 1 to 2 x 1 while it is also a source, so its white pixel
  // must be used before it is overwritten.
  RenderComposite(layers[0]->bitmap, base, layers);
  EXPECT_EQ(layers[0]->bitmap.Pixel(0, 0), 0xFF000000u);
  EXPECT_EQ(layers[0]->bitmap.Pixel(1, 0), 0xFFFFFFFFu);
}
