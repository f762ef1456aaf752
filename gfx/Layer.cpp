#include "gfx/Layer.h"

#include <algorithm>
#include <stdexcept>

#include "gfx/Numbers.h"

namespace gfx {

namespace {
int RoundEdge(float v) {
  // Locations far outside any picture are pinned so the rectangle stays representable.
  const int64_t r = Round(static_cast<long double>(v));
  return static_cast<int>(std::clamp<int64_t>(r, -(int64_t(1) << 30), int64_t(1) << 30));
}
}  // namespace

Rect LayerPixelRect(const FloatRect& location) {
  return Rect{RoundEdge(location.left), RoundEdge(location.top), RoundEdge(location.right),
              RoundEdge(location.bottom)};
}

void RenderComposite(Bitmap32& out, const Bitmap32& base,
                     const std::vector<std::unique_ptr<BitmapLayer>>& layers) {
  if (&out == &base) {
    Bitmap32 result;
    RenderComposite(result, base, layers);
    out = std::move(result);
    return;
  }
  out = Bitmap32(base.Width(), base.Height());
  out.Draw(0, 0, base);
  for (const auto& layer : layers) {
    if (!layer || !layer->visible || layer->bitmap.Empty()) continue;
    out.Draw(LayerPixelRect(layer->location), layer->bitmap);
  }
}

void AlphaToGrayscale(Bitmap32& dst, const Bitmap32& src) {
  if (&dst != &src) dst.SetSize(src.Width(), src.Height());
  const size_t n = src.PixelCount();
  const uint32_t* s = src.Bits();
  uint32_t* d = dst.Bits();
  for (size_t i = 0; i < n; ++i) {
    const uint32_t a = s[i] >> 24;
    d[i] = 0xFF000000u | (a << 16) | (a << 8) | a;
  }
}

void IntensityToAlpha(Bitmap32& dst, const Bitmap32& src) {
  if (dst.Width() != src.Width() || dst.Height() != src.Height())
    throw std::invalid_argument("IntensityToAlpha: the bitmaps differ in size");
  const size_t n = src.PixelCount();
  const uint32_t* s = src.Bits();
  uint32_t* d = dst.Bits();
  for (size_t i = 0; i < n; ++i) d[i] = (d[i] & 0x00FFFFFFu) | (uint32_t(Intensity(s[i])) << 24);
}

void InvertRGB(Bitmap32& dst, const Bitmap32& src) {
  if (&dst != &src) dst.SetSize(src.Width(), src.Height());
  const size_t n = src.PixelCount();
  const uint32_t* s = src.Bits();
  uint32_t* d = dst.Bits();
  for (size_t i = 0; i < n; ++i) d[i] = s[i] ^ 0x00FFFFFFu;
}

}  // namespace gfx
