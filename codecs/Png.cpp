// PNG through libpng: every colour type and depth expanded to 8-bit B, G, R, A.
// As with JPEG, libpng's errors jump back only into the C-style stage functions.
#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include <png.h>

#include "codecs/CodecsInternal.h"

namespace codecs::detail {

namespace {

struct PngIo {
  png_structp png = nullptr;
  png_infop info = nullptr;
  Input* in = nullptr;
  uint64_t pos = 0;
  std::vector<uint8_t>* out = nullptr;
  bool alpha = true;  // reading: whether rows may hold transparency
  char message[200] = {};
};

void OnError(png_structp png, png_const_charp msg) {
  auto* io = static_cast<PngIo*>(png_get_error_ptr(png));
  std::snprintf(io->message, sizeof io->message, "%s", msg);
  png_longjmp(png, 1);
}
void OnWarning(png_structp, png_const_charp) {}

void ReadBytes(png_structp png, png_bytep dst, png_size_t n) {
  auto* io = static_cast<PngIo*>(png_get_io_ptr(png));
  if (!io->in->ReadAt(io->pos, dst, n)) png_error(png, "данные обрываются");
  io->pos += n;
}

// Callbacks run inside the C library: no exception may leave them.
void WriteBytes(png_structp png, png_bytep src, png_size_t n) {
  auto* io = static_cast<PngIo*>(png_get_io_ptr(png));
  bool ok = true;
  try {
    io->out->insert(io->out->end(), src, src + n);
  } catch (...) {
    ok = false;
  }
  if (!ok) png_error(png, "недостаточно памяти");
}
void Flush(png_structp) {}

uint32_t Be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

// The size in the header, checked before libpng allocates anything for it: the pixel
// limit, and enough compressed data for the rows at deflate's best ratio (1032 : 1).
void CheckHeader(Input& in, const std::string& name) {
  uint8_t h[29];
  if (!in.ReadAt(0, h, sizeof h) || Be32(h + 8) != 13 || std::memcmp(h + 12, "IHDR", 4) != 0) return;  // libpng says why
  const int64_t w = Be32(h + 16), hgt = Be32(h + 20);
  CheckDimensions(name, w, hgt);
  static const int kChannels[7] = {1, 0, 3, 1, 2, 0, 4};
  const int channels = h[25] < 7 ? kChannels[h[25]] : 0;
  const uint64_t rowBytes = 1 + (uint64_t(w) * uint64_t(h[24] * channels) + 7) / 8;
  RequireData(name, rowBytes * uint64_t(hgt), in.Size(), 1032);
}

// Sides beyond the pixel limit are refused by libpng as well.
constexpr png_uint_32 kMaxSide = png_uint_32(std::min<int64_t>(gfx::kMaxPixels, PNG_UINT_31_MAX));

bool ReadHeader(PngIo* io) {
  if (setjmp(png_jmpbuf(io->png))) return false;
  png_set_read_fn(io->png, io, ReadBytes);
  png_set_user_limits(io->png, kMaxSide, kMaxSide);
  png_set_chunk_malloc_max(io->png, 64u << 20);
  png_read_info(io->png, io->info);
  return true;
}

// Every colour type and depth to 8-bit B, G, R, A.
bool SetTransforms(PngIo* io, bool passes, png_uint_32 w) {
  if (setjmp(png_jmpbuf(io->png))) return false;
  const int type = png_get_color_type(io->png, io->info);
  const int depth = png_get_bit_depth(io->png, io->info);
  if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(io->png);
  if (type == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(io->png);
  const bool trns = png_get_valid(io->png, io->info, PNG_INFO_tRNS);
  if (trns) png_set_tRNS_to_alpha(io->png);
  io->alpha = trns || (type & PNG_COLOR_MASK_ALPHA);
  if (depth == 16) png_set_scale_16(io->png);
  if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(io->png);
  png_set_bgr(io->png);
  png_set_filler(io->png, 0xFF, PNG_FILLER_AFTER);
  if (passes) png_set_interlace_handling(io->png);
  png_read_update_info(io->png, io->info);
  if (png_get_rowbytes(io->png, io->info) != size_t(w) * 4) png_error(io->png, "неожиданный формат строк");
  return true;
}

// All rows at once (an interlaced picture needs every row while its passes arrive).
bool ReadImage(PngIo* io, png_bytepp rows) {
  if (setjmp(png_jmpbuf(io->png))) return false;
  png_read_image(io->png, rows);
  png_read_end(io->png, nullptr);
  return true;
}

// Row by row into the sink.
bool ReadRows(PngIo* io, PictureSink* sink) {
  if (setjmp(png_jmpbuf(io->png))) return false;
  for (int y = 0; y < sink->Height(); ++y) {
    uint32_t* row = sink->Row(y);
    png_read_row(io->png, reinterpret_cast<png_bytep>(row), nullptr);
    if (io->alpha) CompositeOverWhite(row, size_t(sink->Width()));
    sink->Put(y);
  }
  png_read_end(io->png, nullptr);
  return true;
}

// An interlaced picture being reduced (two rows at least): its last pass holds every
// odd row whole, and each stands for the even row above it too (and for the last row
// of an odd height). The earlier passes are decoded and passed over.
bool ReadLastPass(PngIo* io, PictureSink* sink) {
  if (setjmp(png_jmpbuf(io->png))) return false;
  const png_uint_32 w = png_uint_32(sink->Width()), h = png_uint_32(sink->Height());
  uint32_t* row = sink->Row(0);
  for (int pass = 0; pass < 7; ++pass) {
    const png_uint_32 rows = PNG_PASS_ROWS(h, pass);
    if (rows == 0 || PNG_PASS_COLS(w, pass) == 0) continue;
    for (png_uint_32 r = 0; r < rows; ++r) {
      png_read_row(io->png, reinterpret_cast<png_bytep>(row), nullptr);
      if (pass < 6) continue;
      if (io->alpha) CompositeOverWhite(row, w);
      const int y = int(2 * r + 1);
      sink->Put(y - 1);
      sink->Put(y);
      if (y + 2 == int(h)) sink->Put(y + 1);
    }
  }
  png_read_end(io->png, nullptr);
  return true;
}

bool WriteImage(PngIo* io, png_bytepp rows, png_uint_32 w, png_uint_32 h, bool alpha) {
  if (setjmp(png_jmpbuf(io->png))) return false;
  png_set_write_fn(io->png, io, WriteBytes, Flush);
  png_set_IHDR(io->png, io->info, w, h, 8, alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(io->png, 3);  // a photo: ~3.5x faster than 6 for ~10% more bytes
  png_write_info(io->png, io->info);
  png_set_bgr(io->png);
  if (!alpha) png_set_filler(io->png, 0, PNG_FILLER_AFTER);  // drops the fourth byte
  png_write_image(io->png, rows);
  png_write_end(io->png, io->info);
  return true;
}

}  // namespace

void ReadPng(Input& in, const std::string& name, PictureSink& sink) {
  CheckHeader(in, name);
  PngIo io;
  io.in = &in;
  io.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &io, OnError, OnWarning);
  if (io.png) io.info = png_create_info_struct(io.png);
  struct Guard {
    PngIo& io;
    ~Guard() { png_destroy_read_struct(&io.png, io.info ? &io.info : nullptr, nullptr); }
  } guard{io};
  if (!io.info) throw CodecError("Недостаточно памяти для файла «" + name + "»");
  if (!ReadHeader(&io)) Damaged(name, io.message);
  const png_uint_32 w = png_get_image_width(io.png, io.info), h = png_get_image_height(io.png, io.info);
  const bool interlaced = png_get_interlace_type(io.png, io.info) != PNG_INTERLACE_NONE;
  sink.Start(name, w, h);
  // libpng merges the passes of an interlaced picture only within rows it is given
  // whole, so a reduced one reads its last pass alone (unless it has a single row).
  const bool passes = interlaced && (!sink.Reducing() || h == 1);
  if (!SetTransforms(&io, passes, w)) Damaged(name, io.message);
  bool ok;
  if (!interlaced) {
    ok = ReadRows(&io, &sink);
  } else if (!passes) {
    ok = ReadLastPass(&io, &sink);
  } else {
    std::vector<png_bytep> rows(h);
    for (png_uint_32 y = 0; y < h; ++y) rows[y] = reinterpret_cast<png_bytep>(sink.Row(int(y)));
    ok = ReadImage(&io, rows.data());
    if (ok) {
      for (png_uint_32 y = 0; y < h; ++y) {
        if (io.alpha) CompositeOverWhite(sink.Row(int(y)), w);
        sink.Put(int(y));
      }
    }
  }
  if (!ok) Damaged(name, io.message);
}

}  // namespace codecs::detail

namespace codecs {

std::vector<uint8_t> EncodePng(const gfx::Bitmap32& bmp) {
  detail::RequireNotEmpty(bmp.Width(), bmp.Height());
  std::vector<uint8_t> out;
  detail::PngIo io;
  io.out = &out;
  io.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &io, detail::OnError, detail::OnWarning);
  if (io.png) io.info = png_create_info_struct(io.png);
  if (!io.info) {
    png_destroy_write_struct(&io.png, nullptr);
    throw CodecError("недостаточно памяти");
  }
  std::vector<png_bytep> rows(size_t(bmp.Height()));
  for (int y = 0; y < bmp.Height(); ++y)
    rows[size_t(y)] = reinterpret_cast<png_bytep>(const_cast<uint32_t*>(bmp.ScanLine(y)));
  const bool ok = detail::WriteImage(&io, rows.data(), png_uint_32(bmp.Width()), png_uint_32(bmp.Height()),
                                     !detail::AllOpaque(bmp));
  png_destroy_write_struct(&io.png, &io.info);
  if (!ok) throw CodecError(std::string("ошибка записи PNG: ") + io.message);
  return out;
}

}  // namespace codecs
