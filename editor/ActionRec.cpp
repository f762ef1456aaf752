/*
 * Converts recorded actions between TActionRec and their fixed-size byte form, field by field
 * through the little-endian helpers, so the bytes depend neither on struct padding nor on the
 * processor's byte order. ParseActionRecords checks and decodes a buffer without touching the
 * shared slots; StoreActionRecords is the step that fills them, and SerializeStoredActions writes
 * them out again. FromBytes and ToBytes have to cover the same fields at the same offsets, or a
 * record would change by being loaded and saved.
 */
#include "editor/ActionRec.h"

#include "editor/Cp1251.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>

namespace editor {

// One element more than kMaxActions, so that a slot number is the index itself: action 50 is the
// last element, ActionRecords[50].
std::array<TActionRec, kMaxActions + 1> ActionRecords{};
int ActionIndex = 0;

namespace {

// Built from single bytes, so p needs no alignment. The bytes 60 04 00 00 give 0x0460, which is
// 1120.
uint32_t GetU32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint64_t GetU64(const uint8_t* p) { return uint64_t(GetU32(p)) | uint64_t(GetU32(p + 4)) << 32; }
void PutU32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (8 * i));
}
void PutU64(uint8_t* p, uint64_t v) {
  PutU32(p, uint32_t(v));
  PutU32(p + 4, uint32_t(v >> 32));
}

// Keeps the bit pattern, so negative numbers survive: FF FF FF FF reads as -1.
int32_t GetI32(const uint8_t* p) { return std::bit_cast<int32_t>(GetU32(p)); }
void PutI32(uint8_t* p, int32_t v) { PutU32(p, std::bit_cast<uint32_t>(v)); }

QByteArray GetText(const uint8_t* p, int capacity) {
  // The limit keeps the read inside the field. S4 starts at 943 and its 120 characters end just
  // before B1 at 1064; a length byte of 200 would otherwise pull in B1 and the fields after it.
  const int len = std::min<int>(p[0], capacity);
  return QByteArray(reinterpret_cast<const char*>(p + 1), len);
}
// Writes the length byte and the characters; the bytes after them stay.
void PutText(uint8_t* p, const QByteArray& text, int capacity) {
  // Needed even though the setters cut their text, because the fields are public and can be
  // assigned directly. Every capacity is below 256, so the length fits its byte.
  const int len = std::min<int>(int(text.size()), capacity);
  p[0] = uint8_t(len);
  std::memcpy(p + 1, text.constData(), size_t(len));
}

// The cut comes after encoding, when one character is one byte, so capacity counts both and no
// character can be split.
QByteArray Encode(const QString& text, int capacity) { return ToCp1251(text).left(capacity); }

}  // namespace

void TActionRec::SetName(const QString& key) { Name = Encode(key, kNameCapacity); }
void TActionRec::SetS1(const QString& text) { S1 = Encode(text, kTextCapacity); }
void TActionRec::SetS2(const QString& text) { S2 = Encode(text, kTextCapacity); }
void TActionRec::SetS3(const QString& text) { S3 = Encode(text, kTextCapacity); }
void TActionRec::SetS4(const QString& fontName) { S4 = Encode(fontName, kFontCapacity); }

QString TActionRec::NameText() const { return FromCp1251(Name); }
QString TActionRec::S1Text() const { return FromCp1251(S1); }
QString TActionRec::S2Text() const { return FromCp1251(S2); }
QString TActionRec::S3Text() const { return FromCp1251(S3); }
QString TActionRec::S4Text() const { return FromCp1251(S4); }

TActionRec TActionRec::FromBytes(const uint8_t* b) {
  TActionRec r;
  std::memcpy(r.Raw.data(), b, kActionRecSize);
  r.Name = GetText(b + recofs::Name, kNameCapacity);
  r.K0 = GetI32(b + recofs::K0);
  r.K1 = GetI32(b + recofs::K1);
  r.K2 = GetI32(b + recofs::K2);
  r.K3 = GetI32(b + recofs::K3);
  r.K4 = GetI32(b + recofs::K4);
  r.P1 = GetI32(b + recofs::P1);
  r.P2 = GetI32(b + recofs::P2);
  r.P3 = GetI32(b + recofs::P3);
  r.P4 = GetI32(b + recofs::P4);
  r.S1 = GetText(b + recofs::S1, kTextCapacity);
  r.S2 = GetText(b + recofs::S2, kTextCapacity);
  r.S3 = GetText(b + recofs::S3, kTextCapacity);
  r.S4 = GetText(b + recofs::S4, kFontCapacity);
  r.B1 = b[recofs::B1];
  // The stored bits are reinterpreted, not converted: 0x3FF0000000000000 becomes 1.0, not a huge
  // number.
  r.ScaleX = std::bit_cast<double>(GetU64(b + recofs::ScaleX));
  r.ScaleY = std::bit_cast<double>(GetU64(b + recofs::ScaleY));
  r.Flag1 = b[recofs::Flag1];
  r.Flag2 = b[recofs::Flag2];
  r.F1 = std::bit_cast<float>(GetU32(b + recofs::F1));
  r.F2 = std::bit_cast<float>(GetU32(b + recofs::F2));
  r.F3 = std::bit_cast<float>(GetU32(b + recofs::F3));
  r.F4 = std::bit_cast<float>(GetU32(b + recofs::F4));
  r.C1 = GetU32(b + recofs::C1);
  r.C2 = GetU32(b + recofs::C2);
  r.C3 = GetU32(b + recofs::C3);
  return r;
}

