/*
 * Turns a mask picture into the alpha channel of picture-sized layers. Framo fills a background,
 * has PrepareMask invert and treat a copy of the mask, and AlphaFromMask then writes that copy's
 * luminance into the background's alpha. The optional contour reuses the same treated copy, so the
 * mask must be prepared before either layer gets its alpha.
 */
#include "ops/Masks.h"

#include <vector>

#include "gfx/Color.h"
#include "gfx/Dib24.h"
#include "ops/Colour.h"
#include "ops/Vortfx.h"

namespace ops {

void PrepareMask(gfx::Bitmap32& mask, int effect, int Opina) {
  // Inverting makes light mask areas dark, so they end with low alpha and the photograph shows
  // there.
  for (size_t i = 0; i < mask.PixelCount(); ++i) mask.Bits()[i] = (mask.Bits()[i] | 0xFF000000u) ^ 0x00FFFFFFu;
  effect = MaskSettings::kMEFECTS.Clamp(effect);
  if (effect != 0) {
    gfx::Dib24 work(mask);
    switch (effect) {
      case 1: RepeatBlur(work, 2); break;
      case 2: RepeatBlur(work, 7); break;
      case 3: DiagonalBlur(work, 9); break;
      case 4: Spray(work, 19); break;
      case 5: Mosaic(work, 6); break;
      case 6: Ripple(work, 16); break;
      default: Wave(work, 30, 15, 1); break;
    }
    work.To(mask);
  }
  Opina = MaskSettings::kOpina.Clamp(Opina);
  // Darkening the inverted mask lowers the alpha taken from it later: Opina 60 shifts brightness
  // by −80.
  if (Opina < 100) AdjustBrightness(mask, (Opina - 100) * 2);
}

// For i in 0..dst − 1 the result stays below len: 3 pixels over 5 give 0, 0, 1, 2, 2. The 64-bit
// product keeps large sides from overflowing.
int MaskNearestIndex(int i, int len, int dst) { return int((2 * int64_t(i) + 1) * len / (2 * int64_t(dst))); }

namespace {

// Alpha of every pixel of target := luminance of mask stretched, nearest, over all of
// target; colours kept.
void AlphaFromMask(gfx::Bitmap32& target, const gfx::Bitmap32& mask) {
  const int w = target.Width(), h = target.Height();
  std::vector<int> columns(w);
  for (int x = 0; x < w; ++x) columns[x] = MaskNearestIndex(x, mask.Width(), w);
  std::vector<uint32_t> alpha(mask.Width());
  int lastRow = -1;
  for (int y = 0; y < h; ++y) {
    const int sy = MaskNearestIndex(y, mask.Height(), h);
    // When the mask is enlarged, neighbouring target rows share a mask row, so its luminances are
    // computed once.
    if (sy != lastRow) {
      const uint32_t* m = mask.ScanLine(sy);
      for (int x = 0; x < mask.Width(); ++x) alpha[x] = uint32_t(gfx::Intensity(m[x])) << 24;
      lastRow = sy;
    }
    uint32_t* d = target.ScanLine(y);
    for (int x = 0; x < w; ++x) d[x] = (d[x] & 0x00FFFFFFu) | alpha[columns[x]];
  }
}

std::unique_ptr<gfx::BitmapLayer> OverWholePicture(int W, int H) {
  auto layer = std::make_unique<gfx::BitmapLayer>();  // blended
  layer->bitmap.stretchFilter = gfx::sfLinear;
  layer->location = gfx::FloatRect{0, 0, float(W), float(H)};
  return layer;
}

}  // namespace

DecorationResult Framo(const gfx::Bitmap32& base, const gfx::Bitmap32& mask, const gfx::Bitmap32* texture,
                       const MaskSettings& s) {
  if (base.Empty()) return DecorationResult::Failure(kNoPictureText);
  if (mask.Empty()) return DecorationResult::Failure(kEmptyMaskText);
  const int fill = MaskSettings::kFill.Clamp(s.fill);
  if (fill == 3 && s.texture.TeNamo.empty()) return DecorationResult::Failure(kNoTextureText);
  return Guarded([&] {
    const int W = base.Width(), H = base.Height();
    auto background = OverWholePicture(W, H);
    gfx::Bitmap32& B = background->bitmap;
    B.SetSize(W, H);
    if (fill == 1) {
      B.Fill(gfx::WinColorToARGB(s.SolC));
    } else if (fill == 2) {
      GradientDown(s.GK1, s.GK2, B);
    } else if (std::string e = TextureFill(B, texture, s.texture.RTX, W); !e.empty()) {
      return DecorationResult::Failure(e);
    }
    // PrepareMask works in place, so the caller's mask is copied first.
    gfx::Bitmap32 M = mask;
    PrepareMask(M, s.MEFECTS, s.Opina);
    // Must follow the fill, since it replaces whatever alpha the fill left and keeps the colours.
    AlphaFromMask(B, M);

    DecorationResult r;
    if (s.MCont) {
      const int Mw = M.Width(), Mh = M.Height(), mc = MaskSettings::kMC.Clamp(s.MC);
      gfx::Bitmap32 X(Mw, Mh);
      X.Fill(0xFFFFFFFFu);
      // A mask too small for the margin leaves X wholly white, so the contour is opaque
      // everywhere: a 300-pixel side with MC 150 leaves 0.
      if (Mw - 2 * mc > 0 && Mh - 2 * mc > 0) {
        // The treated mask shrunk into (MC, MC)–(Mw − MC, Mh − MC): its grey becomes X.
        std::vector<int> columns(Mw - 2 * mc);
        for (int x = 0; x < Mw - 2 * mc; ++x) columns[x] = MaskNearestIndex(x, Mw, Mw - 2 * mc);
        for (int y = 0; y < Mh - 2 * mc; ++y) {
          const uint32_t* m = M.ScanLine(MaskNearestIndex(y, Mh, Mh - 2 * mc));
          uint32_t* d = X.ScanLine(mc + y) + mc;
          for (int x = 0; x < Mw - 2 * mc; ++x) d[x] = m[columns[x]];
        }
      }
      auto contour = OverWholePicture(W, H);
      // The contour stays at mask size and its location stretches it, so the band scales too: MC
      // 10 on a 300-wide mask covers about 100 pixels of a 3000-wide picture.
      contour->bitmap.SetSize(Mw, Mh);
      contour->bitmap.Fill(gfx::WinColorToARGB(s.MasColor));
      AlphaFromMask(contour->bitmap, X);
      r.layers.push_back(std::move(contour));
    }
    r.layers.push_back(std::move(background));
    return r;
  });
}

}  // namespace ops
