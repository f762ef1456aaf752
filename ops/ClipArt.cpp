/*
 * Turns a clip-art bitmap into one blended layer, positioned and scaled for a picture of a given
 * size. PlaceDecoration rejects an empty bitmap before DecorationLayer reads its key pixel, then
 * wraps the finished layer in the result. DecorationLayer works on its own copy of the pixels and
 * asks PlaceOf for the rectangle, so the source clip-art stays unchanged.
 */
#include "ops/ClipArt.h"

#include <algorithm>
#include <memory>

#include "gfx/Numbers.h"

namespace ops {

DecorationSettings DecorationSettings::Limited() const {
  DecorationSettings s = *this;
  s.position = kPosition.Clamp(position);
  s.size = kSize.Clamp(size);
  s.transparency = kTransparency.Clamp(transparency);
  return s;
}

DecorationPlace PlaceOf(int clipWidth, int clipHeight, int pictureWidth, int pictureHeight,
                        const DecorationSettings& settings) {
  if (clipWidth <= 0 || clipHeight <= 0) return {};
  const DecorationSettings s = settings.Limited();
  const int W = pictureWidth, H = pictureHeight;
  const double q = static_cast<double>(clipWidth) / clipHeight;  // kept as a double
  DecorationPlace p;
  // Example: a 300 × 200 clip-art at size 15 on a picture 1000 wide has q 1.5 and becomes 150 ×
  // 100. The margin is 10, so position 0 puts it at x = 1000 - 10 - 150 = 840, y = 10.
  p.width = static_cast<int>(gfx::Round(s.size * (W / 100.0L)));
  p.height = static_cast<int>(gfx::Round(p.width / static_cast<long double>(q)));
  const int m = static_cast<int>(gfx::Round(W / 100.0L));
  const int right = W - m - p.width, bottom = H - m - p.height;
  switch (s.position) {
    case 0: p.x = right, p.y = m; break;
    case 1: p.x = right, p.y = bottom; break;
    case 2: p.x = m, p.y = m; break;
    case 3: p.x = m, p.y = bottom; break;
    default:
      p.x = static_cast<int>(gfx::Round(W / 2.0L - p.width / 2.0L));
      p.y = static_cast<int>(gfx::Round(H / 2.0L - p.height / 2.0L));
  }
  return p;
}

namespace {

gfx::BitmapLayer DecorationLayer(const gfx::Bitmap32& clipArt, int pictureWidth, int pictureHeight,
                                 const DecorationSettings& settings) {
  const DecorationSettings s = settings.Limited();
  gfx::BitmapLayer layer;
  layer.bitmap.Assign(clipArt);
  layer.bitmap.drawMode = gfx::dmBlend;
  layer.bitmap.stretchFilter = gfx::sfLinear2;
  uint32_t* px = layer.bitmap.Bits();
  // Alpha has to be made uniform before the key colour is read; otherwise pixels of the same
  // colour could differ from the key by their alpha alone.
  for (size_t i = 0; i < layer.bitmap.PixelCount(); ++i) px[i] |= 0xFF000000u;
  // Column 1 of the bottom row; a one-pixel-wide clip-art has only column 0.
  const int keyX = std::min(1, clipArt.Width() - 1);
  gfx::KeyColorToAlpha(layer.bitmap, layer.bitmap.Pixel(keyX, clipArt.Height() - 1));
  // Transparency 40 gives 255 - 102 = 153. The upper limit of 90 keeps the layer faintly visible.
  layer.bitmap.masterAlpha = static_cast<uint8_t>(255 - gfx::Round(s.transparency / 100.0L * 255));
  const DecorationPlace p = PlaceOf(clipArt.Width(), clipArt.Height(), pictureWidth, pictureHeight, s);
  layer.location = gfx::FloatRect{float(p.x), float(p.y), float(p.x + p.width), float(p.y + p.height)};
  return layer;
}

}  // namespace

DecorationResult PlaceDecoration(const gfx::Bitmap32& clipArt, int pictureWidth, int pictureHeight,
                                 const DecorationSettings& settings) {
  if (clipArt.Empty()) return DecorationResult::Failure(kEmptyClipArtText);
  return Guarded([&] {
    DecorationResult r;
    r.layers.push_back(std::make_unique<gfx::BitmapLayer>(DecorationLayer(clipArt, pictureWidth, pictureHeight, settings)));
    return r;
  });
}

}  // namespace ops
