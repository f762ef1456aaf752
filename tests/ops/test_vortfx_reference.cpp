// The production effects against deliberately plain versions written straight from
// the algorithm: pixel by pixel, in place, drawing from the generator one call at a time.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "gfx/Numbers.h"
#include "ops/Vortfx.h"
#include "plain_effects.h"
#include "test_vortfx_util.h"

using gfx::Dib24;

namespace {

struct Case {
  std::string name;
  std::function<void(Dib24&)> fast, plain;
};

// Runs both versions on the same picture with the generator at the same seed; the
// generator must also end at the same place.
void ExpectSame(const Case& c, const Dib24& pic, uint32_t seed) {
  Dib24 a = pic, b = pic;
  gfx::SetRandomSeed(seed);
  c.fast(a);
  const uint32_t endFast = gfx::RandomSeed();
  gfx::SetRandomSeed(seed);
  c.plain(b);
  ASSERT_EQ(endFast, gfx::RandomSeed()) << c.name << " draws " << pic.Width() << "x" << pic.Height();
  ASSERT_TRUE(a == b) << c.name << " on " << pic.Width() << "x" << pic.Height();
}

std::vector<Case> Cases() {
  std::vector<Case> v;
  for (int a : {0, 1, 2, 50, 70, 255, 1000, 0x7FFFFFFF}) {
    v.push_back({"ColorNoise " + std::to_string(a), [a](Dib24& d) { ops::AddColorNoise(d, a); },
                 [a](Dib24& d) { plain::ColorNoise(d, a); }});
    v.push_back({"MonoNoise " + std::to_string(a), [a](Dib24& d) { ops::AddMonoNoise(d, a); },
                 [a](Dib24& d) { plain::MonoNoise(d, a); }});
  }
  for (int r : {1, 2, 3, 4, 7, 16, 100})
    v.push_back({"Blur " + std::to_string(r), [r](Dib24& d) { ops::DiagonalBlur(d, r); },
                 [r](Dib24& d) { plain::Blur(d, r); }});
  v.push_back({"RepeatBlur 2", [](Dib24& d) { ops::RepeatBlur(d, 2); },
               [](Dib24& d) {
                 for (int i = 0; i < 3; ++i) plain::Blur(d, 3);
               }});
  for (int a : {0, 1, 2, 5, 12, 100, 0x7FFFFFFF})
    v.push_back({"Spray " + std::to_string(a), [a](Dib24& d) { ops::Spray(d, a); },
                 [a](Dib24& d) { plain::Spray(d, a); }});
  for (int s : {2, 3, 5, 8, 40})
    v.push_back({"Mosaic " + std::to_string(s), [s](Dib24& d) { ops::Mosaic(d, s); },
                 [s](Dib24& d) { plain::Mosaic(d, s); }});
  for (int style : {0, 1, 2, 3})
    for (int a : {1, 2, 3, 5, 7}) {
      const int inter = 3 + a;
      v.push_back({"Wave " + std::to_string(a) + "/" + std::to_string(style),
                   [=](Dib24& d) { ops::Wave(d, a, inter, style); }, [=](Dib24& d) { plain::Wave(d, a, inter, style); }});
    }
  for (int a : {1, 2, 3, 16, 300, 0x7FFFFFFF})
    v.push_back({"Ripple " + std::to_string(a), [a](Dib24& d) { ops::Ripple(d, a); },
                 [a](Dib24& d) { plain::Ripple(d, a); }});
  v.push_back({"Emboss", [](Dib24& d) { ops::Emboss(d); }, [](Dib24& d) { plain::Emboss(d); }});
  v.push_back({"Invert", [](Dib24& d) { ops::Invert(d); }, [](Dib24& d) { plain::Invert(d); }});
  v.push_back({"GrayScale", [](Dib24& d) { ops::GrayScale(d); }, [](Dib24& d) { plain::Grey(d); }});
  return v;
}

}  // namespace

TEST(VortfxReference, OddSizesMatchThePlainVersion) {
  uint32_t n = 0;
  for (const auto& sz : testpix::kOddSizes) {
    const Dib24 pic = testpix::RandomDib(sz.w, sz.h, 1000 + n);
    for (const Case& c : Cases()) ExpectSame(c, pic, 12345u + 7 * n++);
  }
}

TEST(VortfxReference, LargerPictureMatchesThePlainVersion) {
  // Wide enough for the strip and lane paths, tall enough for every wave amplitude used.
  const Dib24 pic = testpix::RandomDib(301, 67, 77);
  for (const Case& c : Cases()) ExpectSame(c, pic, 99u);
}

TEST(VortfxReference, WaveTallPictureAllStyles) {
  const Dib24 pic = testpix::RandomDib(523, 190, 5);
  for (int style : {0, 1, 2})
    for (int a : {20, 27, 30, 45, 63}) {
      Case c{"Wave", [=](Dib24& d) { ops::Wave(d, a, 15, style); }, [=](Dib24& d) { plain::Wave(d, a, 15, style); }};
      ExpectSame(c, pic, 1u);
    }
}

TEST(VortfxReference, GrayScaleEveryColour) {
  // All 2^24 colours once: the fast path must agree with the extended formula everywhere.
  Dib24 a(4096, 4096);
  for (int y = 0; y < 4096; ++y)
    for (int x = 0; x < 4096; ++x) {
      const uint32_t c = uint32_t(y) * 4096 + x;
      testpix::SetPixel(a, x, y, c & 0xFF, (c >> 8) & 0xFF, c >> 16);
    }
  Dib24 b = a;
  ops::GrayScale(a);
  plain::Grey(b);
  EXPECT_TRUE(a == b);
}
