#include <gtest/gtest.h>

#include <algorithm>

#include "gfx/Bitmap32.h"
#include "gfx/Draw.h"
#include "gfx/Resample.h"
#include "tests/gfx/TestPictures.h"

using namespace gfx;

namespace {

Bitmap32 Filled(int w, int h, uint32_t c, DrawMode mode = dmOpaque, uint8_t master = 255) {
  Bitmap32 b(w, h);
  b.Fill(c);
  b.drawMode = mode;
  b.masterAlpha = master;
  return b;
}

}  // namespace

TEST(Blend, AlphaTimesMasterRoundsToNearest) {
  struct Case { uint8_t sa, ma, expected; } cases[] = {
      {255, 255, 255}, {0, 255, 0}, {255, 0, 0}, {255, 128, 128}, {128, 128, 64},
      {1, 127, 0}, {1, 128, 1}, {200, 100, 78}, {100, 200, 78}, {254, 254, 253},
  };
  for (const auto& c : cases) EXPECT_EQ(BlendAlpha(c.sa, c.ma), c.expected) << int(c.sa) << " " << int(c.ma);
}

TEST(Blend, PixelFormula) {
  struct Case { uint32_t dst, src; uint8_t master; uint32_t expected; } cases[] = {
      // (200*128 + 100*127 + 127) div 255 = 150
      {0xFF646464, 0x80C8C8C8, 255, 0xFF969696},
      // channels separately: F = 10, 20, 30; B = 250, 0, 128; a = 64
      {0xFFFA0080, 0x400A141E, 255, 0xFFBE0567},
      // a = 0 keeps the destination, even with a colour in the source
      {0x11223344, 0x00FFFFFF, 255, 0x11223344},
      {0x11223344, 0xFFFFFFFF, 0, 0x11223344},
      // a = 255 replaces the colour, destination alpha kept
      {0x10000000, 0xFFABCDEF, 255, 0x10ABCDEF},
      {0x00000000, 0x7F808080, 255, 0x00404040},
      // master alpha scales the source alpha: 255 * 128 -> 128
      {0xFF000000, 0xFFFFFFFF, 128, 0xFF808080},
  };
  for (const auto& c : cases) EXPECT_EQ(BlendPixel(c.dst, c.src, c.master), c.expected) << std::hex << c.src;
}

TEST(Blend, RowMatchesPixelFormulaOnEveryAlpha) {
  // Every alpha, a spread of colours, runs of transparent pixels (which the vector code
  // skips) and lengths that are not multiples of any vector width; both row versions.
  using RowFn = void (*)(uint32_t*, const uint32_t*, int, uint8_t);
  const RowFn versions[] = {BlendRow, detail::BlendRowSse2};
  for (RowFn blend : versions)
    for (int master : {255, 200, 128, 1, 0})
      for (int n : {256 * 3 + 5, 3, 8, 13}) {
        std::vector<uint32_t> dst(n), src(n), expect(n);
        for (int i = 0; i < n; ++i) {
          const uint32_t a = (i / 16) % 3 == 1 ? 0 : uint32_t(i & 255);
          src[i] = (a << 24) | (uint32_t(i * 37 & 255) << 16) | (uint32_t(i * 91 & 255) << 8) |
                   uint32_t(255 - (i & 255));
          dst[i] = (uint32_t(i * 13 & 255) << 24) | (uint32_t(i * 7 & 255) << 16) | (uint32_t(i * 3 & 255) << 8) |
                   uint32_t(i * 5 & 255);
          expect[i] = BlendPixel(dst[i], src[i], static_cast<uint8_t>(master));
        }
        blend(dst.data(), src.data(), n, static_cast<uint8_t>(master));
        ASSERT_EQ(dst, expect) << "master " << master << " n " << n << (blend == BlendRow ? "" : " sse2");
      }
}

