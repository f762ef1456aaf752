// GIF through giflib: the first frame on the logical screen, and the LZW writer.
#include <algorithm>
#include <cstring>

#include <gif_lib.h>

#include "codecs/CodecsInternal.h"
#include "codecs/Quantize.h"

namespace codecs::detail {

namespace {

struct Source {
  Input* in;
  uint64_t pos;
};

int ReadFn(GifFileType* gif, GifByteType* dst, int n) {
  auto* s = static_cast<Source*>(gif->UserData);
  const size_t take = s->in->ReadSome(s->pos, dst, size_t(std::max(n, 0)));
  s->pos += take;
  return int(take);
}

// Runs inside the C library: a failure is a short write, never an exception.
int WriteFn(GifFileType* gif, const GifByteType* src, int n) {
  auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
  try {
    out->insert(out->end(), src, src + n);
  } catch (...) {
    return 0;
  }
  return n;
}

std::string GifMessage(int code) {
  const char* s = GifErrorString(code);
  return s ? s : "ошибка GIF";
}

// The largest number of pixels one byte of LZW data can give: every code is at least a
// bit wide and stands for at most 4096 pixels.
constexpr uint64_t kMaxLzwRatio = 8 * 4096;

class Reader {
 public:
  Reader(Input& in, const std::string& name) : src_{&in, 0}, name_(name) {
    int err = 0;
    gif_ = DGifOpen(&src_, ReadFn, &err);
    if (!gif_) Damaged(name_, GifMessage(err));
  }
  ~Reader() {
    int err = 0;
    DGifCloseFile(gif_, &err);
  }
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;

  [[noreturn]] void Fail() { Damaged(name_, GifMessage(gif_->Error)); }

  void FirstFrame(PictureSink& sink) {
    int transparent = -1;
    for (;;) {
      GifRecordType type;
      if (DGifGetRecordType(gif_, &type) == GIF_ERROR) Fail();
      if (type == TERMINATE_RECORD_TYPE) Damaged(name_, "нет ни одного кадра");
      if (type == EXTENSION_RECORD_TYPE) {
        int code = 0;
        GifByteType* ext = nullptr;
        if (DGifGetExtension(gif_, &code, &ext) == GIF_ERROR) Fail();
        if (code == GRAPHICS_EXT_FUNC_CODE && ext && ext[0] >= 4)
          transparent = (ext[1] & 1) ? ext[4] : -1;
        while (ext) {
          if (DGifGetExtensionNext(gif_, &ext) == GIF_ERROR) Fail();
        }
        continue;
      }
      if (type != IMAGE_DESC_RECORD_TYPE) continue;
      ReadImage(sink, transparent);
      // The record after the frame must be readable too: a cut-off file fails here.
      if (DGifGetRecordType(gif_, &type) == GIF_ERROR) Fail();
      return;
    }
  }

