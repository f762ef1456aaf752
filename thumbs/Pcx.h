#pragma once
// The PCX reader of the thumbnail cells: run-length encoded PCX files into a bitmap of
// 1, 8 or 24 bits, or row by row into any PictureSink (so a reduced copy can be made
// without the whole picture in memory).
//
// Decoded variants: 1 bit × 1 plane (black and white, the header palette unused),
// 1 bit × 2..8 planes (one palette index per pixel from the 16 header colours, 6-bit c
// widened to 4c + 3; version 3 uses the fixed 16-colour table; indices without an entry
// are black; planes beyond the 8th are ignored), 8 bits × 1 plane (the 256-colour
// palette from the file's last 768 bytes, c widened to 4c), 8 bits × 3 planes (red,
// green, blue planes into B, G, R). Other depths (4, 16, 24, 32 bits) and 0 planes give a
// black 24-bit bitmap of the header's size; their bytes are only consumed.
#include <string>

#include "gfx/Dib.h"
#include "thumbs/ThumbnailRows.h"

namespace thumbs {

inline constexpr const char* kPcxNotPcx = "Not a PCX file, or header read error.";
inline constexpr const char* kPcxInvalid = "Not a valid PCX file!";

class PcxReader {
 public:
  // A refused header leaves the sink untouched and records ErrorText(); a file that
  // cannot be opened or read, an 8-bit one-plane file too short for its end palette and a
  // picture above the pixel limit throw ReadError. A file that ends early reads as zeros, unless
  // its bytes could not hold the picture even in the densest runs (ReadError).
  void Read(const std::string& path, PictureSink& sink);
  // Empty unless the last Read refused the header.
  const std::string& ErrorText() const { return error_; }

 private:
  std::string error_;
};

// Fills bitmap from the file (untouched when the header is refused); returns the error text.
std::string LoadPCX(const std::string& path, gfx::Dib& bitmap);

}  // namespace thumbs
