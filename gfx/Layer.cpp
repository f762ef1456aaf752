#include "gfx/Layer.h"

#include <algorithm>
#include <stdexcept>

#include "gfx/Draw.h"
#include "gfx/Numbers.h"
#include "gfx/Parallel.h"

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
  bool aliased = &out == &base;
  for (const auto& layer : layers) aliased = aliased || (layer && &layer->bitmap == &out);
  if (aliased) {
    Bitmap32 result;
    RenderComposite(result, base, layers);
    out = std::move(result);
    return;
  }
  // A new bitmap in effect; its pixel memory is reused when the size allows.
  out.SetSize(base.Width(), base.Height());
  out.drawMode = dmOpaque;
  out.masterAlpha = 255;
  out.stretchFilter = sfNearest;
  if (out.Empty()) return;
  // Every drawing is prepared first, then laid down row by row, so that each output row
  // takes the base and all layers while it is in the cache.
  std::vector<std::unique_ptr<DrawJob>> jobs;
  jobs.push_back(std::make_unique<DrawJob>(out.BoundsRect(), base.BoundsRect(), base.BoundsRect(), base));
  for (const auto& layer : layers) {
    if (!layer || !layer->visible || layer->bitmap.Empty()) continue;
    auto job = std::make_unique<DrawJob>(out.BoundsRect(), LayerPixelRect(layer->location),
                                         layer->bitmap.BoundsRect(), layer->bitmap);
    if (!job->Area().Empty()) jobs.push_back(std::move(job));
  }
  // A stretched layer is made row by row as it is laid down: no full-size copy of it.
  int64_t work = 0;
  for (const auto& job : jobs) work += job->WorkPerRow();
  ForEachRowBand(out.Height(), work, [&](int first, int last) {
    std::vector<DrawJob::Scratch> scratch(jobs.size());
    for (int y = first; y < last; ++y) {
      uint32_t* row = out.ScanLine(y);
      for (size_t k = 0; k < jobs.size(); ++k)
        if (y >= jobs[k]->Area().top && y < jobs[k]->Area().bottom) jobs[k]->PutRow(row, y, scratch[k]);
    }
  });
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

void KeyColorToAlpha(Bitmap32& bitmap, Color32 key) {
  uint32_t* p = bitmap.Bits();
  const size_t n = bitmap.PixelCount();
  for (size_t i = 0; i < n; ++i) p[i] = (p[i] & 0x00FFFFFFu) | (p[i] == key ? 0u : 0xFF000000u);
}

}  // namespace gfx
