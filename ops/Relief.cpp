/*
 * Draws bevel rings on a copy of the picture, or on a larger canvas that surrounds the picture
 * with a coloured margin. ApplyRelief limits the settings, builds the target picture and then
 * passes it to DrawReliefRings, while the backup itself is only read.
 */
#include "ops/Relief.h"

#include <algorithm>
#include <stdexcept>

#include "gfx/Numbers.h"
#include "ops/Borders.h"

namespace ops {

RaiserSettings RaiserSettings::Limited() const {
  RaiserSettings s = *this;
  s.depth = kDepth.Clamp(depth);
  s.gran = kGran.Clamp(gran);
  return s;
}

int ReliefRingCount(int width, int depth) { return static_cast<int>(gfx::Round(depth * (width / 100.0L))); }

// With width 800 and depth 3 the product is 2400, so gran 0 gives 24, the same as the ring count,
// and gran 50 gives 36.
int ReliefMargin(int width, int depth, int gran) {
  const long double product = static_cast<long double>(int64_t(depth) * width);  // an integer product
  return static_cast<int>(gfx::Round((gran / 100.0L + 1) * product / 100));
}

gfx::Bitmap32 AddBorder(const gfx::Bitmap32& picture, const RaiserSettings& settings) {
  const RaiserSettings s = settings.Limited();
  const int w0 = picture.Width(), h0 = picture.Height();
  const int b = ReliefMargin(w0, s.depth, s.gran);
  // The sides are widened to 64 bits before multiplying, and the test comes before the allocation.
  if ((int64_t(w0) + 2 * b) * (int64_t(h0) + 2 * b) > gfx::kMaxPixels)
    throw std::length_error("Изображение слишком велико");
  gfx::Bitmap32 out;
  out.SetSizeUninitialized(w0 + 2 * b, h0 + 2 * b);
  out.drawMode = picture.drawMode;
  out.masterAlpha = picture.masterAlpha;
  out.stretchFilter = picture.stretchFilter;
  out.Fill(gfx::WinColorToARGB(s.frameColor));
  for (int y = 0; y < h0; ++y) std::copy_n(picture.ScanLine(y), w0, out.ScanLine(y + b) + b);
  return out;
}

DecorationResult ApplyRelief(const gfx::Bitmap32& backup, const RaiserSettings& settings) {
  if (backup.Empty()) return DecorationResult::Failure(kNoPictureText);
  return Guarded([&] {
    const RaiserSettings s = settings.Limited();
    DecorationResult r;
    r.hasPicture = true;
    if (s.outer) {
      r.picture = AddBorder(backup, s);
    } else {
      // Fresh memory through SetSize* is asked for in huge pages: a photograph copies
      // several times faster than through the copy constructor.
      r.picture.SetSizeUninitialized(backup.Width(), backup.Height());
      std::copy_n(backup.Bits(), backup.PixelCount(), r.picture.Bits());
      r.picture.drawMode = backup.drawMode;
      r.picture.masterAlpha = backup.masterAlpha;
      r.picture.stretchFilter = backup.stretchFilter;
    }
    // The count comes from the backup's width, not the result's: 800 pixels at depth 3 give 24
    // rings even when a margin of 36 has widened the picture to 872.
    DrawReliefRings(r.picture, ReliefRingCount(backup.Width(), s.depth));
    r.status = SizeText(r.picture.Width(), r.picture.Height());
    return r;
  });
}

}  // namespace ops
