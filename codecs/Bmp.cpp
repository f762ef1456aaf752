// Windows BMP: every header variant in use, 1 to 32 bits, RLE4/RLE8, bit fields;
// and the 24- and 32-bit writers.
#include <bit>
#include <cstring>

#include "codecs/CodecsInternal.h"

namespace codecs::detail {

static_assert(std::endian::native == std::endian::little, "pixels are stored as B, G, R, A bytes");

namespace {

enum : uint32_t { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3, kJpeg = 4, kPng = 5, kAlphaBitFields = 6 };

// One channel of a bit-field pixel, scaled to 0..255.
struct Channel {
  uint32_t mask = 0;
  int shift = 0;
  uint32_t max = 0;
  explicit Channel(uint32_t m = 0) : mask(m) {
    if (m == 0) return;
    shift = std::countr_zero(m);
    max = m >> shift;
  }
  uint32_t Get(uint32_t px) const {
    if (max == 0) return 0;
    return (((px & mask) >> shift) * 255u + max / 2) / max;
  }
};

struct DibInfo {
  int64_t width = 0, height = 0;  // height: colour rows only
  bool topDown = false;
  int bpp = 0;
  uint32_t compression = kRgb;
  uint32_t sizeImage = 0;
  size_t pixels = 0;  // offset of the pixel data in the buffer
  std::vector<uint32_t> palette;
  Channel r, g, b, a;

