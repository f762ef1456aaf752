#include "ops/LiteFrame.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "gfx/Draw.h"
#include "gfx/Layer.h"
#include "gfx/Numbers.h"
#include "gfx/Parallel.h"
#include "ops/Geometry.h"
#include "ops/Stretch.h"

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
    // The kept picture decides the turn: a previewed picture with its margin has the same
    // orientation.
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
    // The frame layer over the whole picture, merged as the composition does it (the
    // linear filter, then the blend) a row at a time: the stretched frame never exists whole.
    const int W2 = out.Width(), H2 = out.Height();
    const stretch::Taps ax = stretch::Axis(F.Width(), W2, true), ay = stretch::Axis(F.Height(), H2, true);
    auto filter = [&](int64_t fy, int from, int to, uint32_t* sums) {
      const uint32_t* row = F.ScanLine(int(fy));
      for (int x = from; x < to; ++x) {
        uint32_t* acc = sums + size_t(4) * x;
        acc[0] = acc[1] = acc[2] = acc[3] = 0;
        stretch::AddWeighted(acc, row[ax.i0[x]], ax.w0[x]);
        if (ax.w1[x]) stretch::AddWeighted(acc, row[ax.i1[x]], ax.w1[x]);
      }
    };
    gfx::ForEachRowBand(H2, W2, [&](int first, int last) {
      stretch::Rows rows(ay, W2);
      std::vector<uint32_t> stretched(W2);
      for (int y = first; y < last; ++y) {
        rows.Put(y, 0, W2, stretched.data(), filter);
        gfx::BlendRow(out.ScanLine(y), stretched.data(), W2, 255);
      }
    });
    r.hasPicture = true;
    return r;
  });
}

}  // namespace ops
