// Windows icons: the largest image of the file, stored as a DIB or as a PNG.
#include <cstring>

#include "codecs/CodecsInternal.h"

namespace codecs::detail {

void ReadIco(Input& in, const std::string& name, PictureSink& sink) {
  std::vector<uint8_t> scratch;
  const uint8_t* hd = in.Fetch(0, 6, scratch);
  if (!hd) Damaged(name, "заголовок обрезан");
  const size_t count = Le16(hd + 4);
  if (count == 0) Damaged(name, "в значке нет изображений");
  const uint8_t* dir = in.Fetch(6, 16 * count, scratch);
  if (!dir) Damaged(name, "каталог значка обрезан");
  // Largest by area, then by colour depth; a size byte of 0 means 256.
  size_t best = 0;
  int64_t bestArea = -1;
  int bestBits = -1;
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* e = dir + 16 * i;
    const int64_t w = e[0] ? e[0] : 256, h = e[1] ? e[1] : 256;
    const int bits = Le16(e + 6);
    if (w * h > bestArea || (w * h == bestArea && bits > bestBits)) best = i, bestArea = w * h, bestBits = bits;
  }
  const uint8_t* e = dir + 16 * best;
  const uint32_t size = Le32(e + 8), offset = Le32(e + 12);
  if (offset < 6 + 16 * count || offset > in.Size() || size > in.Size() - offset || size < 12)
    Damaged(name, "неверное смещение изображения в значке");
  SubInput image(in, offset, size);
  static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  uint8_t sig[8];
  if (image.ReadAt(0, sig, 8) && std::memcmp(sig, kPng, 8) == 0) return ReadPng(image, name, sink);
  ReadDib(image, name, sink, true);
}

}  // namespace codecs::detail
