#pragma once
// Simple borders: the canvas grows by a band on every side, filled with a gradient, a
// texture or one of 38 patterns, with a coloured ring hugging the picture and an
// optional bevelled edge. Also the bevel rectangle and the relief rings built from it.
//
// Contract: the dialog keeps BorderBackup, a copy of the base picture taken at every
// activation and emptied when it closes. Its preview, its OK, the texture window's OK and
// the replay all call ApplySimpleBorder(BorderBackup, settings, assets), never on the
// picture the view shows, so previews do not stack. Before each call, and on Cancel, the
// dialog puts BorderBackup back as the base picture; it never puts back an empty backup.
// Unless the result is an error, its picture becomes the base picture and its status
// text goes to the status bar; an error result changes nothing and its text is shown.
// Hiding layer 0, the undo step ("BORD", from OK only), deleting the layers and
// recording are the dialog's.
#include <cstdint>
#include <string>

#include "gfx/Bitmap32.h"
#include "ops/Decoration.h"
#include "ops/Fills.h"

namespace ops {

inline constexpr int kPatternCount = 38;

// File name of pattern `index` (0 for "pat1.bmp") in the "Patterns" folder.
inline std::string PatternFileName(int index) { return "pat" + std::to_string(index + 1) + ".bmp"; }
// The error for a pattern whose file is missing or unreadable.
std::string MissingPatternText(int index);

// "WxH" without spaces: the picture's size as the status bar's second panel shows it
// after a border or a relief contour.
inline std::string SizeText(int width, int height) {
  return std::to_string(width) + "x" + std::to_string(height);
}

// The fill of the band, as the record's K0 keeps it.
enum BorderFill { kFillGradient = 1, kFillTexture = 2, kFillPattern = 3 };

// The controls of the borders dialog, and the texture window's settings it uses.
struct BorderSettings {
  static constexpr Range kWd{1, 100};
  int Wd = 20;  // "Толщина": band width, % of half the picture's width
  // "Толщина" of the ring, % of the band; its maximum follows Wd.
  static constexpr Range ContRange(int wd) { return Range{0, kWd.Clamp(wd) - 1}; }
  int Cont = 10;
  uint32_t Panel1 = 0x00FFFFFF;  // ring colour "Цвет", Windows colour value
  bool Relief = true;            // "Рельефный контур рамки"
  static constexpr Range kFill{kFillGradient, kFillPattern};
  int fill = kFillGradient;      // Gradient, Texturka or CheckBox1 (the pattern)
  uint32_t k1 = 0x00FF8000;      // gradient's top colour
  uint32_t k2 = 0x00FF8000;      // its bottom colour; equal colours give a plain fill
  static constexpr Range kPattern{0, kPatternCount - 1};
  int pattern = 0;               // ListView1's selected item (0 for pat1)
  TextureSettings texture;       // the texture window's TeNamo and RTX at the time of the call

  BorderSettings Limited() const;
};

// Pictures the fill needs, loaded by the caller (no file I/O here).
struct BorderAssets {
  // The selected pattern; null when its file is missing or unreadable.
  const gfx::Bitmap32* pattern = nullptr;
  // The chosen texture; null when TextureSourceFor says Skip (nothing is drawn).
  const gfx::Bitmap32* texture = nullptr;
};

// Band f = round(Wd / 200 × W) and ring r = round(Cont / 100 × f) for a picture W wide.
int BorderBand(int width, int wd);
int BorderRing(int band, int cont);
// Bevel rings of a bordered picture W′ wide: n = round(W′ / 100 × 2).
int BorderReliefCount(int width);

// TMainForm.ApplySimpleBorder: a (W + 2f) × (H + 2f) canvas filled by the fill kind
// (the pattern or texture tiled from its top-left corner; the texture's sizes 2 to 4 are
// taken from the width of the picture being framed), the ring colour over (f − r, f − r)
// – (W + f + r, H + f + r), the picture copied in at (f, f), then with Relief the rings
// of BorderReliefCount. Values out of range are limited first. Errors: an empty backup,
// a missing pattern, no texture chosen, a texture that cannot be tiled, a canvas beyond
// the pixel limit.
DecorationResult ApplySimpleBorder(const gfx::Bitmap32& backup, const BorderSettings& settings,
                                   const BorderAssets& assets);

// The bevel rectangle (X1, Y1)–(X2, Y2), right and bottom exclusive: its top row and
// left column take the light colour, its bottom row and right column the dark one, each
// blended by its alpha and clipped to the bitmap. Contrast c > 0: light = white with
// alpha min(255, 512c div 100), dark = black with alpha min(255, 255c div 100); c < 0
// swaps the colours (black min(255, 255|c| div 100) light, white min(255, 512|c| div
// 100) dark). Nothing is drawn for c = 0, an empty rectangle or one outside the bitmap.
// Lines go top row, bottom row, left column, right column; the columns run from Y1 + 1
// to Y2 − 2.
void BevelRect(gfx::Bitmap32& bitmap, const gfx::Rect& rect, int contrast);

// Relief rings: for j = 0 .. count − 1 the bevel rectangle (j, j, W − j, H − j) with
// contrast count − 2j. The outer half is raised, ring count / 2 (even count) is not
// drawn, the inner half is sunken: the edge looks like a rounded ridge.
void DrawReliefRings(gfx::Bitmap32& bitmap, int count);

}  // namespace ops
