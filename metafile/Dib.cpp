/*
 * Turns a bitmap held in a metafile into a QImage by building a complete BMP file in memory and
 * handing that to the codec. ReadLayout works out where the colour table lies and how it is
 * stored, and both decoders rely on it: DecodePackedDib uses it to cut one block in two and passes
 * the parts to DecodeDib, which reads the layout again. The size checks come before the charge to
 * the device and before pixels are decoded.
 */
#include "metafile/Dib.h"

#include <algorithm>
#include <cstring>

#include "codecs/Codecs.h"

namespace metafile::detail {

namespace {

struct Layout {
  uint32_t header = 0;      // header size
  size_t table = 0;         // offset of the colour table
  size_t entries = 0;       // colour table entries
  size_t entrySize = 4;     // bytes per entry as stored
  int64_t width = 0, height = 0;
  uint32_t bpp = 0, compression = 0;
};

// Reads the header; false when it cannot be a bitmap header.
bool ReadLayout(Bytes info, uint32_t usage, Layout& l) {
  const Record r(info);
  if (!r.Has(0, 4)) return false;
  l.header = r.U32(0);
  if (l.header < 12 || !r.Has(0, l.header)) return false;
  if (l.header == 12) {
    l.width = r.U16(4);
    l.height = r.U16(6);
    l.bpp = r.U16(10);
    l.entrySize = 3;
  } else {
    if (l.header < 40) return false;
    l.width = r.I32(4);
    l.height = r.I32(8);
    l.bpp = r.U16(14);
    l.compression = r.U32(16);
  }
  l.table = l.header;
  // Only the 40-byte header has its channel masks outside itself, between header and table: three
  // or four of 4 bytes. Larger headers hold them inside, so adding them there would shift the
  // table.
  if (l.header == 40 && l.compression == 3) l.table += 12;
  if (l.header == 40 && l.compression == 6) l.table += 16;
  const uint32_t used = l.header >= 40 ? r.U32(32) : 0;
  if (l.bpp <= 8) l.entries = used ? std::min<uint32_t>(used, 1u << l.bpp) : (1u << l.bpp);
  else if (used <= 256) l.entries = used;
  if (usage == 1) l.entrySize = 2;
  return true;
}

// The image uses the bitmap's pixel buffer without copying it, so the bitmap moves to the heap and
// the image's cleanup function deletes it when the last user lets go.
QImage Wrap(gfx::Bitmap32 bmp, bool alpha) {
  if (!alpha)
    for (size_t i = 0, n = bmp.PixelCount(); i < n; ++i) bmp.Bits()[i] |= 0xFF000000u;
  auto* keep = new gfx::Bitmap32(std::move(bmp));
  return QImage(reinterpret_cast<uchar*>(keep->Bits()), keep->Width(), keep->Height(), keep->Width() * 4,
                alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32,
                [](void* p) { delete static_cast<gfx::Bitmap32*>(p); }, keep);
}

void PutLe32(std::vector<uint8_t>& v, uint32_t x) {
  for (int i = 0; i < 4; ++i) v.push_back(uint8_t(x >> (8 * i)));
}

}  // namespace

QImage DecodeDib(Device& dev, Bytes info, Bytes bits, uint32_t usage, const std::string& name, bool alpha) {
  Layout l;
  if (!ReadLayout(info, usage, l)) return {};
  const int64_t w = l.width, h = l.height < 0 ? -l.height : l.height;
  if (w <= 0 || h <= 0 || w > gfx::kMaxPixels || h > gfx::kMaxPixels || w * h > gfx::kMaxPixels) return {};
  // Rows that are not there are not worth a picture's memory.
  if (l.compression == 0 || l.compression == 3 || l.compression == 6) {
    // Rows are padded to 4 bytes, but the last may lack its padding: 3 pixels of 24 bits take 9
    // bytes in a stride of 12, so two rows need 21.
    const int64_t stride = (w * l.bpp + 31) / 32 * 4;
    if (int64_t(bits.size()) < stride * (h - 1) + (w * l.bpp + 7) / 8) return {};
  }
  const size_t tableBytes = l.entries * l.entrySize;
  if (l.table > info.size() || tableBytes > info.size() - l.table) return {};
  // A small compressed bitmap may unfold into a large picture: paid for by its pixels.
  dev.Charge(8.0 * double(w * h));
  const Palette& palette = dev.CurrentPalette();

  std::vector<uint8_t> file = {'B', 'M'};
  PutLe32(file, 0);
  PutLe32(file, 0);
  PutLe32(file, 0);
  file.insert(file.end(), info.begin(), info.begin() + l.table);
  if (usage == 1) {
    // Palette indexes become the colours they name.
    for (size_t i = 0; i < l.entries; ++i) {
      const uint16_t index = uint16_t(info[l.table + 2 * i] | (info[l.table + 2 * i + 1] << 8));
      const uint32_t c = index < palette.colors.size() ? palette.colors[index] : 0;
      // Palette colours keep red in the low byte, while the file wants blue first: 0x00302010 is
      // written as 0x30, 0x20, 0x10, 0.
      const uint8_t quad[4] = {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c), 0};
      file.insert(file.end(), quad, quad + (l.header == 12 ? 3 : 4));
    }
  } else {
    file.insert(file.end(), info.begin() + l.table, info.begin() + l.table + tableBytes);
  }
  // Measured from the buffer, since indexes grow when written as colours: 256 of them take 512
  // bytes in the record but 1024 here, so a 40-byte header gives 14 + 40 + 1024 = 1078.
  const uint32_t offset = uint32_t(file.size());
  std::memcpy(&file[10], &offset, 4);
  file.insert(file.end(), bits.begin(), bits.end());
  const uint32_t size = uint32_t(std::min<size_t>(file.size(), 0xFFFFFFFFu));
  std::memcpy(&file[2], &size, 4);
  try {
    return Wrap(codecs::LoadPictureFromMemory(file, name), alpha && l.bpp == 32);
  } catch (const codecs::CodecError&) {
    return {};
  }
}

QImage DecodePackedDib(Device& dev, Bytes dib, uint32_t usage, const std::string& name) {
  Layout l;
  if (!ReadLayout(dib, usage, l)) return {};
  const size_t end = l.table + l.entries * l.entrySize;
  if (end > dib.size()) return {};
  return DecodeDib(dev, dib.first(end), dib.subspan(end), usage, name);
}

}  // namespace metafile::detail
