#pragma once
// One recorded action as it lies in ".qzs" files: 1120 bytes, little-endian, no header.
// The reader keeps every byte it read (padding, the bytes after a text's length, fields the
// key does not use), and the writer lays the fields over those bytes, so a record read from a
// file is written back byte for byte.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace editor {

constexpr size_t kActionRecSize = 1120;
constexpr int kMaxActions = 50;

// Byte offsets of the fields inside a record.
namespace recofs {
constexpr size_t Name = 0, K0 = 184, K1 = 188, K2 = 192, K3 = 196, K4 = 200;
constexpr size_t P1 = 204, P2 = 208, P3 = 212, P4 = 216;
constexpr size_t S1 = 220, S2 = 461, S3 = 702, S4 = 943;
constexpr size_t B1 = 1064, ScaleX = 1072, ScaleY = 1080, Flag1 = 1088, Flag2 = 1089;
constexpr size_t F1 = 1092, F2 = 1096, F3 = 1100, F4 = 1104, C1 = 1108, C2 = 1112, C3 = 1116;
}  // namespace recofs

// Characters a text field holds (its length byte excluded).
constexpr int kNameCapacity = 183;
constexpr int kTextCapacity = 240;  // S1..S3
constexpr int kFontCapacity = 120;  // S4

struct TActionRec {
  // Texts are Windows-1251 bytes, at most their field's capacity.
  QByteArray Name;
  int32_t K0 = 0, K1 = 0, K2 = 0, K3 = 0, K4 = 0;
  int32_t P1 = 0, P2 = 0, P3 = 0, P4 = 0;
  QByteArray S1, S2, S3, S4;
  uint8_t B1 = 0;
  double ScaleX = 0.0, ScaleY = 0.0;
  uint8_t Flag1 = 0, Flag2 = 0;
  float F1 = 0.0f, F2 = 0.0f, F3 = 0.0f, F4 = 0.0f;
  uint32_t C1 = 0, C2 = 0, C3 = 0;  // Windows colour values 0x00BBGGRR
  // The slot's bytes as last read (zero for a fresh slot); what the fields do not cover
  // is written back from here.
  std::array<uint8_t, kActionRecSize> Raw{};

  // Text setters: encode to Windows-1251 ('?' for characters it lacks) and cut to capacity.
  void SetName(const QString& key);
  void SetS1(const QString& text);
  void SetS2(const QString& text);
  void SetS3(const QString& text);
  void SetS4(const QString& fontName);

  QString NameText() const;
  QString S1Text() const;
  QString S2Text() const;
  QString S3Text() const;
  QString S4Text() const;

  // Back to the state of a slot not used since start: every byte zero.
  void Clear() { *this = TActionRec{}; }

  // Reads one record from exactly kActionRecSize bytes. Length bytes above a field's
  // capacity are taken as the capacity.
  static TActionRec FromBytes(const uint8_t* bytes);
  void ToBytes(uint8_t* out) const;
  QByteArray ToBytes() const;
};

// The action store of the main window: slots 1..50, slot 0 unused, all zero at start.
// ActionIndex is the slot being written.
extern std::array<TActionRec, kMaxActions + 1> ActionRecords;
extern int ActionIndex;

// Records 1..n of a ".qzs" buffer. Throws std::runtime_error (Russian text) when the buffer
// is not a whole number of records or holds fewer than n; n above kMaxActions reads
// kMaxActions.
std::vector<TActionRec> ParseActionRecords(QByteArrayView bytes, int n);
// The given records one after another, as a ".qzs" file holds them.
QByteArray SerializeActionRecords(std::span<const TActionRec> records);
// ActionRecords[1..n] (n limited to 0..kMaxActions).
QByteArray SerializeStoredActions(int n);
// Puts records into ActionRecords[1..]; slots beyond them keep their old content.
void StoreActionRecords(const std::vector<TActionRec>& records);

}  // namespace editor
