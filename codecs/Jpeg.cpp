// JPEG through libjpeg. Errors and corrupt-data warnings jump back to us (the library's
// own handler would end the process); the jumps happen only inside the small C-style
// stage functions below, which hold no C++ objects.
#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>
#include <jerror.h>

#include "codecs/CodecsInternal.h"

namespace codecs::detail {

namespace {

struct ErrorManager {
  jpeg_error_mgr pub;
  jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

void OnError(j_common_ptr c) {
  auto* e = reinterpret_cast<ErrorManager*>(c->err);
  (*c->err->format_message)(c, e->message);
  std::longjmp(e->jump, 1);
}

// Warnings that mean the data is cut short or garbled are errors for us; the rest
// (extra bytes between markers and the like) are harmless and ignored.
void OnMessage(j_common_ptr c, int level) {
  if (level >= 0) return;
  const int code = c->err->msg_code;
  if (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER || code == JWRN_MUST_RESYNC ||
      code == JWRN_HUFF_BAD_CODE || code == JWRN_BOGUS_PROGRESSION || code == JWRN_NOT_SEQUENTIAL)
    OnError(c);
}

void OnOutput(j_common_ptr) {}

void InitErrors(ErrorManager& e) {
  jpeg_std_error(&e.pub);
  e.pub.error_exit = OnError;
  e.pub.emit_message = OnMessage;
  e.pub.output_message = OnOutput;
  e.message[0] = 0;
}

// Enough for the coefficient buffers of a progressive picture at the pixel limit.
constexpr long kMaxLibraryMemory = 1800L << 20;

struct Decoder {
  jpeg_decompress_struct cinfo;
  ErrorManager err;
  jpeg_progress_mgr progress;
  bool cmyk;
};

// A progressive file needs a dozen scans; thousands of tiny ones only burn time.
constexpr int kMaxScans = 1000;

void OnProgress(j_common_ptr c) {
  auto* d = reinterpret_cast<j_decompress_ptr>(c);
  if (d->input_scan_number > kMaxScans) {
    auto* e = reinterpret_cast<ErrorManager*>(c->err);
    std::snprintf(e->message, sizeof e->message, "слишком много проходов (%d)", d->input_scan_number);
    std::longjmp(e->jump, 1);
  }
}

bool ReadHeader(Decoder* j, const uint8_t* data, size_t size) {
  if (setjmp(j->err.jump)) return false;
  jpeg_create_decompress(&j->cinfo);
  j->cinfo.mem->max_memory_to_use = kMaxLibraryMemory;
  j->progress.progress_monitor = OnProgress;
  j->cinfo.progress = &j->progress;
  jpeg_mem_src(&j->cinfo, data, static_cast<unsigned long>(size));
  jpeg_read_header(&j->cinfo, TRUE);
  return true;
}

bool SetUp(Decoder* j, unsigned scaleNum) {
  if (setjmp(j->err.jump)) return false;
  jpeg_decompress_struct& c = j->cinfo;
  j->cmyk = c.jpeg_color_space == JCS_CMYK || c.jpeg_color_space == JCS_YCCK;
  c.out_color_space = j->cmyk ? JCS_CMYK : JCS_EXT_BGRA;
  c.dct_method = JDCT_ISLOW;
  c.scale_num = scaleNum;
  c.scale_denom = 8;
  jpeg_calc_output_dimensions(&c);
  return true;
}

// rows: one pointer per output row; work: a row of 4 × width bytes for CMYK.
bool ReadPixels(Decoder* j, uint8_t** rows, uint8_t* work) {
  if (setjmp(j->err.jump)) return false;
  jpeg_decompress_struct& c = j->cinfo;
  jpeg_start_decompress(&c);
  const bool inverted = c.saw_Adobe_marker;
  while (c.output_scanline < c.output_height) {
    if (!j->cmyk) {
      jpeg_read_scanlines(&c, rows + c.output_scanline, c.output_height - c.output_scanline);
      continue;
    }
    uint8_t* out = rows[c.output_scanline];
    JSAMPROW line = work;
    jpeg_read_scanlines(&c, &line, 1);
    for (JDIMENSION x = 0; x < c.output_width; ++x) {
      unsigned cc = work[4 * x], m = work[4 * x + 1], y = work[4 * x + 2], k = work[4 * x + 3];
      if (!inverted) {
        cc = 255 - cc, m = 255 - m, y = 255 - y, k = 255 - k;
      }
      out[4 * x + 0] = uint8_t((y * k + 127) / 255);
      out[4 * x + 1] = uint8_t((m * k + 127) / 255);
      out[4 * x + 2] = uint8_t((cc * k + 127) / 255);
      out[4 * x + 3] = 255;
    }
  }
  jpeg_finish_decompress(&c);
  return true;
}

// Smallest n/8 whose result still covers the picture fitted into maxW × maxH.
unsigned ChooseScale(int64_t w, int64_t h, int maxW, int maxH) {
  if (maxW <= 0 || maxH <= 0 || (w <= maxW && h <= maxH)) return 8;
  const double s = std::min(double(maxW) / double(w), double(maxH) / double(h));
  const int64_t fw = std::max<int64_t>(1, int64_t(w * s + 0.5));
  const int64_t fh = std::max<int64_t>(1, int64_t(h * s + 0.5));
  for (unsigned n = 1; n < 8; ++n)
    if ((w * n + 7) / 8 >= fw && (h * n + 7) / 8 >= fh) return n;
  return 8;
}

struct Encoder {
  jpeg_compress_struct cinfo;
  ErrorManager err;
  unsigned char* out;
  unsigned long outSize;
};

bool Compress(Encoder* j, const gfx::Bitmap32* bmp, int quality) {
  if (setjmp(j->err.jump)) return false;
  jpeg_compress_struct& c = j->cinfo;
  jpeg_create_compress(&c);
  jpeg_mem_dest(&c, &j->out, &j->outSize);
  c.image_width = JDIMENSION(bmp->Width());
  c.image_height = JDIMENSION(bmp->Height());
  c.input_components = 4;
  c.in_color_space = JCS_EXT_BGRX;
  jpeg_set_defaults(&c);
  c.dct_method = JDCT_ISLOW;
  jpeg_set_quality(&c, quality, TRUE);
  jpeg_start_compress(&c, TRUE);
  while (c.next_scanline < c.image_height) {
    JSAMPROW row = reinterpret_cast<JSAMPROW>(const_cast<uint32_t*>(bmp->ScanLine(int(c.next_scanline))));
    jpeg_write_scanlines(&c, &row, 1);
  }
  jpeg_finish_compress(&c);
  return true;
}

}  // namespace

gfx::Bitmap32 DecodeJpeg(Bytes data, const std::string& name, int maxW, int maxH) {
  gfx::Bitmap32 out;
  DecodeJpegInto(data, name, maxW, maxH, out);
  return out;
}

void DecodeJpegInto(Bytes data, const std::string& name, int maxW, int maxH, gfx::Bitmap32& out) {
  Decoder j;
  std::memset(&j, 0, sizeof j);
  j.cinfo.err = &j.err.pub;
  InitErrors(j.err);
  struct Guard {
    Decoder& j;
    ~Guard() { jpeg_destroy_decompress(&j.cinfo); }
  } guard{j};
  if (data.empty()) Damaged(name, "файл пуст");
  if (!ReadHeader(&j, data.data(), data.size())) Damaged(name, j.err.message);
  CheckDimensions(name, j.cinfo.image_width, j.cinfo.image_height);
  if (!SetUp(&j, ChooseScale(j.cinfo.image_width, j.cinfo.image_height, maxW, maxH)))
    Damaged(name, j.err.message);
  // Every pixel is written below, so a bitmap of the right size is used as it is (no
  // clearing pass); another size keeps the memory it has when that is large enough.
  const int w = int(j.cinfo.output_width), h = int(j.cinfo.output_height);
  if (out.Width() != w || out.Height() != h) out.SetSizeUninitialized(w, h);  // every row is decoded into it
  std::vector<uint8_t*> rows(static_cast<size_t>(out.Height()));
  for (int y = 0; y < out.Height(); ++y) rows[size_t(y)] = reinterpret_cast<uint8_t*>(out.ScanLine(y));
  std::vector<uint8_t> work(j.cmyk ? size_t(out.Width()) * 4 : 0);
  if (!ReadPixels(&j, rows.data(), work.data())) {
    out.Clear();  // no half-decoded, partly uninitialised picture survives an error
    Damaged(name, j.err.message);
  }
}

}  // namespace codecs::detail

namespace codecs {

std::vector<uint8_t> EncodeJpeg(const gfx::Bitmap32& bmp, int quality) {
  detail::RequireNotEmpty(bmp.Width(), bmp.Height());
  if (bmp.Width() > JPEG_MAX_DIMENSION || bmp.Height() > JPEG_MAX_DIMENSION)
    throw CodecError("изображение слишком велико для JPEG");
  detail::Encoder j;
  std::memset(&j, 0, sizeof j);
  j.cinfo.err = &j.err.pub;
  detail::InitErrors(j.err);
  const bool ok = detail::Compress(&j, &bmp, std::clamp(quality, 1, 100));
  std::vector<uint8_t> result;
  if (ok) result.assign(j.out, j.out + j.outSize);
  jpeg_destroy_compress(&j.cinfo);
  std::free(j.out);
  if (!ok) throw CodecError(std::string("ошибка сжатия JPEG: ") + j.err.message);
  return result;
}

}  // namespace codecs
