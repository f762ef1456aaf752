// The PCX reader of the thumbnail cells, whole and reduced row by row.
#include "support/ThumbTarget.h"
#include "thumbs/Pcx.h"

constexpr size_t kMaxLen = 16384;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > kMaxLen) return 0;
  fuzz::RunThumbReader<thumbs::PcxReader>(fuzz::AsBytes(data, size));
  return 0;
}
