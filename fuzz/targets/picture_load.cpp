// The picture loader as the program calls it on a file's bytes. The last byte picks the
// file name, whose extension decides the reader only when the content is not recognised,
// and whether the picture goes into a bitmap that is reused from input to input.
#include "codecs/Codecs.h"
#include "gfx/Bitmap32.h"
#include "support/FuzzSupport.h"

constexpr size_t kMaxLen = 8192;

namespace {

const char* const kNames[] = {"picture", "picture.bmp", "picture.jpg", "picture.png", "picture.gif",
                              "picture.tif", "picture.ico", "picture.emf", "picture.txt"};
constexpr size_t kNameCount = sizeof kNames / sizeof kNames[0];

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > kMaxLen) return 0;
  fuzz::LimitPictures(int64_t(1 << 22));
  const fuzz::Tail in = fuzz::SplitTail(fuzz::AsBytes(data, size));
  const std::string name = kNames[(in.choice & 0x7F) % kNameCount];
  const bool reuse = in.choice & 0x80;
  static gfx::Bitmap32 reused;
  gfx::Bitmap32 fresh;
  gfx::Bitmap32& bmp = reuse ? reused : fresh;
  try {
    codecs::LoadPictureFromMemory(in.body, name, bmp);
  } catch (const codecs::CodecError&) {
    FUZZ_CHECK(bmp.Empty());
    return 0;
  }
  fuzz::CheckPicture(bmp);
  // Only a 32-bit BMP may keep alpha.
  codecs::PictureFormat format = codecs::DetectFormat(in.body);
  if (format == codecs::PictureFormat::Unknown) format = codecs::FormatFromExtension(name);
  if (format != codecs::PictureFormat::Bmp) FUZZ_CHECK(fuzz::AllOpaque(bmp));
  return 0;
}
