/*
 * Decodes a TGA file strictly front to back: Read takes the 18-byte header, skips the id field,
 * builds a 256-entry palette and hands the sink one finished row at a time. One row buffer is
 * reused throughout. Rows leave in file order with their picture index attached, so a bottom-up
 * file delivers its last index first. LoadTGA is the same read with a sink that fills a bitmap.
 */
#include "thumbs/Tga.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace thumbs {

namespace {

struct Header {
  uint8_t idLength, mapType, type;
  uint16_t mapFirst, mapLength;
  uint8_t mapEntryBits;
  uint16_t width, height;
  uint8_t depth, descriptor;
};

// One stored pixel of depth 16, 24 or 32 as B, G, R.
void ReadPixel(BlockReader& in, int depth, uint8_t* bgr) {
  // A 5-bit field times 8 tops out at 248, so 0x7FFF becomes 248, 248, 248; the top bit is
  // ignored.
  if (depth == 16) {
    const uint16_t v = in.Word();
    bgr[0] = uint8_t((v & 31) * 8);
    bgr[1] = uint8_t(((v >> 5) & 31) * 8);
    bgr[2] = uint8_t(((v >> 10) & 31) * 8);
    return;
  }
  in.Bytes(bgr, 3);
  if (depth == 32) in.Byte();  // alpha
}

}  // namespace

