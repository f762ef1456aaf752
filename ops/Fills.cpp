/*
 * Fills bitmaps with a vertical gradient or a repeated tile. TextureFill works out the tile size
 * from the entry, resamples the texture to it and leaves the drawing to TileBitmap; at entry 0 the
 * texture itself is the tile. Refusals are decided before the first pixel is written.
 */
#include "ops/Fills.h"

#include <algorithm>
#include <cstring>

#include "gfx/Color.h"
#include "gfx/Numbers.h"
#include "gfx/Resample.h"

namespace ops {

void GradientDown(uint32_t color1, uint32_t color2, gfx::Bitmap32& bitmap) {
  const int H = bitmap.Height(), W = bitmap.Width();
  if (bitmap.Empty()) return;
  const uint32_t c1 = gfx::ResolveWinColor(color1), c2 = gfx::ResolveWinColor(color2);
  // Windows colour: red is the low byte.
  const int r1 = int(c1 & 255), g1 = int((c1 >> 8) & 255), b1 = int((c1 >> 16) & 255);
  const int dR = r1 - int(c2 & 255), dG = g1 - int((c2 >> 8) & 255), dB = b1 - int((c2 >> 16) & 255);
  for (int y = 0; y < H; ++y) {
    // Since t stays below 1, each channel lies between its two end values and fits a byte. With
    // four rows, 200 towards 100 gives 200, 175, 150, 125.
    const long double t = (long double)y / H;
    const auto channel = [t](int c, int d) { return uint8_t(c - gfx::Round(t * d)); };
    const uint32_t px = gfx::ARGB(255, channel(r1, dR), channel(g1, dG), channel(b1, dB));
    uint32_t* row = bitmap.ScanLine(y);
    std::fill(row, row + W, px);
  }
}

std::string TileBitmap(const gfx::Bitmap32& tile, gfx::Bitmap32& dest) {
  if (tile.Empty()) return kTileTooSmallText;
  const int tw = tile.Width(), th = tile.Height(), W = dest.Width();
  for (int y = 0; y < dest.Height(); ++y) {
    const uint32_t* src = tile.ScanLine(y % th);
    uint32_t* row = dest.ScanLine(y);
    // The last copy in a row is cut to the pixels left, so it can't run past the row's end.
    for (int x = 0; x < W; x += tw) std::memcpy(row + x, src, sizeof(uint32_t) * size_t(std::min(tw, W - x)));
  }
  return {};
}

int TextureTileWidth(int entry, int textureWidth, int destWidth, int baseWidth) {
  switch (entry) {
    case 1: return int(gfx::Round((long double)destWidth / 10));
    case 2: return int(gfx::Round((long double)baseWidth / 6.7L));  // 6.7, not 100 / 15
    case 3: return int(gfx::Round((long double)baseWidth / 5));
    case 4: return int(gfx::Round((long double)baseWidth / 4));
    default: return textureWidth;
  }
}

int TextureTileHeight(int entry, int tileWidth, int textureWidth, int textureHeight) {
  if (entry == 0 || textureWidth <= 0) return entry == 0 ? textureHeight : 0;
  // The product is formed in 64 bits so that large sides don't overflow. A 200 x 100 texture at
  // tile width 50 gets height 25.
  return int(gfx::Round((long double)(int64_t(tileWidth) * textureHeight) / textureWidth));
}

TextureSource TextureSourceFor(const TextureSettings& s, bool fileExists) {
  if (s.TeNamo.empty()) return TextureSource::NoneChosen;
  // Only entry 0 looks at fileExists; the other entries go on to loading even when the file is
  // absent.
  if (TextureSettings::kRTX.Clamp(s.RTX) == 0 && !fileExists) return TextureSource::Skip;
  return TextureSource::Load;
}

std::string TextureFill(gfx::Bitmap32& dest, const gfx::Bitmap32* texture, int entry, int baseWidth) {
  if (!texture) return {};
  entry = TextureSettings::kRTX.Clamp(entry);
  if (texture->Empty()) return kTileTooSmallText;
  if (entry == 0) return TileBitmap(*texture, dest);
  const int w = TextureTileWidth(entry, texture->Width(), dest.Width(), baseWidth);
  const int h = TextureTileHeight(entry, w, texture->Width(), texture->Height());
  // Small pictures get here: at entry 1 a destination 5 pixels wide gives round(0.5), which is 0.
  if (w <= 0 || h <= 0) return kTileTooSmallText;
  if (dest.Empty()) return {};
  // Only the part of the tile that reaches into dest is made: a tile larger than dest is
  // drawn once at (0, 0).
  gfx::Bitmap32 tile;
  gfx::ResampleRect(*texture, texture->BoundsRect(), w, h, gfx::Rect{0, 0, std::min(w, dest.Width()), std::min(h, dest.Height())},
                    gfx::sfLinear2, tile);
  // A side cropped to dest's size fills it in one pass, so the missing remainder is never needed
  // for a repeat.
  return TileBitmap(tile, dest);
}

}  // namespace ops
