// Resampling row by row as a decoder delivers the rows, against the whole-picture
// resample; and the row loops on sizes that reach every width of kernel.
#include <gtest/gtest.h>

#include <vector>

#include "gfx/Bitmap32.h"
#include "gfx/Resample.h"
#include "tests/gfx/TestPictures.h"

using namespace gfx;

namespace {

const StretchFilter kAll[] = {sfNearest, sfLinear, sfLinear2, sfSpline};

Bitmap32 Transposed(const Bitmap32& b) {
  Bitmap32 t(b.Height(), b.Width());
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x) t.SetPixel(y, x, b.Pixel(x, y));
  return t;
}

Bitmap32 ByRows(RowResampler& r, const Bitmap32& src, int w, int h, StretchFilter f) {
  Bitmap32 out;
  r.Start(src.Width(), src.Height(), w, h, f, out);
  for (int y = 0; y < src.Height(); ++y) r.PutRow(y, src.ScanLine(y));
  EXPECT_TRUE(r.Done());
  return out;
}

// Shrinks by up to 9 times (kernels of 2 to about 20 taps, the last group of four taps
// cut at the picture's edge or not), enlargements, one-pixel sides and unchanged axes.
struct Size {
  int sw, sh, dw, dh;
};
const Size kSizes[] = {
    {37, 23, 37, 23}, {37, 23, 12, 9},  {37, 23, 5, 3},   {37, 23, 4, 23},  {37, 23, 80, 51}, {37, 23, 1, 1},
    {1, 1, 7, 5},     {1, 9, 3, 4},     {64, 3, 7, 2},    {3, 64, 2, 7},    {100, 80, 11, 9}, {100, 80, 33, 27},
    {100, 80, 26, 21}, {61, 47, 16, 12}, {61, 47, 17, 13}, {61, 47, 15, 200}, {9, 61, 1, 60},  {250, 7, 249, 3},
};

}  // namespace

TEST(RowResampler, GivesTheWholePictureResampleForEverySizeAndFilter) {
  RowResampler r;  // one resampler for every case: nothing may stay from the one before
  for (const Size& s : kSizes)
    for (StretchFilter f : kAll) {
      const Bitmap32 src = Pattern(s.sw, s.sh, uint32_t(s.sw * 31 + s.dh));
      Bitmap32 whole;
      Resample(src, s.dw, s.dh, f, whole);
      const Bitmap32 rows = ByRows(r, src, s.dw, s.dh, f);
      EXPECT_TRUE(SamePixels(rows, whole)) << "filter " << f << " " << s.sw << "x" << s.sh << " -> " << s.dw << "x"
                                           << s.dh;
      // The loops for processors without AVX2 give the same.
      const bool before = detail::AllowAvx2(false);
      Bitmap32 plain;
      Resample(src, s.dw, s.dh, f, plain);
      const Bitmap32 plainRows = ByRows(r, src, s.dw, s.dh, f);
      detail::AllowAvx2(before);
      EXPECT_TRUE(SamePixels(plain, whole)) << "without AVX2, filter " << f << " " << s.sw << "x" << s.sh << " -> "
                                            << s.dw << "x" << s.dh;
      EXPECT_TRUE(SamePixels(plainRows, whole));
    }
}

TEST(RowResampler, RowsOutOfTurnAreIgnoredAndTheResultKeepsItsDrawProperties) {
  const Bitmap32 src = Pattern(30, 20, 5);
  Bitmap32 whole;
  Resample(src, 9, 6, sfLinear2, whole);
  RowResampler r;
  Bitmap32 out;
  out.drawMode = dmBlend;
  out.masterAlpha = 77;
  r.Start(30, 20, 9, 6, sfLinear2, out);
  r.PutRow(1, src.ScanLine(5));  // not row 0: ignored
  for (int y = 0; y < 20; ++y) {
    r.PutRow(y, src.ScanLine(y));
    r.PutRow(y, src.ScanLine((y + 7) % 20));  // the same row again: ignored
  }
  r.PutRow(20, src.ScanLine(0));  // past the end
  EXPECT_TRUE(r.Done());
  EXPECT_TRUE(SamePixels(out, whole));
  EXPECT_EQ(out.drawMode, dmBlend);
  EXPECT_EQ(out.masterAlpha, 77);
}

TEST(RowResampler, SidesBelowOneBecomeOneAndAnEmptySourceIsRefused) {
  const Bitmap32 src = Pattern(8, 6, 3);
  RowResampler r;
  const Bitmap32 out = ByRows(r, src, 0, -4, sfLinear2);
  EXPECT_EQ(out.Width(), 1);
  EXPECT_EQ(out.Height(), 1);
  Bitmap32 whole;
  Resample(src, 1, 1, sfLinear2, whole);
  EXPECT_TRUE(SamePixels(out, whole));
  Bitmap32 none;
  EXPECT_THROW(r.Start(0, 5, 3, 3, sfLinear2, none), std::invalid_argument);
  EXPECT_FALSE(r.Done());
  r.PutRow(0, src.ScanLine(0));  // after a refused start nothing is written
}

// The horizontal and the vertical pass are separate loops; turning the picture must not
// change the result, and summing each row as it comes must give what summing them
// together gives.
TEST(Resample, RowLoopsAgreeOnKernelsOfEveryWidth) {
  for (const Size& s : kSizes)
    for (StretchFilter f : {sfLinear, sfLinear2, sfSpline}) {
      const Bitmap32 src = Pattern(s.sw, s.sh, uint32_t(s.dw * 17 + s.sh));
      Bitmap32 a, b, c;
      Resample(src, s.dw, s.dh, f, a);
      Resample(Transposed(src), s.dh, s.dw, f, b);
      EXPECT_TRUE(SamePixels(Transposed(a), b)) << "turned, filter " << f << " " << s.sw << "x" << s.sh << " -> "
                                                << s.dw << "x" << s.dh;
      const size_t old = detail::SetResampleRingBudget(1);
      Resample(src, s.dw, s.dh, f, c);
      detail::SetResampleRingBudget(old);
      EXPECT_TRUE(SamePixels(a, c)) << "row by row, filter " << f << " " << s.sw << "x" << s.sh << " -> " << s.dw
                                    << "x" << s.dh;
    }
}
