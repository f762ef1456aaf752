#pragma once
// Pixels are 0xAARRGGBB; Windows colour values are 0x00BBGGRR (or a system colour
// with the high byte set).
#include <cstdint>

namespace gfx {

using Color32 = uint32_t;

constexpr uint8_t AlphaOf(Color32 c) { return static_cast<uint8_t>(c >> 24); }
constexpr uint8_t RedOf(Color32 c) { return static_cast<uint8_t>(c >> 16); }
constexpr uint8_t GreenOf(Color32 c) { return static_cast<uint8_t>(c >> 8); }
constexpr uint8_t BlueOf(Color32 c) { return static_cast<uint8_t>(c); }
constexpr Color32 ARGB(uint8_t a, uint8_t r, uint8_t g, uint8_t b) {
  return (Color32(a) << 24) | (Color32(r) << 16) | (Color32(g) << 8) | Color32(b);
}

// Luminance (R × 61 + G × 174 + B × 21) shr 8, alpha ignored.
constexpr uint8_t Intensity(Color32 c) {
  return static_cast<uint8_t>((RedOf(c) * 61u + GreenOf(c) * 174u + BlueOf(c) * 21u) >> 8);
}

// A Windows colour value resolved to RGB (system colours through a fixed table, so that
// old scripts replay the same everywhere), as 0x00BBGGRR.
uint32_t ResolveWinColor(uint32_t winColor);
// Opaque ARGB of a Windows colour value.
Color32 WinColorToARGB(uint32_t winColor);
// Windows colour value (0x00BBGGRR) of an ARGB pixel; alpha dropped.
uint32_t ARGBToWinColor(Color32 c);

}  // namespace gfx
