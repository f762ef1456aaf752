#include "ops/LiteFrame.h"

#include <algorithm>
#include <cstring>

#include "gfx/Draw.h"
#include "gfx/Layer.h"
#include "gfx/Numbers.h"
#include "gfx/Parallel.h"
#include "gfx/Resample.h"
#include "ops/Geometry.h"

namespace ops {

bool LiteFrameTurns(int frameWidth, int frameHeight, int pictureWidth, int pictureHeight) {
  // rf ≥ 1 and rp ≤ 1, or rf ≤ 1 and rp ≥ 1, with the ratios compared through their sides.
  const bool frameWide = frameWidth >= frameHeight, frameTall = frameWidth <= frameHeight;
  const bool pictureWide = pictureWidth >= pictureHeight, pictureTall = pictureWidth <= pictureHeight;
  return (frameWide && pictureTall) || (frameTall && pictureWide);
}

int LiteFrameMargin(int W, int Dal) {
  return int(gfx::Round((long double)(int64_t(LiteFrameSettings::kDal.Clamp(Dal)) * W) / 100));
}

DecorationResult LiteFrame(const gfx::Bitmap32& pictureCopy, const gfx::Bitmap32& frame, const LiteFrameSettings& s) {
  if (pictureCopy.Empty()) return DecorationResult::Failure(kNoPictureText);
  if (frame.Empty()) return DecorationResult::Failure(kEmptyLiteFrameText);
  return Guarded([&] {
    const int W = pictureCopy.Width(), H = pictureCopy.Height();
    gfx::Bitmap32 F = frame;
    if (LiteFrameTurns(F.Width(), F.Height(), W, H)) RotateFlipByName(F, "Rot90CW");
    // Opaque, then the centre's exact colour transparent and every other pixel opaque.
    for (size_t i = 0; i < F.PixelCount(); ++i) F.Bits()[i] |= 0xFF000000u;
    const int cx = int(gfx::Round((long double)F.Width() / 2)), cy = int(gfx::Round((long double)F.Height() / 2));
    gfx::KeyColorToAlpha(F, F.Pixel(std::min(cx, F.Width() - 1), std::min(cy, F.Height() - 1)));

    // The photograph with its white margin.
    DecorationResult r;
    gfx::Bitmap32& out = r.picture;
    const int b = LiteFrameMargin(W, s.Dal);
    if (b == 0) {
      out = pictureCopy;
    } else {
      out.SetSizeUninitialized(W + 2 * b, H + 2 * b);
      for (int y = 0; y < out.Height(); ++y) {
        uint32_t* row = out.ScanLine(y);
        if (y < b || y >= b + H) {
          std::fill(row, row + out.Width(), 0xFFFFFFFFu);
          continue;
        }
        std::fill(row, row + b, 0xFFFFFFFFu);
        std::memcpy(row + b, pictureCopy.ScanLine(y - b), sizeof(uint32_t) * size_t(W));
        std::fill(row + b + W, row + out.Width(), 0xFFFFFFFFu);
      }
    }
    // The frame layer over the whole picture, merged as the composition does it, a band
    // of rows at a time so that the stretched frame never exists whole.
    const int W2 = out.Width(), H2 = out.Height();
    // Bands of about a million pixels: few enough calls, a few megabytes each.
    const int kBand = std::max(16, (1 << 20) / W2);
    const int bands = (H2 + kBand - 1) / kBand;
    gfx::ForEachRowBand(bands, int64_t(W2) * kBand, [&](int first, int last) {
      gfx::Bitmap32 stretched;
      for (int band = first; band < last; ++band) {
        const int y0 = band * kBand, y1 = std::min(H2, y0 + kBand);
        gfx::ResampleRect(F, F.BoundsRect(), W2, H2, gfx::Rect{0, y0, W2, y1}, gfx::sfLinear, stretched);
        for (int y = y0; y < y1; ++y) gfx::BlendRow(out.ScanLine(y), stretched.ScanLine(y - y0), W2, 255);
      }
    });
    r.hasPicture = true;
    return r;
  });
}

}  // namespace ops
