// "Super": edge tiles of classic frames. Each tile is the cross-section of the top edge:
// row 0 the outer edge, the last row next to the picture; columns repeat along the edge,
// so everything here is periodic in x over the tile's width.
#include <functional>

#include "assets/gen/AssetSet.h"
#include "assets/gen/Materials.h"
#include "assets/gen/Noise.h"
#include "assets/gen/Paint.h"

namespace assetgen {

namespace {

// A moulding: a height field over the tile (u along the edge, v from the outer edge to
// the inner one, both 0..1; heights in tile widths) lit from the outer side and a little
// from the left, and a surface colour from the lighting.
struct Moulding {
  std::function<float(float u, float v)> height;
  // base: material colour at (u, v); diffuse 0..1; gloss 0..1 (already sharpened).
  std::function<Rgb(float u, float v, float diffuse, float gloss)> surface;
};

struct Lighting {
  float dx = -0.25f, dy = -0.55f, dz = 0.80f;  // towards the light
};

Canvas RenderMoulding(int s, const Moulding& m, float shininess) {
  Canvas c(s, s);
  const Lighting l;
  const float ln = std::sqrt(l.dx * l.dx + l.dy * l.dy + l.dz * l.dz);
  const float lx = l.dx / ln, ly = l.dy / ln, lz = l.dz / ln;
  // Half vector between the light and a viewer straight above.
  const float hx0 = lx, hy0 = ly, hz0 = lz + 1.0f;
  const float hn = std::sqrt(hx0 * hx0 + hy0 * hy0 + hz0 * hz0);
  const float hx = hx0 / hn, hy = hy0 / hn, hz = hz0 / hn;
  const float e = 0.35f / float(s);
  c.Shade(4, [&](float x, float y) {
    const float u = x / float(s), v = std::clamp(y / float(s), 0.0f, 1.0f);
    const auto h = [&](float uu, float vv) { return m.height(uu - std::floor(uu), std::clamp(vv, 0.0f, 1.0f)); };
    const float gu = (h(u + e, v) - h(u - e, v)) / (2 * e);
    const float gv = (h(u, v + e) - h(u, v - e)) / (2 * e);
    const float nn = std::sqrt(gu * gu + gv * gv + 1.0f);
    const float nx = -gu / nn, ny = -gv / nn, nz = 1.0f / nn;
    const float diffuse = std::max(0.0f, nx * lx + ny * ly + nz * lz);
    const float gloss = std::pow(std::max(0.0f, nx * hx + ny * hy + nz * hz), shininess);
    return m.surface(u - std::floor(u), v, diffuse, gloss);
  });
  return c;
}

// Profile pieces, each over its own span [a, b] of v, heights in tile widths.
float Round(float v, float a, float b, float height) {  // a half-round bead
  const float t = (v - a) / (b - a) * 2.0f - 1.0f;
  return height * std::sqrt(std::max(0.0f, 1.0f - t * t));
}
float Cove(float v, float a, float b, float lo, float hi) {  // concave, high at both ends
  const float t = (v - a) / (b - a) * 2.0f - 1.0f;
  return lo + (hi - lo) * t * t;
}
float Ramp01(float v, float a, float b) { return Clamp01((v - a) / (b - a)); }
bool In(float v, float a, float b) { return v >= a && v < b; }

// Gilded moulding: outer bead, cove, a row of pearls, a twisted reed, a sanded flat and
// a sight edge stepping down towards the picture.
Moulding GoldMoulding() {
  Moulding m;
  m.height = [](float u, float v) {
    if (v < 0.10f) return 0.04f + Round(v, 0.0f, 0.10f, 0.05f);
    if (v < 0.13f) return 0.03f;
    if (v < 0.40f) return Cove(v, 0.13f, 0.40f, 0.02f, 0.09f);
    if (v < 0.52f) {  // pearls, 8 along the tile
      const float cu = (u * 8.0f - std::floor(u * 8.0f)) - 0.5f;
      const float cv = (v - 0.46f) / 0.06f;
      const float r2 = cu * cu * 4.0f + cv * cv;
      return 0.08f + (r2 < 1.0f ? 0.035f * std::sqrt(1.0f - r2) : 0.0f);
    }
    if (v < 0.76f) {  // twisted reed: diagonal ribs rolling over a half-round
      const float roll = Round(v, 0.52f, 0.76f, 0.05f);
      const float rib = std::fabs(std::sin(kPi * (u * 6.0f + (v - 0.52f) * 3.2f)));
      return 0.08f + roll + 0.018f * rib;
    }
    if (v < 0.86f) return 0.10f;
    if (v < 0.90f) return 0.10f - 0.05f * Ramp01(v, 0.86f, 0.90f);
    return 0.05f - 0.04f * Ramp01(v, 0.90f, 1.0f);
  };
  m.surface = [](float u, float v, float diffuse, float gloss) {
    const float n = Fbm(u * 4.0f, v * 4.0f, 4, 4, 4, 0.55f, 11u);
    float patina = 0.25f * Clamp01(n * 0.5f + 0.5f);
    if (In(v, 0.13f, 0.40f)) patina += 0.25f * (1.0f - std::fabs(v - 0.265f) / 0.135f);  // the hollow
    if (v > 0.90f) patina += 0.35f;                                                    // the sight edge
    Rgb c = Metal(kGoldRamp, Hex(0xFFF1C8), diffuse, gloss, Clamp01(patina));
    if (In(v, 0.76f, 0.86f)) c = c * (0.93f + 0.07f * Hash01(3u, int(u * 9000), int(v * 9000)));  // sanded
    return c;
  };
  return m;
}

Moulding SilverMoulding() {
  Moulding m;
  m.height = [](float u, float v) {
    if (v < 0.16f) return 0.03f + Round(v, 0.0f, 0.16f, 0.06f);
    if (v < 0.22f) return 0.03f;
    if (v < 0.36f) {  // beads, 10 along the tile
      const float cu = (u * 10.0f - std::floor(u * 10.0f)) - 0.5f;
      const float cv = (v - 0.29f) / 0.07f;
      const float r2 = cu * cu * 4.0f + cv * cv;
      return 0.03f + (r2 < 1.0f ? 0.03f * std::sqrt(1.0f - r2) : 0.0f);
    }
    if (v < 0.80f) return Cove(v, 0.36f, 0.80f, 0.03f, 0.06f);
    if (v < 0.88f) return 0.06f + Round(v, 0.80f, 0.88f, 0.02f);
    return 0.06f - 0.05f * Ramp01(v, 0.88f, 1.0f);
  };
  m.surface = [](float u, float v, float diffuse, float gloss) {
    // Fine brushing along the edge.
    const float brush = Fbm(u * 2.0f, v * 48.0f, 2, 48, 3, 0.5f, 21u);
    // The hollow mirrors a darker room: a soft dark band across it.
    const float hollow = In(v, 0.36f, 0.80f) ? 0.35f * std::exp(-std::pow((v - 0.62f) / 0.08f, 2.0f)) : 0.0f;
    return Metal(kSilverRamp, Hex(0xB0B4B8), diffuse, gloss,
                 Clamp01(0.15f + 0.12f * brush + hollow + (v > 0.88f ? 0.3f : 0.0f)));
  };
  return m;
}

// Gadroons: slanted convex lobes with dark gaps, tapering at both ends of the band.
float Gadroon(float u, float v, float a, float b, int count, float height, float* gap) {
  const float w = (v - a) / (b - a);
  const float t = u * float(count) + (w - 0.5f) * 0.6f;
  const float f = t - std::floor(t);
  const float across = 2.0f * f - 1.0f;
  const float taper = std::sqrt(std::max(0.0f, std::sin(kPi * w)));
  const float lobe = std::sqrt(std::max(0.0f, 1.0f - across * across));
  if (gap) *gap = 1.0f - Smoothstep(0.0f, 0.35f, lobe);
  return height * lobe * taper;
}

Moulding WalnutMoulding() {
  Moulding m;
  m.height = [](float u, float v) {
    if (v < 0.14f) return 0.02f + Round(v, 0.0f, 0.14f, 0.05f);
    if (v < 0.18f) return 0.02f;
    if (v < 0.60f) return 0.02f + Gadroon(u, v, 0.18f, 0.60f, 4, 0.07f, nullptr);
    if (v < 0.66f) return 0.02f;
    if (v < 0.86f) return 0.02f + Round(v, 0.66f, 0.86f, 0.035f);
    return 0.02f - 0.018f * Ramp01(v, 0.86f, 1.0f);
  };
  m.surface = [](float u, float v, float diffuse, float gloss) {
    const float g = WoodGrain(u, v, 2, 9.0f, 31u);
    const Rgb wood = Ramp({Hex(0x24140B), Hex(0x3E2616), Hex(0x5A3821), Hex(0x6E4728)}, g);
    float shade = 1.0f;
    if (In(v, 0.18f, 0.60f)) {
      float gap = 0;
      Gadroon(u, v, 0.18f, 0.60f, 4, 0.07f, &gap);
      shade = 1.0f - 0.55f * gap;
    }
    if (v > 0.86f) shade *= 0.75f;
    return wood * ((0.35f + 0.95f * diffuse) * shade) + Hex(0xFFE8CC) * (gloss * 0.22f * shade);
  };
  return m;
}

Moulding OakMoulding() {
  Moulding m;
  m.height = [](float, float v) {
    if (v < 0.08f) return 0.01f + Round(v, 0.0f, 0.16f, 0.03f) ;
    if (v < 0.74f) return 0.035f - 0.01f * v;
    if (v < 0.90f) return 0.028f - 0.022f * Ramp01(v, 0.74f, 0.90f);  // chamfer
    return 0.006f;
  };
  m.surface = [](float u, float v, float diffuse, float gloss) {
    const float g = WoodGrain(u, v, 1, 8.0f, 41u, 0.5f);
    // Oak's rays: short light flecks across the grain.
    const float fleck = Clamp01((Fbm(u * 24.0f, v * 6.0f, 24, 1000, 2, 0.5f, 43u) - 0.45f) * 4.0f);
    Rgb wood = Ramp({Hex(0x9C7345), Hex(0xBE9460), Hex(0xD6B27E), Hex(0xE3C595)}, g);
    wood = Mix(wood, Hex(0xEAD2A6), fleck * 0.35f);
    Rgb c = wood * (0.55f + 0.6f * diffuse);
    if (v > 0.90f) c = c * 0.86f;
    return c + Hex(0xFFF6E0) * (gloss * 0.12f);
  };
  return m;
}

// Black lacquer with a gold fillet at the sight edge and a fine gold line outside.
Moulding BlackGoldMoulding() {
  Moulding m;
  m.height = [](float, float v) {
    if (v < 0.12f) return 0.03f + Round(v, 0.0f, 0.24f, 0.05f);
    if (v < 0.18f) return 0.05f;  // the fine gold line, a low step
    if (v < 0.66f) return Round(v, 0.12f, 0.72f, 0.09f) + 0.02f;
    if (v < 0.70f) return 0.02f;
    if (v < 0.86f) return 0.02f + Round(v, 0.70f, 0.86f, 0.035f);  // gold fillet
    return 0.02f - 0.015f * Ramp01(v, 0.86f, 1.0f);
  };
  m.surface = [](float, float v, float diffuse, float gloss) {
    const bool gold = In(v, 0.12f, 0.17f) || In(v, 0.70f, 0.86f);
    if (gold) return Metal(kGoldRamp, Hex(0xFFF1C8), diffuse, gloss, 0.1f);
    Rgb c = Mix(Hex(0x050505), Hex(0x3A3A3C), diffuse * diffuse);
    return c + Grey(1.0f) * (gloss * 0.55f);
  };
  return m;
}

// A plain mat board: an off-white card with a few fibres and a bevelled white core.
Moulding MatMoulding() {
  Moulding m;
  m.height = [](float, float v) { return v < 0.82f ? 0.02f : 0.02f - 0.02f * Ramp01(v, 0.82f, 1.0f); };
  m.surface = [](float u, float v, float diffuse, float) {
    const float fibre = Fbm(u * 8.0f, v * 8.0f, 8, 1000, 4, 0.6f, 51u);
    if (v >= 0.82f) return Mix(Hex(0xF7F3EA), Hex(0xFFFDF8), diffuse) * (0.97f + 0.03f * fibre);
    return Hex(0xE9E2D2) * (0.985f + 0.02f * fibre) * (0.92f + 0.08f * diffuse);
  };
  return m;
}

void Add(std::vector<Asset>& out, const char* name, int s, const Moulding& m, float shininess) {
  Asset a;
  a.folder = "Super";
  a.name = name;
  a.seamlessX = true;
  a.pixels = RenderMoulding(s, m, shininess).ToBitmap(0.6f, uint32_t(s));
  out.push_back(std::move(a));
}

}  // namespace

void AddSuper(std::vector<Asset>& out) {
  Add(out, "gold.png", 96, GoldMoulding(), 40.0f);
  Add(out, "walnut.png", 64, WalnutMoulding(), 20.0f);
  Add(out, "oak.png", 64, OakMoulding(), 12.0f);
  Add(out, "blackgold.png", 32, BlackGoldMoulding(), 60.0f);
  Add(out, "silver.png", 64, SilverMoulding(), 50.0f);
  Add(out, "mat.png", 64, MatMoulding(), 8.0f);
}

}  // namespace assetgen
