/*
 * Takes decoded picture rows from a reader to a bitmap: a block reader supplies the raw bytes, the
 * Check functions turn down sizes that are too large or that the data cannot fill, and a sink
 * receives each row. DibSink stores rows as they are, while ReducingSink converts them to B, G, R
 * for an AreaReducer. The reducer sums rows into two accumulators and writes a destination row out
 * once a source row starts beyond it. It counts rows by arrival, so they must come in the
 * announced order, and Finish comes last because it gives the bitmap away.
 */
#include "thumbs/ThumbnailRows.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace thumbs {

BlockReader::BlockReader(const std::string& path) : path_(path) {
  file_ = std::fopen(path.c_str(), "rb");
  if (!file_) throw ReadError("Не удаётся открыть файл «" + path + "»: " + std::strerror(errno));
  // The size is found by seeking to the end and back. On failure the file is closed by hand,
  // because the destructor does not run for an object whose constructor threw.
  if (std::fseek(file_, 0, SEEK_END) != 0 || (size_ = std::ftell(file_)) < 0 || std::fseek(file_, 0, SEEK_SET) != 0) {
    std::fclose(file_);
    throw ReadError("Не удаётся прочитать файл «" + path + "»");
  }
}

BlockReader::~BlockReader() { std::fclose(file_); }

void BlockReader::Fill() {
  std::memset(buf_, 0, sizeof buf_);
  std::fread(buf_, 1, sizeof buf_, file_);
  if (std::ferror(file_)) throw ReadError("Ошибка чтения файла «" + path_ + "»");
  left_ = kBlock;
  pos_ = 0;
}

void BlockReader::Bytes(uint8_t* dst, size_t n) {
  while (n > 0) {
    if (left_ == 0) Fill();
    const size_t take = std::min(n, size_t(left_));
    std::memcpy(dst, buf_ + pos_, take);
    dst += take;
    n -= take;
    pos_ += int(take);
    left_ -= int(take);
  }
}

void BlockReader::Skip(size_t n) {
  while (n > 0) {
    if (left_ == 0) Fill();
    const size_t take = std::min(n, size_t(left_));
    n -= take;
    pos_ += int(take);
    left_ -= int(take);
  }
}

void BlockReader::Seek(int64_t pos) {
  if (pos < 0 || pos > size_ || std::fseek(file_, long(pos), SEEK_SET) != 0)
    throw ReadError("Ошибка чтения файла «" + path_ + "»: позиция за пределами файла");
  // The buffered bytes belong to the old position; with left_ at 0 the next read goes through Fill
  // at the new one.
  left_ = 0;
  pos_ = 0;
}

void CheckPictureSize(const std::string& path, int64_t width, int64_t height) {
  if (width * height > gfx::kMaxPixels)
    throw ReadError("Изображение в файле «" + path + "» слишком велико (" + std::to_string(width) + " x " +
                    std::to_string(height) + ")");
}

void CheckPacketData(const std::string& path, uint64_t units, uint64_t unitsPerPacket, uint64_t bytesPerPacket,
                     int64_t dataBytes) {
  // Packets are rounded up: 1000 units at 128 per packet need 8 packets, so at 2 bytes each the
  // file must hold at least 16 bytes.
  const uint64_t least = (units + unitsPerPacket - 1) / unitsPerPacket * bytesPerPacket;
  if (least > uint64_t(std::max<int64_t>(dataBytes, 0)))
    throw ReadError("Файл «" + path + "» повреждён: его данных не хватит и на малую часть изображения");
}

void DibSink::Start(int width, int height, int bits, const std::vector<gfx::Color32>& palette, bool) {
  dib_.SetSize(width, height, bits);
  for (int i = 0; i < dib_.PaletteSize() && i < int(palette.size()); ++i)
    dib_.SetPaletteColor(i, gfx::RedOf(palette[i]), gfx::GreenOf(palette[i]), gfx::BlueOf(palette[i]));
}

