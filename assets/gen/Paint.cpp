/*
 * Fills, blurs and quantises float canvases, and looks colours up in ramps. Shade hands its
 * callable as a bare pointer to ShadeErased, which averages samples per pixel, band by band; Blur
 * works in place, and ToBitmap reads without changing the canvas. Values may leave 0..1 on the
 * way, since clamping waits until ToBitmap.
 */
#include "assets/gen/Paint.h"

#include "assets/gen/Noise.h"
#include "gfx/Parallel.h"

namespace assetgen {

Rgb Ramp(const std::vector<Rgb>& stops, float t) {
  if (stops.size() == 1) return stops[0];
  const float p = Clamp01(t) * float(stops.size() - 1);
  // At t = 1 with 5 stops p is 4; capping i at 3 keeps i + 1 in range and mixes fully to the last
  // stop.
  const size_t i = std::min(size_t(p), stops.size() - 2);
  return Mix(stops[i], stops[i + 1], p - float(i));
}

void Canvas::ShadeErased(int ss, const void* f, Rgb (*call)(const void*, float, float)) {
  const float step = 1.0f / float(ss), weight = 1.0f / float(ss * ss);
  gfx::ForEachRowBand(h_, int64_t(w_) * ss * ss * 64, [&](int first, int last) {
    for (int y = first; y < last; ++y)
      for (int x = 0; x < w_; ++x) {
        Rgb sum;
        for (int j = 0; j < ss; ++j)
          for (int i = 0; i < ss; ++i)
            sum += call(f, float(x) + (float(i) + 0.5f) * step, float(y) + (float(j) + 0.5f) * step);
        At(x, y) = sum * weight;
      }
  });
}

void Canvas::Blur(int radius, int passes, bool wrap) {
  if (radius <= 0 || w_ == 0 || h_ == 0) return;
  std::vector<Rgb> line;
  const float k = 1.0f / float(2 * radius + 1);
  auto pass = [&](int n, auto&& get, auto&& put) {
    // Reads come from this copy, because put overwrites the canvas while later pixels still need
    // the old values.
    line.assign(size_t(n), Rgb{});
    for (int i = 0; i < n; ++i) line[size_t(i)] = get(i);
    auto tap = [&](int i) {
      if (wrap) return line[size_t(((i % n) + n) % n)];
      return line[size_t(std::clamp(i, 0, n - 1))];
    };
    Rgb sum;
    for (int i = -radius; i <= radius; ++i) sum += tap(i);
    for (int i = 0; i < n; ++i) {
      put(i, sum * k);
      // The window slides by adding one entry and dropping one, so the work per pixel doesn't grow
      // with the radius.
      sum += tap(i + radius + 1) - tap(i - radius);
    }
  };
  for (int p = 0; p < passes; ++p) {
    for (int y = 0; y < h_; ++y)
      pass(w_, [&](int i) { return At(i, y); }, [&](int i, Rgb c) { At(i, y) = c; });
    for (int x = 0; x < w_; ++x)
      pass(h_, [&](int i) { return At(x, i); }, [&](int i, Rgb c) { At(x, i) = c; });
  }
}

gfx::Bitmap32 Canvas::ToBitmap(float dither, uint32_t seed) const {
  gfx::Bitmap32 out(w_, h_);
  for (int y = 0; y < h_; ++y) {
    uint32_t* row = out.ScanLine(y);
    for (int x = 0; x < w_; ++x) {
      const Rgb c = At(x, y);
      float d = 0;
      // Two uniform values minus 1 lie in -1..1 and crowd around 0; one d serves the three
      // channels, so the dither doesn't tint.
      if (dither > 0) d = (Hash01(seed, x, y) + Hash01(seed + 1u, x, y) - 1.0f) * dither;
      auto q = [&](float v) { return uint32_t(std::clamp(std::lround(v * 255.0f + d), 0l, 255l)); };
      row[x] = 0xFF000000u | (q(c.r) << 16) | (q(c.g) << 8) | q(c.b);
    }
  }
  return out;
}

}  // namespace assetgen
