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
  const uint8_t* data = nullptr;
  size_t size = 0, pos = 0;
  std::vector<uint8_t>* out = nullptr;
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
  if (n > io->size - io->pos) png_error(png, "данные обрываются");
  if (n) std::memcpy(dst, io->data + io->pos, n);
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

bool ReadInfo(PngIo* io, png_uint_32* w, png_uint_32* h) {
  if (setjmp(png_jmpbuf(io->png))) return false;
  png_set_read_fn(io->png, io, ReadBytes);
  // Dimensions are checked by us against the pixel limit; libpng's own cap is wider.
  png_set_user_limits(io->png, 0x7FFFFFFF, 0x7FFFFFFF);
  png_set_chunk_malloc_max(io->png, 64u << 20);
  png_read_info(io->png, io->info);
  const int type = png_get_color_type(io->png, io->info);
  const int depth = png_get_bit_depth(io->png, io->info);
  if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(io->png);
  if (type == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(io->png);
  if (png_get_valid(io->png, io->info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(io->png);
  if (depth == 16) png_set_scale_16(io->png);
  if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(io->png);
  png_set_bgr(io->png);
  png_set_filler(io->png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(io->png);
  png_read_update_info(io->png, io->info);
  *w = png_get_image_width(io->png, io->info);
  *h = png_get_image_height(io->png, io->info);
  if (png_get_rowbytes(io->png, io->info) != size_t(*w) * 4) png_error(io->png, "неожиданный формат строк");
  return true;
}

bool ReadRows(PngIo* io, png_bytepp rows) {
  if (setjmp(png_jmpbuf(io->png))) return false;
  png_read_image(io->png, rows);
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

gfx::Bitmap32 DecodePng(Bytes data, const std::string& name) {
  PngIo io;
  io.data = data.data();
  io.size = data.size();
  io.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &io, OnError, OnWarning);
  if (io.png) io.info = png_create_info_struct(io.png);
  struct Guard {
    PngIo& io;
    ~Guard() { png_destroy_read_struct(&io.png, io.info ? &io.info : nullptr, nullptr); }
  } guard{io};
  if (!io.info) throw CodecError("Недостаточно памяти для файла «" + name + "»");
  png_uint_32 w = 0, h = 0;
  if (!ReadInfo(&io, &w, &h)) Damaged(name, io.message);
  CheckDimensions(name, w, h);
  gfx::Bitmap32 out;
  out.SetSizeUninitialized(int(w), int(h));  // the reader writes every row (all passes of an interlaced file)
  std::vector<png_bytep> rows(h);
  for (png_uint_32 y = 0; y < h; ++y) rows[y] = reinterpret_cast<png_bytep>(out.ScanLine(int(y)));
  if (!ReadRows(&io, rows.data())) Damaged(name, io.message);
  CompositeOverWhite(out);
  return out;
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
