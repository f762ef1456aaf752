#include "ops/Shadow.h"

#include <algorithm>
#include <cstring>

#include "gfx/Color.h"
#include "gfx/Dib24.h"
#include "gfx/Numbers.h"
#include "ops/Vortfx.h"

namespace ops {

ShadowLayout ShadowLayoutFor(int W, int H, int Shada) {
  const double d = ShadowSettings::kShada.Clamp(Shada) / 100.0;
  const long double dd = d;
  const int grow = int(gfx::Round(W * dd));
  ShadowLayout l;
  l.width = W + grow;
  l.height = H + grow;
  l.k = int(gfx::Round((dd - dd / 2.5L) * W));
  l.j = int(gfx::Round((dd - dd / 1.5L) * W));
  return l;
}

gfx::Bitmap32 MakeShadow(const gfx::Bitmap32& picture, const ShadowSettings& s) {
  const int W = picture.Width(), H = picture.Height();
  const ShadowLayout l = ShadowLayoutFor(W, H, s.Shada);
  // The background and the black rectangle go straight into the 24-bit copy the blur
  // runs on: the same bytes as filling a 32-bit picture and dropping its alpha.
  gfx::Dib24 work(l.width, l.height);
  const gfx::Color32 bg = gfx::WinColorToARGB(s.ColBar);
  const uint8_t bgr[3] = {gfx::BlueOf(bg), gfx::GreenOf(bg), gfx::RedOf(bg)};
  uint8_t* first = work.ScanLine(0);
  for (int x = 0; x < l.width; ++x) std::memcpy(first + 3 * size_t(x), bgr, 3);
  for (int y = 0; y < l.height; ++y) {
    uint8_t* row = work.ScanLine(y);
    if (y > 0) std::memcpy(row, first, 3 * size_t(l.width));
    if (y >= l.k && y < l.k + H) std::memset(row + 3 * size_t(l.k), 0, 3 * size_t(W));
  }
  RepeatBlur(work, ShadowSettings::kRasm.Clamp(s.Rasm));
  gfx::Bitmap32 out;
  out.drawMode = picture.drawMode;
  out.masterAlpha = picture.masterAlpha;
  out.stretchFilter = picture.stretchFilter;
  work.To(out);
  work = gfx::Dib24();
  // The picture goes in as an opaque copy, alpha included.
  for (int y = 0; y < H; ++y) std::memcpy(out.ScanLine(l.j + y) + l.j, picture.ScanLine(y), sizeof(uint32_t) * size_t(W));
  return out;
}

DecorationResult ApplyShadow(const gfx::Bitmap32& picture, const ShadowSettings& s) {
  if (picture.Empty()) return DecorationResult::Failure(kNoPictureText);
  return Guarded([&] {
    DecorationResult r;
    r.picture = MakeShadow(picture, s);
    r.hasPicture = true;
    return r;
  });
}

}  // namespace ops
