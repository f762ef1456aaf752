// "Masks": white shows the photograph, black the background. They are stretched
// nearest-neighbour to the photograph, so most edges are feathered over a few pixels.
#include "assets/gen/AssetSet.h"
#include "assets/gen/Noise.h"
#include "assets/gen/Paint.h"
#include "assets/gen/Shapes.h"

namespace assetgen {

namespace {

constexpr int kW = 600, kH = 400;
const Vec kCentre{kW / 2.0f, kH / 2.0f};

// Coverage 0..1 of the shape at a point, sampled 3 × 3 per pixel, then feathered by a
// blur of `feather` pixels.
template <class Coverage>
Canvas Mask(int feather, const Coverage& cover) {
  Canvas c(kW, kH);
  c.Shade(3, [&](float x, float y) { return Grey(cover(Vec{x, y})); });
  if (feather > 0) c.Blur(feather, 3, false);
  return c;
}

void Add(std::vector<Asset>& out, const char* name, const Canvas& c) {
  Asset a;
  a.folder = "Masks";
  a.name = name;
  a.pixels = c.ToBitmap(0.5f, 17u);  // equal channels, so the dither keeps it grey
  out.push_back(std::move(a));
}

// Distance inside (negative) a rectangle of the mask's size inset by `inset`, whose
// edges are torn: each edge moved in by a noise along it.
float TornRect(Vec p, float inset, float depth, uint32_t seed) {
  const float rough = [&] {
    // Distance along the outline, in pixels, gives one noise per edge without a seam
    // at the corners worth caring about.
    const float left = p.x, right = kW - p.x, top = p.y, bottom = kH - p.y;
    const float m = std::min({left, right, top, bottom});
    float along;
    uint32_t s = seed;
    if (m == top) along = p.x;
    else if (m == bottom) along = p.x, s += 1;
    else if (m == left) along = p.y, s += 2;
    else along = p.y, s += 3;
    const float coarse = Fbm(along / 90.0f, 0.5f, 1000, 1000, 5, 0.6f, s);
    const float tooth = Hash01(s + 9u, int(along / 2.0f), 0) - 0.5f;  // fibres along the tear
    return coarse * depth + tooth * 3.0f;
  }();
  return SdRoundBox(p - kCentre, kW / 2.0f - inset - rough, kH / 2.0f - inset - rough, 0);
}

}  // namespace

void AddMasks(std::vector<Asset>& out) {
  Add(out, "ellipse.png", Mask(0, [](Vec p) { return Inside(SdEllipse(p - kCentre, 268, 172)); }));

  {
    // A wide, smooth fall-off: full photograph in the middle, none in the corners.
    Canvas c(kW, kH);
    c.Shade(2, [](float x, float y) {
      const float r = std::hypot((x - kCentre.x) / 300.0f, (y - kCentre.y) / 200.0f);
      return Grey(1.0f - Smoothstep(0.45f, 1.02f, r));
    });
    Add(out, "vignette.png", c);
  }

  Add(out, "roundrect.png", Mask(2, [](Vec p) { return Inside(SdRoundBox(p - kCentre, 262, 166, 46)); }));

  Add(out, "heart.png", Mask(2, [](Vec p) {
        const Vec q = (p - Vec{kCentre.x, kCentre.y - 16}) * (1.0f / 200.0f);
        return Inside(SdHeart(q));
      }));

  Add(out, "star.png", Mask(2, [](Vec p) { return Inside(SdStar(p - Vec{kCentre.x, kCentre.y + 12}, 5, 196, 0.46f)); }));

  Add(out, "torn.png", Mask(1, [](Vec p) { return Inside(TornRect(p, 34, 16, 31u)); }));

  Add(out, "cloud.png", Mask(5, [](Vec p) {
        struct Puff {
          float x, y, r;
        };
        static constexpr Puff kPuffs[] = {{300, 196, 120}, {190, 226, 84}, {410, 224, 90}, {236, 140, 80},
                                          {352, 126, 92},  {118, 260, 52}, {486, 262, 56}, {300, 272, 90},
                                          {170, 286, 50},  {430, 292, 52}};
        float d = 1e9f;
        for (const Puff& f : kPuffs) d = SmoothMin(d, SdCircle(p - Vec{f.x, f.y}, f.r), 14.0f);
        return Inside(d);
      }));

  Add(out, "film.png", Mask(1, [](Vec p) {
        // A frame of film: the picture between two rows of perforations.
        if (SdRoundBox(p - kCentre, 276, 128, 10) < 0) return 1.0f;
        for (float row : {32.0f, kH - 32.0f}) {
          const float cell = 600.0f / 15.0f;  // 15 holes across
          const float cx = (std::floor(p.x / cell) + 0.5f) * cell;
          if (SdRoundBox(p - Vec{cx, row}, 9, 12, 3) < 0) return 1.0f;
        }
        return 0.0f;
      }));

  Add(out, "arch.png", Mask(2, [](Vec p) {
        // A window with a round top standing on the bottom edge.
        const float r = 176;
        const float top = SdCircle(p - Vec{kCentre.x, 44 + r}, r);
        const float body = SdRoundBox(p - Vec{kCentre.x, (44 + r + kH + 20) / 2.0f}, r, (kH + 20 - 44 - r) / 2.0f, 0);
        return Inside(std::min(top, body));
      }));

  {
    // Painted with a broad brush: ragged edges, bristle streaks and a few splashes.
    struct Splash {
      Vec at;
      float r;
    };
    std::vector<Splash> splashes;
    Rng rng(43u);
    for (int i = 0; i < 18; ++i) {
      const float a = rng.Range(0, 2 * kPi), k = rng.Range(1.02f, 1.22f);
      const Vec at{kCentre.x + std::cos(a) * 262 * k, kCentre.y + std::sin(a) * 170 * k};
      splashes.push_back({at, rng.Range(2.0f, 7.0f)});
    }
    Canvas c = Mask(1, [&](Vec p) {
      const float streak = Fbm(p.x / 400.0f, p.y / 6.0f, 1000, 1000, 3, 0.5f, 41u);
      const float edge = Fbm(p.x / 60.0f, p.y / 60.0f, 1000, 1000, 4, 0.55f, 42u);
      const float d = SdRoundBox(p - kCentre, 250 + 18 * edge, 150 + 22 * edge + 10 * streak, 30);
      float splash = 1e9f;
      for (const Splash& s : splashes) splash = std::min(splash, SdCircle(p - s.at, s.r));
      return std::max(Inside(d), Inside(splash));
    });
    Add(out, "brush.png", c);
  }
}

}  // namespace assetgen