void TgaReader::Read(const std::string& path, PictureSink& sink) {
  error_.clear();
  BlockReader in(path);
  Header h{};
  h.idLength = in.Byte();
  h.mapType = in.Byte();
  h.type = in.Byte();
  h.mapFirst = in.Word();
  h.mapLength = in.Word();
  h.mapEntryBits = in.Byte();
  in.Skip(4);  // origin
  h.width = in.Word();
  h.height = in.Word();
  h.depth = in.Byte();
  h.descriptor = in.Byte();
  const bool typeOk = h.type == 1 || h.type == 2 || h.type == 3 || h.type == 9 || h.type == 10 || h.type == 11;
  const bool depthOk = h.depth == 1 || h.depth == 8 || h.depth == 16 || h.depth == 24 || h.depth == 32;
  if (!typeOk || !depthOk) {
    error_ = kTgaInvalid;
    sink.Start(1, 1, 24, {}, false);
    const uint8_t black[3] = {};
    sink.Row(0, black);
    return;
  }
  const int width = h.width, height = h.height, depth = h.depth;
  CheckPictureSize(path, width, height);

  in.Skip(h.idLength);
  uint8_t pal[256][3] = {};  // 6 bits per component
  if (h.mapType != 0) {
    // Entries land at their own index: with mapFirst 16, entries 0 to 15 stay black. Those past
    // 255 are still read, because the pixel data starts only after the whole map.
    for (int i = h.mapFirst; i < h.mapFirst + h.mapLength; ++i) {
      uint8_t rgb[3] = {};
      switch (h.mapEntryBits) {
        case 15:
        case 16: {
          const uint16_t v = in.Word();
          rgb[0] = uint8_t(((v >> 10) & 31) * 2);
          rgb[1] = uint8_t(((v >> 5) & 31) * 2);
          rgb[2] = uint8_t((v & 31) * 2);
          break;
        }
        case 24:
        case 32: {
          uint8_t bgr[3];
          in.Bytes(bgr, 3);
          if (h.mapEntryBits == 32) in.Byte();
          rgb[0] = uint8_t(bgr[2] >> 2);
          rgb[1] = uint8_t(bgr[1] >> 2);
          rgb[2] = uint8_t(bgr[0] >> 2);
          break;
        }
        // The continue belongs to the for loop: the entry's bytes, rounded up, are passed over and
        // pal keeps its zeros.
        default: in.Skip((size_t(h.mapEntryBits) + 7) / 8); continue;
      }
      if (i <= 255) std::memcpy(pal[i], rgb, 3);
    }
  } else if (depth == 8) {
    // Grey on the 0 to 63 scale of pal: index 128 gives 31, shown as 124, and 255 gives 63, shown
    // as 252.
    for (int i = 0; i < 256; ++i) pal[i][0] = pal[i][1] = pal[i][2] = uint8_t(i * 63 / 255);
  }

  int bits = 24;
  std::vector<gfx::Color32> palette;
  if (depth == 1) {
    bits = 1;
    palette = {0, gfx::ARGB(0, 255, 255, 255)};
  } else if (depth == 8) {
    bits = 8;
    for (auto& e : pal) palette.push_back(gfx::ARGB(0, uint8_t(4 * e[0]), uint8_t(4 * e[1]), uint8_t(4 * e[2])));
  }
  // Row units: bytes for depth 1, pixels otherwise; unitBytes is their size in the row.
  const int units = depth == 1 ? (width + 7) / 8 : width;
  const int unitBytes = depth == 1 || depth == 8 ? 1 : 3;
  // A packet holds at most 128 units in one byte and one unit as stored. Raw files are
  // held to it too, so one cut short still reads on as zeros, but a header claiming a
  // picture its bytes could never hold does not.
  const int storedBytes = depth <= 8 ? 1 : depth / 8;
  CheckPacketData(path, uint64_t(units) * uint64_t(height), 128, 1 + uint64_t(storedBytes), in.FileSize() - 18);

  const bool topDown = h.descriptor & 0x20, mirrored = h.descriptor & 0x10;
  sink.Start(width, height, bits, palette, !topDown);
  // Start has already run, so the sink knows the empty size even though no row follows.
  if (width == 0 || height == 0) return;
  const bool rle = h.type >= 9;
  std::vector<uint8_t> row(size_t(units) * unitBytes, 0);
  auto readUnit = [&](uint8_t* dst) {
    if (unitBytes == 1)
      *dst = in.Byte();
    else
      ReadPixel(in, depth, dst);
  };
  for (int r = 0; r < height; ++r) {
    if (!rle) {
      if (depth == 24 || unitBytes == 1)
        in.Bytes(row.data(), row.size());
      else
        for (int x = 0; x < units; ++x) ReadPixel(in, depth, &row[size_t(x) * 3]);
    } else {
      int x = 0;
      while (x < units) {
        const uint8_t head = in.Byte();
        // The low seven bits hold the count less one: head 0x83 is a run of 4 units, 0x03 is 4
        // stored units.
        const int count = (head & 127) + 1;
        const int inRow = std::min(count, units - x);
        if (head & 128) {
          uint8_t value[3];
          readUnit(value);
          for (int k = 0; k < inRow; ++k, ++x) std::memcpy(&row[size_t(x) * unitBytes], value, size_t(unitBytes));
        } else {
          for (int k = 0; k < inRow; ++k, ++x) readUnit(&row[size_t(x) * unitBytes]);
          uint8_t dropped[3];
          // Stored units beyond the row must still be consumed, or pixel data would be taken for
          // the next head byte. With 10 units left and a count of 20, ten are dropped here; a run
          // has just its one value, already read.
          for (int k = inRow; k < count; ++k) readUnit(dropped);
        }
      }
    }
    if (mirrored && bits == 8) std::reverse(row.begin(), row.end());
    // Whole pixels change places, so the B, G, R order inside each survives.
    if (mirrored && bits == 24)
      for (int a = 0, b = width - 1; a < b; ++a, --b) std::swap_ranges(&row[3 * size_t(a)], &row[3 * size_t(a) + 3], &row[3 * size_t(b)]);
    sink.Row(topDown ? r : height - 1 - r, row.data());
  }
}

std::string LoadTGA(const std::string& path, gfx::Dib& bitmap) {
  TgaReader reader;
  DibSink sink(bitmap);
  reader.Read(path, sink);
  return reader.ErrorText();
}

}  // namespace thumbs
