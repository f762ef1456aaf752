#pragma once
// Builders of EMF and WMF files record by record, the fixtures libEMF wrote, and checks
// of the pictures drawn from them.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "../codecs/CodecTestUtil.h"
#include "codecs/Codecs.h"
#include "gfx/Bitmap32.h"
#include "metafile/Metafile.h"

namespace mftest {

using codectest::Bytes;
using codectest::Le16;
using codectest::Le32;
using codectest::Le32At;
using codectest::SetLe32;

// COLORREF of r, g, b.
constexpr uint32_t Ref(uint8_t r, uint8_t g, uint8_t b) { return r | (g << 8) | (uint32_t(b) << 16); }
// A picture pixel of r, g, b.
constexpr uint32_t Px(uint8_t r, uint8_t g, uint8_t b) { return 0xFF000000u | (r << 16) | (g << 8) | b; }

// Largest difference of a channel.
inline int Distance(uint32_t a, uint32_t b) { return codectest::MaxChannelDiff(a, b); }

// An EMF on a reference device of 4 pixels per millimetre, framed to w × h pixels.
class EmfBuilder {
 public:
  explicit EmfBuilder(int w, int h, uint16_t handles = 16) {
    Le32(b_, 1);
    Le32(b_, 108);
    for (int32_t v : {0, 0, w - 1, h - 1}) Le32(b_, uint32_t(v));        // bounds
    for (int32_t v : {0, 0, w * 25, h * 25}) Le32(b_, uint32_t(v));      // frame, 0.01 mm
    Le32(b_, 0x464D4520);
    Le32(b_, 0x10000);
    Le32(b_, 0);  // bytes, set by Finish
    Le32(b_, 0);  // records
    Le16(b_, handles);
    Le16(b_, 0);
    for (uint32_t v : {0u, 0u, 0u, 1000u, 1000u, 250u, 250u, 0u, 0u, 0u, 250000u, 250000u}) Le32(b_, v);
    records_ = 1;
  }
  // A record of 32-bit fields.
  EmfBuilder& Rec(uint32_t type, std::initializer_list<int64_t> fields) {
    Bytes p;
    for (int64_t f : fields) Le32(p, uint32_t(f));
    return Raw(type, p);
  }
  // A record with its payload as given (padded to four bytes).
  EmfBuilder& Raw(uint32_t type, Bytes payload) {
    while (payload.size() % 4) payload.push_back(0);
    Le32(b_, type);
    Le32(b_, uint32_t(payload.size() + 8));
    b_.insert(b_.end(), payload.begin(), payload.end());
    ++records_;
    return *this;
  }
  Bytes Finish() {
    Rec(14, {0, 16, 20});
    Bytes out = b_;
    SetLe32(out, 48, uint32_t(out.size()));
    SetLe32(out, 52, records_);
    return out;
  }

 private:
  Bytes b_;
  uint32_t records_ = 0;
};

// A WMF, placeable (box in logical units at unitsPerInch) or plain.
class WmfBuilder {
 public:
  WmfBuilder(int16_t left, int16_t top, int16_t right, int16_t bottom, uint16_t unitsPerInch, uint16_t objects = 16)
      : objects_(objects) {
    Le32(place_, 0x9AC6CDD7);
    Le16(place_, 0);
    for (int16_t v : {left, top, right, bottom}) Le16(place_, uint16_t(v));
    Le16(place_, unitsPerInch);
    Le32(place_, 0);
    uint16_t sum = 0;
    for (size_t i = 0; i < place_.size(); i += 2) sum ^= uint16_t(place_[i] | (place_[i + 1] << 8));
    Le16(place_, sum);
  }
  static WmfBuilder Plain(uint16_t objects = 16) {
    WmfBuilder w(0, 0, 0, 0, 0, objects);
    w.place_.clear();
    return w;
  }
  // A record of 16-bit parameters, in the order the file stores them.
  WmfBuilder& Rec(uint16_t function, std::initializer_list<int32_t> params) {
    Bytes p;
    for (int32_t v : params) Le16(p, uint16_t(v));
    return Raw(function, p);
  }
  WmfBuilder& Raw(uint16_t function, Bytes params) {
    if (params.size() % 2) params.push_back(0);
    const uint32_t words = uint32_t(3 + params.size() / 2);
    Le32(rec_, words);
    Le16(rec_, function);
    rec_.insert(rec_.end(), params.begin(), params.end());
    maxRecord_ = std::max(maxRecord_, words);
    return *this;
  }
  Bytes Finish() {
    Rec(0, {});
    Bytes out = place_;
    Le16(out, 1);
    Le16(out, 9);
    Le16(out, 0x300);
    Le32(out, uint32_t(9 + rec_.size() / 2));
    Le16(out, objects_);
    Le32(out, maxRecord_);
    Le16(out, 0);
    out.insert(out.end(), rec_.begin(), rec_.end());
    return out;
  }

