#pragma once
// Small files assembled byte by byte, for the tests that need a format our writers
// do not produce.
#include "CodecTestUtil.h"

namespace codectest {

struct BmpLayout {
  uint32_t hsize = 40;
  int32_t w = 5, h = 3;  // negative h: top-down
  uint16_t bpp = 24;
  uint32_t compression = 0;
  std::vector<uint32_t> palette;  // 0x00RRGGBB
  std::vector<uint32_t> masks;    // after a 40-byte header, or inside a larger one
  uint32_t colorsUsed = 0;
  Bytes pixels;
};

inline Bytes MakeBmp(const BmpLayout& s) {
  const size_t entry = s.hsize == 12 ? 3 : 4;
  const size_t extraMasks = s.hsize == 40 ? s.masks.size() * 4 : 0;
  const uint32_t off = uint32_t(14 + s.hsize + extraMasks + s.palette.size() * entry);
  Bytes v = {'B', 'M'};
  Le32(v, uint32_t(off + s.pixels.size()));
  Le32(v, 0);
  Le32(v, off);
  Le32(v, s.hsize);
  if (s.hsize == 12) {
    Le16(v, uint32_t(s.w));
    Le16(v, uint32_t(s.h));
    Le16(v, 1);
    Le16(v, s.bpp);
  } else {
    Le32(v, uint32_t(s.w));
    Le32(v, uint32_t(s.h));
    Le16(v, 1);
    Le16(v, s.bpp);
    Le32(v, s.compression);
    Le32(v, uint32_t(s.pixels.size()));
    Le32(v, 2835);
    Le32(v, 2835);
    Le32(v, s.colorsUsed);
    Le32(v, 0);
    const size_t start = v.size();
    for (uint32_t m : s.masks) Le32(v, m);
    if (s.hsize > 40) v.resize(start - 40 + s.hsize, 0);
  }
  for (uint32_t c : s.palette) {
    v.push_back(uint8_t(c));
    v.push_back(uint8_t(c >> 8));
    v.push_back(uint8_t(c >> 16));
    if (entry == 4) v.push_back(0);
  }
  v.insert(v.end(), s.pixels.begin(), s.pixels.end());
  return v;
}

// Icon with a 2 × 2 4-bit DIB (AND mask) and a 4 × 4 32-bit DIB with alpha; the
// larger one is shown.
inline Bytes MakeIco(bool pngEntry) {
  Bytes small;  // 2 × 2, 4 bits
  Le32(small, 40), Le32(small, 2), Le32(small, 4), Le16(small, 1), Le16(small, 4);
  for (int i = 0; i < 6; ++i) Le32(small, 0);
  for (uint32_t c : {0x000000u, 0xFF0000u}) Le32(small, c);  // palette: black, red
  for (int i = 0; i < 14; ++i) Le32(small, 0);
  small.insert(small.end(), {0x11, 0, 0, 0, 0x11, 0, 0, 0});  // two rows of red
  small.insert(small.end(), {0x40, 0, 0, 0, 0x00, 0, 0, 0});  // mask: bottom-right transparent
  Bytes big;
  if (pngEntry) {
    gfx::Bitmap32 b(4, 4);
    b.Fill(0xFF00FF00u);
    b.SetPixel(0, 0, 0x00000000u);
    big = codecs::EncodePng(b);
  } else {
    Le32(big, 40), Le32(big, 4), Le32(big, 8), Le16(big, 1), Le16(big, 32);
    for (int i = 0; i < 6; ++i) Le32(big, 0);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) Le32(big, (y == 3 && x == 0) ? 0x80FF0000u : 0xFF00FF00u);  // top-left: half-transparent red
    for (int i = 0; i < 4; ++i) Le32(big, 0);
  }
  Bytes ico;
  Le16(ico, 0), Le16(ico, 1), Le16(ico, 2);
  const uint32_t first = 6 + 32;
  ico.insert(ico.end(), {2, 2, 16, 0}), Le16(ico, 1), Le16(ico, 4), Le32(ico, uint32_t(small.size())), Le32(ico, first);
  ico.insert(ico.end(), {4, 4, 0, 0}), Le16(ico, 1), Le16(ico, 32), Le32(ico, uint32_t(big.size())),
      Le32(ico, first + uint32_t(small.size()));
  ico.insert(ico.end(), small.begin(), small.end());
  ico.insert(ico.end(), big.begin(), big.end());
  return ico;
}

}  // namespace codectest
