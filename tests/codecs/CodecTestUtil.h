#pragma once
// Helpers shared by the codec tests: pictures with known content, byte builders and a
// scratch folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "codecs/Codecs.h"
#include "gfx/Bitmap32.h"

namespace codectest {

using Bytes = std::vector<uint8_t>;

// A picture whose every pixel differs from its neighbours: catches swapped channels,
// flipped rows and off-by-one strides.
inline gfx::Bitmap32 Pattern(int w, int h, bool alpha = false) {
  gfx::Bitmap32 b(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const uint8_t a = alpha ? uint8_t((x * 37 + y * 11) % 256) : 255;
      b.SetPixel(x, y, gfx::ARGB(a, uint8_t(x * 9 + y), uint8_t(y * 13 + 7), uint8_t((x ^ y) * 5 + 100)));
    }
  return b;
}

// Smooth content, as photographs are, for the lossy format.
inline gfx::Bitmap32 Smooth(int w, int h) {
  gfx::Bitmap32 b(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      b.SetPixel(x, y, gfx::ARGB(255, uint8_t(40 + x * 150 / w), uint8_t(60 + y * 120 / h),
                                 uint8_t(90 + (x + y) * 80 / (w + h))));
  return b;
}

// Reference of "straight alpha over white", written independently of the library.
inline uint32_t OverWhite(uint32_t c) {
  const double a = (c >> 24) / 255.0;
  auto ch = [&](int s) { return uint32_t(std::lround(((c >> s) & 255) * a + 255 * (1 - a))); };
  return 0xFF000000u | ch(16) << 16 | ch(8) << 8 | ch(0);
}

inline void Le16(Bytes& v, uint32_t x) {
  v.push_back(uint8_t(x));
  v.push_back(uint8_t(x >> 8));
}
inline void Le32(Bytes& v, uint32_t x) {
  for (int i = 0; i < 4; ++i) v.push_back(uint8_t(x >> (8 * i)));
}
inline void SetLe32(Bytes& v, size_t at, uint32_t x) {
  for (int i = 0; i < 4; ++i) v[at + size_t(i)] = uint8_t(x >> (8 * i));
}

inline uint32_t Le32At(const Bytes& v, size_t at) {
  return uint32_t(v[at]) | uint32_t(v[at + 1]) << 8 | uint32_t(v[at + 2]) << 16 | uint32_t(v[at + 3]) << 24;
}

inline int MaxChannelDiff(uint32_t a, uint32_t b) {
  int m = 0;
  for (int s = 0; s < 32; s += 8) m = std::max(m, std::abs(int((a >> s) & 255) - int((b >> s) & 255)));
  return m;
}

// Largest channel difference over the whole picture (sizes must match).
inline int MaxDiff(const gfx::Bitmap32& a, const gfx::Bitmap32& b) {
  EXPECT_EQ(a.Width(), b.Width());
  EXPECT_EQ(a.Height(), b.Height());
  if (a.Width() != b.Width() || a.Height() != b.Height()) return 1 << 20;
  int m = 0;
  for (size_t i = 0; i < a.PixelCount(); ++i) m = std::max(m, MaxChannelDiff(a.Bits()[i], b.Bits()[i]));
  return m;
}

class ScratchDir : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/tarnelo-codecs-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  void WriteBytes(const std::string& name, const Bytes& b) const {
    std::ofstream(Path(name), std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
  }
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir_)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  std::filesystem::path dir_;
};

}  // namespace codectest
