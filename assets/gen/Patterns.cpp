// "Patterns": the 38 border patterns pat1.bmp ... pat38.bmp. The borders tile them from
// the corner of the enlarged picture, so each repeats seamlessly in x and y; their list
// icons show about the top-left 8 × 8 pixels, so most motifs repeat every 8 pixels with
// one whole motif there.
#include <string>

#include "assets/gen/AssetSet.h"
#include "assets/gen/Noise.h"
#include "assets/gen/Paint.h"
#include "assets/gen/Shapes.h"

namespace assetgen {

namespace {

struct Palette {
  Rgb bg, fg, accent;
};

const Palette kBurgundyGold{Hex(0x6B1A24), Hex(0xD4A946), Hex(0xF2DC9B)};
const Palette kNavyCream{Hex(0x1F2E4D), Hex(0xE9E1C8), Hex(0x8FA6C8)};
const Palette kForestBeige{Hex(0x2F4A2E), Hex(0xD9CBA0), Hex(0x8AA36B)};
const Palette kGreyWhite{Hex(0x5A5D63), Hex(0xF0F0F0), Hex(0xA9ADB3)};
const Palette kRose{Hex(0xE8B8C0), Hex(0xFFF6F4), Hex(0xC46F84)};
const Palette kSky{Hex(0x7DB4DA), Hex(0xF7FBFF), Hex(0x3C7BAE)};
const Palette kTerracotta{Hex(0xB45A36), Hex(0xEED7B4), Hex(0x6E2F1B)};
const Palette kBlackGold{Hex(0x141414), Hex(0xC9A245), Hex(0x6E5522)};
const Palette kLavender{Hex(0x9C8CC2), Hex(0xF3EEFA), Hex(0x5E4E8C)};
const Palette kMint{Hex(0xBFE3D2), Hex(0x2E7D72), Hex(0xF7FFFB)};
const Palette kSepia{Hex(0x8B6B4A), Hex(0xE8D9BF), Hex(0x4F3A25)};
const Palette kRedWhite{Hex(0xC0262D), Hex(0xF8F4EE), Hex(0x7A1218)};

// Rounds down rather than towards zero, so the pattern runs on unbroken left of 0: -0.25 gives
// 0.75.
float Frac(float v) { return v - std::floor(v); }
// Position inside a cell of period p, centred: -p/2 .. p/2.
Vec Cell(float x, float y, float p) { return {(Frac(x / p) - 0.5f) * p, (Frac(y / p) - 0.5f) * p}; }
// Tells whether v lies in an odd-numbered stripe of width p. Flooring first keeps stripes even in
// width across 0: with p = 4, v = -1 is in stripe -1, which is odd.
bool Odd(float v, float p) { return (int(std::floor(v / p)) & 1) != 0; }

using Painter = Rgb (*)(float x, float y, const Palette& c);

Rgb Checks4(float x, float y, const Palette& c) { return Odd(x, 4) != Odd(y, 4) ? c.fg : c.bg; }
Rgb Checks2(float x, float y, const Palette& c) { return Odd(x, 2) != Odd(y, 2) ? c.fg : c.bg; }
// Imitates two crossing sets of stripes: both give bg, one alone gives the half mix, neither gives
// fg.
Rgb Gingham(float x, float y, const Palette& c) {
  const bool a = Odd(x, 4), b = Odd(y, 4);
  if (a && b) return c.bg;
  if (a || b) return Mix(c.bg, c.fg, 0.5f);
  return c.fg;
}
Rgb StripesH(float, float y, const Palette& c) { return Odd(y, 2) ? c.fg : c.bg; }
// A quarter of the 4-pixel repeat, so the stripe is 1 pixel wide.
Rgb StripesV(float x, float, const Palette& c) { return Frac(x / 4) < 0.25f ? c.fg : c.bg; }
Rgb Diagonal(float x, float y, const Palette& c) {
  // x + y is constant along a diagonal. Of each 8 pixels measured along a row, 4 are fg, 1 is
  // accent and 3 are bg.
  const float t = Frac((x + y) / 8);
  return t < 0.5f ? c.fg : (t < 0.625f ? c.accent : c.bg);
}
Rgb DiagonalThin(float x, float y, const Palette& c) { return Frac((x - y) / 8) < 0.25f ? c.fg : c.bg; }
Rgb Dots(float x, float y, const Palette& c) { return SdCircle(Cell(x, y, 8), 2.4f) < 0 ? c.fg : c.bg; }
Rgb DotsOffset(float x, float y, const Palette& c) {
  // Shifting by half a period puts the centres of the second set on the corners of the first set's
  // cells.
  const Vec a = Cell(x, y, 8), b = Cell(x + 4, y + 4, 8);
  if (SdCircle(a, 1.8f) < 0) return c.fg;
  if (SdCircle(b, 1.2f) < 0) return c.accent;
  return c.bg;
}
Rgb DotsTiny(float x, float y, const Palette& c) { return SdCircle(Cell(x, y, 4), 0.9f) < 0 ? c.fg : c.bg; }
Rgb Grid(float x, float y, const Palette& c) {
  const Vec p = Cell(x, y, 8);
  // The line is centred in the cell, from 3.5 to 4.5, so Shade's samples split it evenly over
  // pixels 3 and 4.
  if (std::fabs(p.x) < 0.5f || std::fabs(p.y) < 0.5f) return c.fg;
  return std::fabs(p.x) < 1.5f || std::fabs(p.y) < 1.5f ? Mix(c.bg, c.accent, 0.5f) : c.bg;
}
Rgb DiamondGrid(float x, float y, const Palette& c) {
  const Vec p = Cell(x, y, 8);
  // The sum of the two distances is constant along a diamond. At 4 the outline touches the middle
  // of the cell's edges, where it meets the neighbouring diamonds.
  const float d = std::fabs(p.x) + std::fabs(p.y);
  return std::fabs(d - 4.0f) < 0.75f ? c.fg : (d < 1.2f ? c.accent : c.bg);
}
Rgb Argyle(float x, float y, const Palette& c) {
  const Vec p = Cell(x, y, 8);
  const bool inside = std::fabs(p.x) + std::fabs(p.y) < 4.0f;
  const Vec q = Cell(x + 4, y + 4, 8);
  const bool line = std::fabs(std::fabs(q.x) - std::fabs(q.y)) < 0.45f;
  // Tested before the diamonds so that the diagonal lines run over them.
  if (line) return c.accent;
  return inside ? c.fg : c.bg;
}
Rgb Basket(float x, float y, const Palette& c) {
  // 4 × 4 blocks of two 2-pixel strands, turning a quarter from block to block.
  const int ix = int(std::floor(x)) & 7, iy = int(std::floor(y)) & 7;
  // Blocks on the main diagonal run horizontally, the other two vertically. At (5, 1) the block
  // bits are 1 and 0, so the strand is vertical, with across = 1 and along = 1.
  const bool horizontal = ((ix >> 2) ^ (iy >> 2)) == 0;
  const int across = horizontal ? (iy & 3) : (ix & 3);
  const int along = horizontal ? (ix & 3) : (iy & 3);
  Rgb strand = (across & 1) ? Mix(c.fg, c.accent, 0.35f) : c.fg;
  if (along == 0 || along == 3) strand = Mix(strand, c.accent, 0.25f);  // dips under the next block
  return strand;
}
Rgb Herringbone(float x, float y, const Palette& c) {
  const bool left = Odd(x, 4);
  // The slant flips from one 4-pixel column to the next. At x = 4 the two formulas differ by 8,
  // two whole periods, so the stripes meet at the column edge.
  const float t = Frac((left ? (y + x) : (y - x)) / 4);
  return t < 0.5f ? c.fg : c.bg;
}
Rgb Chevron(float x, float y, const Palette& c) {
  // Folds x to a distance from the cell's middle, 4 at the edges and 0 in the centre, which bends
  // level stripes into a V pointing down.
  const float xx = std::fabs(Frac(x / 8) - 0.5f) * 8;
  const float t = Frac((y + xx) / 8);
  return t < 0.35f ? c.fg : (t < 0.5f ? c.accent : c.bg);
}
Rgb Waves(float x, float y, const Palette& c) {
  // One full wave takes 16 pixels, so the tile can't be narrower than that without a seam.
  const float yy = y + 1.6f * std::sin(2 * kPi * x / 16);
  const float t = Frac(yy / 8);
  return t < 0.28f ? c.fg : (t < 0.42f ? c.accent : c.bg);
}
Rgb Scales(float x, float y, const Palette& c) {
  // Rows of arcs, each row shifted by half.
  const int row = int(std::floor(y / 4));
  const float sx = x + ((row & 1) ? 4.0f : 0.0f);
  // p is measured from the top middle of the scale, so the arc hangs down and its radius of 4 just
  // reaches the row's lower edge.
  const Vec p{(Frac(sx / 8) - 0.5f) * 8, Frac(y / 4) * 4};
  const float d = Length(p);
  if (d < 4.0f) return d > 3.0f ? c.fg : Mix(c.bg, c.accent, 0.5f + 0.5f * p.y / 4);
  return c.bg;
}
Rgb Bricks(float x, float y, const Palette& c) {
  const int row = int(std::floor(y / 4));
  const float bx = Frac((x + ((row & 1) ? 4.0f : 0.0f)) / 8) * 8, by = Frac(y / 4) * 4;
  if (bx < 1 || by < 1) return c.fg;
  // bx + by stays below 12, so the shading goes at most halfway to the accent.
  return Mix(c.bg, c.accent, (bx + by) / 24.0f);
}
Rgb Crosses(float x, float y, const Palette& c) {
  const Vec p = Cell(x, y, 8);
  const bool arm = (std::fabs(p.x) < 0.6f && std::fabs(p.y) < 2.6f) || (std::fabs(p.y) < 0.6f && std::fabs(p.x) < 2.6f);
  return arm ? c.fg : c.bg;
}
Rgb Stars(float x, float y, const Palette& c) {
  const Vec p = Cell(x, y, 8);
  if (SdStar(p, 4, 3.4f, 0.3f) < 0) return c.fg;
  return SdCircle(Cell(x + 4, y + 4, 8), 0.6f) < 0 ? c.accent : c.bg;
}
Rgb Hearts(float x, float y, const Palette& c) {
  const Vec p = Cell(x, y, 8);
  // Dividing by 2.6 enlarges the unit heart to 5.2 pixels across. The added 0.1 lifts it by 0.26
  // pixels, which centres it: it spans about -2.4 to 2.3. Distances are scaled too, but just their
  // sign is used.
  return SdHeart(Vec{p.x / 2.6f, p.y / 2.6f + 0.1f}) < 0 ? c.accent : c.bg;
}
Rgb Houndstooth(float x, float y, const Palette& c) {
  // Dark and light 4 × 4 squares joined by diagonal teeth in the two mixed quarters.
  const int ix = int(std::floor(x)) & 7, iy = int(std::floor(y)) & 7;
  const bool right = ix >= 4, low = iy >= 4;
  bool dark;
  // The two plain quarters are settled first; the mixed ones get diagonals 2 pixels wide out of 4.
  // At (5, 1), 12 & 3 is 0 and dark; at (7, 1), 14 & 3 is 2 and light. Adding 8 keeps the number
  // positive.
  if (!right && !low) dark = true;
  else if (right && low) dark = false;
  else dark = ((ix - iy + 8) & 3) < 2;
  return dark ? c.bg : c.fg;
}
Rgb Tartan(float x, float y, const Palette& c, Rgb line) {
  // A sett of 24: a broad band, a narrow band and a fine line in each direction; where
  // bands cross the colours mix, as woven threads do.
  const auto band = [](float v) {
    // The results are codes that tone turns into colours, not widths: 0.6 is accent, 1 is fg, 2 is
    // the fine line and 0 is bg. For v = 30, t is 6, which selects the line.
    const float t = Frac(v / 24) * 24;
    if (t >= 1 && t < 4) return 0.6f;
    if (t >= 6 && t < 7) return 2.0f;
    if (t >= 12 && t < 20) return 1.0f;
    return 0.0f;
  };
  const float bx = band(x), by = band(y);
  const auto tone = [&](float b) { return b >= 2.0f ? line : (b > 0.9f ? c.fg : (b > 0 ? c.accent : c.bg)); };
  // Twill: alternate threads show the warp or the weft.
  const bool warp = (int(std::floor(x)) + int(std::floor(y))) % 2 == 0;
  // The thread on top keeps 70 per cent of its own tone; where both directions have the same tone,
  // the weave vanishes.
  return Mix(tone(warp ? bx : by), tone(warp ? by : bx), 0.3f);
}
// Painter has no room for a fourth colour, so this wrapper and the next each fix the line colour
// for Tartan.
Rgb TartanRed(float x, float y, const Palette& c) { return Tartan(x, y, c, Hex(0xF2D16B)); }
Rgb TartanGreen(float x, float y, const Palette& c) { return Tartan(x, y, c, Hex(0xC8352E)); }
Rgb Octagons(float x, float y, const Palette& c) {
  const Vec p = Cell(x, y, 8);
  // The larger of a square's distance and a diagonal square's distance has octagonal outlines;
  // 0.7071 scales the diagonal part to true length. The point (3, 0) gives 3, which falls in the
  // fg ring.
  const float oct = std::max(std::max(std::fabs(p.x), std::fabs(p.y)), (std::fabs(p.x) + std::fabs(p.y)) * 0.7071f);
  if (oct > 3.6f) return c.accent;
  return oct > 2.8f ? c.fg : c.bg;
}
Rgb Rings(float x, float y, const Palette& c) {
  const float d = Length(Cell(x, y, 8));
  return std::fabs(d - 2.6f) < 0.7f ? c.fg : c.bg;
}
Rgb Triangles(float x, float y, const Palette& c) {
  const float fy = Frac(y / 8) * 8, fx = std::fabs(Frac(x / 8) - 0.5f) * 8;  // fx 0 at the apex
  if (fy >= 7) return c.accent;  // a line under each row
  // The half width grows with the distance from the apex and stays under 3.85, so neighbours in a
  // row never touch.
  return fx < fy * 0.55f ? c.fg : c.bg;
}
Rgb Meander(float x, float y, const Palette& c) {
  // Greek key on a 12-pixel cell, drawn on a 6 × 6 grid of 2-pixel squares.
  static const char* kKey[6] = {"######", "#.....", "#.###.", "#.#.#.", "#...#.", "#####."};
  // Scales the cell to rows and columns 0..5 of the key: x = 5, y = 5 gives row 2, column 2, a
  // '#'.
  const int ix = int(std::floor(Frac(x / 12) * 6)), iy = int(std::floor(Frac(y / 12) * 6));
  return kKey[iy][ix] == '#' ? c.fg : c.bg;
}
Rgb Trellis(float x, float y, const Palette& c) {
  const float a = Frac((x + y) / 8) * 8, b = Frac((x - y) / 8) * 8;
  const bool line = (a > 0.5f && a < 1.6f) || (b > 0.5f && b < 1.6f);
  const bool shadow = (a > 1.6f && a < 2.3f) || (b > 1.6f && b < 2.3f);
  // Line wins over shadow, so a shadow disappears where the other set of lines crosses it.
  return line ? c.fg : (shadow ? Mix(c.bg, c.accent, 0.6f) : c.bg);
}
Rgb Rope(float x, float y, const Palette& c) {
  // Bands of twisted strands.
  const float band = Frac(y / 8) * 8;
  if (band >= 6) return c.bg;
  // Adding a share of band slants the strands, which repeat every 4 pixels along x.
  const float t = Frac((x + band * 0.9f) / 4);
  // Fg in the middle of a strand, fading to accent at both edges, gives it a rounded look.
  return Mix(c.fg, c.accent, std::fabs(t - 0.5f) * 2.0f);
}
Rgb Confetti(float x, float y, const Palette& c) {
  // Seeded dots on a periodic grid of 4-pixel cells (a 32 tile holds 8 × 8 cells).
  const int cx = int(std::floor(x / 4)), cy = int(std::floor(y / 4));
  // Neighbouring cells are searched too, because a dot can spill over: its centre lies 0.5 to 3.5
  // into the cell and its radius is 0.9.
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      const int gx = cx + dx, gy = cy + dy;
      // Wrapped indices feed the hash, so the tile repeats; the dot's position below uses the
      // unwrapped ones, so dots cut by the tile's edge continue on the other side.
      const int wx = ((gx % 8) + 8) % 8, wy = ((gy % 8) + 8) % 8;
      const uint32_t h = Hash(901u, wx, wy);
      // One hash value in four leaves its cell empty. Position and colour use other bits, so they
      // don't depend on this choice.
      if ((h & 3) == 0) continue;
      const float px = float(gx) * 4 + 0.5f + 3.0f * float((h >> 4) & 255) / 255.0f;
      const float py = float(gy) * 4 + 0.5f + 3.0f * float((h >> 12) & 255) / 255.0f;
      if (std::hypot(x - px, y - py) < 0.9f) return (h >> 20) & 1 ? c.fg : c.accent;
    }
  return c.bg;
}
Rgb Tweed(float x, float y, const Palette& c) {
  // Whole pixel numbers make the samples within a pixel agree, so flecks stay crisp.
  const int ix = ((int(std::floor(x)) % 32) + 32) % 32, iy = ((int(std::floor(y)) % 32) + 32) % 32;
  const float r = Hash01(911u, ix, iy);
  const bool twill = ((ix + iy) / 2) % 2 == 0;
  Rgb base = twill ? Mix(c.bg, c.fg, 0.25f) : c.bg;
  // The flecks replace the twill: about 8 per cent of pixels turn fg and 7 per cent accent.
  if (r > 0.92f) base = c.fg;
  else if (r < 0.07f) base = c.accent;
  return base;
}
Rgb Quatrefoil(float x, float y, const Palette& c) {
  const Vec p = Cell(x, y, 8);
  float d = 1e9f;
  // The smallest distance joins the four circles into one shape. They sit 1.4 off centre with
  // radius 1.5, so they overlap in the middle and leave no hole.
  for (const Vec o : {Vec{1.4f, 0}, Vec{-1.4f, 0}, Vec{0, 1.4f}, Vec{0, -1.4f}}) d = std::min(d, SdCircle(p - o, 1.5f));
  if (d < 0) return c.fg;
  return SdCircle(Cell(x + 4, y + 4, 8), 0.8f) < 0 ? c.accent : c.bg;
}
Rgb Pinstripe(float x, float, const Palette& c) {
  const float t = Frac(x / 6) * 6;
  return t < 1 ? c.fg : (t >= 3 && t < 4 ? Mix(c.bg, c.accent, 0.6f) : c.bg);
}
Rgb ZigzagLarge(float x, float y, const Palette& c) {
  // The same fold as in Chevron, on a 12-pixel cell.
  const float xx = std::fabs(Frac(x / 12) - 0.5f) * 12;
  const float t = Frac((y + xx) / 12);
  return t < 0.33f ? c.fg : (t < 0.5f ? c.accent : c.bg);
}
Rgb Harlequin(float x, float y, const Palette& c) {
  const Vec p = Cell(x, y, 8);
  const bool diamond = std::fabs(p.x) + std::fabs(p.y) < 4.0f;
  const Vec q = Cell(x + 4, y + 4, 8);
  const bool second = std::fabs(q.x) + std::fabs(q.y) < 4.0f;
  if (diamond) return c.fg;
  // The second diamonds exactly fill the gaps between the first. Colouring just those in odd
  // columns doubles the repeat to 16 pixels across, the full width of the tile.
  return second && Odd(x + 4, 8) ? c.accent : c.bg;
}
Rgb Flowers(float x, float y, const Palette& c) {
  const Vec p = Cell(x, y, 8);
  // The centre is tested first, as the petals would cover it.
  if (SdCircle(p, 0.9f) < 0) return c.accent;
  const float a = std::atan2(p.y, p.x);
  // The outline swings between 1.5 and 3.3 pixels from the centre, five times round, which makes
  // five petals.
  const float petal = 2.4f + 0.9f * std::cos(5.0f * a);
  return Length(p) < petal ? c.fg : c.bg;
}

// One table row for AddPatterns. size must be a whole multiple of the painter's repeat in x and y,
// or the tile shows a seam: Meander repeats every 12 pixels and uses 24, the tartans repeat every
// 24 and use 48.
struct PatternDef {
  Painter paint;
  int size;
  const Palette* palette;
};

}  // namespace

