#pragma once
// Pixel effects on the 24-bit working copy. Every routine changes the picture in place,
// visits pixels in a fixed order and draws random values from the program-wide generator
// (gfx::Random), so a replayed batch gives the same pixels as the screen. Empty pictures
// and out-of-range amounts (records can hold anything) leave the picture unchanged.
#include <cstdint>

#include "gfx/Dib24.h"
#include "ops/Range.h"

namespace ops {

// The settings of the effect dialogs, as their controls hold them.
struct SpraySettings {  // "Эффект разбрызгивания"
  static constexpr Range kAmount{1, 100};
  int amount = 1;
};
struct BlurSettings {  // "Размытие"
  static constexpr Range kStrength{1, 100};
  int strength = 1;
  bool defocus = false;  // "Расфокусировка": one blur of that radius instead of repeated small ones
};
struct WaveSettings {  // "Эффект волны"
  static constexpr Range kAmplitude{1, 100}, kInterference{1, 15}, kStyle{0, 2};
  int amplitude = 1, interference = 1;
  int style = 0;  // "Частота": Низкая, Средняя, Высокая
};
// The noise keys of a record; no dialog holds them, any amount is taken as it is.
struct NoiseSettings {
  int amount = 0;
};

// Clamps to 0..255.
uint8_t IntToByte(int value);

// Each pixel: blue, green, red each moved by Random(Amount) - Amount/2 (three draws).
void AddColorNoise(gfx::Dib24& dib, int Amount);
// Each pixel: all three channels moved by one draw Random(Amount) - Amount/2.
void AddMonoNoise(gfx::Dib24& dib, int Amount);
// Mean of the four pixels Radius away diagonally, written in place row by row.
void DiagonalBlur(gfx::Dib24& dib, int Radius);
// Count + 1 diagonal blurs of radius 3; nothing when Count < 0.
void RepeatBlur(gfx::Dib24& dib, int Count);
// The blur dialog's effect: DiagonalBlur(strength) with defocus, else RepeatBlur(strength).
void Blur(gfx::Dib24& dib, const BlurSettings& s);
// Grey = blue × 0.11 + green × 0.59 + red × 0.30 in extended precision, rounded half to even.
void GrayScale(gfx::Dib24& dib);
// Column by column, each pixel takes a random neighbour up to Amount - 1 away.
void Spray(gfx::Dib24& dib, int Amount);
// Size × Size blocks from the top-left, each the colour of its top-left pixel.
void Mosaic(gfx::Dib24& dib, int Size);
// Rows A..H-1-2A pushed down by A plus a sine shift per column (Style 0, 1, 2).
void Wave(gfx::Dib24& dib, int Amount, int Interference, int Style);
// (c + 255 - c of the pixel three right and one down) / 2; last row and three columns kept.
void Emboss(gfx::Dib24& dib);
// Every channel c becomes 255 - c.
void Invert(gfx::Dib24& dib);
// Column x pushed down by x mod (A + 1), A = min(H / 2, Amount).
void Ripple(gfx::Dib24& dib, int Amount);

}  // namespace ops
