#pragma once
// Backgrounds laid under a decoration: the vertical two-colour gradient, a picture
// repeated from the top-left corner, and a texture repeated at a size tied to the
// picture's width. The routines do no file I/O: the caller loads the tile or texture.
// A routine that can refuse returns an empty string on success, else the message to show;
// a refusal leaves the destination as it was.
#include <cstdint>
#include <string>

#include "gfx/Bitmap32.h"
#include "ops/Decoration.h"

namespace ops {

inline constexpr const char* kNoTextureText = "Пожалуйста, выберите текстуру.";
inline constexpr const char* kTileTooSmallText =
    "Текстуру нельзя уложить: сторона плитки получается меньше одной точки.";

// Top-to-bottom gradient from color1 (row 0) towards color2 (Windows colour values,
// 0x00BBGGRR; system colours resolved): channel = c1 − round(y / H × (c1 − c2)). The
// result is opaque, as the 24-bit gradient copied into a 32-bit bitmap; the bitmap keeps
// its size. The last row stops one step short of color2.
void GradientDown(uint32_t color1, uint32_t color2, gfx::Bitmap32& bitmap);

// Repeats tile over dest from (0, 0) as opaque copies (all four bytes), the last column
// and row cut by dest's edges. An empty tile is refused.
std::string TileBitmap(const gfx::Bitmap32& tile, gfx::Bitmap32& dest);

// The texture window's settings: the chosen file (`TeNamo`) and the size entry (`RTX`).
struct TextureSettings {
  std::string TeNamo;  // full path of the chosen texture; empty when none is chosen
  int RTX = 2;         // "Размер текстуры"
  static constexpr Range kRTX{0, 4};
};

// The entries of "Размер текстуры", in list order.
inline constexpr const char* kTextureSizeEntries[] = {
    "Не изменять", "10% от ширины изображения", "15% от ширины изображения", "20% от ширины изображения",
    "25% от ширины изображения"};

// Tile width of a size entry: 0 the texture's own width, 1 round(destWidth / 10),
// 2 round(baseWidth / 6.7), 3 round(baseWidth / 5), 4 round(baseWidth / 4). destWidth is
// the bitmap being filled, baseWidth the base picture shown in the editor.
int TextureTileWidth(int entry, int textureWidth, int destWidth, int baseWidth);
// Its height keeps the texture's proportions: round(w × textureHeight / textureWidth)
// (entry 0: the texture's own height).
int TextureTileHeight(int entry, int tileWidth, int textureWidth, int textureHeight);

// How the texture file is to be had before a fill (the rule of the texture window):
// none chosen is refused with kNoTextureText; at entry 0 a file that does not exist is
// skipped without a word (nothing is drawn); otherwise the file is loaded and a loading
// failure is the loader's error.
enum class TextureSource { NoneChosen, Skip, Load };
TextureSource TextureSourceFor(const TextureSettings& s, bool fileExists);

// `TTextur.TextureIt`'s pixels: dest filled with texture at the size of entry
// `entry` (limited to kRTX), resampled with the linear filter and tiled from (0, 0).
// texture null means "skip" (see TextureSourceFor): dest is left as it was. A texture
// without pixels or a tile side that rounds to 0 is refused with kTileTooSmallText.
std::string TextureFill(gfx::Bitmap32& dest, const gfx::Bitmap32* texture, int entry, int baseWidth);

}  // namespace ops
