#pragma once
// Row primitives behind Bitmap32::Draw, shared with code that blends pixels itself.
//
// Blending (dmBlend), the one formula used everywhere:
//   a = (sourceAlpha * masterAlpha + 127) div 255
//   a = 0 leaves the destination pixel as it is, a = 255 replaces its colour, otherwise
//   each colour channel = (F * a + B * (255 - a) + 127) div 255 (F source, B destination).
//   The destination's alpha byte is always kept.
// dmOpaque copies all four bytes; master alpha is ignored.
#include <cstdint>

#include "gfx/Color.h"

namespace gfx {

constexpr uint8_t BlendAlpha(uint8_t sourceAlpha, uint8_t masterAlpha) {
  return static_cast<uint8_t>((sourceAlpha * uint32_t(masterAlpha) + 127u) / 255u);
}

constexpr Color32 BlendPixel(Color32 dst, Color32 src, uint8_t masterAlpha) {
  const uint32_t a = BlendAlpha(AlphaOf(src), masterAlpha);
  if (a == 0) return dst;
  const uint32_t na = 255u - a;
  const uint32_t r = (RedOf(src) * a + RedOf(dst) * na + 127u) / 255u;
  const uint32_t g = (GreenOf(src) * a + GreenOf(dst) * na + 127u) / 255u;
  const uint32_t b = (BlueOf(src) * a + BlueOf(dst) * na + 127u) / 255u;
  return (dst & 0xFF000000u) | (r << 16) | (g << 8) | b;
}

// dst[i] := BlendPixel(dst[i], src[i], masterAlpha) for i < n.
void BlendRow(uint32_t* dst, const uint32_t* src, int n, uint8_t masterAlpha);

}  // namespace gfx
