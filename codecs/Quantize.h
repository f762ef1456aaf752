#pragma once
// Reduction of a picture to a palette of at most 256 colours for the GIF writer.
#include <cstdint>
#include <vector>

#include "gfx/Bitmap32.h"

namespace codecs {

struct IndexedPicture {
  std::vector<uint32_t> palette;  // 0x00RRGGBB, at most maxColors entries
  std::vector<uint8_t> indices;   // one per pixel, rows from the top
};

// A picture with at most maxColors distinct colours (alpha ignored) keeps them exactly.
// Otherwise the palette comes from a variance-splitting median cut over a 5-bit-per-channel
// histogram, each entry the mean of the pixels of its box, and every pixel takes the
// nearest entry, with Floyd–Steinberg error diffusion when dither is set.
IndexedPicture Quantize(const gfx::Bitmap32& bmp, int maxColors, bool dither);

}  // namespace codecs
