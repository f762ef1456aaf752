#include "support/ReaderTarget.h"

#include "gfx/Bitmap32.h"

namespace fuzz {

void RunReader(Bytes data, DetailReader reader) {
  using namespace codecs::detail;
  const Tail boxByte = SplitTail(data);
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
  if (!box.Whole()) FUZZ_CHECK(out.Width() <= std::max(box.width, 1) * 2 || out.Height() <= std::max(box.height, 1) * 2);
}

}  // namespace fuzz
