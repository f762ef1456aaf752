// Placing a clip-art decoration: positions, size, key colour, master alpha.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "gfx/Layer.h"
#include "gfx/Numbers.h"
#include "ops/ClipArt.h"
#include "tests/ops/test_decorations_util.h"

namespace {

using gfx::Bitmap32;

// A clip-art on a flat key colour with a motif that uses the key colour inside as well.
Bitmap32 ClipArt(int w, int h, uint32_t key = 0xFF00FF00) {
  // For 20 × 10 the motif covers x 5 to 14 and y 2 to 7, with the hole at (10, 5). The tests below
  // rely on these spots, and on the border, including column one of the bottom row, staying in the
  // key colour.
  Bitmap32 b(w, h);
  b.Fill(key);
  for (int y = h / 4; y < h - h / 4; ++y)
    for (int x = w / 4; x < w - w / 4; ++x) b.SetPixel(x, y, 0xFFC81E1E);
  // A picture of at most 2 pixels on a side gets no hole.
  if (w > 2 && h > 2) b.SetPixel(w / 2, h / 2, key);  // a hole of the key colour in the motif
  return b;
}

ops::DecorationSettings At(int position, int size = 15, int transparency = 0) {
  ops::DecorationSettings s;
  s.position = position;
  s.size = size;
  s.transparency = transparency;
  return s;
}

// OnlyLayer records a test failure unless the result is free of errors, has no picture and holds
// exactly one layer, so callers can use the returned layer directly.
gfx::BitmapLayer Place(const Bitmap32& art, int w, int h, const ops::DecorationSettings& s) {
  return decor_test::OnlyLayer(ops::PlaceDecoration(art, w, h, s));
}

// Size is a percentage of the picture's width, and the margin is 1 % of that width in both
// directions. At 15 % of 1000 a 200 × 100 clip-art becomes 150 × 75, so its top-right place starts
// at x = 1000 - 10 - 150 = 840 and its bottom place at y = 600 - 10 - 75 = 515.
TEST(ClipArt, PositionsOn1000x600) {
  struct Case { int position, size, clipW, clipH; gfx::FloatRect where; } cases[] = {
      {0, 15, 200, 100, {840, 10, 990, 85}},
      {1, 15, 200, 100, {840, 515, 990, 590}},
      {2, 15, 200, 100, {10, 10, 160, 85}},
      {3, 15, 200, 100, {10, 515, 160, 590}},
      {4, 15, 200, 100, {425, 262, 575, 337}},  // round(262.5) = 262
      // tall clip-art at 90 %: reaches far above the top edge at the bottom positions
      {1, 90, 100, 200, {90, -1210, 990, 590}},
      {3, 90, 100, 200, {10, -1210, 910, 590}},
      // 3 × 7 at 1 %: w = 10, h = round(10 / (3 / 7)) = round(23.33) = 23
      {2, 1, 3, 7, {10, 10, 20, 33}},
  };
  for (const auto& c : cases) {
    const gfx::BitmapLayer layer = Place(ClipArt(c.clipW, c.clipH), 1000, 600, At(c.position, c.size));
    EXPECT_EQ(layer.location, c.where) << "position " << c.position << " size " << c.size;
    // The bitmap keeps its source size; only the location rectangle carries the scaled size.
    EXPECT_EQ(layer.bitmap.Width(), c.clipW) << "the stretch happens when the layer is drawn";
  }
}

TEST(ClipArt, MasterAlphaFromTransparency) {
  // The values match 255 × (100 - t) / 100 with the fraction dropped: 50 gives 127.5, so 127. The
  // last case shows the limit of 90: 99 gives the same 25 as 90, where the bare formula would give
  // 2.
  struct Case { int transparency; uint8_t master; } cases[] = {{0, 255}, {50, 127}, {90, 25}, {10, 229}, {99, 25}};
  for (const auto& c : cases)
    EXPECT_EQ(Place(ClipArt(20, 10), 300, 200, At(0, 15, c.transparency)).bitmap.masterAlpha, c.master)
        << c.transparency;
}

TEST(ClipArt, LayerIsBlendedLinearAndOpaqueExceptTheKeyColour) {
  Bitmap32 art = ClipArt(9, 7);
  art.SetPixel(0, 0, 0x00123456);  // loaded alpha does not count: opaque, not the key
  const gfx::BitmapLayer layer = Place(art, 1000, 600, At(0));
  EXPECT_EQ(layer.bitmap.drawMode, gfx::dmBlend);
  EXPECT_EQ(layer.bitmap.stretchFilter, gfx::sfLinear2);
  EXPECT_EQ(layer.tag, 0);
  EXPECT_TRUE(layer.visible);
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 9; ++x) {
      // The key test is made after alpha is forced to 255, so what was loaded in the alpha byte
      // cannot stop a pixel from matching.
      const uint32_t src = art.Pixel(x, y) | 0xFF000000u;
      // A keyed pixel loses only its alpha; its colour bits stay, which is why the hole is
      // expected as 0x0000FF00 and not as 0.
      const uint32_t want = (src & 0x00FFFFFFu) | (src == 0xFF00FF00u ? 0u : 0xFF000000u);
      ASSERT_EQ(layer.bitmap.Pixel(x, y), want) << x << "," << y;
    }
  EXPECT_EQ(layer.bitmap.Pixel(4, 3), 0x0000FF00u) << "the hole inside the motif is keyed out too";
  EXPECT_EQ(layer.bitmap.Pixel(0, 0), 0xFF123456u);
}

