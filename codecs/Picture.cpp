// Format detection and the loading entry points.
#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstring>
#include <new>

#include "codecs/CodecsInternal.h"
#include "codecs/FileIo.h"

namespace codecs {

using detail::Bytes;

namespace {

// Written by SetMetafileDecoder and read by Decode, possibly on different threads, hence atomic.
// While it is null, EMF and WMF files are refused with an error.
std::atomic<MetafileDecoder> g_metafileDecoder{nullptr};

// The length is tested first, so memcmp never reads past the end of a short input.
bool StartsWith(Bytes d, const void* sig, size_t n) {
  return d.size() >= n && std::memcmp(d.data(), sig, n) == 0;
}

// The result keeps its dot. A dot before the last slash belongs to a directory: "v1.2/Photo.JPG"
// gives ".jpg", but "v1.2/photo" gives an empty string.
std::string LowerExtension(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  const size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  std::string ext = path.substr(dot);
  // tolower is undefined for negative values, which a plain char can hold for non-ASCII bytes.
  for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
  return ext;
}

// Content wins over the name: a PNG called "a.jpg" is read as PNG, and the extension counts only
// when no signature matches. DetectFormat looks no further than byte 43, so 64 bytes are enough,
// and a shorter file just yields a smaller got.
PictureFormat InputFormat(detail::Input& in, const std::string& name) {
  uint8_t head[64];
  const size_t got = in.ReadSome(0, head, sizeof head);
  const PictureFormat fmt = DetectFormat(Bytes(head, got));
  return fmt == PictureFormat::Unknown ? FormatFromExtension(name) : fmt;
}

// Runs read with the memory errors turned into messages; out is empty after any failure.
template <class Read>
void Guarded(const std::string& name, gfx::Bitmap32& out, const Read& read) {
  try {
    read();
  } catch (const std::bad_alloc&) {
    out.Clear();
    throw CodecError("Недостаточно памяти для изображения из файла «" + name + "»");
  } catch (const std::length_error&) {
    out.Clear();
    throw CodecError("Изображение в файле «" + name + "» слишком велико");
  } catch (...) {
    out.Clear();
    throw;
  }
}

// The common path of the loaders. The unscaled ones pass 0 for both bounds, the scaled ones at
// least 1. The chosen reader delivers its rows to sink, and Finish runs only if the reader
// returned without throwing.
void Decode(detail::Input& in, const std::string& name, int maxW, int maxH, gfx::Bitmap32& out) {
  Guarded(name, out, [&] {
    const PictureFormat fmt = InputFormat(in, name);
    detail::PictureSink sink(out, maxW, maxH);
    switch (fmt) {
      case PictureFormat::Jpeg: detail::ReadJpeg(in, name, sink); break;
      case PictureFormat::Bmp: detail::ReadBmp(in, name, sink); break;
      case PictureFormat::Png: detail::ReadPng(in, name, sink); break;
      case PictureFormat::Gif: detail::ReadGif(in, name, sink); break;
      case PictureFormat::Tiff: detail::ReadTiff(in, name, sink); break;
      case PictureFormat::Ico: detail::ReadIco(in, name, sink); break;
      case PictureFormat::Emf:
      case PictureFormat::Wmf:
        // Loaded once into a local, so the pointer tested is the one called even if
        // SetMetafileDecoder changes it meanwhile.
        if (const MetafileDecoder decode = g_metafileDecoder.load()) {
          // The player needs the whole file; metafiles are small.
          std::vector<uint8_t> whole;
          // An input without a memory block is read into whole, which is declared outside the if
          // because data still refers to it during the decode call.
          Bytes data = in.Memory();
          if (data.empty()) {
            // Tested before the resize, so the file's size cannot ask for a buffer above
            // kMaxFileBytes.
            if (in.Size() > uint64_t(kMaxFileBytes)) throw CodecError("Файл «" + name + "» слишком велик");
            whole.resize(size_t(in.Size()));
            if (!in.ReadAt(0, whole.data(), whole.size())) throw CodecError("Файл «" + name + "» не читается");
            data = Bytes(whole);
          }
          // The player's bitmap replaces out directly and sink receives nothing, so the return
          // skips Finish.
          out = decode(data, name, maxW, maxH);
          return;
        }
        throw CodecError("Файл «" + name + "»: формат EMF/WMF не поддерживается");
      case PictureFormat::Unknown: throw CodecError("Формат файла «" + name + "» не поддерживается");
    }
    sink.Finish();
  });
}

void Decode(Bytes data, const std::string& name, int maxW, int maxH, gfx::Bitmap32& out) {
  detail::MemoryInput in(data);
  Decode(in, name, maxW, maxH, out);
}

gfx::Bitmap32 Decode(Bytes data, const std::string& name, int maxW, int maxH) {
  gfx::Bitmap32 out;
  Decode(data, name, maxW, maxH, out);
  return out;
}

}  // namespace

// Passing null switches metafile support off again.
void SetMetafileDecoder(MetafileDecoder decoder) { g_metafileDecoder.store(decoder); }

// Every test checks the length before it indexes, so any input, even an empty one, is accepted;
// what matches nothing gives Unknown, not an exception.
PictureFormat DetectFormat(Bytes d) {
  static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (StartsWith(d, kPng, 8)) return PictureFormat::Png;
  if (d.size() >= 3 && d[0] == 0xFF && d[1] == 0xD8 && d[2] == 0xFF) return PictureFormat::Jpeg;
  if (StartsWith(d, "GIF87a", 6) || StartsWith(d, "GIF89a", 6)) return PictureFormat::Gif;
  // Little-endian (II) and big-endian (MM) byte order, each as classic TIFF (*, 42) and BigTIFF
  // (+, 43). The lengths are explicit because the signatures contain zero bytes.
  if (StartsWith(d, "II*\0", 4) || StartsWith(d, "MM\0*", 4) || StartsWith(d, "II+\0", 4) ||
      StartsWith(d, "MM\0+", 4))
    return PictureFormat::Tiff;
  if (StartsWith(d, "BM", 2) && d.size() >= 18) return PictureFormat::Bmp;
  // Icon: reserved 0, type 1, at least one entry whose reserved byte is 0.
  if (d.size() >= 22 && d[0] == 0 && d[1] == 0 && d[2] == 1 && d[3] == 0 &&
      detail::Le16(&d[4]) > 0 && d[9] == 0)
    return PictureFormat::Ico;
  if (d.size() >= 44 && detail::Le32(&d[0]) == 1 && std::memcmp(&d[40], " EMF", 4) == 0)
    return PictureFormat::Emf;
  static const uint8_t kPlaceable[4] = {0xD7, 0xCD, 0xC6, 0x9A};
  if (StartsWith(d, kPlaceable, 4)) return PictureFormat::Wmf;
  // A metafile without the placeable header: type 1 or 2, a header of 9 words, then version 0x100
  // or 0x300.
  if (d.size() >= 18 && (detail::Le16(&d[0]) == 1 || detail::Le16(&d[0]) == 2) &&
      detail::Le16(&d[2]) == 9 && (detail::Le16(&d[4]) == 0x100 || detail::Le16(&d[4]) == 0x300))
    return PictureFormat::Wmf;
  return PictureFormat::Unknown;
}

PictureFormat FormatFromExtension(const std::string& path) {
  const std::string ext = LowerExtension(path);
  if (ext == ".bmp" || ext == ".dib") return PictureFormat::Bmp;
  if (ext == ".jpg" || ext == ".jpeg" || ext == ".jpe" || ext == ".jfif") return PictureFormat::Jpeg;
  if (ext == ".png") return PictureFormat::Png;
  if (ext == ".gif") return PictureFormat::Gif;
  if (ext == ".tif" || ext == ".tiff") return PictureFormat::Tiff;
  if (ext == ".ico") return PictureFormat::Ico;
  if (ext == ".emf") return PictureFormat::Emf;
  if (ext == ".wmf") return PictureFormat::Wmf;
  return PictureFormat::Unknown;
}

gfx::Bitmap32 LoadPictureFromMemory(Bytes data, const std::string& name) {
  return Decode(data, name, 0, 0);
}

gfx::Bitmap32 LoadPicture(const std::string& path) {
  const std::vector<uint8_t> data = detail::ReadWholeFile(path);
  return Decode(data, path, 0, 0);
}

// The file is read before Guarded is entered: an exception from ReadWholeFile leaves into as it
// was, while a decoding failure empties it.
void LoadPicture(const std::string& path, gfx::Bitmap32& into) {
  const std::vector<uint8_t> data = detail::ReadWholeFile(path);
  Decode(data, path, 0, 0, into);
}

void LoadPictureFromMemory(Bytes data, const std::string& name, gfx::Bitmap32& into) {
  Decode(data, name, 0, 0, into);
}

// Only JPEG goes to the receiver through the sink as it is decoded. Other formats are decoded
// whole into scratch first, so if that throws, the receiver has not been called at all.
void LoadPictureRows(const std::string& path, RowReceiver& receiver, gfx::Bitmap32& scratch) {
  const std::vector<uint8_t> data = detail::ReadWholeFile(path);
  detail::MemoryInput in(data);
  if (InputFormat(in, path) == PictureFormat::Jpeg) {
    Guarded(path, scratch, [&] {
      detail::PictureSink sink(scratch, receiver);
      detail::ReadJpeg(in, path, sink);
    });
    return;
  }
  Decode(in, path, 0, 0, scratch);
  receiver.Start(scratch.Width(), scratch.Height());
  for (int y = 0; y < scratch.Height(); ++y) receiver.Row(y, scratch.ScanLine(y));
}

// Raising the bounds to 1 keeps a zero or negative request from turning into the 0, 0 that the
// unscaled loaders pass.
gfx::Bitmap32 LoadPictureScaledFromMemory(Bytes data, const std::string& name, int maxW, int maxH) {
  return Decode(data, name, std::max(maxW, 1), std::max(maxH, 1));
}

gfx::Bitmap32 LoadPictureScaled(const std::string& path, int maxW, int maxH) {
  // Read as the reader goes: a large file is never held whole.
  detail::FileInput in(path);
  gfx::Bitmap32 out;
  Decode(in, path, std::max(maxW, 1), std::max(maxH, 1), out);
  return out;
}

namespace detail {

// Never returns normally. Callers such as CheckDimensions and ReadPng rely on that and carry on
// without a return after the call.
void Damaged(const std::string& name, const std::string& why) {
  throw CodecError("Файл «" + name + "» повреждён: " + why);
}

namespace {
// Stays within 1..kMaxPixels, because SetPixelLimitForTests is the only writer and clamps its
// argument.
std::atomic<int64_t> pixelLimit{gfx::kMaxPixels};
}  // namespace

void CheckDimensions(const std::string& name, int64_t w, int64_t h) {
  if (w <= 0 || h <= 0) Damaged(name, "неверный размер изображения");
  const int64_t limit = pixelLimit.load(std::memory_order_relaxed);
  // The sides are compared first, so the product is formed only from sides within the limit. With
  // a limit of 100, 50 x 3 passes the side tests and is refused for its 150 pixels.
  if (w > limit || h > limit || w * h > limit)
    throw CodecError("Изображение в файле «" + name + "» слишком велико (" + std::to_string(w) +
                     " x " + std::to_string(h) + ")");
}

// Takes 0xAARRGGBB with colours not premultiplied and leaves every pixel opaque, so a second run
// changes nothing.
void CompositeOverWhite(uint32_t* p, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    const uint32_t c = p[i];
    const uint32_t a = c >> 24;
    if (a == 255) continue;
    // White's share of each channel, scaled by 255 like v * a; the 127 rounds to nearest. Black at
    // alpha 128 gives (0 + 32385 + 127) / 255 = 127, and alpha 0 gives 255 whatever the colour.
    const uint32_t w = (255 - a) * 255;
    auto mix = [&](uint32_t v) { return (v * a + w + 127) / 255; };
    p[i] = 0xFF000000u | (mix((c >> 16) & 255) << 16) | (mix((c >> 8) & 255) << 8) | mix(c & 255);
  }
}

// Stops at the first pixel that is not opaque. EncodePng uses the answer to choose between three
// and four channels.
bool AllOpaque(const gfx::Bitmap32& bmp) {
  const uint32_t* p = bmp.Bits();
  for (size_t i = 0, n = bmp.PixelCount(); i < n; ++i)
    if ((p[i] >> 24) != 255) return false;
  return true;
}

// The message names no file; when the encoder runs under Save, the path is put in front there.
void RequireNotEmpty(int w, int h) {
  if (w <= 0 || h <= 0) throw CodecError("изображение пустое");
}

}  // namespace detail

int64_t PixelLimit() { return detail::pixelLimit.load(std::memory_order_relaxed); }

// Returns the previous limit so that a test can restore it. Zero or less brings back kMaxPixels,
// and a larger value is cut to it, so the limit can only be lowered.
int64_t SetPixelLimitForTests(int64_t limit) {
  return detail::pixelLimit.exchange(limit > 0 ? std::min(limit, gfx::kMaxPixels) : gfx::kMaxPixels);
}

}  // namespace codecs
