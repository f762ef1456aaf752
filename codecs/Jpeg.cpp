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

// The compressed data from an input that is not in memory, 64 KiB at a time.
struct InputSource {
  jpeg_source_mgr pub;
  Input* in;
  uint64_t pos;
  JOCTET* buffer;
  size_t capacity;
};

void InitSource(j_decompress_ptr) {}

boolean FillInput(j_decompress_ptr c) {
  auto* s = reinterpret_cast<InputSource*>(c->src);
  size_t n = s->in->ReadSome(s->pos, s->buffer, s->capacity);
  s->pos += n;
  if (n == 0) {
    // As the library's own sources do: an end marker after a warning (an error for us).
    WARNMS(c, JWRN_JPEG_EOF);
    s->buffer[0] = 0xFF;
    s->buffer[1] = JPEG_EOI;
    n = 2;
  }
  s->pub.next_input_byte = s->buffer;
  s->pub.bytes_in_buffer = n;
  return TRUE;
}

void SkipInput(j_decompress_ptr c, long n) {
  auto* s = reinterpret_cast<InputSource*>(c->src);
  if (n <= 0) return;
  if (size_t(n) <= s->pub.bytes_in_buffer) {
    s->pub.next_input_byte += n;
    s->pub.bytes_in_buffer -= size_t(n);
    return;
  }
  s->pos += uint64_t(n) - s->pub.bytes_in_buffer;
  s->pub.bytes_in_buffer = 0;
}

void TermSource(j_decompress_ptr) {}

