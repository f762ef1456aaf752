// The loader's reduced reading for thumbnails and previews, from memory or from a file read
// as the reader goes. The last byte gives the box, the one before it the source. Where the
// whole picture loads too, the reduced one must cover its fit into the box and be no larger.
#include <algorithm>
#include <cmath>

#include "codecs/Codecs.h"
#include "gfx/Bitmap32.h"
#include "support/FuzzSupport.h"

constexpr size_t kMaxLen = 16384;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > kMaxLen) return 0;
  const fuzz::Tail boxByte = fuzz::SplitTail(fuzz::AsBytes(data, size));
  const fuzz::Tail source = fuzz::SplitTail(boxByte.body);
  const fuzz::Box box = fuzz::BoxOf(boxByte.choice);
  const int maxW = box.Whole() ? 1 : box.width, maxH = box.Whole() ? 1 : box.height;
  const bool fromFile = source.choice & 1;
  gfx::Bitmap32 small;
  try {
    if (fromFile)
      small = codecs::LoadPictureScaled(fuzz::MemoryFile::Get().Write(source.body), maxW, maxH);
    else
      small = codecs::LoadPictureScaledFromMemory(source.body, "picture", maxW, maxH);
  } catch (const codecs::CodecError&) {
    return 0;
  }
  fuzz::CheckPicture(small);

  gfx::Bitmap32 whole;
  try {
    whole = codecs::LoadPictureFromMemory(source.body, "picture");
  } catch (const codecs::CodecError&) {
    return 0;
  }
  const int w = whole.Width(), h = whole.Height();
  FUZZ_CHECK(small.Width() <= w && small.Height() <= h);
  const double s = std::min(double(maxW) / w, double(maxH) / h);
  if (s >= 1) {
    FUZZ_CHECK(small.Width() == w && small.Height() == h);
  } else {
    const int fitW = std::max(1, int(std::lround(w * s))), fitH = std::max(1, int(std::lround(h * s)));
    FUZZ_CHECK(small.Width() >= fitW && small.Height() >= fitH);
  }
  return 0;
}