  // A pixel described by the bit masks; without an alpha mask it is opaque.
  uint32_t FromFields(uint32_t px) const {
    const uint32_t alpha = a.mask ? a.Get(px) : 255;
    return gfx::ARGB(uint8_t(alpha), uint8_t(r.Get(px)), uint8_t(g.Get(px)), uint8_t(b.Get(px)));
  }
};

// Reads the headers of the DIB at hdr. pixelOffset < 0: the pixels follow the palette.
DibInfo ParseDib(Bytes d, size_t hdr, int64_t pixelOffset, const std::string& name, bool icon) {
  DibInfo info;
  if (hdr + 4 > d.size()) Damaged(name, "заголовок обрезан");
  const uint32_t hsize = Le32(&d[hdr]);
  if (hsize != 12 && hsize != 40 && hsize != 52 && hsize != 56 && hsize != 64 && hsize != 108 &&
      hsize != 124)
    Damaged(name, "неизвестный заголовок");
  if (hdr + hsize > d.size()) Damaged(name, "заголовок обрезан");
  const uint8_t* h = &d[hdr];
  size_t after = hdr + hsize;
  size_t entry = 4;
  uint32_t colorsUsed = 0;
  int64_t height = 0;
  if (hsize == 12) {
    info.width = Le16(h + 4);
    height = Le16(h + 6);
    info.bpp = Le16(h + 10);
    entry = 3;
  } else {
    info.width = int32_t(Le32(h + 4));
    height = int32_t(Le32(h + 8));
    info.bpp = Le16(h + 14);
    info.compression = Le32(h + 16);
    info.sizeImage = Le32(h + 20);
    colorsUsed = Le32(h + 32);
    if (hsize == 64 && info.compression >= kBitFields) Damaged(name, "неизвестный способ сжатия");
  }
  if (height < 0 && hsize != 12) {
    info.topDown = true;
    height = -height;
  }
  if (icon) height /= 2;
  info.height = height;
  CheckDimensions(name, info.width, info.height);

  const uint32_t c = info.compression;
  const int bpp = info.bpp;
  const bool known = (c == kRgb && (bpp == 1 || bpp == 4 || bpp == 8 || bpp == 16 || bpp == 24 || bpp == 32)) ||
                     (c == kRle8 && bpp == 8) || (c == kRle4 && bpp == 4) ||
                     ((c == kBitFields || c == kAlphaBitFields) && (bpp == 16 || bpp == 32)) ||
                     ((c == kJpeg || c == kPng) && !icon);
  if (!known) Damaged(name, "неверное сочетание глубины цвета и сжатия");

  if (c == kBitFields || c == kAlphaBitFields) {
    size_t at = hdr + 40;
    const size_t count = c == kAlphaBitFields ? 4 : 3;
    if (hsize == 40) after += 4 * count;
    if (at + 4 * count > d.size()) Damaged(name, "маски цветов обрезаны");
    info.r = Channel(Le32(&d[at]));
    info.g = Channel(Le32(&d[at + 4]));
    info.b = Channel(Le32(&d[at + 8]));
    if (count == 4 || hsize >= 56) info.a = Channel(Le32(&d[at + 12]));
    if (info.r.mask == 0 && info.g.mask == 0 && info.b.mask == 0) Damaged(name, "пустые маски цветов");
  } else if (bpp == 16) {
    info.r = Channel(0x7C00);
    info.g = Channel(0x03E0);
    info.b = Channel(0x001F);
  }

  size_t paletteCount = 0;
  if (bpp <= 8 && c != kJpeg && c != kPng) {
    const uint32_t full = 1u << bpp;
    if (colorsUsed > full) Damaged(name, "неверная палитра");
    paletteCount = colorsUsed ? colorsUsed : full;
    if (pixelOffset >= 0 && static_cast<uint64_t>(pixelOffset) >= after) {
      // The pixel offset is the better guide when the palette is shorter than it says.
      paletteCount = std::min<size_t>(paletteCount, (static_cast<size_t>(pixelOffset) - after) / entry);
    }
    if (paletteCount == 0 || after + paletteCount * entry > d.size()) Damaged(name, "неверная палитра");
    info.palette.resize(paletteCount);
    for (size_t i = 0; i < paletteCount; ++i) {
      const uint8_t* p = &d[after + i * entry];
      info.palette[i] = gfx::ARGB(255, p[2], p[1], p[0]);
    }
  } else if (pixelOffset < 0 && colorsUsed > 0 && colorsUsed <= 256) {
    paletteCount = colorsUsed;  // an optimisation palette of a true-colour DIB: skipped
  }
  const size_t paletteEnd = after + paletteCount * entry;
  if (pixelOffset < 0) {
    info.pixels = paletteEnd;
  } else {
    if (static_cast<uint64_t>(pixelOffset) < after || static_cast<uint64_t>(pixelOffset) > d.size())
      Damaged(name, "неверное смещение данных изображения");
    info.pixels = static_cast<size_t>(pixelOffset);
  }
  if (info.pixels > d.size()) Damaged(name, "нет данных изображения");
  return info;
}

uint32_t PaletteColor(const DibInfo& info, uint32_t index) {
  return index < info.palette.size() ? info.palette[index] : 0xFF000000u;
}

// Expands RLE4/RLE8 into one palette index per pixel, rows in file order.
std::vector<uint8_t> ExpandRle(Bytes d, const DibInfo& info, const std::string& name) {
  const int64_t w = info.width, hgt = info.height;
  std::vector<uint8_t> idx(static_cast<size_t>(w * hgt), 0);  // skipped pixels take entry 0
  const bool four = info.compression == kRle4;
  size_t p = info.pixels;
  int64_t x = 0, y = 0;
  auto put = [&](uint8_t v) {
    if (x < w && y < hgt) idx[static_cast<size_t>(y * w + x)] = v;
    ++x;
  };
  for (;;) {
    if (y >= hgt) break;
    if (p + 2 > d.size()) Damaged(name, "данные RLE обрываются");
    const uint8_t n = d[p], v = d[p + 1];
    p += 2;
    if (n > 0) {
      for (int i = 0; i < n; ++i) put(four ? uint8_t((i & 1) ? v & 15 : v >> 4) : v);
    } else if (v == 0) {
      x = 0;
      ++y;
    } else if (v == 1) {
      break;
    } else if (v == 2) {
      if (p + 2 > d.size()) Damaged(name, "данные RLE обрываются");
      x += d[p];
      y += d[p + 1];
      p += 2;
    } else {
      const size_t bytes = four ? (v + 1u) / 2 : v;
      const size_t padded = (bytes + 1) & ~size_t(1);
      if (p + bytes > d.size()) Damaged(name, "данные RLE обрываются");
      for (int i = 0; i < v; ++i) {
        const uint8_t b = d[p + (four ? i / 2 : i)];
        put(four ? uint8_t((i & 1) ? b & 15 : b >> 4) : b);
      }
      p = std::min(p + padded, d.size());
    }
  }
  return idx;
}

gfx::Bitmap32 DecodePixels(Bytes d, const DibInfo& info, const std::string& name) {
  const int64_t w = info.width, hgt = info.height;
  if (info.compression == kJpeg || info.compression == kPng) {
    size_t len = d.size() - info.pixels;
    if (info.sizeImage > 0) len = std::min<size_t>(len, info.sizeImage);
    const Bytes inner = d.subspan(info.pixels, len);
    gfx::Bitmap32 out = info.compression == kJpeg ? DecodeJpeg(inner, name, 0, 0) : DecodePng(inner, name);
    if (out.Width() != w || out.Height() != hgt) Damaged(name, "размер встроенного изображения не совпадает");
    return out;
  }
  gfx::Bitmap32 out(static_cast<int>(w), static_cast<int>(hgt));
  auto destRow = [&](int64_t fileRow) {
    return out.ScanLine(static_cast<int>(info.topDown ? fileRow : hgt - 1 - fileRow));
  };
  if (info.compression == kRle4 || info.compression == kRle8) {
    const std::vector<uint8_t> idx = ExpandRle(d, info, name);
    for (int64_t y = 0; y < hgt; ++y) {
      uint32_t* row = destRow(y);
      const uint8_t* src = &idx[static_cast<size_t>(y * w)];
      for (int64_t x = 0; x < w; ++x) row[x] = PaletteColor(info, src[x]);
    }
    return out;
  }
  const int bpp = info.bpp;
  const int64_t stride = (w * bpp + 31) / 32 * 4;
  const int64_t rowBytes = (w * bpp + 7) / 8;
  if (static_cast<int64_t>(d.size() - info.pixels) < stride * (hgt - 1) + rowBytes)
    Damaged(name, "данные изображения обрезаны");
  const bool fields = info.compression == kBitFields || info.compression == kAlphaBitFields;
  for (int64_t y = 0; y < hgt; ++y) {
    const uint8_t* s = &d[info.pixels + static_cast<size_t>(y * stride)];
    uint32_t* row = destRow(y);
    switch (bpp) {
      case 1:
      case 4:
      case 8: {
        const int per = 8 / bpp;
        const uint32_t mask = (1u << bpp) - 1;
        for (int64_t x = 0; x < w; ++x) {
          const int shift = 8 - bpp * (1 + int(x % per));
          row[x] = PaletteColor(info, (s[x / per] >> shift) & mask);
        }
        break;
      }
      case 16:
        for (int64_t x = 0; x < w; ++x) row[x] = info.FromFields(Le16(s + 2 * x));
        break;
      case 24:
        for (int64_t x = 0; x < w; ++x) row[x] = gfx::ARGB(255, s[3 * x + 2], s[3 * x + 1], s[3 * x]);
        break;
      case 32:
        if (!fields) {
          std::memcpy(row, s, static_cast<size_t>(w) * 4);  // B, G, R and the alpha as stored
        } else {
          for (int64_t x = 0; x < w; ++x) row[x] = info.FromFields(Le32(s + 4 * x));
        }
        break;
    }
  }
  return out;
}

gfx::Bitmap32 DecodeDibAt(Bytes d, size_t hdr, int64_t pixelOffset, const std::string& name, bool icon) {
  const DibInfo info = ParseDib(d, hdr, pixelOffset, name, icon);
  gfx::Bitmap32 out = DecodePixels(d, info, name);
  if (!icon) return out;
  // The AND mask follows the colour rows: a set bit is a transparent pixel.
  const int64_t w = info.width, hgt = info.height;
  const int64_t stride = (w * info.bpp + 31) / 32 * 4;
  const int64_t maskStride = (w + 31) / 32 * 4;
  const size_t maskAt = info.pixels + static_cast<size_t>(stride * hgt);
  const bool haveMask = maskAt <= d.size() && static_cast<int64_t>(d.size() - maskAt) >= maskStride * hgt;
  bool useAlpha = info.bpp == 32;
  if (useAlpha) {
    useAlpha = false;
    for (size_t i = 0; i < out.PixelCount() && !useAlpha; ++i) useAlpha = (out.Bits()[i] >> 24) != 0;
  }
  if (!useAlpha) {
    if (!haveMask) Damaged(name, "маска значка обрезана");
    for (int64_t y = 0; y < hgt; ++y) {
      const uint8_t* m = &d[maskAt + static_cast<size_t>(y * maskStride)];
      uint32_t* row = out.ScanLine(static_cast<int>(info.topDown ? y : hgt - 1 - y));
      for (int64_t x = 0; x < w; ++x) {
        const bool clear = (m[x / 8] >> (7 - x % 8)) & 1;
        row[x] = clear ? (row[x] & 0x00FFFFFFu) : (row[x] | 0xFF000000u);
      }
    }
  }
  CompositeOverWhite(out);
  return out;
}

std::vector<uint8_t> FileHeader(uint32_t fileSize, uint32_t offBits) {
  std::vector<uint8_t> v;
  v.reserve(fileSize);
  v.push_back('B');
  v.push_back('M');
  PutLe32(v, fileSize);
  PutLe32(v, 0);
  PutLe32(v, offBits);
  return v;
}

void InfoHeader(std::vector<uint8_t>& v, int w, int h, int bpp, uint32_t imageSize) {
  PutLe32(v, 40);
  PutLe32(v, uint32_t(w));
  PutLe32(v, uint32_t(h));  // positive: bottom-up
  PutLe16(v, 1);
  PutLe16(v, uint16_t(bpp));
  PutLe32(v, kRgb);
  PutLe32(v, imageSize);
  PutLe32(v, 3780);  // 96 dpi
  PutLe32(v, 3780);
  PutLe32(v, 0);
  PutLe32(v, 0);
}

}  // namespace

gfx::Bitmap32 DecodeBmp(Bytes d, const std::string& name) {
  if (d.size() < 18) Damaged(name, "заголовок обрезан");
  return DecodeDibAt(d, 14, Le32(&d[10]), name, false);
}

gfx::Bitmap32 DecodeDib(Bytes dib, const std::string& name, bool icon) {
  return DecodeDibAt(dib, 0, -1, name, icon);
}

}  // namespace codecs::detail

