// The production effects against deliberately plain versions written straight from
// the algorithm: pixel by pixel, in place, drawing from the generator one call at a time.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "gfx/Numbers.h"
#include "ops/Vortfx.h"
#include "test_vortfx_util.h"

using gfx::Dib24;
using testpix::At;

namespace ref {

void ColorNoise(Dib24& d, int a) {
  for (int y = 0; y < d.Height(); ++y)
    for (int x = 0; x < d.Width(); ++x)
      for (int c = 0; c < 3; ++c) {
        const int64_t v = int64_t(gfx::Random(uint32_t(a))) - (a >> 1);
        At(d, x, y, c) = gfx::ClampByte(At(d, x, y, c) + v);
      }
}

void MonoNoise(Dib24& d, int a) {
  for (int y = 0; y < d.Height(); ++y)
    for (int x = 0; x < d.Width(); ++x) {
      const int64_t v = int64_t(gfx::Random(uint32_t(a))) - (a >> 1);
      for (int c = 0; c < 3; ++c) At(d, x, y, c) = gfx::ClampByte(At(d, x, y, c) + v);
    }
}

void Blur(Dib24& d, int r) {
  const int W = d.Width(), H = d.Height();
  for (int y = 0; y < H; ++y) {
    const int up = y - r >= 0 ? y - r : y;
    int lo = y + r < H ? y + r : H - y;
    if (lo > H - 1) lo = H - 1;
    for (int x = 0; x < W; ++x) {
      const int lc = x - r >= 0 ? x - r : x;
      int rc = x + r < W ? x + r : W - x;
      if (rc > W - 1) rc = W - 1;
      for (int c = 0; c < 3; ++c)
        At(d, x, y, c) = uint8_t((At(d, lc, up, c) + At(d, lc, lo, c) + At(d, rc, up, c) + At(d, rc, lo, c)) >> 2);
    }
  }
}

void Spray(Dib24& d, int a) {
  const int W = d.Width(), H = d.Height();
  for (int x = 0; x < W; ++x)
    for (int y = 0; y < H; ++y) {
      const uint32_t v = gfx::Random(uint32_t(a));
      const int64_t sx = x + int64_t(v) - gfx::Random(2 * v);
      const int64_t sy = y + int64_t(v) - gfx::Random(2 * v);
      if (sx >= 0 && sx < W && sy >= 0 && sy < H)
        for (int c = 0; c < 3; ++c) At(d, x, y, c) = At(d, int(sx), int(sy), c);
    }
}

void Mosaic(Dib24& d, int s) {
  if (s < 1) s = 1;
  const int W = d.Width(), H = d.Height();
  for (int y0 = 0; y0 < H; y0 += s)
    for (int y = y0; y < y0 + s && y < H; ++y)
      for (int x0 = 0; x0 < W; x0 += s)
        for (int x = x0; x < x0 + s && x < W; ++x)
          for (int c = 0; c < 3; ++c) At(d, x, y, c) = At(d, x0, y0, c);
}

void Wave(Dib24& d, int A, int I, int style) {
  const Dib24 src = d;
  const long double pi = 3.14159265358979323846264338327950288L;
  const double k = double((pi / 2) / A);
  const int W = d.Width(), H = d.Height();
  if (H - 1 - 2 * A < A) return;
  for (int y = H - 1 - 2 * A; y >= A; --y) {
    int s = 0;
    for (int x = 0; x < W; ++x) {
      for (int c = 0; c < 3; ++c) At(d, x, y + A + s, c) = At(src, x, y, c);
      const long double xk = x * (long double)k;
      if (style == 0) s = int(gfx::Round(double(A) * double(sinl(xk))));
      if (style == 1) s = int(gfx::Round(double(A) * double(sinl(xk) * cosl(xk))));
      if (style == 2) s = int(gfx::Round(double(A) * double(sinl(xk) * sinl(I * (long double)k * x))));
    }
  }
}

void Emboss(Dib24& d) {
  for (int y = 0; y <= d.Height() - 2; ++y)
    for (int x = 0; x <= d.Width() - 4; ++x)
      for (int c = 0; c < 3; ++c) At(d, x, y, c) = uint8_t((At(d, x, y, c) + 255 - At(d, x + 3, y + 1, c)) >> 1);
}

void Invert(Dib24& d) {
  for (int y = 0; y < d.Height(); ++y)
    for (int x = 0; x < d.Width(); ++x)
      for (int c = 0; c < 3; ++c) At(d, x, y, c) = uint8_t(255 - At(d, x, y, c));
}

void Ripple(Dib24& d, int amount) {
  const int H = d.Height();
  const int A = std::min(H / 2, amount);
  for (int y = H - 1 - A; y >= 0; --y) {
    uint8_t b = 0;
    for (int x = 0; x < d.Width(); ++x) {
      for (int c = 0; c < 3; ++c) At(d, x, y + b, c) = At(d, x, y, c);
      b = uint8_t(b + 1);
      if (b > A) b = 0;
    }
  }
}

void Grey(Dib24& d) {
  for (int y = 0; y < d.Height(); ++y)
    for (int x = 0; x < d.Width(); ++x) {
      const long double v = At(d, x, y, 0) * 0.11L + At(d, x, y, 1) * 0.59L + At(d, x, y, 2) * 0.30L;
      const uint8_t g = uint8_t(gfx::Round(v));
      for (int c = 0; c < 3; ++c) At(d, x, y, c) = g;
    }
}

}  // namespace ref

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
                 [a](Dib24& d) { ref::ColorNoise(d, a); }});
    v.push_back({"MonoNoise " + std::to_string(a), [a](Dib24& d) { ops::AddMonoNoise(d, a); },
                 [a](Dib24& d) { ref::MonoNoise(d, a); }});
  }
  for (int r : {1, 2, 3, 4, 7, 16, 100})
    v.push_back({"Blur " + std::to_string(r), [r](Dib24& d) { ops::DiagonalBlur(d, r); },
                 [r](Dib24& d) { ref::Blur(d, r); }});
  v.push_back({"RepeatBlur 2", [](Dib24& d) { ops::RepeatBlur(d, 2); },
               [](Dib24& d) {
                 for (int i = 0; i < 3; ++i) ref::Blur(d, 3);
               }});
  for (int a : {0, 1, 2, 5, 12, 100, 0x7FFFFFFF})
    v.push_back({"Spray " + std::to_string(a), [a](Dib24& d) { ops::Spray(d, a); },
                 [a](Dib24& d) { ref::Spray(d, a); }});
  for (int s : {2, 3, 5, 8, 40})
    v.push_back({"Mosaic " + std::to_string(s), [s](Dib24& d) { ops::Mosaic(d, s); },
                 [s](Dib24& d) { ref::Mosaic(d, s); }});
  for (int style : {0, 1, 2, 3})
    for (int a : {1, 2, 3, 5, 7}) {
      const int inter = 3 + a;
      v.push_back({"Wave " + std::to_string(a) + "/" + std::to_string(style),
                   [=](Dib24& d) { ops::Wave(d, a, inter, style); }, [=](Dib24& d) { ref::Wave(d, a, inter, style); }});
    }
  for (int a : {1, 2, 3, 16, 300, 0x7FFFFFFF})
    v.push_back({"Ripple " + std::to_string(a), [a](Dib24& d) { ops::Ripple(d, a); },
                 [a](Dib24& d) { ref::Ripple(d, a); }});
  v.push_back({"Emboss", [](Dib24& d) { ops::Emboss(d); }, [](Dib24& d) { ref::Emboss(d); }});
  v.push_back({"Invert", [](Dib24& d) { ops::Invert(d); }, [](Dib24& d) { ref::Invert(d); }});
  v.push_back({"GrayScale", [](Dib24& d) { ops::GrayScale(d); }, [](Dib24& d) { ref::Grey(d); }});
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
      Case c{"Wave", [=](Dib24& d) { ops::Wave(d, a, 15, style); }, [=](Dib24& d) { ref::Wave(d, a, 15, style); }};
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
  ref::Grey(b);
  EXPECT_TRUE(a == b);
}
