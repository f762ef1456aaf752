/*
 * Checks the resampling filters against hand-worked rows and pictures, against plain
 * floating-point kernels, and against properties such as identity, constancy and equal treatment
 * of both axes. Most tests build a picture with Pattern or Row, run Resample, and compare whole
 * pictures or the levels of one channel. ResampleRect is held to the same results, as a window of
 * the full output and as a crop of the source. One test changes a global row cache budget and must
 * put it back, since later tests share it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "gfx/Bitmap32.h"
#include "gfx/Resample.h"
#include "tests/gfx/TestPictures.h"

using namespace gfx;

namespace {

const StretchFilter kAll[] = {sfNearest, sfLinear, sfLinear2, sfSpline};

// A one-row picture whose four channels all carry the given levels.
Bitmap32 Row(const std::vector<int>& levels) {
  Bitmap32 b(static_cast<int>(levels.size()), 1);
  for (size_t i = 0; i < levels.size(); ++i) {
    // Unsigned before shifting: a level of 128 or more shifted left by 24 does not fit a signed
    // int.
    const uint32_t v = static_cast<uint32_t>(levels[i]);
    b.SetPixel(static_cast<int>(i), 0, (v << 24) | (v << 16) | (v << 8) | v);
  }
  return b;
}

// Reads row 0 only, so a one-column result has to be transposed first. Shift 0 is blue, 8 green,
// 16 red and 24 alpha.
std::vector<int> Levels(const Bitmap32& b, int channelShift = 0) {
  std::vector<int> out;
  for (int x = 0; x < b.Width(); ++x) out.push_back(static_cast<int>((b.Pixel(x, 0) >> channelShift) & 255));
  return out;
}

Bitmap32 Transposed(const Bitmap32& b) {
  Bitmap32 t(b.Height(), b.Width());
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x) t.SetPixel(y, x, b.Pixel(x, y));
  return t;
}

}  // namespace

TEST(Resample, IdentityAtEqualSize) {
  const Bitmap32 src = Pattern(9, 7);
  for (StretchFilter f : kAll) {
    Bitmap32 out;
    Resample(src, 9, 7, f, out);
    EXPECT_TRUE(SamePixels(out, src)) << "filter " << f;
  }
}

TEST(Resample, UnchangedAxisMapsOneToOne) {
  // Only the height changes: every column of a picture whose rows are all alike stays the same.
  Bitmap32 src(11, 6);
  const Bitmap32 row = Pattern(11, 1, 5);
  // The comparison with row below needs Draw to copy the pixels as they are, alpha included, which
  // the default draw mode does.
  for (int y = 0; y < 6; ++y) src.Draw(0, y, row);
  for (StretchFilter f : kAll)
    for (int h : {1, 4, 13}) {
      // From 6 rows the heights 1 and 4 shrink and 13 enlarges.
      Bitmap32 out;
      Resample(src, 11, h, f, out);
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < 11; ++x) ASSERT_EQ(out.Pixel(x, y), row.Pixel(x, 0)) << f << " h " << h;
    }
}

TEST(Resample, ConstantPictureStaysConstant) {
  struct Size { int sw, sh, dw, dh; } sizes[] = {
      {7, 5, 3, 2}, {7, 5, 20, 17}, {1, 1, 6, 4}, {30, 2, 1, 1}, {3, 40, 9, 7}, {100, 3, 37, 3}, {2, 2, 3, 3},
  };
  // A constant survives only if the weights of a pixel add up to the full amount. With 255 parts
  // out of 256, a level of 255 would come out as 255 * 255 div 256 = 254.
  for (uint32_t c : {0xFFFFFFFFu, 0x80FF0001u, 0x00000000u, 0x7F3C9DFEu})
    for (const auto& s : sizes)
      for (StretchFilter f : kAll) {
        Bitmap32 src(s.sw, s.sh);
        src.Fill(c);
        Bitmap32 out;
        Resample(src, s.dw, s.dh, f, out);
        ASSERT_EQ(out.Width(), s.dw);
        ASSERT_EQ(out.Height(), s.dh);
        for (size_t i = 0; i < out.PixelCount(); ++i)
          ASSERT_EQ(out.Bits()[i], c) << "filter " << f << " " << s.sw << "x" << s.sh << "->" << s.dw << "x" << s.dh;
      }
}

// The filters place their samples differently. sfNearest steps by n / m, so 5 -> 2 reads sources 0
// and 2. sfLinear steps by (n - 1) / m and never reaches the last source pixel: 3 -> 4 reads 0,
// 0.5, 1 and 1.5. The kernel filters step by (n - 1) / (m - 1) and put the last pixel on the last
// source.
TEST(Resample, KnownRows) {
  // One row of input levels, the width asked for and the exact levels expected. For sfLinear2 {0,
  // 100, 200} -> 2, the kernel doubles its width: source 0 gets weight 1, plus 0.5 for the tap
  // folded back at the edge, and source 1 gets 0.5, so the result is 100 * 0.5 / 2 = 25.
  struct Case {
    StretchFilter f;
    std::vector<int> in;
    int width;
    std::vector<int> out;
  } cases[] = {
      // 16.16 steps: 4 -> 3 picks 0, 1, 2; 3 -> 4 picks 0, 0, 1, 2
      {sfNearest, {10, 20, 30, 40}, 3, {10, 20, 30}},
      {sfNearest, {10, 20, 30}, 4, {10, 10, 20, 30}},
      {sfNearest, {10, 20, 30, 40, 50}, 2, {10, 30}},
      // the truncated step falls just short at i = 3: 3 * 21845 shr 16 = 0
      {sfNearest, {10, 20, 30}, 9, {10, 10, 10, 10, 20, 20, 20, 30, 30}},
      // step (2 shl 16) div 4: halves at weight 128 of 255
      {sfLinear, {0, 100, 200}, 4, {0, 50, 100, 150}},
      {sfLinear, {0, 255}, 3, {0, 85, 170}},
      {sfLinear, {200, 0, 0, 0}, 2, {200, 0}},
      {sfLinear, {0, 200}, 3, {0, 67, 133}},  // rounded, not truncated
      // corner-aligned kernels
      {sfLinear2, {0, 200, 100, 50}, 7, {0, 100, 200, 150, 100, 75, 50}},
      {sfLinear2, {0, 100, 200}, 2, {25, 175}},
      {sfLinear2, {10, 250, 0, 90, 30, 200, 60, 120}, 3, {59, 89, 114}},
      {sfLinear2, {10, 250, 0, 90, 30, 200, 60, 120}, 1, {86}},
      // x = 0 sits on source 0: B-spline weights 1/6, 2/3, 1/6 of 256 become 43, 171, 42
      // (largest remainders), the left tap folds onto source 0: 200 * 42 / 256 = 32.8 -> 32
      {sfSpline, {0, 200, 100, 50}, 7, {32, 98, 150, 145, 108, 76, 58}},
      {sfSpline, {10, 250, 0, 90, 30, 200, 60, 120}, 3, {56, 91, 111}},
      {sfSpline, {10, 250, 0, 90, 30, 200, 60, 120}, 1, {83}},
  };
  for (const auto& c : cases) {
    Bitmap32 out;
    Resample(Row(c.in), c.width, 1, c.f, out);
    // All four channels carry the same levels, so a filter that treated alpha or one colour apart
    // would fail at its shift.
    for (int shift : {0, 8, 16, 24}) EXPECT_EQ(Levels(out, shift), c.out) << "filter " << c.f << " shift " << shift;
    // The same along the other axis.
    Resample(Transposed(Row(c.in)), 1, c.width, c.f, out);
    EXPECT_EQ(Levels(Transposed(out)), c.out) << "filter " << c.f << " vertical";
  }
}

namespace {

// Cubic B-spline, written from its textbook definition.
double PlainBSpline(double t) {
  // The curve is symmetric, so only the distance counts. The two pieces meet at t = 1 with 1/6,
  // the peak is 4/6, and it is zero from 2 on.
  t = t < 0 ? -t : t;
  if (t >= 2) return 0;
  if (t >= 1) return (2 - t) * (2 - t) * (2 - t) / 6;
  return (4 - 6 * t * t + 3 * t * t * t) / 6;
}
double PlainTriangle(double t) { return t < 0 ? (t > -1 ? 1 + t : 0) : (t < 1 ? 1 - t : 0); }

// One row through a corner-aligned kernel in exact arithmetic: destination i sits at
// i * (n - 1) / (m - 1); when shrinking the kernel widens by the ratio; edge taps repeat
// the edge pixel; the weights are normalised.
std::vector<double> PlainKernelRow(const std::vector<int>& in, int m, double (*kernel)(double), double support) {
  const int n = static_cast<int>(in.size());
  // With one destination pixel (m - 1) would be 0, so the ratio is set to 1 / n, which spreads the
  // kernel over the whole row.
  const double ratio = m == 1 ? 1.0 / n : double(m - 1) / double(n - 1);
  // Below 1 when shrinking: 23 -> 11 gives 10 / 22 = 0.45, so a support of 2 reaches 2 / 0.45 =
  // 4.4 source pixels to each side.
  const double widen = m < n ? ratio : 1.0;
  std::vector<double> out;
  for (int i = 0; i < m; ++i) {
    // A single destination pixel sits in the middle of the row, at 11 for 23 sources.
    const double c = m == 1 ? (n - 1) / 2.0 : i * double(n - 1) / double(m - 1);
    double sum = 0, total = 0;
    // One tap more than needed on both sides costs nothing, as the kernel is zero there, and
    // guards against rounding at the ends.
    for (int j = int(std::floor(c - support / widen)) - 1; j <= int(std::ceil(c + support / widen)) + 1; ++j) {
      const double w = kernel((j - c) * widen);
      sum += w * in[size_t(std::clamp(j, 0, n - 1))];
      // Samples of a widened kernel do not add up to 1, so the sum is divided by what they do add
      // up to.
      total += w;
    }
    out.push_back(sum / total);
  }
  return out;
}

}  // namespace

TEST(Resample, KernelFiltersFollowThePlainKernels) {
  // Integer weights of 256 and a truncated sum stay within a few levels of the exact value.
  std::vector<int> in;
  // Fixed start, so the row is the same in each run. Unsigned overflow wraps by definition, and
  // the top byte is taken as the level.
  uint32_t seed = 7;
  for (int i = 0; i < 23; ++i) {
    seed = seed * 1664525u + 1013904223u;
    in.push_back(int(seed >> 24));
  }
  struct Filter {
    StretchFilter f;
    double (*kernel)(double);
    double support;
  } filters[] = {{sfSpline, PlainBSpline, 2}, {sfLinear2, PlainTriangle, 1}};
  // The widths go from a single pixel to 97, with 22 and 24 just below and above the 23 of the
  // source, where the kernel starts and stops being widened.
  for (const auto& k : filters)
    for (int m : {1, 2, 5, 11, 22, 24, 40, 97}) {
      Bitmap32 out;
      Resample(Row(in), m, 1, k.f, out);
      const std::vector<int> got = Levels(out);
      const std::vector<double> want = PlainKernelRow(in, m, k.kernel, k.support);
      for (int i = 0; i < m; ++i)
        ASSERT_NEAR(got[size_t(i)], want[size_t(i)], 3.0) << "filter " << k.f << " width " << m << " at " << i;
    }
}

TEST(Resample, KnownPictures) {
  // Both axes interpolate: one rounding of the whole 2-D sum, none in between.
  const int img[3][3] = {{0, 100, 180}, {200, 50, 255}, {30, 220, 90}};
  Bitmap32 src(3, 3);
  // Only green varies; red and blue are 0 and alpha is 255, which lets the loop below see a value
  // leaking into another channel.
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) src.SetPixel(x, y, 0xFF000000u | (uint32_t(img[y][x]) << 8));
  // out is indexed row first. sfLinear to 4 x 5 steps 0.5 across and 0.4 down, so out[1][1] is 50
  // * 0.6 + 125 * 0.4 = 80, where 50 and 125 are the halfway values of the first two source rows.
  struct Case {
    StretchFilter f;
    int w, h;
    std::vector<std::vector<int>> out;
  } cases[] = {
      {sfLinear, 4, 5, {{0, 50, 100, 140}, {80, 80, 80, 145}, {160, 110, 60, 150}, {166, 125, 84, 153}, {98, 125, 152, 154}}},
      {sfSpline, 4, 5, {{42, 74, 126, 175}, {93, 92, 130, 191}, {129, 112, 137, 193}, {115, 128, 147, 165}, {80, 137, 157, 130}}},
      {sfLinear2, 2, 4, {{25, 160}, {116, 189}, {134, 176}, {77, 122}}},
  };
  for (const auto& c : cases) {
    Bitmap32 out;
    Resample(src, c.w, c.h, c.f, out);
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x) {
        EXPECT_EQ((out.Pixel(x, y) >> 8) & 255, uint32_t(c.out[y][x])) << "filter " << c.f << " " << x << "," << y;
        EXPECT_EQ(out.Pixel(x, y) & 0xFFFF00FFu, 0xFF000000u);
      }
  }
}

TEST(Resample, CornersAlignForKernelFilters) {
  // Upscaling with the triangle keeps the corner pixels exactly.
  const Bitmap32 src = Pattern(5, 4, 11);
  Bitmap32 out;
  Resample(src, 17, 13, sfLinear2, out);
  EXPECT_EQ(out.Pixel(0, 0), src.Pixel(0, 0));
  EXPECT_EQ(out.Pixel(16, 0), src.Pixel(4, 0));
  EXPECT_EQ(out.Pixel(0, 12), src.Pixel(0, 3));
  EXPECT_EQ(out.Pixel(16, 12), src.Pixel(4, 3));
  // 5 -> 9 puts every other destination pixel on a source pixel.
  Resample(src, 9, 7, sfLinear2, out);
  // The height works the same way: 4 -> 7 also steps by 3 / 6 = 0.5, so even rows and columns meet
  // source pixels.
  for (int y = 0; y < 7; y += 2)
    for (int x = 0; x < 9; x += 2) EXPECT_EQ(out.Pixel(x, y), src.Pixel(x / 2, y / 2));
}

TEST(Resample, AxesAreTreatedAlike) {
  const Bitmap32 src = Pattern(13, 8, 21);
  // Both axes shrinking, both growing, one of each, and a single column. The turned call must swap
  // width and height as well.
  struct Size { int w, h; } sizes[] = {{5, 3}, {29, 19}, {4, 17}, {1, 9}};
  for (StretchFilter f : kAll)
    for (const auto& s : sizes) {
      Bitmap32 a, b;
      Resample(src, s.w, s.h, f, a);
      Resample(Transposed(src), s.h, s.w, f, b);
      EXPECT_TRUE(SamePixels(Transposed(a), b)) << "filter " << f << " " << s.w << "x" << s.h;
    }
}

TEST(Resample, SmallRowCacheGivesTheSameResult) {
  const Bitmap32 src = Pattern(9, 60, 17);
  for (StretchFilter f : {sfLinear, sfLinear2, sfSpline}) {
    Bitmap32 a, b;
    Resample(src, 7, 4, f, a);
    // The setter returns the budget it replaces, and that value is put back below. The heavy
    // shrink from 60 rows to 4 needs many source rows for one result row, far more than such a
    // cache holds.
    const size_t old = detail::SetResampleRingBudget(1);  // one row
    Resample(src, 7, 4, f, b);
    detail::SetResampleRingBudget(old);
    EXPECT_TRUE(SamePixels(a, b)) << "filter " << f;
  }
}

TEST(Resample, AlphaIsFilteredLikeTheColours) {
  // No premultiplication: a pixel's alpha does not weigh its colour.
  Bitmap32 src(2, 1);
  // A fully transparent red: if alpha weighed the colours, the middle pixel would be pure blue
  // instead of half of both.
  src.SetPixel(0, 0, 0x00FF0000);
  src.SetPixel(1, 0, 0xFF0000FF);
  Bitmap32 out;
  Resample(src, 3, 1, sfLinear2, out);
  EXPECT_EQ(out.Pixel(1, 0), 0x7F7F007Fu);  // (128 * 255 * 256) shr 16 = 127 in every channel
}

TEST(Resample, PartIsTheWindowOfTheFullResult) {
  const Bitmap32 src = Pattern(10, 7, 4);
  for (StretchFilter f : kAll) {
    Bitmap32 full, part;
    Resample(src, 23, 15, f, full);
    // The edges are left, top, right and bottom, the last two exclusive, so the part is 15 x 8.
    // Its pixel (0, 0) must be (4, 3) of the full result: positions count from the full picture,
    // not from the window.
    const Rect window{4, 3, 19, 11};
    ResampleRect(src, src.BoundsRect(), 23, 15, window, f, part);
    ASSERT_EQ(part.Width(), 15);
    ASSERT_EQ(part.Height(), 8);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 15; ++x) ASSERT_EQ(part.Pixel(x, y), full.Pixel(x + 4, y + 3)) << "filter " << f;
  }
}

TEST(Resample, SourceRectActsAsACrop) {
  const Bitmap32 src = Pattern(12, 9, 8);
  // The pixels around this 7 x 6 area differ from those inside. A kernel that reached past the
  // rectangle, instead of repeating its edge, would differ from the real crop.
  const Rect r{3, 2, 10, 8};
  Bitmap32 crop(r.Width(), r.Height());
  crop.Draw(Rect{0, 0, r.Width(), r.Height()}, r, src);
  for (StretchFilter f : kAll) {
    Bitmap32 a, b;
    ResampleRect(src, r, 15, 4, Rect{0, 0, 15, 4}, f, a);
    Resample(crop, 15, 4, f, b);
    EXPECT_TRUE(SamePixels(a, b)) << "filter " << f;
  }
}

TEST(Resample, IntoItself) {
  for (StretchFilter f : kAll) {
    Bitmap32 b = Pattern(6, 5, 2);
    b.drawMode = dmBlend;
    Bitmap32 expect;
    // The expected picture has to be made first, since the next call overwrites its own source.
    Resample(b, 9, 3, f, expect);
    Resample(b, 9, 3, f, b);
    EXPECT_TRUE(SamePixels(b, expect)) << "filter " << f;
    EXPECT_EQ(b.drawMode, dmBlend);
  }
}

TEST(Resample, BadPartIsRejected) {
  const Bitmap32 src = Pattern(4, 4);
  Bitmap32 out;
  // One column too wide here, one column too far left below; both leave the 8 x 8 result.
  EXPECT_THROW(ResampleRect(src, src.BoundsRect(), 8, 8, Rect{0, 0, 9, 8}, sfLinear, out), std::invalid_argument);
  EXPECT_THROW(ResampleRect(src, src.BoundsRect(), 8, 8, Rect{-1, 0, 8, 8}, sfLinear, out), std::invalid_argument);
}

TEST(Resample, LargeShrinkOfAStepKeepsItsSides) {
  // 600 -> 3 with every kernel: left third dark, right third light, middle in between.
  std::vector<int> levels(600, 0);
  for (int i = 300; i < 600; ++i) levels[i] = 240;
  for (StretchFilter f : kAll) {
    Bitmap32 out;
    Resample(Row(levels), 3, 1, f, out);
    const auto v = Levels(out);
    EXPECT_EQ(v[0], 0) << f;
    EXPECT_GE(v[2], 239) << f;
    // These two read single points, not areas. For the middle pixel sfNearest takes source 200 and
    // sfLinear blends 199 and 200, all still in the dark half, so they give 0 and not an average.
    if (f != sfNearest && f != sfLinear) {
      EXPECT_NEAR(v[1], 120, 2) << f;
    }
  }
}