namespace codecs {

using namespace detail;

std::vector<uint8_t> EncodeBmp32(const gfx::Bitmap32& bmp) {
  RequireNotEmpty(bmp.Width(), bmp.Height());
  const uint64_t image = uint64_t(bmp.PixelCount()) * 4;
  if (image + 54 > 0xFFFFFFFFu) throw CodecError("изображение слишком велико для BMP");
  std::vector<uint8_t> v = FileHeader(uint32_t(image + 54), 54);
  InfoHeader(v, bmp.Width(), bmp.Height(), 32, uint32_t(image));
  v.resize(static_cast<size_t>(image + 54));
  const size_t rowBytes = size_t(bmp.Width()) * 4;
  for (int y = 0; y < bmp.Height(); ++y)
    std::memcpy(&v[54 + size_t(bmp.Height() - 1 - y) * rowBytes], bmp.ScanLine(y), rowBytes);
  return v;
}

std::vector<uint8_t> EncodeBmp24(const gfx::Dib24& dib) {
  RequireNotEmpty(dib.Width(), dib.Height());
  const size_t stride = size_t(dib.Width() * 3 + 3) / 4 * 4;
  const uint64_t image = uint64_t(stride) * dib.Height();
  if (image + 54 > 0xFFFFFFFFu) throw CodecError("изображение слишком велико для BMP");
  std::vector<uint8_t> v = FileHeader(uint32_t(image + 54), 54);
  InfoHeader(v, dib.Width(), dib.Height(), 24, uint32_t(image));
  v.resize(static_cast<size_t>(image + 54), 0);
  const size_t rowBytes = size_t(dib.Width()) * 3;
  for (int y = 0; y < dib.Height(); ++y)
    std::memcpy(&v[54 + size_t(dib.Height() - 1 - y) * stride], dib.ScanLine(y), rowBytes);
  return v;
}

}  // namespace codecs