struct Decoder {
  jpeg_decompress_struct cinfo;
  ErrorManager err;
  jpeg_progress_mgr progress;
  InputSource source;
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

// mem: the whole file in memory, or empty to read through j->source.
bool ReadHeader(Decoder* j, Bytes mem) {
  if (setjmp(j->err.jump)) return false;
  jpeg_create_decompress(&j->cinfo);
  j->cinfo.mem->max_memory_to_use = kMaxLibraryMemory;
  j->progress.progress_monitor = OnProgress;
  j->cinfo.progress = &j->progress;
  if (!mem.empty()) {
    jpeg_mem_src(&j->cinfo, mem.data(), static_cast<unsigned long>(mem.size()));
  } else {
    InputSource& s = j->source;
    s.pub.init_source = InitSource;
    s.pub.fill_input_buffer = FillInput;
    s.pub.skip_input_data = SkipInput;
    s.pub.resync_to_restart = jpeg_resync_to_restart;
    s.pub.term_source = TermSource;
    s.pub.bytes_in_buffer = 0;
    s.pub.next_input_byte = nullptr;
    j->cinfo.src = &s.pub;
  }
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

// Adobe CMYK (inverted or not) to B, G, R, A.
void CmykRow(const uint8_t* work, uint8_t* out, JDIMENSION w, bool inverted) {
  for (JDIMENSION x = 0; x < w; ++x) {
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

// rows: one pointer per output row (the whole picture), or bandRows rows of a band that
// is handed to the sink row by row; work: a row of 4 × width bytes for CMYK.
bool ReadPixels(Decoder* j, uint8_t** rows, int bandRows, PictureSink* sink, uint8_t* work) {
  if (setjmp(j->err.jump)) return false;
  jpeg_decompress_struct& c = j->cinfo;
  jpeg_start_decompress(&c);
  const bool inverted = c.saw_Adobe_marker;
  while (c.output_scanline < c.output_height) {
    const JDIMENSION y0 = c.output_scanline;
    uint8_t** at = bandRows > 0 ? rows : rows + y0;
    const JDIMENSION room = bandRows > 0 ? JDIMENSION(bandRows) : c.output_height - y0;
    if (!j->cmyk) {
      jpeg_read_scanlines(&c, at, room);
    } else {
      JSAMPROW line = work;
      jpeg_read_scanlines(&c, &line, 1);
      CmykRow(work, at[0], c.output_width, inverted);
    }
    if (bandRows > 0)
      for (JDIMENSION y = y0; y < c.output_scanline; ++y)
        sink->PutRow(int(y), reinterpret_cast<const uint32_t*>(rows[y - y0]));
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

// From this quality on, the colour planes are not subsampled (4:4:4).
constexpr int kFullChromaQuality = 90;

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
  if (quality >= kFullChromaQuality) {
    // Colour at full resolution: at high quality, halving it would cost more than the
    // quality setting gains (sharp coloured edges, small text).
    for (int i = 0; i < c.num_components; ++i) c.comp_info[i].h_samp_factor = c.comp_info[i].v_samp_factor = 1;
  }
  jpeg_start_compress(&c, TRUE);
  while (c.next_scanline < c.image_height) {
    JSAMPROW row = reinterpret_cast<JSAMPROW>(const_cast<uint32_t*>(bmp->ScanLine(int(c.next_scanline))));
    jpeg_write_scanlines(&c, &row, 1);
  }
  jpeg_finish_compress(&c);
  return true;
}

}  // namespace

void ReadJpeg(Input& in, const std::string& name, PictureSink& sink) {
  Decoder j;
  std::memset(&j, 0, sizeof j);
  j.cinfo.err = &j.err.pub;
  InitErrors(j.err);
  struct Guard {
    Decoder& j;
    ~Guard() { jpeg_destroy_decompress(&j.cinfo); }
  } guard{j};
  if (in.Size() == 0) Damaged(name, "файл пуст");
  std::vector<JOCTET> buffer;
  const Bytes mem = in.Memory();
  if (mem.empty()) {
    buffer.resize(64 << 10);
    j.source.in = &in;
    j.source.buffer = buffer.data();
    j.source.capacity = buffer.size();
  }
  if (!ReadHeader(&j, mem)) Damaged(name, j.err.message);
  const int64_t fullW = j.cinfo.image_width, fullH = j.cinfo.image_height;
  CheckDimensions(name, fullW, fullH);
  // Each 8 x 8 block costs at least a bit of Huffman code in every scan that holds it, so
  // a real file covers at most about 512 pixels a byte (a grey picture's lone DC scan; the
  // usual encoders' smallest give 256). Components left out of every scan could claim any
  // size, the library making grey of what the data lacks: above 4 megapixels a Huffman
  // file needs a byte per 1024 pixels. Arithmetic codes lawfully hold a flat picture of
  // megapixels in a few hundred bytes, so they keep only the pixel limit.
  if (fullW * fullH > kFreePixels && !j.cinfo.arith_code)
    RequireData(name, uint64_t(fullW * fullH), in.Size(), 1024);
  if (!SetUp(&j, ChooseScale(fullW, fullH, sink.MaxWidth(), sink.MaxHeight()))) Damaged(name, j.err.message);
  // A bitmap of the right size is used as it is (every pixel is written, so no clearing
  // pass); another size keeps the memory it has when that is large enough.
  sink.Start(name, j.cinfo.output_width, j.cinfo.output_height, fullW, fullH);
  const size_t w = sink.Width();
  std::vector<uint8_t*> rows;
  std::vector<uint32_t> band;
  int bandRows = 0;
  if (gfx::Bitmap32* whole = sink.Whole()) {
    rows.resize(size_t(whole->Height()));
    for (int y = 0; y < whole->Height(); ++y) rows[size_t(y)] = reinterpret_cast<uint8_t*>(whole->ScanLine(y));
  } else {
    bandRows = j.cmyk ? 1 : 16;
    band.resize(w * size_t(bandRows));
    for (int y = 0; y < bandRows; ++y) rows.push_back(reinterpret_cast<uint8_t*>(&band[w * size_t(y)]));
  }
  std::vector<uint8_t> work(j.cmyk ? w * 4 : 0);
  if (!ReadPixels(&j, rows.data(), bandRows, &sink, work.data())) Damaged(name, j.err.message);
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
