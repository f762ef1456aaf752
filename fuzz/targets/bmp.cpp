// The BMP reader on its own (every header, bit fields, RLE4/RLE8, embedded JPEG/PNG),
// whole and reduced, from memory and from a file.
#include "support/ReaderTarget.h"

constexpr size_t kMaxLen = 4096;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > kMaxLen) return 0;
  fuzz::RunReader(fuzz::AsBytes(data, size), codecs::detail::ReadBmp);
  return 0;
}
