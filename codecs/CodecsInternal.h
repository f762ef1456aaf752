#pragma once
// Shared pieces of the readers and writers; not for use outside codecs/.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "codecs/Codecs.h"
#include "codecs/FileIo.h"

namespace codecs::detail {

using Bytes = std::span<const uint8_t>;

[[noreturn]] void Damaged(const std::string& name, const std::string& why);
// Throws unless 0 < w, 0 < h and w × h is within gfx::kMaxPixels (64-bit arithmetic).
void CheckDimensions(const std::string& name, int64_t w, int64_t h);

// Readers on whole files in memory. maxW/maxH > 0 ask the JPEG reader for a reduced scale.
gfx::Bitmap32 DecodeBmp(Bytes data, const std::string& name);
// A device-independent bitmap without the file header (as stored in icons). With
// icon set, the height counts the colour rows and the AND mask together, and mask bits
// make pixels transparent.
gfx::Bitmap32 DecodeDib(Bytes dib, const std::string& name, bool icon);
gfx::Bitmap32 DecodeJpeg(Bytes data, const std::string& name, int maxW, int maxH);
// The same into out, reusing its pixel memory when it is large enough.
void DecodeJpegInto(Bytes data, const std::string& name, int maxW, int maxH, gfx::Bitmap32& out);
gfx::Bitmap32 DecodePng(Bytes data, const std::string& name);
gfx::Bitmap32 DecodeGif(Bytes data, const std::string& name);
gfx::Bitmap32 DecodeTiff(Bytes data, const std::string& name);
gfx::Bitmap32 DecodeIco(Bytes data, const std::string& name);

// Straight alpha over white; every alpha becomes 255.
void CompositeOverWhite(gfx::Bitmap32& bmp);
bool AllOpaque(const gfx::Bitmap32& bmp);
// Throws CodecError for an empty picture (nothing to write).
void RequireNotEmpty(int w, int h);

// Little-endian access with bounds checked by the caller.
inline uint16_t Le16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
inline uint32_t Le32(const uint8_t* p) {
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
inline void PutLe16(std::vector<uint8_t>& v, uint16_t x) {
  v.push_back(uint8_t(x));
  v.push_back(uint8_t(x >> 8));
}
inline void PutLe32(std::vector<uint8_t>& v, uint32_t x) {
  for (int i = 0; i < 4; ++i) v.push_back(uint8_t(x >> (8 * i)));
}

using codecs::ReadWholeFile;
using codecs::WriteFileAtomic;

}  // namespace codecs::detail
