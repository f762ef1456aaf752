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
  uint64_t pixels = 0;  // offset of the pixel data in the input
  std::vector<uint32_t> palette;
  Channel r, g, b, a;

  bool Fields() const { return compression == kBitFields || compression == kAlphaBitFields; }
  // A pixel described by the bit masks; without an alpha mask it is opaque.
  uint32_t FromFields(uint32_t px) const {
    const uint32_t alpha = a.mask ? a.Get(px) : 255;
    return gfx::ARGB(uint8_t(alpha), uint8_t(r.Get(px)), uint8_t(g.Get(px)), uint8_t(b.Get(px)));
  }
};

// Headers, masks and palette lie within this many first bytes of any DIB.
constexpr size_t kHeadBytes = 4096;

// Reads the headers of the DIB at hdr. d: the first bytes of the input, total: its size.
// pixelOffset < 0: the pixels follow the palette.
DibInfo ParseDib(Bytes d, uint64_t total, size_t hdr, int64_t pixelOffset, const std::string& name, bool icon) {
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

  if (info.Fields()) {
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
      paletteCount = size_t(std::min<uint64_t>(paletteCount, (static_cast<uint64_t>(pixelOffset) - after) / entry));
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
  const uint64_t paletteEnd = after + paletteCount * entry;
  if (pixelOffset < 0) {
    info.pixels = paletteEnd;
  } else {
    if (static_cast<uint64_t>(pixelOffset) < after || static_cast<uint64_t>(pixelOffset) > total)
      Damaged(name, "неверное смещение данных изображения");
    info.pixels = static_cast<uint64_t>(pixelOffset);
  }
  if (info.pixels > total) Damaged(name, "нет данных изображения");
  return info;
}

uint32_t PaletteColor(const DibInfo& info, uint32_t index) {
  return index < info.palette.size() ? info.palette[index] : 0xFF000000u;
}

// Bytes of the input read one after another through a small buffer.
class Stream {
 public:
  Stream(Input& in, uint64_t pos) : in_(in), pos_(pos), buf_(64 << 10) {}
  bool Read(uint8_t* dst, size_t n) {
    while (n > 0) {
      if (at_ == len_) {
        len_ = in_.ReadSome(pos_, buf_.data(), buf_.size());
        pos_ += len_;
        at_ = 0;
        if (len_ == 0) return false;
      }
      const size_t take = std::min(n, len_ - at_);
      std::memcpy(dst, &buf_[at_], take);
      at_ += take, dst += take, n -= take;
    }
    return true;
  }

 private:
  Input& in_;
  uint64_t pos_;
  std::vector<uint8_t> buf_;
  size_t at_ = 0, len_ = 0;
};

// RLE4/RLE8 straight into the rows, in file order; skipped pixels take entry 0. The work
// is one pass over the codes and one over the picture, whatever sizes the codes claim.
void ReadRle(Input& in, const DibInfo& info, const std::string& name, PictureSink& sink) {
  const int64_t w = info.width, hgt = info.height;
  // Codes can cover any amount: a row end leaves the rest of its row background, a delta
  // skips up to 255 rows in four bytes, an early end of the bitmap all the rest. So that a
  // few bytes are not taken for a huge picture of background, rows are held to 64 a byte
  // of codes and a picture above 4 megapixels to 2048 pixels a byte (blank rows of 4096
  // pixels, each its two-byte row end).
  const uint64_t codes = in.Size() - info.pixels;
  RequireData(name, uint64_t(hgt), codes, 64);
  if (w * hgt > kFreePixels) RequireData(name, uint64_t(w * hgt), codes, 2048);
  sink.Start(name, w, hgt);
  const bool four = info.compression == kRle4;
  const uint32_t background = PaletteColor(info, 0);
  Stream s(in, info.pixels);
  int64_t x = 0, y = 0;
  uint32_t* row = nullptr;
  auto dest = [&] { return int(info.topDown ? y : hgt - 1 - y); };
  auto begin = [&] {
    row = sink.Row(dest());
    std::fill(row, row + w, background);
  };
  auto next = [&] {
    sink.Put(dest());
    ++y;
    x = 0;
    if (y < hgt) begin();
  };
  auto cut = [&] { Damaged(name, "данные RLE обрываются"); };
  begin();
  uint8_t code[2], abs[256];
  while (y < hgt) {
    if (!s.Read(code, 2)) cut();
    const uint8_t n = code[0], v = code[1];
    if (n > 0) {
      const int64_t end = std::min<int64_t>(w, x + n);
      for (int64_t i = 0; x + i < end; ++i) row[x + i] = PaletteColor(info, four ? ((i & 1) ? v & 15 : v >> 4) : v);
      x += n;
    } else if (v == 0) {
      next();
    } else if (v == 1) {
      break;
    } else if (v == 2) {
      if (!s.Read(code, 2)) cut();
      const int64_t keepX = x + code[0];
      for (int i = 0; i < code[1] && y < hgt; ++i) next();
      x = keepX;
    } else {
      const size_t bytes = four ? (v + 1u) / 2 : v;
      if (!s.Read(abs, (bytes + 1) & ~size_t(1))) {
        // The pad byte after the last run may be missing.
        if (bytes & 1) cut();
        if (!s.Read(abs, bytes)) cut();
      }
      const int64_t end = std::min<int64_t>(w, x + v);
      for (int64_t i = 0; x + i < end; ++i) {
        const uint8_t b = abs[four ? i / 2 : i];
        row[x + i] = PaletteColor(info, four ? ((i & 1) ? b & 15 : b >> 4) : b);
      }
      x += v;
    }
  }
  while (y < hgt) next();
}

// Whether any 32-bit pixel of the uncompressed data has one of the mask's bits set.
bool AnyBits(Input& in, uint64_t at, uint64_t count, uint32_t mask) {
  const Bytes mem = in.Memory();
  std::vector<uint8_t> buf(mem.empty() ? size_t(1) << 20 : 0);
  const uint64_t chunk = mem.empty() ? buf.size() / 4 : count;
  for (uint64_t done = 0; done < count;) {
    const size_t n = size_t(std::min(count - done, chunk));
    const uint64_t pos = at + done * 4;
    const uint8_t* p = !mem.empty() ? mem.data() + pos : in.ReadAt(pos, buf.data(), n * 4) ? buf.data() : nullptr;
    if (!p) return true;  // cut short: reading the rows will say so
    for (size_t i = 0; i < n; ++i)
      if (Le32(p + 4 * i) & mask) return true;
    done += n;
  }
  return false;
}

void ReadDibAt(Input& in, size_t hdr, int64_t pixelOffset, const std::string& name, PictureSink& sink, bool icon) {
  std::vector<uint8_t> scratch, maskScratch;
  const uint64_t total = in.Size();
  const uint8_t* head = in.Fetch(0, size_t(std::min<uint64_t>(total, kHeadBytes)), scratch);
  const DibInfo info = ParseDib(Bytes(head, size_t(std::min<uint64_t>(total, kHeadBytes))), total, hdr,
                                pixelOffset, name, icon);
  const int64_t w = info.width, hgt = info.height;
  if (info.compression == kJpeg || info.compression == kPng) {
    uint64_t len = total - info.pixels;
    if (info.sizeImage > 0) len = std::min<uint64_t>(len, info.sizeImage);
    SubInput inner(in, info.pixels, len);
    sink.Expect(w, hgt, "размер встроенного изображения не совпадает");
    if (info.compression == kJpeg)
      ReadJpeg(inner, name, sink);
    else
      ReadPng(inner, name, sink);
    return;
  }
  if (info.compression == kRle4 || info.compression == kRle8) return ReadRle(in, info, name, sink);

  // Uncompressed: the data must all be there before the picture is set up.
  const int bpp = info.bpp;
  const uint64_t stride = uint64_t(w * bpp + 31) / 32 * 4;
  const size_t rowBytes = size_t((w * bpp + 7) / 8);
  if (total - info.pixels < stride * uint64_t(hgt - 1) + rowBytes) Damaged(name, "данные изображения обрезаны");
  const bool fields = info.Fields();
  // Whether 32-bit pixels carry alpha. The fourth byte of a plain one is its alpha, unless
  // it is 0 everywhere: then it is the reserved byte most writers leave 0, and the picture
  // is opaque. Where no alpha is carried, an icon's AND mask gives the transparency
  // (unless bit fields without an alpha mask make every pixel opaque).
  bool alpha = false;
  if (bpp == 32 && !fields) alpha = AnyBits(in, info.pixels, uint64_t(w * hgt), 0xFF000000u);
  if (bpp == 32 && fields) alpha = info.a.mask ? AnyBits(in, info.pixels, uint64_t(w * hgt), info.a.mask) : icon;
  const uint64_t maskStride = uint64_t(w + 31) / 32 * 4;
  const uint64_t maskAt = info.pixels + stride * uint64_t(hgt);
  const bool useMask = icon && !alpha;
  if (useMask && (maskAt > total || total - maskAt < maskStride * uint64_t(hgt))) Damaged(name, "маска значка обрезана");

  sink.Start(name, w, hgt);
  for (int64_t y = 0; y < hgt; ++y) {
    const uint8_t* s = in.Fetch(info.pixels + uint64_t(y) * stride, rowBytes, scratch);
    const uint8_t* m = useMask ? in.Fetch(maskAt + uint64_t(y) * maskStride, size_t(maskStride), maskScratch) : nullptr;
    if (!s || (useMask && !m)) Damaged(name, "данные изображения обрезаны");  // the file shrank
    const int dest = int(info.topDown ? y : hgt - 1 - y);
    uint32_t* row = sink.Row(dest);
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
        if (fields) {
          for (int64_t x = 0; x < w; ++x) row[x] = info.FromFields(Le32(s + 4 * x));
        } else {
          std::memcpy(row, s, size_t(w) * 4);  // B, G, R and the alpha as stored
          if (!alpha)
            for (int64_t x = 0; x < w; ++x) row[x] |= 0xFF000000u;
        }
        break;
    }
    if (useMask) {
      // A set bit of the AND mask is a transparent pixel.
      for (int64_t x = 0; x < w; ++x) {
        const bool clear = (m[x / 8] >> (7 - x % 8)) & 1;
        row[x] = clear ? (row[x] & 0x00FFFFFFu) : (row[x] | 0xFF000000u);
      }
    }
    if (icon) CompositeOverWhite(row, size_t(w));
    sink.Put(dest);
  }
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

void ReadBmp(Input& in, const std::string& name, PictureSink& sink) {
  uint8_t head[14];
  if (!in.ReadAt(0, head, sizeof head) || in.Size() < 18) Damaged(name, "заголовок обрезан");
  ReadDibAt(in, 14, Le32(&head[10]), name, sink, false);
}

void ReadDib(Input& in, const std::string& name, PictureSink& sink, bool icon) {
  ReadDibAt(in, 0, -1, name, sink, icon);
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
