#pragma once
// The TGA reader of the thumbnail cells: image types 1, 2, 3 (stored) and 9, 10, 11
// (run-length encoded) at 1, 8, 16, 24 and 32 bits per pixel, decoded by depth (not by
// type) into a bitmap of 1, 8 or 24 bits, or row by row into any PictureSink.
//
// Depth 1: packed rows, black and white. Depth 8: palette indices; the palette is the
// colour map (entries of 15 or 16 bits as 5-5-5, 24 or 32 bits as B, G, R [, A]; entries of
// other sizes are skipped and stay black) or, without a map, 64 grey levels. Depths 16,
// 24, 32: B, G, R bytes, 5-bit fields times 8, alpha dropped. Descriptor bit 5 puts the
// first stored row at the top, bit 4 stores rows right to left. A run-length packet that
// reaches past its row is cut there and the next row starts with the next packet.
#include <string>

#include "gfx/Dib.h"
#include "thumbs/ThumbnailRows.h"

namespace thumbs {

inline constexpr const char* kTgaInvalid = "Invalid TGA file!";

class TgaReader {
 public:
  // A refused image type or depth (depth 4 included: it has no decoding) records
  // ErrorText() and gives a black 1 × 1 bitmap; a file that cannot be opened or read and
  // a picture above the pixel limit throw ReadError. A file that ends early reads as zeros, unless
  // its bytes could not hold the picture even in the densest runs (ReadError).
  void Read(const std::string& path, PictureSink& sink);
  const std::string& ErrorText() const { return error_; }

 private:
  std::string error_;
};

// Fills bitmap from the file; returns the error text.
std::string LoadTGA(const std::string& path, gfx::Dib& bitmap);

}  // namespace thumbs
