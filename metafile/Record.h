#pragma once
// Bounds-checked reading of one metafile record, and the errors of the players.
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include <QPointF>

namespace metafile::detail {

using Bytes = std::span<const uint8_t>;

// A record's fields do not fit the record (or make no sense): the record is skipped.
struct BadRecord {};

// Throws codecs::CodecError "Файл «name» повреждён: why".
[[noreturn]] void Damaged(const std::string& name, const std::string& why);
// Throws unless 1 <= w, h and the picture is within the program's pixel limit.
void CheckPictureSize(const std::string& name, int64_t w, int64_t h);

class Record {
 public:
  explicit Record(Bytes bytes) : b_(bytes) {}
  size_t Size() const { return b_.size(); }
  bool Has(size_t at, size_t len) const { return at <= b_.size() && len <= b_.size() - at; }
  void Need(size_t at, size_t len) const {
    if (!Has(at, len)) throw BadRecord{};
  }
  uint8_t U8(size_t at) const {
    Need(at, 1);
    return b_[at];
  }
  uint16_t U16(size_t at) const {
    Need(at, 2);
    return uint16_t(b_[at] | (b_[at + 1] << 8));
  }
  int16_t I16(size_t at) const { return int16_t(U16(at)); }
  uint32_t U32(size_t at) const {
    Need(at, 4);
    return uint32_t(b_[at]) | (uint32_t(b_[at + 1]) << 8) | (uint32_t(b_[at + 2]) << 16) |
           (uint32_t(b_[at + 3]) << 24);
  }
  int32_t I32(size_t at) const { return int32_t(U32(at)); }
  float F32(size_t at) const {
    const uint32_t u = U32(at);
    float f;
    std::memcpy(&f, &u, 4);
    return f;
  }
  Bytes Sub(size_t at, size_t len) const {
    Need(at, len);
    return b_.subspan(at, len);
  }
  // count points from at: 32-bit (x, y) pairs, or 16-bit ones when small.
  std::vector<QPointF> Points(size_t at, uint64_t count, bool small) const {
    const size_t each = small ? 4 : 8;
    if (count > b_.size() / each) throw BadRecord{};
    Need(at, size_t(count) * each);
    std::vector<QPointF> pts(static_cast<size_t>(count));
    for (size_t i = 0; i < pts.size(); ++i) {
      const size_t p = at + i * each;
      pts[i] = small ? QPointF(I16(p), I16(p + 2)) : QPointF(I32(p), I32(p + 4));
    }
    return pts;
  }

 private:
  Bytes b_;
};

}  // namespace metafile::detail
