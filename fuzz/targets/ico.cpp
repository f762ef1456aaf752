// The icon reader on its own (DIB images with their AND masks, PNG images), whole and
// reduced, from memory and from a file.
#include "support/ReaderTarget.h"

constexpr size_t kMaxLen = 4096;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > kMaxLen) return 0;
  fuzz::RunReader(fuzz::AsBytes(data, size), codecs::detail::ReadIco);
  return 0;
}
