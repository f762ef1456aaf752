#pragma once
// Simple borders: the bevel rectangle, the relief rings built from it, and the border
// routine itself.
#include "gfx/Bitmap32.h"

namespace ops {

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
