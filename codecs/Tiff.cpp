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
  Input* in = nullptr;  // reading
  std::vector<uint8_t>* out = nullptr;  // writing
  uint64_t size = 0, pos = 0;
  char message[256] = {};
};

tmsize_t ReadProc(thandle_t h, void* buf, tmsize_t n) {
  auto* f = static_cast<MemFile*>(h);
  if (!f->in || n < 0) return 0;
  const size_t take = f->in->ReadSome(f->pos, buf, size_t(n));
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

// The RGBA reader's pixels (premultiplied R, G, B, A bytes) over white: c + (255 - a).
void FromRgba(uint32_t* p, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    const uint32_t c = p[i];
    const uint32_t r = TIFFGetR(c), g = TIFFGetG(c), b = TIFFGetB(c), rest = 255 - TIFFGetA(c);
    p[i] = 0xFF000000u | std::min(r + rest, 255u) << 16 | std::min(g + rest, 255u) << 8 | std::min(b + rest, 255u);
  }
}

// Largest decoded size per stored byte of the codecs whose bound is known (0: none).
uint64_t MaxRatio(uint16_t compression) {
  switch (compression) {
    case COMPRESSION_NONE: return 1;
    case COMPRESSION_PACKBITS: return 64;                         // 2 bytes for a run of 128
    case COMPRESSION_LZW: return (4096 * 8 + 8) / 9;             // 9-bit codes at least, 4096 bytes at most
    case COMPRESSION_ADOBE_DEFLATE:
    case COMPRESSION_DEFLATE: return 1032;
    default: return 0;
  }
}

// Refuses a directory whose strips or tiles cannot hold its pixels: uncompressed data
// must all be there, compressed data within its codec's best ratio.
void CheckData(TIFF* tif, uint64_t fileSize, uint32_t h, const std::string& name) {
  uint16_t compression = COMPRESSION_NONE, planar = PLANARCONFIG_CONTIG, spp = 1;
  TIFFGetFieldDefaulted(tif, TIFFTAG_COMPRESSION, &compression);
  TIFFGetFieldDefaulted(tif, TIFFTAG_PLANARCONFIG, &planar);
  TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &spp);
  const uint64_t ratio = MaxRatio(compression);
  if (ratio == 0) return;
  const uint64_t planes = planar == PLANARCONFIG_SEPARATE ? spp : 1;
  uint64_t needed = TIFFScanlineSize64(tif) * uint64_t(h) * planes;
  if (TIFFIsTiled(tif)) needed = std::max<uint64_t>(needed, uint64_t(TIFFTileSize64(tif)) * TIFFNumberOfTiles(tif));
  const uint32_t count = TIFFIsTiled(tif) ? TIFFNumberOfTiles(tif) : TIFFNumberOfStrips(tif);
  const uint64_t enough = needed / ratio + 1;
  uint64_t stored = 0;
  for (uint32_t i = 0; i < count && stored < enough; ++i) {
    const uint64_t off = TIFFGetStrileOffset(tif, i), len = TIFFGetStrileByteCount(tif, i);
    if (off < fileSize) stored += std::min(len, fileSize - off);
  }
  if (ratio == 1) {
    if (stored < needed) Damaged(name, "данные изображения обрезаны");
    return;
  }
  // A code or block left over at the end of each strip.
  RequireData(name, needed, stored + uint64_t(count) * 8, ratio);
}

struct RgbaImage {
  TIFFRGBAImage img;
  bool begun = false;
  ~RgbaImage() {
    if (begun) TIFFRGBAImageEnd(&img);
  }
};

// Whether the RGBA reader turns rows upside down for the orientation tag (it flips rows
// within what it is asked for).
bool FlipsRows(TIFF* tif) {
  uint16_t o = ORIENTATION_TOPLEFT;
  TIFFGetFieldDefaulted(tif, TIFFTAG_ORIENTATION, &o);
  return o == ORIENTATION_BOTLEFT || o == ORIENTATION_BOTRIGHT || o == ORIENTATION_LEFTBOT ||
         o == ORIENTATION_RIGHTBOT;
}

