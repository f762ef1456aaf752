// TIFF through libtiff: any layout via its RGBA reader; the writer uses LZW.
// libtiff's messages go to our handlers (the first error is kept for the error text),
// never to stderr.
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include <tiffio.h>

#include "codecs/CodecsInternal.h"

namespace codecs::detail {

namespace {

struct MemFile {
  const uint8_t* data = nullptr;  // reading
  std::vector<uint8_t>* out = nullptr;  // writing
  uint64_t size = 0, pos = 0;
  char message[256] = {};
};

tmsize_t ReadProc(thandle_t h, void* buf, tmsize_t n) {
  auto* f = static_cast<MemFile*>(h);
  if (!f->data || n < 0) return 0;
  const uint64_t take = std::min<uint64_t>(uint64_t(n), f->size - std::min(f->pos, f->size));
  if (take) std::memcpy(buf, f->data + f->pos, size_t(take));
  f->pos += take;
  return tmsize_t(take);
}

tmsize_t WriteProc(thandle_t h, void* buf, tmsize_t n) {
  auto* f = static_cast<MemFile*>(h);
  if (!f->out || n < 0) return -1;
  const uint64_t end = f->pos + uint64_t(n);
  // Runs inside the C library: a failure is a short write, never an exception.
  try {
    if (end > f->out->size()) f->out->resize(size_t(end));
  } catch (...) {
    return -1;
  }
  if (n) std::memcpy(f->out->data() + f->pos, buf, size_t(n));
  f->pos = end;
  f->size = std::max<uint64_t>(f->size, end);
  return n;
}

toff_t SeekProc(thandle_t h, toff_t off, int whence) {
  auto* f = static_cast<MemFile*>(h);
  uint64_t base = whence == SEEK_CUR ? f->pos : whence == SEEK_END ? f->size : 0;
  const uint64_t to = base + off;
  if (!f->out && to > f->size) return toff_t(-1);
  f->pos = to;
  return to;
}

int CloseProc(thandle_t) { return 0; }
toff_t SizeProc(thandle_t h) { return static_cast<MemFile*>(h)->size; }
int MapProc(thandle_t, void**, toff_t*) { return 0; }
void UnmapProc(thandle_t, void*, toff_t) {}

int OnError(TIFF*, void* user, const char*, const char* fmt, va_list ap) {
  auto* f = static_cast<MemFile*>(user);
  if (!f->message[0]) std::vsnprintf(f->message, sizeof f->message, fmt, ap);
  return 1;
}
int OnWarning(TIFF*, void*, const char*, const char*, va_list) { return 1; }

TIFF* Open(MemFile& f, const char* mode) {
  TIFFOpenOptions* opts = TIFFOpenOptionsAlloc();
  if (!opts) return nullptr;
  TIFFOpenOptionsSetErrorHandlerExtR(opts, OnError, &f);
  TIFFOpenOptionsSetWarningHandlerExtR(opts, OnWarning, &f);
  TIFFOpenOptionsSetMaxSingleMemAlloc(opts, tmsize_t(512) << 20);
  TIFF* tif = TIFFClientOpenExt("memory", mode, &f, ReadProc, WriteProc, SeekProc, CloseProc, SizeProc,
                                MapProc, UnmapProc, opts);
  TIFFOpenOptionsFree(opts);
  return tif;
}

struct Closer {
  TIFF* tif;
  ~Closer() {
    if (tif) TIFFClose(tif);
  }
};

}  // namespace

gfx::Bitmap32 DecodeTiff(Bytes data, const std::string& name) {
  MemFile f;
  f.data = data.data();
  f.size = data.size();
  TIFF* tif = Open(f, "rm");
  if (!tif) Damaged(name, f.message[0] ? f.message : "неверный заголовок TIFF");
  Closer closer{tif};
  uint32_t w = 0, h = 0;
  TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &w);
  TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &h);
  CheckDimensions(name, w, h);
  char why[1024] = {};
  if (!TIFFRGBAImageOK(tif, why)) Damaged(name, why);
  gfx::Bitmap32 out{int(w), int(h)};
  if (!TIFFReadRGBAImageOriented(tif, w, h, out.Bits(), ORIENTATION_TOPLEFT, 1))
    Damaged(name, f.message[0] ? f.message : "не удаётся прочитать данные изображения");
  // The reader gives premultiplied R, G, B, A bytes; over white: c + (255 - a).
  uint32_t* p = out.Bits();
  for (size_t i = 0, n = out.PixelCount(); i < n; ++i) {
    const uint32_t c = p[i];
    const uint32_t r = TIFFGetR(c), g = TIFFGetG(c), b = TIFFGetB(c), rest = 255 - TIFFGetA(c);
    p[i] = 0xFF000000u | std::min(r + rest, 255u) << 16 | std::min(g + rest, 255u) << 8 | std::min(b + rest, 255u);
  }
  return out;
}

}  // namespace codecs::detail

namespace codecs {

std::vector<uint8_t> EncodeTiff(const gfx::Bitmap32& bmp) {
  detail::RequireNotEmpty(bmp.Width(), bmp.Height());
  std::vector<uint8_t> out;
  detail::MemFile f;
  f.out = &out;
  TIFF* tif = detail::Open(f, "w");
  if (!tif) throw CodecError(std::string("ошибка записи TIFF: ") + f.message);
  const bool alpha = !detail::AllOpaque(bmp);
  const int spp = alpha ? 4 : 3;
  const int w = bmp.Width();
  bool ok = true;
  ok = ok && TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, uint32_t(w));
  ok = ok && TIFFSetField(tif, TIFFTAG_IMAGELENGTH, uint32_t(bmp.Height()));
  ok = ok && TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, spp);
  ok = ok && TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
  ok = ok && TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
  ok = ok && TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  ok = ok && TIFFSetField(tif, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
  ok = ok && TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
  ok = ok && TIFFSetField(tif, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL);
  if (alpha) {
    const uint16_t extra[1] = {EXTRASAMPLE_UNASSALPHA};
    ok = ok && TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, 1, extra);
  }
  const uint32_t rowsPerStrip = std::max<uint32_t>(1, uint32_t(65536 / (size_t(w) * spp)));
  ok = ok && TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, rowsPerStrip);
  std::vector<uint8_t> line(size_t(w) * size_t(spp));
  for (int y = 0; ok && y < bmp.Height(); ++y) {
    const uint32_t* s = bmp.ScanLine(y);
    uint8_t* d = line.data();
    for (int x = 0; x < w; ++x) {
      const uint32_t c = s[x];
      *d++ = uint8_t(c >> 16);
      *d++ = uint8_t(c >> 8);
      *d++ = uint8_t(c);
      if (alpha) *d++ = uint8_t(c >> 24);
    }
    ok = TIFFWriteScanline(tif, line.data(), uint32_t(y), 0) == 1;
  }
  if (ok) ok = TIFFFlush(tif) == 1;
  TIFFClose(tif);
  if (!ok) throw CodecError(std::string("ошибка записи TIFF: ") + f.message);
  out.resize(size_t(f.size));
  return out;
}

}  // namespace codecs
