// "Decor": clip-art. The colour of pixel (1, bottom row) is keyed out, so each motif
// stands on one flat key colour that it never uses. The clip-art is stretched
// bilinearly, which blends the key into the motif's edge: every motif has a dark
// outline one level away from its key, so the blend looks like the outline.
#include <functional>

#include "assets/gen/AssetSet.h"
#include "assets/gen/Materials.h"
#include "assets/gen/Noise.h"
#include "assets/gen/Paint.h"
#include "assets/gen/Shapes.h"

namespace assetgen {

namespace {

// One shape of a motif: its outline, its fill at a point, how domed it looks and the
// width of its stroke.
struct Part {
  std::function<float(Vec)> sdf;
  std::function<Rgb(Vec)> fill;
  float dome = 0;    // depth in pixels over which the shape rises (0 = flat)
  float stroke = 2.5f;
};

struct Motif {
  int w = 300, h = 300;
  uint32_t outline = 0, key = 0;  // 0xRRGGBB, one level apart
  std::vector<Part> parts;        // bottom first
};

// The topmost part covering p, or -1.
int Hit(const Motif& m, Vec p, float* d) {
  for (int i = int(m.parts.size()) - 1; i >= 0; --i) {
    const float v = m.parts[size_t(i)].sdf(p);
    if (v < 0) {
      *d = v;
      return i;
    }
  }
  return -1;
}

// The motif's colour at p; *hit tells whether any part covers p.
Rgb Sample(const Motif& m, Vec p, bool* hit) {
  float d = 0;
  const int i = Hit(m, p, &d);
  *hit = i >= 0;
  if (i < 0) return Hex(m.key);
  const Part& part = m.parts[size_t(i)];
  if (d > -part.stroke) return Hex(m.outline);
  Rgb c = part.fill(p);
  if (part.dome > 0) {
    const float e = 0.7f;
    const Vec g{part.sdf(p + Vec{e, 0}) - part.sdf(p - Vec{e, 0}), part.sdf(p + Vec{0, e}) - part.sdf(p - Vec{0, e})};
    const float n = Length(g);
    const Vec uphill = n > 0 ? g * (-1.0f / n) : Vec{0, 0};
    const float t = std::min(1.0f, (-d - part.stroke) / part.dome);
    const float slope = (1.0f - t) * 1.6f;  // steep at the rim, flat on top
    float gloss = 0;
    const float lit = Lit(uphill, slope, 24, &gloss);
    c = c * (0.45f + 0.7f * lit) + Grey(0.35f * gloss);
  }
  return c;
}

void Add(std::vector<Asset>& out, const char* name, const Motif& m) {
  Canvas c(m.w, m.h);
  // Which pixels the motif touches at all; each pixel is shaded on one thread only.
  std::vector<uint8_t> touched(size_t(m.w) * m.h, 0);
  c.Shade(4, [&](float x, float y) {
    bool hit = false;
    const Rgb colour = Sample(m, Vec{x, y}, &hit);
    if (hit) touched[size_t(y) * m.w + size_t(x)] = 1;
    return colour;
  });
  gfx::Bitmap32 pixels = c.ToBitmap();
  // Those pixels must keep their colour, so none of them may be the key.
  const uint32_t key = 0xFF000000u | m.key;
  for (size_t i = 0; i < pixels.PixelCount(); ++i)
    if (pixels.Bits()[i] == key && touched[i]) pixels.Bits()[i] ^= 2;
  Asset a;
  a.folder = "Decor";
  a.name = name;
  a.pixels = std::move(pixels);
  out.push_back(std::move(a));
}

std::function<Rgb(Vec)> Flat(uint32_t rgb) {
  return [c = Hex(rgb)](Vec) { return c; };
}
// Vertical gradient between two colours over [y0, y1].
std::function<Rgb(Vec)> Down(uint32_t top, uint32_t bottom, float y0, float y1) {
  return [a = Hex(top), b = Hex(bottom), y0, y1](Vec p) { return Mix(a, b, Clamp01((p.y - y0) / (y1 - y0))); };
}
// Gilt: a warm ramp by height on the page, the relief does the rest.
std::function<Rgb(Vec)> Gilt() {
  return [](Vec p) { return Ramp({Hex(0xE9C46A), Hex(0xD4A445), Hex(0xB8862E)}, 0.5f + 0.5f * std::sin(p.y / 40.0f)); };
}

// A scroll: a spiral arm of half thickness t round c, starting at radius r0 in the
// direction `phase` and winding inwards (clockwise on the page) `turns` times, with
// round ends.
float SdScroll(Vec p, Vec c, float r0, float turns, float t, float phase) {
  const float total = 2 * kPi * turns;
  const auto radius = [&](float theta) { return r0 * (1.0f - theta / (total + 1.0f)); };
  const auto point = [&](float theta) {
    return c + Vec{std::cos(phase + theta), std::sin(phase + theta)} * radius(theta);
  };
  const Vec q = p - c;
  const float len = Length(q);
  float a = std::fmod(std::atan2(q.y, q.x) - phase + 20 * kPi, 2 * kPi);
  float best = std::min(Length(p - point(0)), Length(p - point(total)));
  for (float theta = a; theta <= total; theta += 2 * kPi) best = std::min(best, std::fabs(len - radius(theta)));
  return best - t;
}

// Four-fold ornament: reads the same in every corner it is put in.
Motif Corner() {
  Motif m;
  m.outline = 0x3B2507;
  m.key = 0x3B2508;
  const Vec c{150, 150};
  auto fold = [c](Vec p) {  // into the first eighth: |x| >= |y|, both positive
    Vec q{std::fabs(p.x - c.x), std::fabs(p.y - c.y)};
    if (q.y > q.x) std::swap(q.x, q.y);
    return q;
  };
  // Leaves on the diagonals, behind the rest.
  m.parts.push_back({[fold](Vec p) {
                       const Vec q = fold(p);
                       const Vec r = Rotate(q - Vec{70, 70}, -kPi / 4);
                       return SdEllipse(r, 46, 17);
                     },
                     Flat(0x6E8B3D), 10, 2.5f});
  // Scrolls at the end of each arm.
  m.parts.push_back({[fold](Vec p) {
                       const Vec q = fold(p);
                       return std::min(SdScroll(q, Vec{112, 22}, 26, 1.4f, 4.5f, 0.4f),
                                       SdSegment(q, Vec{60, 0}, Vec{112, -4}, 5.0f));
                     },
                     Gilt(), 4, 2.5f});
  // Petals on the axes.
  m.parts.push_back({[fold](Vec p) {
                       const Vec q = fold(p);
                       return SdEllipse(q - Vec{56, 0}, 44, 20);
                     },
                     Gilt(), 12, 2.5f});
  // The rosette and its gem.
  m.parts.push_back({[c](Vec p) { return SdCircle(p - c, 30); }, Gilt(), 10, 2.5f});
  m.parts.push_back({[c](Vec p) { return SdCircle(p - c, 16); }, Down(0xD2344A, 0x7A0E22, 134, 166), 12, 2.0f});
  return m;
}

// A flower with eight petals, for the middle of a picture.
Motif Flower() {
  Motif m;
  m.outline = 0x2E3A1C;
  m.key = 0x2E3A1D;
  const Vec c{150, 150};
  m.parts.push_back({[c](Vec p) {  // leaves between the petals
                       const Vec q = p - c;
                       float d = 1e9f;
                       for (int i = 0; i < 4; ++i) {
                         const Vec r = Rotate(q, -(kPi / 4 + i * kPi / 2));
                         d = std::min(d, SdEllipse(r - Vec{100, 0}, 44, 18));
                       }
                       return d;
                     },
                     Flat(0x5F8F3A), 8, 2.5f});
  m.parts.push_back({[c](Vec p) {
                       const Vec q = p - c;
                       float d = 1e9f;
                       for (int i = 0; i < 8; ++i) {
                         const Vec r = Rotate(q, -(i * kPi / 4));
                         d = std::min(d, SdEllipse(r - Vec{62, 0}, 48, 24));
                       }
                       return d;
                     },
                     [c](Vec p) { return Mix(Hex(0xF7B9C6), Hex(0xD9486E), Clamp01(Length(p - c) / 110.0f)); }, 14,
                     2.5f});
  m.parts.push_back({[c](Vec p) { return SdCircle(p - c, 30); },
                     [c](Vec p) {
                       const float dots = 0.5f + 0.5f * std::sin(Length(p - c) * 0.9f);
                       return Mix(Hex(0xF5C638), Hex(0xD08A1A), dots * 0.5f);
                     },
                     10, 2.5f});
  return m;
}

// Tulips on tall stems, for a side of a picture.
Motif Tulips() {
  Motif m;
  m.w = 200;
  m.h = 400;
  m.outline = 0x243316;
  m.key = 0x243317;
  struct Bloom {
    float x, y, lean;
    uint32_t a, b;
  };
  static constexpr Bloom kBlooms[] = {{100, 70, 0.0f, 0xF05A5A, 0xA51C2E},
                                      {52, 128, -0.25f, 0xF7C64E, 0xD07A16},
                                      {150, 140, 0.25f, 0xE97BB4, 0xA5326E}};
  m.parts.push_back({[](Vec p) {  // leaves from the foot
                       const float l = SdEllipse(Rotate(p - Vec{70, 318}, 1.2f), 70, 16);
                       const float r = SdEllipse(Rotate(p - Vec{132, 322}, -1.2f), 66, 15);
                       return std::min(l, r);
                     },
                     Down(0x7DAE4B, 0x3F6E28, 250, 390), 8, 2.5f});
  m.parts.push_back({[](Vec p) {  // stems meeting at the foot
                       float d = 1e9f;
                       for (const Bloom& b : kBlooms) d = std::min(d, SdSegment(p, Vec{b.x, b.y + 30}, Vec{100, 388}, 4.5f));
                       return d;
                     },
                     Flat(0x5E8F35), 0, 2.0f});
  // Each bloom: two petals behind, one in front, each pointed at the tip (the meeting of
  // two circles), on a rounded cup.
  const auto petal = [](Vec q, float angle, float dx) {
    const Vec r = Rotate(q - Vec{dx, 0}, -angle);
    return std::max(SdCircle(r - Vec{-22, 0}, 38), SdCircle(r - Vec{22, 0}, 38));
  };
  for (const Bloom& b : kBlooms) {
    const auto local = [b](Vec p) { return Rotate(p - Vec{b.x, b.y}, -b.lean); };
    m.parts.push_back({[=](Vec p) {
                         const Vec q = local(p);
                         return std::min({petal(q, -0.32f, -11), petal(q, 0.32f, 11), SdCircle(q - Vec{0, 16}, 19)});
                       },
                       Down(b.b, b.b, 0, 1), 8, 2.5f});
    m.parts.push_back({[=](Vec p) { return petal(local(p), 0, 0); }, Down(b.a, b.b, b.y - 34, b.y + 30), 10, 2.5f});
  }
  return m;
}

// A banner with swallow-tail ends folded behind it.
Motif Ribbon() {
  Motif m;
  m.w = 400;
  m.h = 200;
  m.outline = 0x4A0E12;
  m.key = 0x4A0E13;
  const auto wave = [](float x) { return 92.0f + 12.0f * std::sin((x - 200) / 190.0f * kPi); };
  m.parts.push_back({[wave](Vec p) {  // the two tails behind, cut in a V
                       const float x = std::fabs(p.x - 200);
                       const float y = std::fabs(p.y - wave(p.x) - 30);
                       return std::max({y - 34, x - (166 + 0.8f * y), 120 - x});
                     },
                     [wave](Vec p) { return Mix(Hex(0xA8222D), Hex(0x7E1620), Clamp01((p.y - wave(p.x)) / 64.0f)); },
                     0, 2.5f});
  m.parts.push_back({[wave](Vec p) {  // the folds, in shadow
                       const float x = std::fabs(p.x - 200);
                       const float y = p.y - wave(p.x);
                       return std::max({x - 146, 122 - x, y - 64, 18 - y + (x - 122) * 0.5f});
                     },
                     Flat(0x5F1118), 0, 2.5f});
  m.parts.push_back({[wave](Vec p) {  // the band in front
                       const float x = std::fabs(p.x - 200);
                       return std::max(std::fabs(p.y - wave(p.x)) - 40, x - 146);
                     },
                     [wave](Vec p) {
                       const float t = (p.y - wave(p.x) + 40) / 80.0f;
                       return Ramp({Hex(0xE65A63), Hex(0xC62A36), Hex(0xA01C28)}, t);
                     },
                     0, 2.5f});
  m.parts.push_back({[wave](Vec p) {  // gold lines along the band
                       const float x = std::fabs(p.x - 200);
                       return std::max(std::fabs(std::fabs(p.y - wave(p.x)) - 31) - 1.6f, x - 138);
                     },
                     Flat(0xE9C46A), 0, 0.0f});
  return m;
}

// An oval plaque in a gilt scrolled frame, with room for a name.
Motif Cartouche() {
  Motif m;
  m.w = 400;
  m.h = 280;
  m.outline = 0x3B2507;
  m.key = 0x3B2508;
  const Vec c{200, 140};
  auto mirror = [c](Vec p) { return Vec{std::fabs(p.x - c.x), p.y - c.y}; };
  m.parts.push_back({[mirror](Vec p) {  // side scrolls
                       const Vec q = mirror(p);
                       return std::min(SdScroll(q, Vec{156, -34}, 30, 1.3f, 5.0f, 1.2f),
                                       SdScroll(q, Vec{150, 42}, 26, 1.3f, 5.0f, 4.0f));
                     },
                     Gilt(), 4, 2.5f});
  m.parts.push_back({[mirror](Vec p) {  // crest and foot
                       const Vec q = mirror(p);
                       const float crest = SdEllipse(q - Vec{0, -104}, 30, 18);
                       const float foot = SdEllipse(q - Vec{0, 106}, 22, 14);
                       const float leaves = SdEllipse(Rotate(q - Vec{30, -98}, 0.5f), 26, 9);
                       return std::min({crest, foot, leaves});
                     },
                     Gilt(), 8, 2.5f});
  m.parts.push_back({[c](Vec p) { return SdEllipse(p - c, 140, 98); }, Gilt(), 12, 2.5f});
  m.parts.push_back({[c](Vec p) { return SdEllipse(p - c, 118, 78); },
                     [c](Vec p) { return Mix(Hex(0xFBF4E2), Hex(0xEADBB8), Clamp01(Length(p - c) / 118.0f)); }, 0,
                     2.5f});
  return m;
}

Motif Star() {
  Motif m;
  m.outline = 0x3B2507;
  m.key = 0x3B2508;
  const Vec c{150, 158};
  m.parts.push_back({[c](Vec p) { return SdStar(p - c, 5, 138, 0.45f); }, Gilt(), 30, 3.0f});
  return m;
}

Motif Heart() {
  Motif m;
  m.outline = 0x4A0E12;
  m.key = 0x4A0E13;
  m.parts.push_back({[](Vec p) { return SdHeart((p - Vec{150, 138}) * (1.0f / 136.0f)) * 136.0f; },
                     [](Vec p) { return Mix(Hex(0xF26A75), Hex(0xA8182C), Clamp01(Length(p - Vec{110, 90}) / 220.0f)); },
                     0, 3.0f});
  // A glossy highlight on the left lobe, without an outline.
  m.parts.push_back({[](Vec p) { return SdEllipse(Rotate(p - Vec{98, 74}, 0.6f), 30, 13); },
                     [](Vec p) { return Mix(Hex(0xFFE4E6), Hex(0xF58C95), Clamp01(Length(p - Vec{92, 70}) / 34.0f)); }, 0,
                     0.0f});
  return m;
}

}  // namespace

void AddDecor(std::vector<Asset>& out) {
  Add(out, "corner.png", Corner());
  Add(out, "flower.png", Flower());
  Add(out, "tulips.png", Tulips());
  Add(out, "ribbon.png", Ribbon());
  Add(out, "cartouche.png", Cartouche());
  Add(out, "star.png", Star());
  Add(out, "heart.png", Heart());
}

}  // namespace assetgen
