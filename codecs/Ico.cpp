// Windows icons: the largest image of the file, stored as a DIB or as a PNG.
#include <cstring>

#include "codecs/CodecsInternal.h"

namespace codecs::detail {

gfx::Bitmap32 DecodeIco(Bytes d, const std::string& name) {
  if (d.size() < 6) Damaged(name, "заголовок обрезан");
  const size_t count = Le16(&d[4]);
  if (count == 0) Damaged(name, "в значке нет изображений");
  if (6 + 16 * count > d.size()) Damaged(name, "каталог значка обрезан");
  // Largest by area, then by colour depth; a size byte of 0 means 256.
  size_t best = 0;
  int64_t bestArea = -1;
  int bestBits = -1;
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* e = &d[6 + 16 * i];
    const int64_t w = e[0] ? e[0] : 256, h = e[1] ? e[1] : 256;
    const int bits = Le16(e + 6);
    if (w * h > bestArea || (w * h == bestArea && bits > bestBits)) best = i, bestArea = w * h, bestBits = bits;
  }
  const uint8_t* e = &d[6 + 16 * best];
  const uint32_t size = Le32(e + 8), offset = Le32(e + 12);
  if (offset < 6 + 16 * count || offset > d.size() || size > d.size() - offset || size < 12)
    Damaged(name, "неверное смещение изображения в значке");
  const Bytes image = d.subspan(offset, size);
  static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (image.size() >= 8 && std::memcmp(image.data(), kPng, 8) == 0) return DecodePng(image, name);
  return DecodeDib(image, name, true);
}

}  // namespace codecs::detail
