// Rows of a picture into a bitmap, whole or reduced by a whole factor as they arrive.
#include <algorithm>
#include <cstring>

#include "codecs/CodecsInternal.h"

namespace codecs::detail {

namespace {

// Largest k whose max(1, floor(w / k)) x max(1, floor(h / k)) still covers the fit of w x h into the box.
// The last block of a row or column takes the remainder too, so every result pixel
// stands for at least k x k source pixels and no thin edge strip becomes a whole pixel.
int64_t Factor(int64_t w, int64_t h, int maxW, int maxH) {
  if (maxW <= 0 || maxH <= 0 || (w <= maxW && h <= maxH)) return 1;
  const double s = std::min(double(maxW) / double(w), double(maxH) / double(h));
  const int64_t fw = std::max<int64_t>(1, int64_t(double(w) * s + 0.5));
  const int64_t fh = std::max<int64_t>(1, int64_t(double(h) * s + 0.5));
  // floor(w / k) >= fw  <=>  k <= w / fw; a side fitted to 1 pixel allows any k up to the
  // longer side (one block then takes that whole side).
  const int64_t most = std::max(w, h);
  const int64_t kx = fw > 1 ? w / fw : most;
  const int64_t ky = fh > 1 ? h / fh : most;
  return std::max<int64_t>(1, std::min({kx, ky, most}));
}

}  // namespace

PictureSink::PictureSink(gfx::Bitmap32& out, int maxW, int maxH) : out_(out), maxW_(maxW), maxH_(maxH) {}

PictureSink::PictureSink(gfx::Bitmap32& unused, RowReceiver& receiver)
    : out_(unused), receiver_(&receiver), maxW_(0), maxH_(0) {}

void PictureSink::Expect(int64_t w, int64_t h, std::string why) {
  expectW_ = w;
  expectH_ = h;
  expectWhy_ = std::move(why);
}

void PictureSink::Start(const std::string& name, int64_t w, int64_t h, int64_t fullW, int64_t fullH,
                        bool cleared) {
  if (fullW <= 0 || fullH <= 0) fullW = w, fullH = h;
  CheckDimensions(name, fullW, fullH);
  CheckDimensions(name, w, h);
  if (expectW_ > 0 && (fullW != expectW_ || fullH != expectH_)) Damaged(name, expectWhy_);
  w_ = int(w);
  h_ = int(h);
  k_ = int(Factor(w, h, maxW_, maxH_));
  if (receiver_) {
    scratch_.resize(size_t(w_));
    receiver_->Start(w_, h_);
    return;
  }
  if (k_ == 1) {
    if (cleared)
      out_.SetSize(w_, h_);
    else if (out_.Width() != w_ || out_.Height() != h_)
      out_.SetSizeUninitialized(w_, h_);  // the reader writes every pixel
    return;
  }
  outW_ = int(std::max<int64_t>(1, w / k_));
  outH_ = int(std::max<int64_t>(1, h / k_));
  sums_.assign(size_t(outW_) * size_t(outH_) * 4, 0);
  rowsSeen_.assign(size_t(outH_), 0);
  scratch_.resize(size_t(w_));
}

uint32_t* PictureSink::Row(int y) noexcept { return Whole() ? out_.ScanLine(y) : scratch_.data(); }

void PictureSink::Put(int y) noexcept {
  if (!Whole()) PutRow(y, scratch_.data());
}

void PictureSink::PutRow(int y, const uint32_t* px) noexcept {
  if (y < 0 || y >= h_) return;
  if (receiver_) {
    receiver_->Row(y, px);
    return;
  }
  if (!Reducing()) {
    uint32_t* row = out_.ScanLine(y);
    if (row != px) std::memcpy(row, px, size_t(w_) * 4);
    return;
  }
  const int oy = std::min(y / k_, outH_ - 1);
  uint64_t* s = &sums_[size_t(oy) * size_t(outW_) * 4];
  uint32_t all = 0xFF000000u;
  for (int x = 0; x < w_; ++x) all &= px[x];
  if (all == 0xFF000000u) {
    // An opaque row, as most are: plain sums, weighted by 255 once per block.
    for (int ox = 0; ox < outW_; ++ox, s += 4) {
      const int x0 = ox * k_, x1 = BlockEnd(ox);
      uint64_t b = 0, g = 0, r = 0;
      for (int x = x0; x < x1; ++x) {
        const uint32_t c = px[x];
        b += c & 255, g += (c >> 8) & 255, r += (c >> 16) & 255;
      }
      s[0] += 255 * uint64_t(x1 - x0), s[1] += 255 * b, s[2] += 255 * g, s[3] += 255 * r;
    }
    ++rowsSeen_[size_t(oy)];
    return;
  }
  for (int ox = 0; ox < outW_; ++ox, s += 4) {
    const int x0 = ox * k_, x1 = BlockEnd(ox);
    uint64_t a = 0, b = 0, g = 0, r = 0;
    for (int x = x0; x < x1; ++x) {
      const uint32_t c = px[x];
      const uint32_t ca = c >> 24;
      a += ca;
      b += (c & 255) * ca;
      g += ((c >> 8) & 255) * ca;
      r += ((c >> 16) & 255) * ca;
    }
    s[0] += a, s[1] += b, s[2] += g, s[3] += r;
  }
  ++rowsSeen_[size_t(oy)];
}

void PictureSink::Finish() {
  if (!Reducing()) return;
  out_.SetSizeUninitialized(outW_, outH_);
  for (int oy = 0; oy < outH_; ++oy) {
    uint32_t* row = out_.ScanLine(oy);
    const uint64_t* s = &sums_[size_t(oy) * size_t(outW_) * 4];
    for (int ox = 0; ox < outW_; ++ox, s += 4) {
      const uint64_t n = uint64_t(rowsSeen_[size_t(oy)]) * uint64_t(BlockEnd(ox) - ox * k_);
      if (n == 0) {
        row[ox] = 0xFFFFFFFFu;  // no row reached this block
        continue;
      }
      const uint64_t a = s[0];
      if (a == 0) {
        row[ox] = 0;
        continue;
      }
      auto mean = [a](uint64_t v) { return uint8_t((v + a / 2) / a); };
      row[ox] = gfx::ARGB(uint8_t((a + n / 2) / n), mean(s[3]), mean(s[2]), mean(s[1]));
    }
  }
  std::vector<uint64_t>().swap(sums_);
  std::vector<uint32_t>().swap(scratch_);
}

void RequireData(const std::string& name, uint64_t decodedBytes, uint64_t storedBytes, uint64_t maxRatio) {
  if (maxRatio > 0 && decodedBytes / maxRatio > storedBytes) Damaged(name, "данные изображения обрезаны");
}

}  // namespace codecs::detail
