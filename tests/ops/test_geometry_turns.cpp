// Quarter and half turns and flips against a plain per-pixel reference.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ops/Geometry.h"

namespace {

using gfx::Bitmap32;

// Every pixel different, alpha included, so a lost or swapped channel shows.
Bitmap32 Numbered(int w, int h) {
  Bitmap32 b(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint32_t i = static_cast<uint32_t>(y * w + x + 1);
      // The low 16 bits of i fill the red and green bytes, which keeps the pixels distinct up to
      // 65536 of them. Counting from 1 makes the first pixel 0x2500010D rather than 0.
      b.SetPixel(x, y, ((i * 37u) & 0xFFu) << 24 | (i & 0xFFFFu) << 8 | ((i >> 16) & 0xFFu) | (i * 13u & 0xFFu));
    }
  return b;
}

// One turn as plain arithmetic. The name is passed to RotateFlipByName as it stands, so it must
// match the accepted spelling exactly.
struct Mapping {
  const char* name;
  bool swapsSides;
  // Result position of source (x, y) in a w × h source.
  std::function<std::pair<int, int>(int x, int y, int w, int h)> to;
};

// Each formula sends source positions to distinct places that fill the result. For Rot90CW, (0, 0)
// of a 3 × 2 picture goes to (2 - 1 - 0, 0) = (1, 0), the top-right corner of the 2 × 3 result.
const Mapping kMappings[] = {
    {"Rot90CW", true, [](int x, int y, int, int h) { return std::pair{h - 1 - y, x}; }},
    {"Rot90CCW", true, [](int x, int y, int w, int) { return std::pair{y, w - 1 - x}; }},
    {"Rot180", false, [](int x, int y, int w, int h) { return std::pair{w - 1 - x, h - 1 - y}; }},
    {"Mirror", false, [](int x, int y, int w, int) { return std::pair{w - 1 - x, y}; }},
    {"Flip", false, [](int x, int y, int, int h) { return std::pair{x, h - 1 - y}; }},
};

Bitmap32 Reference(const Bitmap32& src, const Mapping& m) {
  const int w = src.Width(), h = src.Height();
  // A quarter turn makes the result h wide and w high; without the swap the mapped positions of an
  // oblong picture would fall outside.
  Bitmap32 out = m.swapsSides ? Bitmap32(h, w) : Bitmap32(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      auto [dx, dy] = m.to(x, y, w, h);
      out.SetPixel(dx, dy, src.Pixel(x, y));
    }
  return out;
}

// The 3 × 2 picture a b c / d e f, each letter a pixel with its own alpha.
TEST(Turns, ThreeByTwoPictureLandsWhereTheTableSays) {
  const uint32_t a = 0x10AA0001, b = 0x20BB0002, c = 0x30CC0003, d = 0x40DD0004, e = 0x50EE0005, f = 0xFFFF0006;
  struct Case {
    const char* name;
    int w, h;
    std::vector<uint32_t> rows;
  };
  // The pixels are listed row by row in the size of the result. Rot90CW reads d a / e b / f c: the
  // old bottom row has become the left column.
  const Case cases[] = {
      {"Rot90CW", 2, 3, {d, a, e, b, f, c}},
      {"Rot90CCW", 2, 3, {c, f, b, e, a, d}},
      {"Rot180", 3, 2, {f, e, d, c, b, a}},
      {"Mirror", 3, 2, {c, b, a, f, e, d}},
      {"Flip", 3, 2, {d, e, f, a, b, c}},
  };
  for (const Case& k : cases) {
    Bitmap32 pic(3, 2);
    const uint32_t src[] = {a, b, c, d, e, f};
    for (int i = 0; i < 6; ++i) pic.SetPixel(i % 3, i / 3, src[i]);
    EXPECT_TRUE(ops::RotateFlipByName(pic, k.name)) << k.name;
    ASSERT_EQ(pic.Width(), k.w) << k.name;
    ASSERT_EQ(pic.Height(), k.h) << k.name;
    for (int i = 0; i < k.w * k.h; ++i)
      EXPECT_EQ(pic.Pixel(i % k.w, i / k.w), k.rows[i]) << k.name << " pixel " << i;
  }
}

// Sizes around the tile edge and degenerate strips.
TEST(Turns, OddSizesMatchTheReference) {
  const std::pair<int, int> sizes[] = {{1, 1}, {1, 7}, {7, 1}, {2, 2}, {15, 17}, {16, 16}, {17, 5}, {33, 31}, {64, 3}};
  for (const Mapping& m : kMappings)
    for (auto [w, h] : sizes) {
      const Bitmap32 src = Numbered(w, h);
      // RotateFlipByName changes the picture in place, so it works on a copy and src stays
      // available for the reference.
      Bitmap32 pic = src;
      ops::RotateFlipByName(pic, m.name);
      EXPECT_TRUE(SamePixels(pic, Reference(src, m))) << m.name << " " << w << "x" << h;
    }
}

TEST(Turns, RoundTripsGiveThePictureBack) {
  // The sides differ, so a turn that forgot to swap them would not come back to the same picture.
  const Bitmap32 src = Numbered(37, 21);
  // Mirror followed by Flip sends (x, y) to (w - 1 - x, h - 1 - y), which is the half turn, so
  // Rot180 undoes the pair. Round trips alone cannot tell a clockwise turn from a counterclockwise
  // one; the mapping table settles the direction.
  const std::vector<std::vector<std::string>> identities = {
      {"Rot90CW", "Rot90CW", "Rot90CW", "Rot90CW"},
      {"Rot90CCW", "Rot90CCW", "Rot90CCW", "Rot90CCW"},
      {"Rot90CW", "Rot90CCW"},
      {"Rot180", "Rot180"},
      {"Mirror", "Mirror"},
      {"Flip", "Flip"},
      {"Mirror", "Flip", "Rot180"},
  };
  for (const auto& seq : identities) {
    Bitmap32 pic = src;
    for (const auto& n : seq) ops::RotateFlipByName(pic, n);
    EXPECT_TRUE(SamePixels(pic, src)) << seq.front() << " x" << seq.size();
  }
  Bitmap32 twice = src, half = src;
  ops::RotateFlipByName(twice, "Rot90CW");
  ops::RotateFlipByName(twice, "Rot90CW");
  ops::RotateFlipByName(half, "Rot180");
  EXPECT_TRUE(SamePixels(twice, half));
}

TEST(Turns, OtherNamesChangeNothing) {
  const Bitmap32 src = Numbered(5, 3);
  // A name must match to the letter: other case, a trailing space, a mere prefix and the empty
  // string all return false and leave the picture untouched.
  for (const char* name : {"rot90cw", "ROT180", "mirror", "flip", "", "Rot90CW ", "Rot90", "Rotate"}) {
    Bitmap32 pic = src;
    EXPECT_FALSE(ops::RotateFlipByName(pic, name)) << name;
    EXPECT_TRUE(SamePixels(pic, src)) << name;
  }
}

TEST(Turns, KeepDrawingPropertiesAndHandleEmptyPictures) {
  for (const Mapping& m : kMappings) {
    Bitmap32 pic = Numbered(4, 9);
    pic.drawMode = gfx::dmBlend;
    pic.masterAlpha = 77;
    pic.stretchFilter = gfx::sfSpline;
    ops::RotateFlipByName(pic, m.name);
    EXPECT_EQ(pic.drawMode, gfx::dmBlend) << m.name;
    EXPECT_EQ(pic.masterAlpha, 77) << m.name;
    EXPECT_EQ(pic.stretchFilter, gfx::sfSpline) << m.name;

    Bitmap32 empty;
    // A known name returns true even when there are no pixels to move, so the result tells whether
    // the name was recognised and not whether anything changed.
    EXPECT_TRUE(ops::RotateFlipByName(empty, m.name));
    EXPECT_TRUE(empty.Empty()) << m.name;
  }
}

}  // namespace