// Strips (or rows of tiles) through the RGBA reader, one band at a time into the sink.
void ReadBands(TIFF* tif, MemFile& f, uint32_t w, uint32_t h, uint32_t band, PictureSink& sink,
               const std::string& name) {
  RgbaImage rgba;
  char why[1024] = {};
  if (!TIFFRGBAImageBegin(&rgba.img, tif, 1, why)) Damaged(name, why);
  rgba.begun = true;
  rgba.img.req_orientation = ORIENTATION_TOPLEFT;
  const bool flip = FlipsRows(tif);
  std::vector<uint32_t> px(size_t(w) * band);
  for (uint32_t r = 0; r < h; r += band) {
    const uint32_t n = std::min(band, h - r);
    rgba.img.row_offset = int(r);
    rgba.img.col_offset = 0;
    if (!TIFFRGBAImageGet(&rgba.img, px.data(), w, n))
      Damaged(name, f.message[0] ? f.message : "не удаётся прочитать данные изображения");
    for (uint32_t j = 0; j < n; ++j) {
      uint32_t* row = &px[size_t(j) * w];
      FromRgba(row, w);
      // Band row j is file row r + j, or r + n - 1 - j when flipped; the picture shows
      // file row y at h - 1 - y when flipped.
      sink.PutRow(int(flip ? h - 1 - (r + n - 1 - j) : r + j), row);
    }
  }
}

// Layouts read scanline by scanline when a strip is too large to decode at once (a
// compressed picture in a single strip): 8-bit grey, palette or RGB(A), chunky.
bool ReadScanlines(TIFF* tif, MemFile& f, uint32_t w, uint32_t h, PictureSink& sink, const std::string& name) {
  uint16_t bits = 0, spp = 0, photometric = 0, planar = 0, compression = 0, extraCount = 0, orientation = 0;
  uint16_t* extra = nullptr;
  TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &bits);
  TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &spp);
  TIFFGetFieldDefaulted(tif, TIFFTAG_PLANARCONFIG, &planar);
  TIFFGetFieldDefaulted(tif, TIFFTAG_COMPRESSION, &compression);
  TIFFGetFieldDefaulted(tif, TIFFTAG_ORIENTATION, &orientation);
  TIFFGetFieldDefaulted(tif, TIFFTAG_EXTRASAMPLES, &extraCount, &extra);
  if (!TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &photometric)) return false;
  if (TIFFIsTiled(tif) || bits != 8 || planar != PLANARCONFIG_CONTIG || compression == COMPRESSION_JPEG ||
      compression == COMPRESSION_OJPEG || (orientation != ORIENTATION_TOPLEFT && orientation != ORIENTATION_BOTLEFT))
    return false;
  const bool grey = photometric == PHOTOMETRIC_MINISBLACK || photometric == PHOTOMETRIC_MINISWHITE;
  const bool rgb = photometric == PHOTOMETRIC_RGB;
  uint16_t *mapR = nullptr, *mapG = nullptr, *mapB = nullptr;
  const bool palette = photometric == PHOTOMETRIC_PALETTE && TIFFGetField(tif, TIFFTAG_COLORMAP, &mapR, &mapG, &mapB);
  // A fourth RGB sample is alpha (premultiplied unless marked otherwise), as the RGBA
  // reader takes it.
  const bool alpha = rgb && spp == 4;
  const bool straight = alpha && extraCount == 1 && extra && extra[0] == EXTRASAMPLE_UNASSALPHA;
  if (!((grey && spp == 1) || (palette && spp == 1) || (rgb && (spp == 3 || spp == 4)))) return false;
  // An 8-bit colour map is used as it is, a 16-bit one by its high bytes.
  int mapShift = 0;
  if (palette)
    for (int i = 0; i < 256; ++i)
      if (mapR[i] >= 256 || mapG[i] >= 256 || mapB[i] >= 256) mapShift = 8;
  const tmsize_t lineBytes = TIFFScanlineSize(tif);
  if (lineBytes < tmsize_t(w) * spp) return false;
  std::vector<uint8_t> line(static_cast<size_t>(lineBytes));
  const bool flip = orientation == ORIENTATION_BOTLEFT;
  for (uint32_t y = 0; y < h; ++y) {
    if (TIFFReadScanline(tif, line.data(), y, 0) != 1)
      Damaged(name, f.message[0] ? f.message : "не удаётся прочитать данные изображения");
    uint32_t* row = sink.Row(int(flip ? h - 1 - y : y));
    const uint8_t* s = line.data();
    for (uint32_t x = 0; x < w; ++x, s += spp) {
      uint32_t r, g, b;
      if (grey) {
        r = g = b = photometric == PHOTOMETRIC_MINISWHITE ? 255 - s[0] : s[0];
      } else if (palette) {
        r = mapR[s[0]] >> mapShift, g = mapG[s[0]] >> mapShift, b = mapB[s[0]] >> mapShift;
      } else {
        r = s[0], g = s[1], b = s[2];
        if (alpha) {
          const uint32_t a = s[3];
          if (straight) r = (r * a + 127) / 255, g = (g * a + 127) / 255, b = (b * a + 127) / 255;
          r = std::min(r + 255 - a, 255u), g = std::min(g + 255 - a, 255u), b = std::min(b + 255 - a, 255u);
        }
      }
      row[x] = 0xFF000000u | r << 16 | g << 8 | b;
    }
    sink.Put(int(flip ? h - 1 - y : y));
  }
  return true;
}