void TActionRec::ToBytes(uint8_t* out) const {
  // Has to come first; copied after the fields, Raw would put the values last read back over them.
  // Gaps such as bytes 1065 to 1071, between B1 and ScaleX, get their content only from here.
  std::memcpy(out, Raw.data(), kActionRecSize);
  PutText(out + recofs::Name, this->Name, kNameCapacity);
  PutI32(out + recofs::K0, this->K0);
  PutI32(out + recofs::K1, this->K1);
  PutI32(out + recofs::K2, this->K2);
  PutI32(out + recofs::K3, this->K3);
  PutI32(out + recofs::K4, this->K4);
  PutI32(out + recofs::P1, this->P1);
  PutI32(out + recofs::P2, this->P2);
  PutI32(out + recofs::P3, this->P3);
  PutI32(out + recofs::P4, this->P4);
  PutText(out + recofs::S1, this->S1, kTextCapacity);
  PutText(out + recofs::S2, this->S2, kTextCapacity);
  PutText(out + recofs::S3, this->S3, kTextCapacity);
  PutText(out + recofs::S4, this->S4, kFontCapacity);
  out[recofs::B1] = this->B1;
  PutU64(out + recofs::ScaleX, std::bit_cast<uint64_t>(this->ScaleX));
  PutU64(out + recofs::ScaleY, std::bit_cast<uint64_t>(this->ScaleY));
  out[recofs::Flag1] = this->Flag1;
  out[recofs::Flag2] = this->Flag2;
  PutU32(out + recofs::F1, std::bit_cast<uint32_t>(this->F1));
  PutU32(out + recofs::F2, std::bit_cast<uint32_t>(this->F2));
  PutU32(out + recofs::F3, std::bit_cast<uint32_t>(this->F3));
  PutU32(out + recofs::F4, std::bit_cast<uint32_t>(this->F4));
  PutU32(out + recofs::C1, this->C1);
  PutU32(out + recofs::C2, this->C2);
  PutU32(out + recofs::C3, this->C3);
}

QByteArray TActionRec::ToBytes() const {
  QByteArray out(qsizetype(kActionRecSize), '\0');
  ToBytes(reinterpret_cast<uint8_t*>(out.data()));
  return out;
}

std::vector<TActionRec> ParseActionRecords(QByteArrayView bytes, int n) {
  const int64_t size = bytes.size();
  // Tested before the count, so a cut-off buffer is refused even if it holds enough whole records.
  // 2240 bytes are two records; 2300 leave 60 over and throw.
  if (size % int64_t(kActionRecSize) != 0)
    throw std::runtime_error(QStringLiteral("Файл действий повреждён: его размер %1 байт не кратен %2")
                                 .arg(size).arg(kActionRecSize).toStdString());
  // Limited before the comparison below: n = 60 asks for 50 records, not 60, and a negative n asks
  // for none. Records beyond n are ignored.
  n = std::clamp(n, 0, kMaxActions);
  const int64_t have = size / int64_t(kActionRecSize);
  if (have < n)
    throw std::runtime_error(QStringLiteral("Файл действий повреждён: в нём %1 записей, а в списке %2 действий")
                                 .arg(have).arg(n).toStdString());
  std::vector<TActionRec> out;
  out.reserve(size_t(n));
  const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
  for (int i = 0; i < n; ++i) out.push_back(TActionRec::FromBytes(p + size_t(i) * kActionRecSize));
  return out;
}

QByteArray SerializeActionRecords(std::span<const TActionRec> records) {
  QByteArray out(qsizetype(records.size() * kActionRecSize), '\0');
  auto* p = reinterpret_cast<uint8_t*>(out.data());
  for (size_t i = 0; i < records.size(); ++i) records[i].ToBytes(p + i * kActionRecSize);
  return out;
}

QByteArray SerializeStoredActions(int n) {
  n = std::clamp(n, 0, kMaxActions);
  // Starts at element 1 to skip the unused slot 0; with n at most 50 the span ends no later than
  // the array does.
  return SerializeActionRecords(std::span<const TActionRec>(ActionRecords.data() + 1, size_t(n)));
}

void StoreActionRecords(const std::vector<TActionRec>& records) {
  const size_t n = std::min(records.size(), size_t(kMaxActions));
  // The shift by one puts records[0] into slot 1. Records after the fiftieth are dropped without
  // an error, and ActionIndex stays as it was.
  for (size_t i = 0; i < n; ++i) ActionRecords[i + 1] = records[i];
}

}  // namespace editor
