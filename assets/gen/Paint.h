#pragma once
// Float colour canvases the asset painters draw on, and the few math helpers they share.
// Everything here is deterministic: no clock, no global random state.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "gfx/Bitmap32.h"

namespace assetgen {

struct Rgb {
  float r = 0, g = 0, b = 0;
};
inline Rgb operator+(Rgb a, Rgb b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
inline Rgb operator-(Rgb a, Rgb b) { return {a.r - b.r, a.g - b.g, a.b - b.b}; }
inline Rgb operator*(Rgb a, float k) { return {a.r * k, a.g * k, a.b * k}; }
inline Rgb operator*(float k, Rgb a) { return a * k; }
inline Rgb operator*(Rgb a, Rgb b) { return {a.r * b.r, a.g * b.g, a.b * b.b}; }
inline Rgb& operator+=(Rgb& a, Rgb b) { return a = a + b; }

// 0xRRGGBB as a colour.
constexpr Rgb Hex(uint32_t rgb) {
  return {float((rgb >> 16) & 255) / 255.0f, float((rgb >> 8) & 255) / 255.0f, float(rgb & 255) / 255.0f};
}
inline Rgb Grey(float v) { return {v, v, v}; }

inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline Rgb Mix(Rgb a, Rgb b, float t) { return a + (b - a) * t; }
inline float Smoothstep(float e0, float e1, float x) {
  const float t = Clamp01((x - e0) / (e1 - e0));
  return t * t * (3.0f - 2.0f * t);
}
// Colour ramp through evenly spaced stops, t in 0..1.
Rgb Ramp(const std::vector<Rgb>& stops, float t);

constexpr float kPi = 3.14159265358979f;

// A picture in float RGB, row 0 at the top.
class Canvas {
 public:
  Canvas() = default;
  Canvas(int w, int h, Rgb fill = {}) : w_(w), h_(h), px_(size_t(w) * h, fill) {}
  int W() const { return w_; }
  int H() const { return h_; }
  Rgb& At(int x, int y) { return px_[size_t(y) * w_ + x]; }
  const Rgb& At(int x, int y) const { return px_[size_t(y) * w_ + x]; }
  // Wrapped access, for seamless filters.
  const Rgb& Wrap(int x, int y) const { return At(((x % w_) + w_) % w_, ((y % h_) + h_) % h_); }

  // Every pixel := the mean of f over ss × ss evenly spread points inside it
  // (supersampled antialiasing); f(x, y) takes continuous pixel coordinates.
  template <class F>
  void Shade(int ss, const F& f);

  // Box blur of the given radius, passes times (three passes come close to a Gaussian).
  // wrap: seamless picture, else edge pixels are repeated.
  void Blur(int radius, int passes, bool wrap);

  // Quantised to 8 bits per channel, opaque. dither (in 1/255 units, 0 = none) adds a
  // small seeded triangular noise before rounding, which breaks up banding in smooth
  // gradients.
  gfx::Bitmap32 ToBitmap(float dither = 0, uint32_t seed = 0) const;

 private:
  void ShadeErased(int ss, const void* f, Rgb (*call)(const void*, float, float));
  int w_ = 0, h_ = 0;
  std::vector<Rgb> px_;
};

template <class F>
void Canvas::Shade(int ss, const F& f) {
  ShadeErased(ss, &f, [](const void* p, float x, float y) { return (*static_cast<const F*>(p))(x, y); });
}

}  // namespace assetgen