void DibSink::Row(int y, const uint8_t* data) {
  // Only the bytes that carry pixels are copied: 10 pixels of 1 bit take (10 + 7) / 8 = 2 bytes.
  const size_t bytes = (size_t(dib_.Width()) * dib_.BitsPerPixel() + 7) / 8;
  std::memcpy(dib_.ScanLine(y), data, bytes);
}

void RowToBgr(const uint8_t* row, int width, int bits, const std::vector<gfx::Color32>& palette, uint8_t* bgr) {
  auto put = [&](int x, gfx::Color32 c) {
    bgr[3 * x] = gfx::BlueOf(c);
    bgr[3 * x + 1] = gfx::GreenOf(c);
    bgr[3 * x + 2] = gfx::RedOf(c);
  };
  switch (bits) {
    case 1:
      // Pixel 10 sits in byte 1 and is shifted down by 7 − 2 = 5 bits.
      for (int x = 0; x < width; ++x) put(x, palette[(row[x >> 3] >> (7 - (x & 7))) & 1]);
      break;
    case 8:
      for (int x = 0; x < width; ++x) put(x, palette[row[x]]);
      break;
    default: std::memcpy(bgr, row, size_t(width) * 3); break;
  }
}

std::vector<AreaReducer::Axis> AreaReducer::MakeAxis(int src, int dst) {
  // Source pixel i covers [i·dst, (i+1)·dst), destination pixel j covers [j·src, (j+1)·src).
  std::vector<Axis> axis(size_t(std::max(src, 0)));
  // With src 3 and dst 2, pixel 0 covers [0, 2) and gives {0, 2, 0}, pixel 1 crosses the edge at 3
  // and gives {0, 1, 1}, and pixel 2 gives {1, 2, 0}. Each destination pixel so collects a total
  // weight of src.
  for (int i = 0; i < src; ++i) {
    const int64_t begin = int64_t(i) * dst, end = begin + dst;
    const int j = int(begin / src);
    const int64_t edge = int64_t(j + 1) * src;
    axis[i] = end <= edge ? Axis{j, uint32_t(dst), 0} : Axis{j, uint32_t(edge - begin), uint32_t(end - edge)};
  }
  return axis;
}

AreaReducer::AreaReducer(int srcW, int srcH, int dstW, int dstH, bool bottomUp)
    : srcW_(std::max(srcW, 0)), srcH_(std::max(srcH, 0)), bottomUp_(bottomUp) {
  dstW_ = std::clamp(dstW, srcW_ > 0 ? 1 : 0, srcW_);
  dstH_ = std::clamp(dstH, srcH_ > 0 ? 1 : 0, srcH_);
  // One empty side empties both. AddRow then returns at once and FlushRow, which divides by
  // divisor_, is never reached.
  if (dstW_ == 0 || dstH_ == 0) dstW_ = dstH_ = 0;
  xs_ = MakeAxis(srcW_, dstW_);
  ys_ = MakeAxis(srcH_, dstH_);
  hrow_.assign(size_t(dstW_) * 3, 0);
  cur_.assign(size_t(dstW_) * 3, 0);
  next_.assign(size_t(dstW_) * 3, 0);
  // Total weight of one destination pixel: srcW_ across times srcH_ down.
  divisor_ = uint64_t(srcW_) * uint64_t(srcH_);
  out_.SetSize(dstW_, dstH_);
}

void AreaReducer::FlushRow() {
  if (curRow_ < dstH_) {
    uint8_t* dst = out_.ScanLine(bottomUp_ ? dstH_ - 1 - curRow_ : curRow_);
    // Adding half the divisor rounds to nearest: a sum of 30 over 12 gives (30 + 6) / 12 = 3.
    for (size_t k = 0; k < cur_.size(); ++k) dst[k] = uint8_t((cur_[k] + divisor_ / 2) / divisor_);
  }
  // What the last source row spilled over the edge is the start of the next destination row.
  cur_.swap(next_);
  std::fill(next_.begin(), next_.end(), 0);
  ++curRow_;
}

