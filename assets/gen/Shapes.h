#pragma once
// Signed distances (negative inside) of the shapes the painters combine, in the units of
// the point given.
#include <cmath>

#include "assets/gen/Paint.h"

namespace assetgen {

struct Vec {
  float x = 0, y = 0;
};
inline Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
inline Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
inline Vec operator*(Vec a, float k) { return {a.x * k, a.y * k}; }
inline float Dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y; }
inline float Length(Vec a) { return std::hypot(a.x, a.y); }
inline Vec Rotate(Vec p, float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  return {c * p.x - s * p.y, s * p.x + c * p.y};
}

inline float SdCircle(Vec p, float r) { return Length(p) - r; }

// Box of half sizes (hx, hy) with corners rounded by r.
inline float SdRoundBox(Vec p, float hx, float hy, float r) {
  const float qx = std::fabs(p.x) - hx + r, qy = std::fabs(p.y) - hy + r;
  return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - r;
}

// Ellipse of half axes (a, b); close to a true distance near the outline.
inline float SdEllipse(Vec p, float a, float b) {
  const float k0 = std::hypot(p.x / a, p.y / b);
  const float k1 = std::hypot(p.x / (a * a), p.y / (b * b));
  if (k1 == 0) return -std::min(a, b);
  return k0 * (k0 - 1.0f) / k1;
}

// Segment a-b thickened to a capsule of radius r.
inline float SdSegment(Vec p, Vec a, Vec b, float r) {
  const Vec pa = p - a, ba = b - a;
  const float h = Clamp01(Dot(pa, ba) / Dot(ba, ba));
  return Length(pa - ba * h) - r;
}

// Regular star with n points, outer radius r, inner radius r * inner, one point up.
inline float SdStar(Vec p, int n, float r, float inner) {
  const float sector = 2.0f * kPi / float(n);
  float a = std::atan2(p.x, -p.y);  // 0 straight up
  a = std::fmod(a + sector * 0.5f + 100.0f * sector, sector) - sector * 0.5f;
  const float len = Length(p);
  const Vec q{std::fabs(std::sin(a)) * len, std::cos(a) * len};
  // Edge from the outer point (0, r) to the inner corner at half a sector.
  const Vec tip{0, r}, valley{std::sin(sector * 0.5f) * r * inner, std::cos(sector * 0.5f) * r * inner};
  const Vec e = valley - tip, w = q - tip;
  const float h = Clamp01(Dot(w, e) / Dot(e, e));
  const float d = Length(w - e * h);
  // Inside when q lies on the centre's side of the edge.
  const float side = e.x * w.y - e.y * w.x;
  return side < 0 ? -d : d;
}

// Heart of unit half width, point down at (0, 1), lobes up to y = -0.83 (y grows
// down): a square standing on a corner with a circle on each upper side.
inline float SdHeart(Vec p) {
  constexpr float kHalfDiag = 0.8284f, kY0 = 1.0f - kHalfDiag, kSide = 0.5858f;
  const Vec q{std::fabs(p.x), p.y};
  const Vec r = Rotate(Vec{q.x, q.y - kY0}, kPi / 4);
  const float square = SdRoundBox(r, kSide, kSide, 0);
  const float lobe = SdCircle(q - Vec{kHalfDiag / 2, kY0 - kHalfDiag / 2}, kSide);
  return std::min(square, lobe);
}

// Smooth union of two distances (blend width k).
inline float SmoothMin(float a, float b, float k) {
  const float h = Clamp01(0.5f + 0.5f * (b - a) / k);
  return Lerp(b, a, h) - k * h * (1.0f - h);
}

// Coverage of a point by a shape of distance d, with an edge of width `soft` (0 = hard).
inline float Inside(float d, float soft = 0) {
  if (soft <= 0) return d <= 0 ? 1.0f : 0.0f;
  return 1.0f - Smoothstep(-soft * 0.5f, soft * 0.5f, d);
}

}  // namespace assetgen