// Largest band of decoded rows held at once while reducing.
constexpr uint64_t kMaxBandBytes = uint64_t(16) << 20;

}  // namespace

void ReadTiff(Input& in, const std::string& name, PictureSink& sink) {
  MemFile f;
  f.in = &in;
  f.size = in.Size();
  TIFF* tif = Open(f, "rm");
  if (!tif) Damaged(name, f.message[0] ? f.message : "неверный заголовок TIFF");
  Closer closer{tif};
  uint32_t w = 0, h = 0;
  TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &w);
  TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &h);
  CheckDimensions(name, w, h);
  char why[1024] = {};
  if (!TIFFRGBAImageOK(tif, why)) Damaged(name, why);
  CheckData(tif, in.Size(), h, name);
  uint32_t band = h;
  if (TIFFIsTiled(tif))
    TIFFGetField(tif, TIFFTAG_TILELENGTH, &band);
  else
    TIFFGetFieldDefaulted(tif, TIFFTAG_ROWSPERSTRIP, &band);
  band = std::clamp<uint32_t>(band, 1, h);
  sink.Start(name, w, h, 0, 0, true);
  if (sink.Reducing()) {
    if (uint64_t(w) * band * 4 <= kMaxBandBytes) return ReadBands(tif, f, w, h, band, sink, name);
    if (ReadScanlines(tif, f, w, h, sink, name)) return;
  }
  // The whole picture at once (when reducing, only for layouts read in no other way).
  gfx::Bitmap32 temp;
  gfx::Bitmap32* whole = sink.Whole();
  if (!whole) {
    temp.SetSize(int(w), int(h));
    whole = &temp;
  }
  if (!TIFFReadRGBAImageOriented(tif, w, h, whole->Bits(), ORIENTATION_TOPLEFT, 1))
    Damaged(name, f.message[0] ? f.message : "не удаётся прочитать данные изображения");
  FromRgba(whole->Bits(), whole->PixelCount());
  if (whole == &temp)
    for (uint32_t y = 0; y < h; ++y) sink.PutRow(int(y), temp.ScanLine(int(y)));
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