// The corner (0, 2) differs from the key at (1, 2), so reading the key one column too far left
// would make the blue area transparent instead. The pixel at (3, 0) touches no other key pixel and
// still goes transparent: matching is by colour over the whole bitmap, not by a fill from the key.
TEST(ClipArt, KeyIsTakenFromColumnOneOfTheBottomRow) {
  Bitmap32 art(4, 3);
  art.Fill(0xFF0000FF);
  art.SetPixel(1, 2, 0xFFABCDEF);  // the key
  art.SetPixel(3, 0, 0xFFABCDEF);
  const gfx::BitmapLayer layer = Place(art, 500, 500, At(2));
  EXPECT_EQ(layer.bitmap.Pixel(1, 2) >> 24, 0u);
  EXPECT_EQ(layer.bitmap.Pixel(3, 0) >> 24, 0u);
  EXPECT_EQ(layer.bitmap.Pixel(0, 2) >> 24, 255u);
}

// There is no column one here, so the key must come from (0, 2), the bottom pixel of column 0. The
// top pixel shares that colour and is keyed out with it.
TEST(ClipArt, OnePixelWideClipArtKeysItsOnlyColumn) {
  Bitmap32 art(1, 3);
  art.SetPixel(0, 0, 0xFF111111);
  art.SetPixel(0, 1, 0xFF222222);
  art.SetPixel(0, 2, 0xFF111111);
  const gfx::BitmapLayer layer = Place(art, 400, 300, At(4));
  EXPECT_EQ(layer.bitmap.Pixel(0, 0), 0x00111111u);
  EXPECT_EQ(layer.bitmap.Pixel(0, 1), 0xFF222222u);
  EXPECT_EQ(layer.bitmap.Pixel(0, 2), 0x00111111u);
}

TEST(ClipArt, FlattenedDecorationShowsPictureThroughTheKey) {
  // 100 × 60 picture, 20 × 10 clip-art at 20 %: w = 20, h = 10, one to one at (79, 1).
  Bitmap32 pic(100, 60);
  pic.Fill(0xFF404040);
  std::vector<std::unique_ptr<gfx::BitmapLayer>> layers;
  layers.push_back(std::make_unique<gfx::BitmapLayer>(Place(ClipArt(20, 10), 100, 60, At(0, 20, 50))));
  EXPECT_EQ(layers[0]->location, (gfx::FloatRect{79, 1, 99, 11}));
  Bitmap32 flat;
  gfx::RenderComposite(flat, pic, layers);
  EXPECT_EQ(flat.Pixel(79, 1), 0xFF404040u) << "key colour: the picture shows";
  // motif 0xC81E1E at master alpha 127 over 0x40: (200*127 + 64*128 + 127) div 255 = 132
  EXPECT_EQ(flat.Pixel(85, 4), 0xFF842F2Fu);
  EXPECT_EQ(flat.Pixel(89, 6), 0xFF404040u) << "the hole in the motif";
  // The right edge of the location is exclusive: the clip-art covers columns 79 to 98, and column
  // 99 is the margin.
  EXPECT_EQ(flat.Pixel(99, 5), 0xFF404040u) << "right margin m = 1";
}

TEST(ClipArt, MatchesPlacementFormulasOnOddSizes) {
  for (int W : {1, 7, 99, 151, 1001})
    for (int H : {1, 9, 333})
      for (int dw : {1, 3, 10})
        for (int dh : {1, 4, 11})
          for (int position = 0; position < 5; ++position)
            for (int size : {1, 15, 90}) {
              const ops::DecorationPlace p = ops::PlaceOf(dw, dh, W, H, At(position, size));
              // The width is rounded first, and the height is then derived from the rounded width.
              // For W = 151 at 15 % it is round(22.65) = 23; for W = 1 it is 0, so empty places
              // are covered as well.
              const int64_t w = gfx::Round(size * (W / 100.0L));
              // The aspect ratio is rounded to double before the long double division. Keep both
              // casts, since a change of precision can move a quotient across a half. A 10 × 4
              // clip-art 23 wide gets round(23 / 2.5) = 9.
              const int64_t h = gfx::Round(w / static_cast<long double>(static_cast<double>(dw) / dh));
              const int64_t m = gfx::Round(W / 100.0L);
              // Both arrays are indexed by position: top right, bottom right, top left, bottom
              // left, centre. With W = 151, m = 2 and w = 23, the right-hand x is 151 - 2 - 23 =
              // 126 and the centred x is round(75.5 - 11.5) = 64.
              const int64_t x[] = {W - m - w, W - m - w, m, m, gfx::Round(W / 2.0L - w / 2.0L)};
              const int64_t y[] = {m, H - m - h, m, H - m - h, gfx::Round(H / 2.0L - h / 2.0L)};
              ASSERT_EQ(p.width, w);
              ASSERT_EQ(p.height, h);
              ASSERT_EQ(p.x, x[position]) << W << "x" << H << " " << dw << "x" << dh << " at " << position;
              ASSERT_EQ(p.y, y[position]) << W << "x" << H << " " << dw << "x" << dh << " at " << position;
            }
}

TEST(ClipArt, EmptyClipArtIsAnErrorAndWildValuesAreLimited) {
  const ops::DecorationResult empty = ops::PlaceDecoration(Bitmap32(), 100, 100, At(0));
  EXPECT_EQ(empty.error, ops::kEmptyClipArtText);
  EXPECT_TRUE(empty.layers.empty());
  // Position 9, size 500 and transparency -4 must be limited to 4, 90 and 0, so the layer lands
  // where the next line's does and stays at full master alpha.
  const gfx::BitmapLayer wild = Place(ClipArt(20, 10), 1000, 600, At(9, 500, -4));
  const gfx::BitmapLayer limited = Place(ClipArt(20, 10), 1000, 600, At(4, 90, 0));
  EXPECT_EQ(wild.location, limited.location);
  EXPECT_EQ(wild.bitmap.masterAlpha, 255);
}

}  // namespace
