// "Textures": seamless fills. All noise repeats over the tile, and every pattern has a
// whole number of periods across it.
#include "assets/gen/AssetSet.h"
#include "assets/gen/Materials.h"
#include "assets/gen/Noise.h"
#include "assets/gen/Paint.h"

namespace assetgen {

namespace {

constexpr int kSize = 256;

// A woven cloth: threads `thread` pixels wide, plain weave, each thread slightly
// different in thickness and colour (slubs), the thread under in shadow.
Rgb Weave(float x, float y, int thread, Rgb warp, Rgb weft, float slub, uint32_t seed) {
  const int n = kSize / thread;
  const float fx = x / float(thread), fy = y / float(thread);
  const int i = int(std::floor(fx)), j = int(std::floor(fy));
  const float ax = fx - float(i), ay = fy - float(j);
  const bool warpOver = ((i + j) & 1) == 0;
  // Thickness noise along each thread, periodic over the tile.
  const float thickV = 0.78f + slub * Fbm(float(i) * 0.37f, fy * 0.25f, 1000, n / 4, 2, 0.5f, seed);
  const float thickH = 0.78f + slub * Fbm(fx * 0.25f, float(j) * 0.37f, n / 4, 1000, 2, 0.5f, seed + 1u);
  const float toneV = 1.0f + 0.08f * (Hash01(seed + 2u, i % n, 0) - 0.5f);
  const float toneH = 1.0f + 0.08f * (Hash01(seed + 3u, j % n, 0) - 0.5f);
  // Profile across a thread: round, dark at its sides.
  const auto across = [](float a, float thick) {
    const float t = (a - 0.5f) / (0.5f * thick);
    return t * t < 1.0f ? std::sqrt(1.0f - t * t) : -1.0f;
  };
  const float pv = across(ax, thickV), ph = across(ay, thickH);
  // Along the thread the one on top bulges in the middle of its crossing.
  const float bulgeV = 0.75f + 0.25f * std::sin(kPi * ay), bulgeH = 0.75f + 0.25f * std::sin(kPi * ax);
  const Rgb gap = Mix(warp, weft, 0.5f) * 0.45f;
  if (warpOver && pv >= 0) return warp * (toneV * (0.55f + 0.45f * pv) * bulgeV);
  if (!warpOver && ph >= 0) return weft * (toneH * (0.55f + 0.45f * ph) * bulgeH);
  if (pv >= 0) return warp * (toneV * (0.45f + 0.3f * pv) * 0.8f);
  if (ph >= 0) return weft * (toneH * (0.45f + 0.3f * ph) * 0.8f);
  return gap;
}

Rgb Paper(float x, float y) {
  const float u = x / kSize, v = y / kSize;
  const float mottle = Fbm(u * 4, v * 4, 4, 4, 5, 0.55f, 101u);
  const float fibre = Turbulence(u * 24, v * 24, 24, 24, 3, 0.5f, 102u);
  const float grain = Hash01(103u, int(x) % kSize, int(y) % kSize) - 0.5f;
  Rgb c = Hex(0xEEE7D6) * (1.0f + 0.035f * mottle - 0.05f * (fibre - 0.3f) + 0.015f * grain);
  return c;
}


Rgb Wood(float x, float y) {
  const float u = x / kSize, v = y / kSize;
  // Planed boards: rings cut at a shallow angle run nearly straight along the board,
  // drifting slowly, with fine fibres and a few darker streaks.
  const float warp = Fbm(u * 1, v * 1, 1, 1, 2, 0.4f, 121u) * 2.6f + Fbm(u * 2, v * 2, 2, 2, 2, 0.5f, 124u) * 0.25f;
  const float ring = v * 12.0f + warp;
  const float f = ring - std::floor(ring);
  // Latewood: a darker band fading into the light earlywood on one side.
  const float late = std::exp(-f * 6.0f) * 0.8f + std::exp(-(1.0f - f) * 30.0f) * 0.6f;
  const float fibre = Fbm(u * 4, v * 160, 4, 160, 3, 0.5f, 122u);
  const float streak = Fbm(u * 1, v * 24, 1, 24, 2, 0.5f, 123u);
  const float strength = 0.6f + 0.4f * Fbm(u * 2, v * 1, 2, 1, 2, 0.5f, 125u);
  const float g = Clamp01(0.72f - 0.5f * late * strength + 0.2f * fibre + 0.12f * streak);
  return Ramp({Hex(0x5E3519), Hex(0x87522B), Hex(0xA8703F), Hex(0xC08A57)}, g);
}

Rgb Brushed(float x, float y) {
  const float u = x / kSize, v = y / kSize;
  const float streak = Fbm(u * 2, v * 128, 2, 128, 3, 0.5f, 131u);
  const float fine = Hash01(132u, 0, int(y) % kSize) - 0.5f;
  const float sheen = Fbm(u * 2, v * 2, 2, 2, 3, 0.5f, 133u);
  return Hex(0xA9ADB1) * (1.0f + 0.07f * streak + 0.03f * fine + 0.06f * sheen);
}

Rgb Leather(float x, float y) {
  const float u = x / kSize, v = y / kSize;
  float second = 0;
  uint32_t cell = 0;
  const float first = Cellular(u * 48, v * 48, 48, 48, 141u, &second, &cell);
  // Pebbles: domed cells with soft creases between them.
  const float crease = Smoothstep(0.0f, 0.22f, second - first);
  const float dome = 1.0f - Smoothstep(0.0f, 0.7f, first);
  const float tone = Fbm(u * 3, v * 3, 3, 3, 4, 0.5f, 142u);
  const Rgb base = Mix(Hex(0x5A2B15), Hex(0x7C4123), Clamp01(0.5f + 0.7f * tone));
  const float speck = 0.04f * (float(cell & 255) / 255.0f - 0.5f);
  return base * (0.70f + 0.22f * crease + 0.1f * dome + speck);
}

Rgb Cork(float x, float y) {
  const float u = x / kSize, v = y / kSize;
  float second = 0;
  uint32_t cell = 0;
  const float first = Cellular(u * 56, v * 56, 56, 56, 151u, &second, &cell);
  // Granules of pressed bark, each its own shade, with dark pores between some of them.
  const float shade = float(cell & 1023) / 1023.0f;
  const float edge = 1.0f - Smoothstep(0.0f, 0.12f, second - first);
  const float tone = Fbm(u * 4, v * 4, 4, 4, 3, 0.5f, 153u);
  Rgb c = Ramp({Hex(0x6E4A2B), Hex(0x9B7148), Hex(0xBF9466), Hex(0xD2AB7E)}, Clamp01(0.25f + 0.6f * shade + 0.2f * tone));
  const bool pore = ((cell >> 10) & 7) == 0;
  return c * (1.0f - (pore ? 0.45f : 0.18f) * edge);
}

void Add(std::vector<Asset>& out, const char* name, int ss, auto&& paint) {
  Canvas c(kSize, kSize);
  c.Shade(ss, [&](float x, float y) { return paint(x, y); });
  Asset a;
  a.folder = "Textures";
  a.name = name;
  a.seamlessX = a.seamlessY = true;
  a.pixels = c.ToBitmap(0.5f, 7u);
  out.push_back(std::move(a));
}

}  // namespace

void AddTextures(std::vector<Asset>& out) {
  Add(out, "paper.png", 2, Paper);
  Add(out, "canvas.png", 3, [](float x, float y) {
    const float mottle = Fbm(x / kSize * 4, y / kSize * 4, 4, 4, 3, 0.5f, 161u);
    return Weave(x, y, 4, Hex(0xDCCFB2), Hex(0xD2C3A4), 0.3f, 162u) * (1.0f + 0.04f * mottle);
  });
  Add(out, "marble.png", 2, [](float x, float y) { return Marble(x / kSize, y / kSize, 1, 111u); });
  Add(out, "wood.png", 2, Wood);
  Add(out, "linen.png", 3, [](float x, float y) {
    const float mottle = Fbm(x / kSize * 8, y / kSize * 8, 8, 8, 3, 0.5f, 171u);
    return Weave(x, y, 2, Hex(0xD3CCBE), Hex(0xC9C1B1), 0.55f, 172u) * (1.0f + 0.05f * mottle);
  });
  Add(out, "metal.png", 2, Brushed);
  Add(out, "leather.png", 2, Leather);
  Add(out, "cork.png", 2, Cork);
}

}  // namespace assetgen