// Paints the patterns in table order and appends them to out, leaving what is already there. The
// row's position gives the file name, so new patterns belong at the end; inserting or swapping
// rows would change the numbers.
void AddPatterns(std::vector<Asset>& out) {
  // In this order for good: records store the pattern's number.
  const PatternDef kPatterns[38] = {
      {Checks4, 16, &kGreyWhite},       {Checks2, 16, &kNavyCream},       {Gingham, 16, &kRedWhite},
      {StripesH, 16, &kSky},            {StripesV, 16, &kForestBeige},    {Diagonal, 16, &kBurgundyGold},
      {DiagonalThin, 16, &kBlackGold},  {Dots, 16, &kRose},               {DotsOffset, 16, &kNavyCream},
      {DotsTiny, 16, &kGreyWhite},      {Grid, 16, &kSky},                {DiamondGrid, 16, &kTerracotta},
      {Argyle, 16, &kBurgundyGold},     {Basket, 16, &kSepia},            {Herringbone, 16, &kForestBeige},
      {Chevron, 16, &kLavender},        {Waves, 16, &kSky},               {Scales, 16, &kMint},
      {Bricks, 16, &kTerracotta},       {Crosses, 16, &kRedWhite},        {Stars, 16, &kBlackGold},
      {Hearts, 16, &kRose},             {Houndstooth, 16, &kGreyWhite},   {TartanRed, 48, &kRedWhite},
      {TartanGreen, 48, &kForestBeige}, {Octagons, 16, &kNavyCream},      {Rings, 16, &kLavender},
      {Triangles, 16, &kBurgundyGold},  {Meander, 24, &kBlackGold},       {Trellis, 16, &kMint},
      {Rope, 16, &kSepia},              {Confetti, 32, &kLavender},       {Tweed, 32, &kSepia},
      {Quatrefoil, 16, &kTerracotta},   {Pinstripe, 24, &kNavyCream},     {ZigzagLarge, 24, &kRedWhite},
      {Harlequin, 16, &kBurgundyGold},  {Flowers, 16, &kRose},
  };
  for (int i = 0; i < 38; ++i) {
    const PatternDef& s = kPatterns[i];
    Canvas c(s.size, s.size);
    // Takes 16 samples per pixel, which smooths curves and slants; edges on whole pixels stay
    // sharp.
    c.Shade(4, [&](float x, float y) { return s.paint(x, y, *s.palette); });
    Asset a;
    a.folder = "Patterns";
    // Names count from 1, so row 0 becomes pat1.bmp.
    a.name = "pat" + std::to_string(i + 1) + ".bmp";
    a.kind = FileKind::Bmp24;
    // A promise about the painter and size chosen above; nothing here checks it.
    a.seamlessX = a.seamlessY = true;
    a.pixels = c.ToBitmap();
    out.push_back(std::move(a));
  }
}

}  // namespace assetgen