TEST(Blend, PixelAgreesWithExactArithmeticEverywhere) {
  // Exhaustive over F, B, a against the written formula in plain integers.
  for (uint32_t a = 1; a < 256; a += 1)
    for (uint32_t f = 0; f < 256; f += 3)
      for (uint32_t b = 0; b < 256; b += 5) {
        const uint32_t src = (a << 24) | (f << 16) | (f << 8) | f;
        const uint32_t dst = 0xFF000000u | (b << 16) | (b << 8) | b;
        const uint32_t want = (f * a + b * (255 - a) + 127) / 255;
        ASSERT_EQ(BlendPixel(dst, src, 255) & 0xFF, want) << a << " " << f << " " << b;
      }
}

TEST(Draw, OpaqueCopiesAllFourBytesIgnoringMaster) {
  Bitmap32 dst = Filled(4, 3, 0xFF000000);
  const Bitmap32 src = Filled(2, 2, 0x12345678, dmOpaque, 0);
  dst.Draw(1, 1, src);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x)
      EXPECT_EQ(dst.Pixel(x, y), (x >= 1 && x <= 2 && y >= 1) ? 0x12345678u : 0xFF000000u) << x << "," << y;
}

TEST(Draw, AtPointIsClippedAtEveryEdge) {
  const Bitmap32 src = Pattern(5, 4);
  struct Case { int x, y; } cases[] = {{-2, -1}, {3, 2}, {-4, 3}, {0, 0}, {6, 0}, {0, -4}, {-5, -4}};
  for (const auto& c : cases) {
    Bitmap32 dst = Filled(6, 5, 0xFFABCDEF);
    dst.Draw(c.x, c.y, src);
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 6; ++x) {
        const int sx = x - c.x, sy = y - c.y;
        const bool inside = sx >= 0 && sx < 5 && sy >= 0 && sy < 4;
        ASSERT_EQ(dst.Pixel(x, y), inside ? src.Pixel(sx, sy) : 0xFFABCDEFu) << c.x << "," << c.y;
      }
  }
}

TEST(Draw, BlendUsesSourceAlphaAndMaster) {
  Bitmap32 src = Pattern(3, 3, 7);
  src.drawMode = dmBlend;
  src.masterAlpha = 150;
  const Bitmap32 before = Pattern(4, 4, 9);
  Bitmap32 dst = before;
  dst.Draw(1, 0, src);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      const uint32_t want = (x >= 1 && y < 3) ? BlendPixel(before.Pixel(x, y), src.Pixel(x - 1, y), 150)
                                              : before.Pixel(x, y);
      ASSERT_EQ(dst.Pixel(x, y), want) << x << "," << y;
    }
}

TEST(Draw, SameSizeRectWithSourcePartIsACopyOfThatPart) {
  const Bitmap32 src = Pattern(6, 5);
  Bitmap32 dst = Filled(4, 4, 0);
  // Source part (2,1)-(5,4) onto (1,1)-(4,4): sizes equal, so no filter applies.
  Bitmap32 s = src;
  s.stretchFilter = sfSpline;
  dst.Draw(Rect{1, 1, 4, 4}, Rect{2, 1, 5, 4}, s);
  for (int y = 1; y < 4; ++y)
    for (int x = 1; x < 4; ++x) ASSERT_EQ(dst.Pixel(x, y), src.Pixel(x + 1, y));
  EXPECT_EQ(dst.Pixel(0, 0), 0u);
}

TEST(Draw, SourceRectReachingOutsideSourceDrawsOnlyWhatExists) {
  const Bitmap32 src = Pattern(3, 3);
  Bitmap32 dst = Filled(5, 5, 0xFF010203);
  dst.Draw(Rect{0, 0, 5, 5}, Rect{-1, -1, 4, 4}, src);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 5; ++x) {
      const bool inside = x >= 1 && x <= 3 && y >= 1 && y <= 3;
      ASSERT_EQ(dst.Pixel(x, y), inside ? src.Pixel(x - 1, y - 1) : 0xFF010203u);
    }
}

