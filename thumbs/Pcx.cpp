#include "thumbs/Pcx.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace thumbs {

namespace {

// Version 3 files carry no palette of their own: these 16 colours, 6 bits per component.
constexpr uint8_t kFixed16[16][3] = {
    {0, 0, 0},    {0, 0, 32},  {0, 32, 0},  {0, 32, 32}, {32, 0, 0},  {32, 0, 32}, {32, 32, 0}, {42, 42, 42},
    {21, 21, 21}, {0, 0, 63},  {0, 63, 0},  {0, 63, 63}, {63, 0, 0},  {63, 0, 63}, {63, 63, 0}, {63, 63, 63}};

constexpr int kHeaderSize = 128;

struct Header {
  uint8_t manufacturer, version, encoding, bits;
  uint16_t xmin, ymin, xmax, ymax;
  uint8_t palette[16][3];
  uint8_t planes;
  uint16_t bytesPerLine;
};

gfx::Color32 Rgb(int r, int g, int b) { return gfx::ARGB(0, uint8_t(r), uint8_t(g), uint8_t(b)); }

}  // namespace

void PcxReader::Read(const std::string& path, PictureSink& sink) {
  error_.clear();
  BlockReader in(path);
  Header h{};
  h.manufacturer = in.Byte();
  h.version = in.Byte();
  h.encoding = in.Byte();
  h.bits = in.Byte();
  h.xmin = in.Word();
  h.ymin = in.Word();
  h.xmax = in.Word();
  h.ymax = in.Word();
  in.Skip(4);  // resolutions
  if (h.manufacturer != 10) {
    error_ = kPcxNotPcx;
    return;
  }
  for (auto& entry : h.palette) {
    for (uint8_t& c : entry) {
      c = in.Byte();
      if (h.version == 2 && c < 4) c = uint8_t(c * 85);
      c >>= 2;
    }
  }
  in.Skip(1);
  h.planes = in.Byte();
  h.bytesPerLine = in.Word();
  if (h.bits != 1 && h.bits != 4 && h.bits != 8 && h.bits != 16 && h.bits != 24 && h.bits != 32) {
    error_ = kPcxInvalid;
    return;
  }
  const int width = uint16_t(h.xmax - h.xmin + 1), height = uint16_t(h.ymax - h.ymin + 1);
  CheckPictureSize(path, width, height);

  // Working palette of 6-bit components.
  uint8_t pal[256][3] = {};
  std::memcpy(pal, h.palette, sizeof h.palette);
  if (h.version == 3) std::memcpy(pal, kFixed16, sizeof kFixed16);
  const int planes = h.planes, bpl = h.bytesPerLine;
  const bool mono = h.bits == 1 && planes == 1;
  const bool indexed16 = h.bits == 1 && planes > 1;
  const bool indexed256 = h.bits == 8 && planes == 1;
  const bool rgb = h.bits == 8 && planes > 1;
  // A run holds at most 63 bytes in two, of at least 8 pixels each; reading a shorter file
  // on as zeros is for files cut a little short, not for a header that claims lines or a
  // picture its bytes could never hold. Lines of 0 planes still cost their length.
  const int64_t data = in.FileSize() - kHeaderSize;
  CheckPacketData(path, uint64_t(std::max(planes, 1)) * uint64_t(bpl) * uint64_t(height), 63, 2, data);
  CheckPacketData(path, uint64_t(width) * uint64_t(height), 8 * 63, 2, data);
  in.Skip(kHeaderSize - 68);  // palette information and filler
  if (indexed256) {
    in.Seek(in.FileSize() - 769);
    in.Byte();  // marker, 12 in a good file; the palette is taken either way
    for (auto& entry : pal)
      for (uint8_t& c : entry) c = uint8_t(in.Byte() >> 2);
    in.Seek(kHeaderSize);
  }

  int bits = 24;
  std::vector<gfx::Color32> palette;
  if (mono) {
    bits = 1;
    palette = {Rgb(0, 0, 0), Rgb(255, 255, 255)};
  } else if (indexed16) {
    bits = 8;
    palette.assign(256, 0);
    for (int i = 0; i < 16; ++i) palette[i] = Rgb(4 * pal[i][0] + 3, 4 * pal[i][1] + 3, 4 * pal[i][2] + 3);
  } else if (indexed256) {
    bits = 8;
    palette.assign(256, 0);
    for (int i = 0; i < 256; ++i) palette[i] = Rgb(4 * pal[i][0], 4 * pal[i][1], 4 * pal[i][2]);
  }
  sink.Start(width, height, bits, palette, false);
  if (width == 0 || height == 0) return;

  // The decoded line never overruns whatever the header claims: it holds the planes of
  // one line and at least what the row copy reads from it.
  const size_t lineLen = size_t(planes) * size_t(bpl);
  const size_t rowBytes = bits == 1 ? (size_t(width) + 7) / 8 : size_t(width) * (bits / 8);
  std::vector<uint8_t> line(std::max({lineLen, size_t(bpl) * 8, size_t(width), 2 * size_t(bpl) + size_t(width)}), 0);
  std::vector<uint8_t> row(rowBytes, 0);
  const bool stores = mono || indexed16 || h.bits == 8;
  for (int y = 0; y < height; ++y) {
    if (h.bits != 8) std::fill(line.begin(), line.end(), 0);
    size_t produced = 0;
    int plane = 0;
    size_t pixel = 0;
    auto put = [&](uint8_t v) {
      if (!stores) return;
      if (indexed16) {
        // v holds 8 pixels, top bit first; plane p sets bit p of their indices.
        if (plane < 8)
          for (int b = 0; b < 8; ++b)
            if (v & (0x80 >> b)) line[pixel + b] |= uint8_t(1 << plane);
        pixel += 8;
        if (pixel >= size_t(bpl) * 8) {
          ++plane;
          pixel = 0;
        }
      } else {
        line[produced] = v;
      }
    };
    while (produced < lineLen) {
      const uint8_t b = in.Byte();
      if (b >= 192) {
        const int count = b & 63;
        const uint8_t v = in.Byte();
        for (int k = 0; k < count && produced < lineLen; ++k, ++produced) put(v);
      } else {
        put(b);
        ++produced;
      }
    }
    std::fill(row.begin(), row.end(), 0);
    if (mono) {
      std::memcpy(row.data(), line.data(), std::min(size_t(bpl), rowBytes));
    } else if (indexed16) {
      std::memcpy(row.data(), line.data(), size_t(width));
    } else if (indexed256) {
      std::memcpy(row.data(), line.data(), std::min(size_t(bpl), rowBytes));
    } else if (rgb && planes == 3) {
      for (int x = 0; x < width; ++x) {
        row[3 * x] = line[2 * size_t(bpl) + x];
        row[3 * x + 1] = line[size_t(bpl) + x];
        row[3 * x + 2] = line[x];
      }
    } else if (rgb) {
      std::memcpy(row.data(), line.data(), std::min(lineLen, rowBytes));
    }
    sink.Row(y, row.data());
  }
}

std::string LoadPCX(const std::string& path, gfx::Dib& bitmap) {
  PcxReader reader;
  DibSink sink(bitmap);
  reader.Read(path, sink);
  return reader.ErrorText();
}

}  // namespace thumbs