 private:
  void ReadImage(PictureSink& sink, int transparent) {
    if (DGifGetImageDesc(gif_) == GIF_ERROR) Fail();
    const GifImageDesc& d = gif_->Image;
    int64_t left = d.Left, top = d.Top;
    const int64_t fw = d.Width, fh = d.Height;
    CheckDimensions(name_, fw, fh);
    const uint64_t rest = src_.in->Size() - std::min(src_.pos, src_.in->Size());
    RequireData(name_, uint64_t(fw * fh), rest, kMaxLzwRatio);
    int64_t w = std::max<int64_t>(gif_->SWidth, left + fw);
    int64_t h = std::max<int64_t>(gif_->SHeight, top + fh);
    CheckDimensions(name_, w, h);
    // The screen around the frame holds no data: a frame placed far off, or a small one on
    // a huge screen, would make megapixels of white out of a few bytes. Beyond 4 megapixels
    // of such white the picture is the frame alone.
    if (w * h - fw * fh > kFreePixels) left = top = 0, w = fw, h = fh;
    const ColorMapObject* map = d.ColorMap ? d.ColorMap : gif_->SColorMap;
    if (!map || map->ColorCount <= 0 || !map->Colors) Damaged(name_, "нет палитры");
    // Uncovered and transparent pixels are white, as everywhere in the readers.
    sink.Start(name_, w, h);
    gfx::Bitmap32* whole = sink.Whole();
    if (whole) whole->Fill(0xFFFFFFFFu);
    std::vector<GifPixelType> line(static_cast<size_t>(fw));
    auto putRow = [&](int64_t y) {
      uint32_t* screen = sink.Row(int(top + y));
      if (!whole) std::fill(screen, screen + w, 0xFFFFFFFFu);
      uint32_t* row = screen + left;
      for (int64_t x = 0; x < fw; ++x) {
        const int i = line[size_t(x)];
        if (i == transparent) continue;
        if (i >= map->ColorCount) {
          row[x] = 0xFF000000u;
          continue;
        }
        const GifColorType& c = map->Colors[i];
        row[x] = gfx::ARGB(255, c.Red, c.Green, c.Blue);
      }
      sink.Put(int(top + y));
    };
    if (d.Interlace) {
      static const int kStart[4] = {0, 4, 2, 1}, kStep[4] = {8, 8, 4, 2};
      for (int pass = 0; pass < 4; ++pass)
        for (int64_t y = kStart[pass]; y < fh; y += kStep[pass]) {
          if (DGifGetLine(gif_, line.data(), int(fw)) == GIF_ERROR) Fail();
          putRow(y);
        }
    } else {
      for (int64_t y = 0; y < fh; ++y) {
        if (DGifGetLine(gif_, line.data(), int(fw)) == GIF_ERROR) Fail();
        putRow(y);
      }
    }
    if (whole) return;
    // The screen around the frame.
    for (int64_t y = 0; y < h; ++y) {
      if (y >= top && y < top + fh) continue;
      uint32_t* screen = sink.Row(int(y));
      std::fill(screen, screen + w, 0xFFFFFFFFu);
      sink.Put(int(y));
    }
  }

  Source src_;
  const std::string& name_;
  GifFileType* gif_ = nullptr;
};

}  // namespace

void ReadGif(Input& in, const std::string& name, PictureSink& sink) {
  Reader reader(in, name);
  reader.FirstFrame(sink);
}

}  // namespace codecs::detail

namespace codecs {

std::vector<uint8_t> EncodeGif(const gfx::Bitmap32& bmp, GifColors colors, bool dither) {
  detail::RequireNotEmpty(bmp.Width(), bmp.Height());
  if (bmp.Width() > 65535 || bmp.Height() > 65535) throw CodecError("изображение слишком велико для GIF");
  const int maxColors = colors == GifColors::Auto ? 256 : int(colors);
  const IndexedPicture pic = Quantize(bmp, maxColors, dither);
  int bits = 1;
  while ((1 << bits) < int(pic.palette.size())) ++bits;
  std::vector<GifColorType> entries(size_t(1) << bits, GifColorType{0, 0, 0});
  for (size_t i = 0; i < pic.palette.size(); ++i) {
    const uint32_t c = pic.palette[i];
    entries[i] = GifColorType{uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)};
  }
  std::vector<uint8_t> out;
  int err = 0;
  GifFileType* gif = EGifOpen(&out, detail::WriteFn, &err);
  if (!gif) throw CodecError("ошибка записи GIF: " + detail::GifMessage(err));
  ColorMapObject* map = GifMakeMapObject(1 << bits, entries.data());
  bool ok = map && EGifPutScreenDesc(gif, bmp.Width(), bmp.Height(), bits, 0, map) != GIF_ERROR &&
            EGifPutImageDesc(gif, 0, 0, bmp.Width(), bmp.Height(), false, nullptr) != GIF_ERROR;
  for (int y = 0; ok && y < bmp.Height(); ++y) {
    auto* row = const_cast<GifPixelType*>(pic.indices.data() + size_t(y) * size_t(bmp.Width()));
    ok = EGifPutLine(gif, row, bmp.Width()) != GIF_ERROR;
  }
  if (!ok) err = gif->Error;
  GifFreeMapObject(map);
  int closeErr = 0;
  if (EGifCloseFile(gif, &closeErr) == GIF_ERROR && ok) ok = false, err = closeErr;
  if (!ok) throw CodecError("ошибка записи GIF: " + detail::GifMessage(err));
  return out;
}

}  // namespace codecs