TEST(Draw, StretchedUsesSourceFilterAndMode) {
  // 2 x 1 opaque source stretched to 4 x 2 with nearest neighbour, blended at master 128.
  Bitmap32 src(2, 1);
  src.SetPixel(0, 0, 0xFFFF0000);
  src.SetPixel(1, 0, 0xFF0000FF);
  src.drawMode = dmBlend;
  src.masterAlpha = 128;
  src.stretchFilter = sfNearest;
  Bitmap32 dst = Filled(4, 2, 0xFF000000);
  dst.Draw(Rect{0, 0, 4, 2}, src);
  for (int y = 0; y < 2; ++y) {
    EXPECT_EQ(dst.Pixel(0, y), 0xFF800000u);
    EXPECT_EQ(dst.Pixel(1, y), 0xFF800000u);
    EXPECT_EQ(dst.Pixel(2, y), 0xFF000080u);
    EXPECT_EQ(dst.Pixel(3, y), 0xFF000080u);
  }
}

TEST(Draw, ClippedStretchKeepsTheMappingOfTheWholeRectangle) {
  for (StretchFilter f : {sfNearest, sfLinear, sfLinear2, sfSpline}) {
    Bitmap32 src = Pattern(7, 5, 3);
    src.stretchFilter = f;
    // Full rectangle drawn into a large bitmap ...
    Bitmap32 big(40, 30);
    big.Draw(Rect{5, 4, 5 + 23, 4 + 17}, src);
    // ... and the same rectangle sticking out of a small one on all sides.
    Bitmap32 small(13, 9);
    const int ox = 9, oy = 7;  // small's origin inside big
    small.Draw(Rect{5 - ox, 4 - oy, 5 + 23 - ox, 4 + 17 - oy}, src);
    for (int y = 0; y < 9; ++y)
      for (int x = 0; x < 13; ++x) ASSERT_EQ(small.Pixel(x, y), big.Pixel(x + ox, y + oy)) << "filter " << f;
  }
}

TEST(Draw, ClippingNeverChangesWhatIsDrawn) {
  // Random rectangles, partly or wholly outside a small target: the target must show the
  // same window as a canvas large enough for the whole rectangle.
  uint32_t seed = 99;
  auto next = [&](int n) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 8) % uint32_t(n));
  };
  for (int round = 0; round < 200; ++round) {
    Bitmap32 src = Pattern(1 + next(9), 1 + next(9), seed);
    src.stretchFilter = static_cast<StretchFilter>(next(4));
    src.drawMode = next(2) ? dmBlend : dmOpaque;
    src.masterAlpha = static_cast<uint8_t>(next(256));
    const int sl = next(src.Width()), st = next(src.Height());
    const Rect srcRect{sl, st, sl + 1 + next(src.Width() - sl), st + 1 + next(src.Height() - st)};
    const Rect dstRect{next(20) - 10, next(20) - 10, 0, 0};
    const Rect r{dstRect.left, dstRect.top, dstRect.left + 1 + next(24), dstRect.top + 1 + next(24)};
    Bitmap32 big = Pattern(60, 60, 5);
    Bitmap32 small = Pattern(7, 6, 6);
    const int ox = 20, oy = 20;  // small's (0, 0) in big
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < 7; ++x) big.SetPixel(x + ox, y + oy, small.Pixel(x, y));
    big.Draw(Rect{r.left + ox, r.top + oy, r.right + ox, r.bottom + oy}, srcRect, src);
    small.Draw(r, srcRect, src);
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < 7; ++x)
        ASSERT_EQ(small.Pixel(x, y), big.Pixel(x + ox, y + oy)) << "round " << round << " filter " << src.stretchFilter;
  }
}

TEST(Draw, EmptyAndOutsideRectanglesDrawNothing) {
  const Bitmap32 src = Pattern(3, 3);
  const Bitmap32 before = Filled(4, 4, 0xFF112233);
  for (Rect r : {Rect{0, 0, 0, 3}, Rect{2, 2, 1, 1}, Rect{4, 0, 8, 4}, Rect{-9, -9, -1, -1}}) {
    Bitmap32 dst = before;
    dst.Draw(r, src);
    EXPECT_TRUE(SamePixels(dst, before));
  }
  Bitmap32 dst = before;
  dst.Draw(0, 0, Bitmap32());
  EXPECT_TRUE(SamePixels(dst, before));
}

