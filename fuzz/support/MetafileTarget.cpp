/*
 * Decodes a fuzz input through the picture loader, whole or scaled to a box, and requires an
 * opaque, non-empty result unless the loader refuses with a CodecError.
 */
#include "support/MetafileTarget.h"

#include "codecs/Codecs.h"
#include "metafile/Metafile.h"
#include "support/QtApp.h"

namespace fuzz {

void PrepareMetafiles() {
  // The static initializer runs this setup once, although RunMetafile calls in for every input.
  static const bool ready = [] {
    EnsureGuiApplication();
    metafile::InstallDecoder();
    LimitPictures(int64_t(1) << 22);
    return true;
  }();
  (void)ready;
}

void RunMetafile(Bytes data, const std::string& name) {
  PrepareMetafiles();
  const Tail in = SplitTail(data);
  const Box box = BoxOf(in.choice);
  gfx::Bitmap32 picture;
  try {
    picture = box.Whole() ? codecs::LoadPictureFromMemory(in.body, name)
                          : codecs::LoadPictureScaledFromMemory(in.body, name, box.width, box.height);
  } catch (const codecs::CodecError&) {
    return;
  }
  CheckPicture(picture);
  FUZZ_CHECK(AllOpaque(picture));
}

}  // namespace fuzz
