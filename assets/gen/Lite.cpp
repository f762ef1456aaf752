// "Lite": whole frames laid over the photograph. The pixel at the centre gives the key
// colour that becomes transparent, so each window is one flat colour found nowhere else
// in the picture. The frame is stretched bilinearly, which blends the key into the
// pixels round the window: the key is one level away from the line that borders the
// window, so the blend looks like that line.
#include <functional>

#include "assets/gen/AssetSet.h"
#include "assets/gen/Materials.h"
#include "assets/gen/Noise.h"
#include "assets/gen/Paint.h"
#include "assets/gen/Shapes.h"
#include "gfx/Parallel.h"

namespace assetgen {

namespace {

struct LiteFrame {
  int w = 1200, h = 800;
  uint32_t line = 0;  // 0xRRGGBB of the line round the window
  uint32_t key = 0;   // 0xRRGGBB of the window, one level from line
  std::function<float(Vec)> window;           // signed distance, negative inside
  std::function<Rgb(Vec p, float d)> paint;   // the frame at p, d >= 0 from the window
};

constexpr float kLineWidth = 2.0f;

gfx::Bitmap32 Render(const LiteFrame& f, int ss) {
  Canvas c(f.w, f.h);
  const Rgb line = Hex(f.line);
  c.Shade(ss, [&](float x, float y) {
    const Vec p{x, y};
    const float d = f.window(p);
    // Inside the window the border line continues, so antialiasing never mixes the
    // frame with anything but that line.
    if (d < kLineWidth) return line;
    return f.paint(p, d);
  });
  gfx::Bitmap32 out = c.ToBitmap(0.5f, uint32_t(f.key));
  const uint32_t key = 0xFF000000u | f.key, lineKey = 0xFF000000u | f.line;
  std::vector<uint8_t> inside(size_t(f.w) * f.h);
  gfx::ForEachRowBand(f.h, int64_t(f.w) * 16, [&](int first, int last) {
    for (int y = first; y < last; ++y)
      for (int x = 0; x < f.w; ++x) inside[size_t(y) * f.w + x] = f.window(Vec{x + 0.5f, y + 0.5f}) < 0;
  });
  for (int y = 0; y < f.h; ++y)
    for (int x = 0; x < f.w; ++x) {
      uint32_t& px = out.ScanLine(y)[x];
      if (inside[size_t(y) * f.w + x]) {
        px = key;
        continue;
      }
      // The pixels round the window are the line itself, whatever the shape's distance
      // function does there.
      bool border = false;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const int nx = x + dx, ny = y + dy;
          border = border || (nx >= 0 && ny >= 0 && nx < f.w && ny < f.h && inside[size_t(ny) * f.w + nx]);
        }
      if (border) px = lineKey;
      else if (px == key) px ^= 2;  // the key must not occur in the frame itself
    }
  return out;
}

void Add(std::vector<Asset>& out, const char* name, const LiteFrame& f, int ss = 2) {
  Asset a;
  a.folder = "Lite";
  a.name = name;
  a.pixels = Render(f, ss);
  out.push_back(std::move(a));
}

// Direction in which d grows at p (away from the window), unit length.
Vec Outward(const std::function<float(Vec)>& sdf, Vec p) {
  const float e = 0.5f;
  const Vec g{sdf(p + Vec{e, 0}) - sdf(p - Vec{e, 0}), sdf(p + Vec{0, e}) - sdf(p - Vec{0, e})};
  const float n = Length(g);
  return n > 0 ? g * (1.0f / n) : Vec{0, -1};
}

// Distance from p to the picture's outer edge, and the direction towards it.
float ToOuter(Vec p, int w, int h, Vec* out) {
  const float l = p.x, r = float(w) - p.x, t = p.y, b = float(h) - p.y;
  const float m = std::min({l, r, t, b});
  if (out) *out = m == l ? Vec{-1, 0} : m == r ? Vec{1, 0} : m == t ? Vec{0, -1} : Vec{0, 1};
  return m;
}

// A cream mat with a bevelled white core round a rounded window, in a thin black frame.
LiteFrame MatFrame() {
  LiteFrame f;
  f.line = 0xF4F0E6;
  f.key = 0xF4F0E7;
  const Vec c{600, 400};
  f.window = [c](Vec p) { return SdRoundBox(p - c, 450, 272, 44); };
  f.paint = [f, c](Vec p, float d) {
    Vec side;
    const float outer = ToOuter(p, f.w, f.h, &side);
    if (outer < 30) {  // the black moulding
      const float t = outer / 30.0f;
      float gloss = 0;
      const float lit = Lit(side * -1.0f, std::cos(t * kPi) * 1.2f, 30, &gloss);
      return Mix(Hex(0x0B0B0C), Hex(0x45454A), lit * lit) + Grey(0.5f * gloss);
    }
    if (outer < 33) return Hex(0x1C1A17);  // its shadow on the mat
    const float fibre = Fbm(p.x / 60, p.y / 60, 1000, 1000, 4, 0.6f, 61u);
    const Rgb card = Hex(0xE7DDC9) * (0.99f + 0.015f * fibre);
    if (d < 16) {  // the bevel slopes down to the window
      const float lit = Lit(Outward(f.window, p), 1.0f);
      return Hex(0xF6F2E8) * (0.80f + 0.28f * lit);
    }
    return card;
  };
  return f;
}

// An oval in a dark walnut frame with a gilt bead, gilt spandrels in the corners.
LiteFrame OvalFrame() {
  LiteFrame f;
  f.line = 0x3A2410;
  f.key = 0x3A2411;
  const Vec c{600, 400};
  f.window = [c](Vec p) { return SdEllipse(p - c, 430, 282); };
  f.paint = [f](Vec p, float d) {
    Vec side;
    const float outer = ToOuter(p, f.w, f.h, &side);
    float gloss = 0;
    if (d < 22) {  // gilt bead round the oval: a half-round
      const float t = (d - kLineWidth) / (22 - kLineWidth) * 2 - 1;
      const float lit = Lit(Outward(f.window, p), -t / std::sqrt(std::max(0.05f, 1 - t * t)) * 0.6f, 40, &gloss);
      return Metal(kGoldRamp, Hex(0xFFF1C8), lit, gloss, 0.15f);
    }
    if (outer < 24) {  // gilt outer fillet with a dark step inside
      const float t = outer / 24.0f;
      if (t > 0.8f) return Hex(0x20130A);
      const float lit = Lit(side * -1.0f, std::cos(t / 0.8f * kPi) * 0.9f, 40, &gloss);
      return Metal(kGoldRamp, Hex(0xFFF1C8), lit, gloss, 0.2f);
    }
    // Walnut, its grain along the nearest side (mitred corners), a gilt fillet inside
    // the outer edge.
    if (outer >= 52 && outer < 60) {
      const float t = (outer - 52) / 8.0f * 2 - 1;
      const float lit = Lit(side, -t / std::sqrt(std::max(0.05f, 1 - t * t)) * 0.5f, 40, &gloss);
      return Metal(kGoldRamp, Hex(0xFFF1C8), lit, gloss, 0.25f);
    }
    const bool horizontal = side.y != 0;
    const float along = horizontal ? p.x : p.y;
    const float g = WoodGrain(along / 1200.0f, outer / 900.0f + 0.3f * (horizontal ? 0 : 1), 3, 2.5f,
                              horizontal ? 71u : 72u);
    Rgb wood = Ramp({Hex(0x24140B), Hex(0x3E2616), Hex(0x5A3821), Hex(0x6E4728)}, g);
    // Light falls off towards the oval, where the frame is deepest.
    wood = wood * (0.8f + 0.25f * Smoothstep(0.0f, 90.0f, d));
    return wood;
  };
  return f;
}

// Ivory lace round a scalloped window, in a rose satin ribbon.
LiteFrame LaceFrame() {
  LiteFrame f;
  f.line = 0xB86A80;
  f.key = 0xB86A81;
  const Vec c{600, 400};
  f.window = [c](Vec p) {
    const Vec q = p - c;
    const float box = SdRoundBox(q, 430, 262, 60);
    // Scallops: the edge pushed out in arcs along each side.
    const float along = std::fabs(q.x) / 430.0f > std::fabs(q.y) / 262.0f ? q.y : q.x;
    const float arc = std::fabs(std::sin(kPi * along / 32.0f));
    return box - 9.0f * arc;
  };
  f.paint = [f, c](Vec p, float d) {
    Vec side;
    const float outer = ToOuter(p, f.w, f.h, &side);
    if (outer < 36) {  // satin ribbon with a soft sheen
      const float t = outer / 36.0f;
      const float sheen = std::pow(std::sin(t * kPi), 2.0f);
      const Rgb satin = Mix(Hex(0xC98497), Hex(0xF3C9D4), sheen);
      return t < 0.08f || t > 0.92f ? Hex(0xA55A70) : satin;
    }
    const Rgb ivory = Hex(0xFBF6EC);
    if (d < 33) {
      // Lace: a picot edge and a row of eyelets following the window's edge.
      const Vec q = p - c;
      const float along = std::fabs(q.x) / 430.0f > std::fabs(q.y) / 262.0f ? q.y : q.x;
      const Vec cell{std::fmod(along + 4000, 16.0f) - 8, d - 21};
      if (SdCircle(cell, 3.4f) < 0) return Hex(0xE2CFC2);
      if (d >= 31) return Hex(0xE9D3CC);  // the lace's outer thread
      return d < 8 ? Hex(0xF0E2DC) : ivory;
    }
    // Faint damask: a repeating four-petal motif in a slightly deeper ivory.
    const Vec m{std::fmod(p.x + 4000, 48.0f) - 24, std::fmod(p.y + 4000, 48.0f) - 24};
    const float petal = std::min(SdEllipse(m, 14, 5), SdEllipse(m, 5, 14));
    const float ring = std::fabs(Length(m) - 19) - 1.0f;
    if (petal < 0 || ring < 0) return Hex(0xF1E6D4);
    if (outer < 39) return Hex(0xE9DCCB);  // the ribbon's edge shadow
    return ivory;
  };
  return f;
}

// A snapshot print with a deckled edge lying on a dark table.
LiteFrame SnapshotFrame() {
  LiteFrame f;
  f.w = 1024;
  f.h = 768;
  f.line = 0xF2EFE7;
  f.key = 0xF2EFE8;
  const Vec c{512, 384};
  f.window = [c](Vec p) { return SdRoundBox(p - c, 404, 290, 2); };
  f.paint = [f, c](Vec p, float) {
    // The print: its edge deckled in little teeth, a little noise along it.
    const Vec q = p - c;
    const bool horizontal = std::fabs(q.x) / 470.0f < std::fabs(q.y) / 346.0f;
    const float along = horizontal ? p.x : p.y;
    const float teeth = 2.5f * std::fabs(std::sin(kPi * along / 9.0f)) +
                        3.0f * Fbm(along / 40.0f, horizontal ? 1.0f : 5.0f, 1000, 1000, 3, 0.5f, 81u);
    const float print = SdRoundBox(q, 470 - teeth, 346 - teeth, 3);
    if (print < 0) {
      const float n = Fbm(p.x / 200, p.y / 200, 1000, 1000, 3, 0.5f, 82u);
      return Hex(0xF2EFE7) * (1.0f - 0.012f * Clamp01(n + 0.5f));  // old paper, barely warm
    }
    // The table: dark oak, with the print's soft shadow to the lower right.
    const float g = WoodGrain(p.x / 1024.0f, p.y / 200.0f, 2, 4.0f, 83u);
    Rgb table = Ramp({Hex(0x1D120A), Hex(0x2E1D11), Hex(0x3F2A19)}, g);
    const float shadow = SdRoundBox(q - Vec{7, 9}, 470, 346, 12);
    table = table * (0.55f + 0.45f * Smoothstep(-4.0f, 26.0f, shadow));
    return table;
  };
  return f;
}

// Pale marble for walls: the veins of the texture, softened.
Rgb Stone(Vec p, uint32_t seed) { return Mix(Marble(p.x / 1024.0f, p.y / 1024.0f, 1, seed), Hex(0xF1EEE8), 0.45f); }

// A round-topped window in white marble, with a moulded arch, a keystone and a sill.
LiteFrame ArchFrame() {
  LiteFrame f;
  f.w = 1024;
  f.h = 768;
  f.line = 0x3E3B38;
  f.key = 0x3E3B39;
  const float r = 284, cx = 512, springs = 356, bottom = 690;
  f.window = [=](Vec p) {
    const float top = SdCircle(p - Vec{cx, springs}, r);
    const float body = SdRoundBox(p - Vec{cx, (springs + bottom) / 2}, r, (bottom - springs) / 2, 0);
    return std::min(top, body);
  };
  f.paint = [f, r, cx, springs, bottom](Vec p, float d) {
    float gloss = 0;
    // The sill: a ledge under the window, wider than it.
    if (p.y >= bottom && p.y < bottom + 34 && std::fabs(p.x - cx) < r + 70) {
      const float t = (p.y - bottom) / 34.0f;
      const float lit = Lit(Vec{0, 1}, t < 0.3f ? -1.2f : (t < 0.8f ? 0.1f : 1.5f), 20, &gloss);
      return Stone(p, 91u) * (0.6f + 0.5f * lit) + Grey(0.1f * gloss);
    }
    if (p.y >= bottom + 34 && p.y < bottom + 40 && std::fabs(p.x - cx) < r + 76) return Hex(0x5B5853);
    // The keystone at the crown: wider at the top, its faces bevelled.
    const Vec k = p - Vec{cx, springs - r};
    const float halfW = 30 - k.y * 0.25f;
    if (k.y > -64 && k.y < 0 && std::fabs(k.x) < halfW) {
      const float edge = std::min({halfW - std::fabs(k.x), k.y + 64, -k.y});
      float shade = 1.04f;
      if (edge < 7) shade = (k.x < 0 && halfW - std::fabs(k.x) == edge) || k.y + 64 == edge ? 1.10f : 0.80f;
      if (edge < 1.5f) shade = 0.55f;
      return Stone(p, 93u) * shade;
    }
    // The moulding round the opening: a half-round and a fillet.
    if (d < 30 && p.y < bottom) {
      const float t = (d - kLineWidth) / (30 - kLineWidth);
      const float slope = t < 0.7f ? -std::cos(t / 0.7f * kPi) * 1.4f : 0.0f;
      const float lit = Lit(Outward(f.window, p), slope, 25, &gloss);
      return Stone(p, 92u) * (0.55f + 0.55f * lit) + Grey(0.12f * gloss);
    }
    // The wall: marble blocks with fine joints.
    const float row = std::floor(p.y / 96.0f);
    const float jx = std::fmod(p.x + (int(row) & 1 ? 120.0f : 0.0f) + 2400, 240.0f);
    const float jy = std::fmod(p.y, 96.0f);
    Rgb wall = Stone(p, 94u) * 0.96f;
    if (jx < 2 || jy < 2) wall = wall * 0.72f;
    // Shade deepening into the opening.
    return wall * (0.86f + 0.14f * Smoothstep(0.0f, 60.0f, d));
  };
  return f;
}

}  // namespace

void AddLite(std::vector<Asset>& out) {
  Add(out, "mat.png", MatFrame());
  Add(out, "oval.png", OvalFrame());
  Add(out, "lace.png", LaceFrame());
  Add(out, "snapshot.png", SnapshotFrame());
  Add(out, "arch.png", ArchFrame());
}

}  // namespace assetgen
