#pragma once
// A tiny bitmap font of our own (5 × 8 cells: capitals and digits on 7 rows, one row for
// descenders) for the names on the contact sheets.
#include <cstdint>
#include <string>

#include "gfx/Bitmap32.h"

namespace assetgen {

constexpr int kGlyphAdvance = 6;  // 5 columns and a space
constexpr int kGlyphHeight = 8;

int TextWidth(const std::string& text, int scale = 1);
// Draws text with its top-left corner at (x, y), each font pixel scale × scale, clipped.
void DrawText(gfx::Bitmap32& bmp, int x, int y, const std::string& text, uint32_t argb, int scale = 1);

}  // namespace assetgen
