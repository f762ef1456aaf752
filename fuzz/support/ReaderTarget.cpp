/*
 * Runs one reader over a fuzz input, from memory or through the shared MemoryFile, and checks the
 * picture its sink has built.
 */
#include "support/ReaderTarget.h"

#include "gfx/Bitmap32.h"

namespace fuzz {

void RunReader(Bytes data, DetailReader reader) {
  using namespace codecs::detail;
  LimitPictures(int64_t(1) << 22);
  const Tail boxByte = SplitTail(data);
  // Splits what the first split left: of 10 bytes, the tenth is the box, the ninth the source, and
  // eight reach the reader.
  const Tail source = SplitTail(boxByte.body);
  const Box box = BoxOf(boxByte.choice);
  gfx::Bitmap32 out;
  try {
    PictureSink sink(out, box.width, box.height);
    if (source.choice & 1) {
      FileInput in(MemoryFile::Get().Write(source.body));
      reader(in, "picture", sink);
    } else {
      MemoryInput in(source.body);
      reader(in, "picture", sink);
    }
    sink.Finish();
  } catch (const codecs::CodecError&) {
    return;
  }
  CheckPicture(out);
  // Reduced, the side that limits the factor is less than twice the box.
  if (!box.Whole()) FUZZ_CHECK(out.Width() < 2 * box.width || out.Height() < 2 * box.height);
}

}  // namespace fuzz