void AreaReducer::AddRow(const uint8_t* bgr) {
  if (rowsIn_ >= srcH_ || dstW_ == 0) return;
  std::fill(hrow_.begin(), hrow_.end(), 0);
  for (int x = 0; x < srcW_; ++x) {
    const Axis& a = xs_[x];
    uint32_t* h = &hrow_[size_t(a.first) * 3];
    const uint8_t* p = bgr + 3 * size_t(x);
    h[0] += p[0] * a.w0;
    h[1] += p[1] * a.w0;
    h[2] += p[2] * a.w0;
    // The last source pixel ends exactly on the last edge and has w1 = 0, so h[3] to h[5] stay
    // inside hrow_.
    if (a.w1) {
      h[3] += p[0] * a.w1;
      h[4] += p[1] * a.w1;
      h[5] += p[2] * a.w1;
    }
  }
  const Axis& r = ys_[rowsIn_++];
  while (curRow_ < r.first) FlushRow();
  for (size_t k = 0; k < hrow_.size(); ++k) {
    cur_[k] += uint64_t(hrow_[k]) * r.w0;
    if (r.w1) next_[k] += uint64_t(hrow_[k]) * r.w1;
  }
}

gfx::Dib24 AreaReducer::Finish() {
  while (curRow_ < dstH_) FlushRow();
  return std::move(out_);
}

gfx::Dib24 ReduceBitmap(const gfx::Bitmap32& src, int w, int h) {
  AreaReducer reducer(src.Width(), src.Height(), w, h, false);
  std::vector<uint8_t> bgr(size_t(src.Width()) * 3);
  for (int y = 0; y < src.Height(); ++y) {
    const uint32_t* p = src.ScanLine(y);
    for (int x = 0; x < src.Width(); ++x) {
      bgr[3 * x] = gfx::BlueOf(p[x]);
      bgr[3 * x + 1] = gfx::GreenOf(p[x]);
      bgr[3 * x + 2] = gfx::RedOf(p[x]);
    }
    reducer.AddRow(bgr.data());
  }
  return reducer.Finish();
}

gfx::Dib24 ReduceDib(const gfx::Dib& src, int w, int h) {
  AreaReducer reducer(src.Width(), src.Height(), w, h, false);
  std::vector<gfx::Color32> palette(size_t(src.PaletteSize()));
  for (int i = 0; i < src.PaletteSize(); ++i) palette[i] = src.PaletteColor(i);
  std::vector<uint8_t> bgr(size_t(src.Width()) * 3);
  for (int y = 0; y < src.Height(); ++y) {
    RowToBgr(src.ScanLine(y), src.Width(), src.BitsPerPixel(), palette, bgr.data());
    reducer.AddRow(bgr.data());
  }
  return reducer.Finish();
}

void ReducingSink::Start(int width, int height, int bits, const std::vector<gfx::Color32>& palette,
                         bool bottomUp) {
  started_ = true;
  srcW_ = width;
  srcH_ = height;
  bits_ = bits;
  palette_ = palette;
  int w = width, h = height;
  // An empty picture keeps its own size and target_ is not asked, so it need not handle a zero
  // side.
  if (width > 0 && height > 0) target_(width, height, w, h);
  bgr_.assign(size_t(std::max(width, 0)) * 3, 0);
  reducer_ = std::make_unique<AreaReducer>(width, height, w, h, bottomUp);
}

void ReducingSink::Row(int, const uint8_t* data) {
  RowToBgr(data, srcW_, bits_, palette_, bgr_.data());
  reducer_->AddRow(bgr_.data());
}

// Without a Start there is no reducer, and the result is a default bitmap.
gfx::Dib24 ReducingSink::Finish() { return reducer_ ? reducer_->Finish() : gfx::Dib24(); }

}  // namespace thumbs
