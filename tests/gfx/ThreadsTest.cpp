/*
 * Checks that splitting the work among threads changes no pixel. OneAndMany runs the same drawing
 * with the global thread limit at 1 and then at its usual value, and the tests compare the two
 * pictures. The last test calls ForEachRowBand directly for its coverage of rows and its passing
 * on of exceptions.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "gfx/Layer.h"
#include "gfx/Parallel.h"
#include "gfx/Resample.h"
#include "tests/gfx/TestPictures.h"

using namespace gfx;

namespace {

// Runs f once on one thread and once on the default number, returning both results.
template <class F>
std::pair<Bitmap32, Bitmap32> OneAndMany(F f) {
  // f must give the same picture at both calls, because only this limit may differ between them.
  // The limit is global and has to be restored before the second call.
  const unsigned saved = detail::g_maxBandThreads;
  detail::g_maxBandThreads = 1;
  Bitmap32 one = f();
  detail::g_maxBandThreads = saved;
  Bitmap32 many = f();
  // Without the moves the braces would copy both pictures.
  return {std::move(one), std::move(many)};
}

}  // namespace

TEST(Threads, ResamplingDoesNotDependOnTheSplit) {
  const Bitmap32 src = Pattern(700, 500, 3);
  for (StretchFilter f : {sfNearest, sfLinear, sfLinear2, sfSpline})
    for (auto size : {std::pair{1100, 900}, std::pair{301, 203}}) {
      auto [one, many] = OneAndMany([&] {
        Bitmap32 out;
        Resample(src, size.first, size.second, f, out);
        return out;
      });
      EXPECT_TRUE(SamePixels(one, many)) << "filter " << f << " " << size.first;
    }
}

TEST(Threads, CompositeDoesNotDependOnTheSplit) {
  const Bitmap32 base = Pattern(1100, 1000, 1);
  std::vector<std::unique_ptr<BitmapLayer>> layers;
  // The rounded rectangles are columns -50 to 900 and 350 to 1300. They overlap, so the order
  // matters, and they run past the sides and the bottom, so clipping is tested along with the
  // bands.
  for (int i = 0; i < 2; ++i) {
    auto l = std::make_unique<BitmapLayer>();
    l->bitmap = Pattern(300 + 200 * i, 400, 7 + i);
    l->bitmap.masterAlpha = static_cast<uint8_t>(100 + 100 * i);
    l->bitmap.stretchFilter = i ? sfSpline : sfLinear;
    l->location = FloatRect{-50.5f + 400 * i, 30.25f, 900.0f + 400 * i, 1070.0f};
    layers.push_back(std::move(l));
  }
  auto [one, many] = OneAndMany([&] {
    Bitmap32 out;
    RenderComposite(out, base, layers);
    return out;
  });
  EXPECT_TRUE(SamePixels(one, many));
  // And both equal plain drawing, one picture after the other.
  Bitmap32 plain(1100, 1000);
  plain.Draw(0, 0, base);
  for (const auto& l : layers) plain.Draw(LayerPixelRect(l->location), l->bitmap);
  EXPECT_TRUE(SamePixels(plain, many));
}

TEST(Threads, BandsCoverEveryRowOnceAndPassOnErrors) {
  std::vector<int> hits(5000, 0);
  // Bands are half-open and disjoint, so threads can count in the same vector without a lock: no
  // element is touched by two of them.
  ForEachRowBand(5000, 1000, [&](int first, int last) {
    for (int y = first; y < last; ++y) ++hits[y];
  });
  for (int v : hits) ASSERT_EQ(v, 1);
  EXPECT_THROW(ForEachRowBand(5000, 1000,
                              [](int, int last) {
                                // Only the band that ends at the last row throws. An exception
                                // that escaped a thread's own function would end the program, so
                                // it has to be carried to the caller.
                                if (last == 5000) throw std::runtime_error("band");
                              }),
               std::runtime_error);
}
