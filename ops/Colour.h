#pragma once
// Colour adjustments. The 32-bit routines change red, green and blue and keep alpha
// (except HueSatShift, whose result is opaque). Integer steps truncate towards zero;
// results are clamped to 0..255. Amounts come from records, so any int is accepted.
#include <cstdint>

#include "gfx/Bitmap32.h"
#include "gfx/Dib24.h"
#include "ops/Range.h"

namespace ops {

// "Яркость / Контраст": the two sliders.
struct BrightnessContrast {
  static constexpr Range kBrightness{-200, 200}, kContrast{-200, 200};
  int brightness = 0, contrast = 0;
};

// "Цветовой баланс": a delta per channel and the method ("Высокая скорость" is fast).
struct ColourBalance {
  static constexpr Range kDelta{-50, 50};
  int red = 0, green = 0, blue = 0;
  bool fast = true;
};

// "Оттенок, насыщенность".
struct HueSaturation {
  static constexpr Range kHue{-180, 180}, kSaturation{-100, 100};
  int hue = 0, saturation = 0;
};

// Tint: each channel := round(channel of winColor (0x00BBGGRR) × (B + G + R) / 765).
void Colorize(gfx::Dib24& dib, uint32_t winColor);

// c := c + c × A / 255; A = 0 changes nothing.
void AdjustBrightness(gfx::Bitmap32& bmp, int A);
// d = |127 - c| × A / 255; c := c - d for c <= 127, c + d above; A = 0 changes nothing.
void AdjustContrast(gfx::Bitmap32& bmp, int A);
// Each channel scaled by 1 + 2d/255: c := c + c × 2d / 255; all deltas 0 change nothing.
void ColorBalanceQuality(gfx::Bitmap32& bmp, int dR, int dG, int dB);
// Each channel moved by its delta: c := c + d; all deltas 0 change nothing.
void ColorBalanceFast(gfx::Bitmap32& bmp, int dR, int dG, int dB);
// Fast or quality balance as s says.
void ApplyColourBalance(gfx::Bitmap32& bmp, const ColourBalance& s);
// Hue and saturation shift on 100-level HSV in integers (hue limited to 0..359, not
// wrapped); every pixel is quantised even at 0/0, and the result is fully opaque.
void HueSatShift(gfx::Bitmap32& bmp, int hue, int sat);

}  // namespace ops
