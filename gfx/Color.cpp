#include "gfx/Color.h"

namespace gfx {

namespace {
// Default Windows system colours (COLOR_* index → 0x00BBGGRR), the values a fresh
// installation reports; fixed so that a recorded system colour means one thing.
constexpr uint32_t kSystemColors[] = {
    0x00C8D0D4,  // 0 scroll bar
    0x00A56E3A,  // 1 background
    0x006A240A,  // 2 active caption
    0x00808080,  // 3 inactive caption
    0x00C8D0D4,  // 4 menu
    0x00FFFFFF,  // 5 window
    0x00000000,  // 6 window frame
    0x00000000,  // 7 menu text
    0x00000000,  // 8 window text
    0x00FFFFFF,  // 9 caption text
    0x00C8D0D4,  // 10 active border
    0x00C8D0D4,  // 11 inactive border
    0x00808080,  // 12 application workspace
    0x006A240A,  // 13 highlight
    0x00FFFFFF,  // 14 highlight text
    0x00C8D0D4,  // 15 button face
    0x00808080,  // 16 button shadow
    0x00808080,  // 17 grey text
    0x00000000,  // 18 button text
    0x00C8D0D4,  // 19 inactive caption text
    0x00FFFFFF,  // 20 button highlight
    0x00404040,  // 21 3D dark shadow
    0x00C8D0D4,  // 22 3D light
    0x00000000,  // 23 info text
    0x00E1FFFF,  // 24 info background
    0x00B5B5B5,  // 25 hot light (unused index on old systems)
    0x00800000,  // 26 hot light
    0x00F0CAA6,  // 27 gradient active caption
    0x00C0C0C0,  // 28 gradient inactive caption
    0x00D77800,  // 29 menu highlight
    0x00F0F0F0,  // 30 menu bar
};
}  // namespace

uint32_t ResolveWinColor(uint32_t winColor) {
  const uint8_t high = static_cast<uint8_t>(winColor >> 24);
  if (high == 0) return winColor;
  if (high == 0xFF || high == 0x80) {
    const uint32_t index = winColor & 0xFF;
    if (index < sizeof(kSystemColors) / sizeof(kSystemColors[0])) return kSystemColors[index];
    return 0;
  }
  // Palette-relative values (high byte 1 or 2) and other flags: use the RGB part.
  return winColor & 0x00FFFFFF;
}

Color32 WinColorToARGB(uint32_t winColor) {
  const uint32_t c = ResolveWinColor(winColor);
  return ARGB(255, static_cast<uint8_t>(c), static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c >> 16));
}

uint32_t ARGBToWinColor(Color32 c) {
  return uint32_t(RedOf(c)) | (uint32_t(GreenOf(c)) << 8) | (uint32_t(BlueOf(c)) << 16);
}

}  // namespace gfx