TEST(Draw, OntoItselfReadsTheOriginal) {
  Bitmap32 b = Pattern(4, 4);
  const Bitmap32 orig = b;
  b.Draw(1, 1, b);
  for (int y = 1; y < 4; ++y)
    for (int x = 1; x < 4; ++x) ASSERT_EQ(b.Pixel(x, y), orig.Pixel(x - 1, y - 1));
  EXPECT_EQ(b.Pixel(0, 0), orig.Pixel(0, 0));
}

namespace {

// A stretched drawing made the plain way: the visible part of the whole stretched picture
// first, as a bitmap of its own, then drawn at its place at the same size.
Bitmap32 DrawnFromWholeStretch(Bitmap32 target, const Rect& dstRect, const Rect& srcRect, const Bitmap32& src) {
  const Rect clip{std::max(dstRect.left, 0), std::max(dstRect.top, 0), std::min(dstRect.right, target.Width()),
                  std::min(dstRect.bottom, target.Height())};
  if (clip.Empty()) return target;
  Bitmap32 part;
  part.drawMode = src.drawMode;
  part.masterAlpha = src.masterAlpha;
  ResampleRect(src, srcRect, dstRect.Width(), dstRect.Height(),
               Rect{clip.left - dstRect.left, clip.top - dstRect.top, clip.right - dstRect.left, clip.bottom - dstRect.top},
               src.stretchFilter, part);
  target.Draw(clip.left, clip.top, part);
  return target;
}

}  // namespace

TEST(Draw, StretchedRowByRowEqualsTheWholeStretchDrawn) {
  // Odd sizes, enlarged, shrunk and both at once, cut at every edge, source rectangles
  // partly outside the source; every filter, both modes.
  const struct {
    int sw, sh;
    Rect src, dst;
  } cases[] = {
      {7, 5, {0, 0, 7, 5}, {3, 2, 26, 19}},        // enlarged inside the target
      {33, 19, {0, 0, 33, 19}, {-4, -3, 9, 5}},    // shrunk, cut at the top left
      {33, 19, {2, 1, 31, 18}, {30, 20, 95, 23}},  // wider and flatter, cut at the bottom right
      {1, 9, {0, 0, 1, 9}, {-2, 4, 45, 31}},       // one column across the whole target
      {101, 3, {-5, -1, 104, 4}, {5, 5, 38, 27}},  // source rectangle reaching outside the source
      {13, 11, {0, 0, 13, 11}, {-50, -40, 90, 70}},
  };
  for (const auto& c : cases)
    for (StretchFilter f : {sfNearest, sfLinear, sfLinear2, sfSpline})
      for (DrawMode mode : {dmOpaque, dmBlend}) {
        Bitmap32 src = Pattern(c.sw, c.sh, uint32_t(c.sw * 7 + f));
        src.stretchFilter = f;
        src.drawMode = mode;
        src.masterAlpha = 201;
        const Bitmap32 target = Pattern(41, 29, 4);
        Bitmap32 drawn = target;
        drawn.Draw(c.dst, c.src, src);
        ASSERT_TRUE(SamePixels(drawn, DrawnFromWholeStretch(target, c.dst, c.src, src)))
            << c.sw << "x" << c.sh << " filter " << f << " mode " << mode;
      }
}

TEST(Draw, LargeStretchOnThreadsEqualsTheWholeStretchDrawn) {
  // Large enough for the rows to be shared out between threads; a small row cache on top.
  const Bitmap32 target = Pattern(1201, 997, 8);
  for (StretchFilter f : {sfNearest, sfLinear, sfSpline})
    for (size_t budget : {size_t(16) << 20, size_t(1)}) {
      const size_t saved = detail::SetResampleRingBudget(budget);
      Bitmap32 src = Pattern(37, 29, 9);
      src.stretchFilter = f;
      src.drawMode = dmBlend;
      const Rect dst{-13, -7, 1250, 1010};
      Bitmap32 drawn = target;
      drawn.Draw(dst, src);
      const Bitmap32 want = DrawnFromWholeStretch(target, dst, src.BoundsRect(), src);
      detail::SetResampleRingBudget(saved);
      ASSERT_TRUE(SamePixels(drawn, want)) << "filter " << f << " budget " << budget;
    }
}
