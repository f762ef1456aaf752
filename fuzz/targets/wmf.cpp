// WMF files through the picture loader, as the program opens a ".wmf" file: the metafile
// player with its limits, whole and at the fit of a box.
#include "support/MetafileTarget.h"

constexpr size_t kMaxLen = 16384;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::PrepareMetafiles();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > kMaxLen) return 0;
  fuzz::RunMetafile(fuzz::AsBytes(data, size), "picture.wmf");
  return 0;
}