 private:
  Bytes place_, rec_;
  uint16_t objects_;
  uint32_t maxRecord_ = 3;
};

// Parameters of WMF records: a COLORREF as two words, a string padded to words.
inline void Color16(std::vector<int32_t>& p, uint32_t c) {
  p.push_back(int32_t(c & 0xFFFF));
  p.push_back(int32_t(c >> 16));
}

// A folder of this test program's own, removed when it ends.
inline std::string ScratchDir() {
  struct Scratch {
    std::string dir;
    Scratch() {
      std::string tmpl = (std::filesystem::temp_directory_path() / "tarnelo-metafile-XXXXXX").string();
      if (mkdtemp(tmpl.data())) dir = tmpl;
    }
    ~Scratch() {
      std::error_code ec;
      if (!dir.empty()) std::filesystem::remove_all(dir, ec);
    }
  };
  static const Scratch scratch;
  return scratch.dir;
}

inline std::string WriteFile(const std::string& name, const Bytes& data) {
  const std::string path = ScratchDir() + "/" + name;
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
  return path;
}

// Draws the bytes through the picture loader, as every part of the program does.
inline gfx::Bitmap32 Draw(const Bytes& data, const std::string& name = "test.emf") {
  return codecs::LoadPictureFromMemory(data, name);
}

// Keeps a rendered picture for looking at when TARNELO_METAFILE_PNG names a folder.
inline void Keep(const gfx::Bitmap32& pic, const std::string& name) {
  if (const char* dir = std::getenv("TARNELO_METAFILE_PNG")) codecs::SavePng(pic, std::string(dir) + "/" + name + ".png");
}

inline std::string EmfFixture(const std::string& name) {
#ifdef TARNELO_EMF_FIXTURES
  return std::string(TARNELO_EMF_FIXTURES) + "/" + name;
#else
  (void)name;
  return {};
#endif
}

#define REQUIRE_EMF_FIXTURES()                                              \
  do {                                                                      \
    if (mftest::EmfFixture("x").empty()) GTEST_SKIP() << "libEMF missing"; \
  } while (0)

struct Probe {
  int x, y;
  uint32_t want;
  const char* what;
};

// Each probe's pixel is within tolerance of its colour.
inline void ExpectProbes(const gfx::Bitmap32& pic, std::initializer_list<Probe> probes, int tolerance = 8) {
  for (const Probe& p : probes) {
    ASSERT_LT(p.x, pic.Width());
    ASSERT_LT(p.y, pic.Height());
    const uint32_t got = pic.Pixel(p.x, p.y);
    EXPECT_LE(Distance(got, p.want), tolerance)
        << p.what << " at (" << p.x << ", " << p.y << "): got " << std::hex << got << ", want " << p.want;
  }
}

// Pixels in [x0, x1) × [y0, y1) far from white.
inline int CountInk(const gfx::Bitmap32& pic, int x0, int y0, int x1, int y1, int farFromWhite = 100) {
  int n = 0;
  for (int y = std::max(0, y0); y < std::min(pic.Height(), y1); ++y)
    for (int x = std::max(0, x0); x < std::min(pic.Width(), x1); ++x)
      if (Distance(pic.Pixel(x, y), 0xFFFFFFFF) > farFromWhite) ++n;
  return n;
}

// The bounding box of the pixels far from white (left, top, right, bottom inclusive).
struct Ink {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
  bool Empty() const { return right < left; }
};
inline Ink InkBox(const gfx::Bitmap32& pic, int x0, int y0, int x1, int y1, int farFromWhite = 100) {
  Ink box;
  for (int y = std::max(0, y0); y < std::min(pic.Height(), y1); ++y)
    for (int x = std::max(0, x0); x < std::min(pic.Width(), x1); ++x)
      if (Distance(pic.Pixel(x, y), 0xFFFFFFFF) > farFromWhite) {
        box.left = std::min(box.left, x);
        box.top = std::min(box.top, y);
        box.right = std::max(box.right, x);
        box.bottom = std::max(box.bottom, y);
      }
  return box;
}

}  // namespace mftest
