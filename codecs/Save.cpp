// The writers: encode in memory, then write beside the target and rename.
#include "codecs/CodecsInternal.h"

namespace codecs {

namespace {

// Encoding finishes before the target is touched, so a failed encode leaves an existing file
// alone. WriteFileAtomic is outside the try, so its exceptions pass through without the prefix
// added here.
template <class Encode>
void Save(const std::string& path, Encode&& encode) {
  std::vector<uint8_t> bytes;
  try {
    bytes = encode();
  } catch (const CodecError& e) {
    // Encoder messages such as the one from RequireNotEmpty name no file, so the path is added
    // here.
    throw CodecError("Не удаётся записать файл «" + path + "»: " + e.what());
  } catch (const std::bad_alloc&) {
    throw CodecError("Не удаётся записать файл «" + path + "»: недостаточно памяти");
  }
  detail::WriteFileAtomic(path, bytes);
}

}  // namespace

void SaveBmp32(const gfx::Bitmap32& bmp, const std::string& path) {
  Save(path, [&] { return EncodeBmp32(bmp); });
}
void SaveBmp24(const gfx::Dib24& dib, const std::string& path) {
  Save(path, [&] { return EncodeBmp24(dib); });
}
void SaveJpeg(const gfx::Bitmap32& bmp, const std::string& path, int quality) {
  Save(path, [&] { return EncodeJpeg(bmp, quality); });
}
// EncodePng stores an alpha channel only if some pixel is not fully opaque.
void SavePng(const gfx::Bitmap32& bmp, const std::string& path) {
  Save(path, [&] { return EncodePng(bmp); });
}
void SaveGif(const gfx::Bitmap32& bmp, const std::string& path, GifColors colors, bool dither) {
  Save(path, [&] { return EncodeGif(bmp, colors, dither); });
}
void SaveTiff(const gfx::Bitmap32& bmp, const std::string& path) {
  Save(path, [&] { return EncodeTiff(bmp); });
}

}  // namespace codecs
