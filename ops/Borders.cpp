/*
 * Builds a bordered picture and draws bevelled edges by blending lines into a bitmap.
 * ApplySimpleBorder limits the settings, checks the source of a pattern or texture fill, then
 * paints the larger canvas in a fixed order: fill, ring, picture, relief. The small rounding
 * functions turn percentages into pixels, the ring from the band and the relief count from the
 * finished canvas width. DrawReliefRings nests calls to BevelRect, which draws four clipped lines
 * through the two Blend helpers.
 */
#include "ops/Borders.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "gfx/Draw.h"
#include "gfx/Numbers.h"

namespace ops {

namespace {

using gfx::Bitmap32;
using gfx::Color32;

// The product is 64-bit, so no int contrast overflows it. Scale 512 gives 102 at contrast 20 and
// reaches the cap at contrast 50 (256 becomes 255); scale 255 gets there at 100.
uint8_t BevelAlpha(int64_t contrast, int64_t scale) {
  return static_cast<uint8_t>(std::min<int64_t>(255, contrast * scale / 100));
}

void BlendHorizontal(Bitmap32& b, int x1, int x2, int y, Color32 c) {
  if (y < 0 || y >= b.Height()) return;
  x1 = std::max(x1, 0);
  x2 = std::min(x2, b.Width() - 1);
  uint32_t* row = b.ScanLine(y);
  for (int x = x1; x <= x2; ++x) row[x] = gfx::BlendPixel(row[x], c, 255);
}

void BlendVertical(Bitmap32& b, int x, int y1, int y2, Color32 c) {
  if (x < 0 || x >= b.Width()) return;
  y1 = std::max(y1, 0);
  y2 = std::min(y2, b.Height() - 1);
  for (int y = y1; y <= y2; ++y) b.SetPixel(x, y, gfx::BlendPixel(b.Pixel(x, y), c, 255));
}

}  // namespace

std::string MissingPatternText(int index) {
  return "Не удалось прочитать орнамент " + PatternFileName(index) + " из папки Patterns.";
}

BorderSettings BorderSettings::Limited() const {
  BorderSettings s = *this;
  s.Wd = kWd.Clamp(Wd);
  // Wd must be limited first, because the ring's maximum is taken from it: Wd 20 allows 0 to 19,
  // Wd 1 only 0. The ring thus stays inside the band and f - r is not negative.
  s.Cont = ContRange(s.Wd).Clamp(Cont);
  s.fill = kFill.Clamp(fill);
  s.pattern = kPattern.Clamp(pattern);
  s.texture.RTX = TextureSettings::kRTX.Clamp(texture.RTX);
  return s;
}

int BorderBand(int width, int wd) { return static_cast<int>(gfx::Round(wd / 200.0L * width)); }
int BorderRing(int band, int cont) { return static_cast<int>(gfx::Round(cont / 100.0L * band)); }
int BorderReliefCount(int width) { return static_cast<int>(gfx::Round(width / 100.0L * 2)); }

DecorationResult ApplySimpleBorder(const Bitmap32& backup, const BorderSettings& settings, const BorderAssets& assets) {
  if (backup.Empty()) return DecorationResult::Failure(kNoPictureText);
  const BorderSettings s = settings.Limited();
  if (s.fill == kFillPattern && (!assets.pattern || assets.pattern->Empty()))
    return DecorationResult::Failure(MissingPatternText(s.pattern));
  if (s.fill == kFillTexture && s.texture.TeNamo.empty()) return DecorationResult::Failure(kNoTextureText);
  return Guarded([&] {
    const int W = backup.Width(), H = backup.Height();
    // For W 800, Wd 20 and Cont 10 the band is 80 and the ring 8; the canvas becomes 960 wide and
    // gets round(19.2) = 19 relief rings.
    const int f = BorderBand(W, s.Wd), r = BorderRing(f, s.Cont);
    DecorationResult result;
    Bitmap32& c = result.picture;
    c.SetSize(W + 2 * f, H + 2 * f);
    std::string error;
    switch (s.fill) {
      case kFillPattern: error = TileBitmap(*assets.pattern, c); break;
      case kFillTexture: error = TextureFill(c, assets.texture, s.texture.RTX, W); break;
      default:
        if (s.k1 != s.k2)
          GradientDown(s.k1, s.k2, c);
        else
          c.Fill(gfx::WinColorToARGB(s.k1));
    }
    if (!error.empty()) return DecorationResult::Failure(error);
    // The ring: the colour fills the strips around the place of the picture.
    const uint32_t ring = gfx::WinColorToARGB(s.Panel1);
    const int x0 = f - r, x1 = W + f + r;
    c.FillRect(x0, f - r, x1, f, ring);
    c.FillRect(x0, H + f, x1, H + f + r, ring);
    c.FillRect(x0, f, f, H + f, ring);
    c.FillRect(W + f, f, x1, H + f, ring);
    for (int y = 0; y < H; ++y) std::copy_n(backup.ScanLine(y), W, c.ScanLine(y + f) + f);
    // Must follow the copy, since the rings can be wider than the band: W 800 with Wd 1 gives a
    // band of 4 but 16 rings, and the inner ones blend over the picture's edge.
    if (s.Relief) DrawReliefRings(c, BorderReliefCount(c.Width()));
    result.hasPicture = true;
    result.status = SizeText(c.Width(), c.Height());
    return result;
  });
}

void BevelRect(Bitmap32& bitmap, const gfx::Rect& r, int contrast) {
  if (contrast == 0 || r.Empty()) return;
  if (r.right <= 0 || r.bottom <= 0 || r.left >= bitmap.Width() || r.top >= bitmap.Height()) return;
  const int64_t c = std::llabs(static_cast<int64_t>(contrast));
  const Color32 white = 0x00FFFFFFu, black = 0x00000000u;
  Color32 light, dark;
  if (contrast > 0) {
    light = white | Color32(BevelAlpha(c, 512)) << 24;
    dark = black | Color32(BevelAlpha(c, 255)) << 24;
  } else {
    light = black | Color32(BevelAlpha(c, 255)) << 24;
    dark = white | Color32(BevelAlpha(c, 512)) << 24;
  }
  BlendHorizontal(bitmap, r.left, r.right - 1, r.top, light);
  BlendHorizontal(bitmap, r.left, r.right - 1, r.bottom - 1, dark);
  // The rows above already include the corners, so the columns leave them out and do not blend
  // them a second time.
  BlendVertical(bitmap, r.left, r.top + 1, r.bottom - 2, light);
  BlendVertical(bitmap, r.right - 1, r.top + 1, r.bottom - 2, dark);
}

void DrawReliefRings(Bitmap32& bitmap, int count) {
  const int w = bitmap.Width(), h = bitmap.Height();
  for (int j = 0; j < count; ++j) {
    const gfx::Rect ring{j, j, w - j, h - j};
    if (ring.Empty()) break;  // every inner ring is empty as well
    // Count 4 gives contrasts 4, 2, 0 and -2, and BevelRect skips the 0; count 3 gives 3, 1 and
    // -1, with no gap.
    BevelRect(bitmap, ring, count - 2 * j);
  }
}

}  // namespace ops
