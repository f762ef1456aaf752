#pragma once
// Bitmap layers above the base picture and their composition.
#include <memory>
#include <vector>

#include "gfx/Bitmap32.h"

namespace gfx {

struct BitmapLayer {
  BitmapLayer() { bitmap.drawMode = dmBlend; }
  Bitmap32 bitmap;      // drawn with its own draw mode (blend), master alpha and filter
  FloatRect location;   // in base-picture pixels; the bitmap is stretched onto it
  bool visible = true;
  bool scaled = true;
  int tag = 0;          // 3 and 4 mark helper layers
};

// Pixel rectangle a layer covers: each edge of its location rounded (halves to even).
Rect LayerPixelRect(const FloatRect& location);

// A new bitmap of the base's size, all 0x00000000; the base drawn with its own draw
// mode, then every visible layer at its location (stretched with its bitmap's filter,
// blended by its alpha and master alpha), cut at the picture's edges. out also gets the
// properties of a new bitmap (dmOpaque, master alpha 255, sfNearest); it may be the base
// or a layer's bitmap. Layers with an empty pixel rectangle or bitmap draw nothing.
void RenderComposite(Bitmap32& out, const Bitmap32& base,
                     const std::vector<std::unique_ptr<BitmapLayer>>& layers);

// Channel filters.
// dst := opaque grey whose level is src's alpha (dst takes src's size).
void AlphaToGrayscale(Bitmap32& dst, const Bitmap32& src);
// dst's alpha := intensity of src's pixel at the same place (same sizes).
void IntensityToAlpha(Bitmap32& dst, const Bitmap32& src);
// Colours inverted, alpha kept.
void InvertRGB(Bitmap32& dst, const Bitmap32& src);
// Key colour made transparent: alpha 0 where the whole 32-bit pixel equals key, 255
// everywhere else; colours unchanged.
void KeyColorToAlpha(Bitmap32& bitmap, Color32 key);

}  // namespace gfx
