#pragma once
// Helpers of the thumbnail tests: the fixtures' source pictures, byte builders for
// hand-made files and a scratch folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "gfx/Color.h"
#include "gfx/Dib.h"

namespace thumbtest {

using Bytes = std::vector<uint8_t>;

inline std::string Fixture(const std::string& name) { return std::string(TARNELO_TEST_DATA) + "/thumbs/fixtures/" + name; }

// A source picture of the fixtures: netpbm plain P1, P2, P3, or the "w h r g b a ..." text
// of the picture with alpha. Pixels as opaque 0xFFRRGGBB.
struct Source {
  int width = 0, height = 0;
  std::vector<gfx::Color32> pixels;
  gfx::Color32 At(int x, int y) const { return pixels[size_t(y) * width + x]; }
};

inline Source ReadSource(const std::string& name) {
  std::ifstream in(Fixture(name));
  std::string magic;
  Source s;
  in >> magic;
  if (magic == "P1" || magic == "P2" || magic == "P3") {
    int maxval = 1;
    in >> s.width >> s.height;
    if (magic != "P1") in >> maxval;
    for (int i = 0; i < s.width * s.height; ++i) {
      int r, g, b;
      if (magic == "P1") {
        in >> r;
        r = g = b = r ? 0 : 255;
      } else if (magic == "P2") {
        in >> r;
        g = b = r;
      } else {
        in >> r >> g >> b;
      }
      s.pixels.push_back(gfx::ARGB(255, uint8_t(r), uint8_t(g), uint8_t(b)));
    }
  } else {
    s.width = std::stoi(magic);
    in >> s.height;
    for (int i = 0; i < s.width * s.height; ++i) {
      int r, g, b, a;
      in >> r >> g >> b >> a;
      s.pixels.push_back(gfx::ARGB(255, uint8_t(r), uint8_t(g), uint8_t(b)));
    }
  }
  EXPECT_EQ(int(s.pixels.size()), s.width * s.height) << name;
  return s;
}

inline Bytes ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

inline void WriteFile(const std::string& path, const Bytes& data) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
}

inline void Put16(Bytes& b, int v) {
  b.push_back(uint8_t(v));
  b.push_back(uint8_t(v >> 8));
}

// A scratch folder removed with the test.
class TempDir {
 public:
  TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "tarnelo-thumbs-XXXXXX").string();
    path_ = mkdtemp(tmpl.data());
  }
  ~TempDir() { std::filesystem::remove_all(path_); }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  std::string File(const std::string& name) const { return path_ + "/" + name; }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace thumbtest
