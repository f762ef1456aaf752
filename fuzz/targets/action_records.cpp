// The ".qzs" reader: records of 1120 bytes. The first byte is the caption count the list
// asks for. A record read is written back byte for byte (length bytes above their field's
// capacity come back as the capacity), and its texts survive a trip through Unicode.
#include <QByteArray>

#include "editor/ActionRec.h"
#include "editor/Cp1251.h"
#include "support/FuzzSupport.h"

constexpr size_t kMaxLen = 58241;  // the count byte and 52 records
static_assert(kMaxLen == 1 + 52 * editor::kActionRecSize);

namespace {

void CheckText(const QByteArray& stored, const QString& text) {
  QByteArray expected = stored;
  expected.replace('\x98', '?');  // the one byte Windows-1251 leaves unassigned
  FUZZ_CHECK(editor::ToCp1251(text) == expected);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > kMaxLen) return 0;
  const int n = int(int8_t(data[0]));
  const QByteArray file(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
  std::vector<editor::TActionRec> records;
  try {
    records = editor::ParseActionRecords(file, n);
  } catch (const std::runtime_error&) {
    return 0;
  }
  FUZZ_CHECK(records.size() == size_t(std::clamp(n, 0, editor::kMaxActions)));
  const QByteArray written = editor::SerializeActionRecords(records);
  QByteArray expected = file.left(written.size());
  using namespace editor::recofs;
  const std::pair<size_t, int> texts[] = {{Name, editor::kNameCapacity}, {S1, editor::kTextCapacity},
                                          {S2, editor::kTextCapacity},   {S3, editor::kTextCapacity},
                                          {S4, editor::kFontCapacity}};
  for (size_t i = 0; i < records.size(); ++i)
    for (const auto& [at, capacity] : texts) {
      char& len = expected[qsizetype(i * editor::kActionRecSize + at)];
      len = char(std::min<int>(uint8_t(len), capacity));
    }
  FUZZ_CHECK(written == expected);
  for (const editor::TActionRec& r : records) {
    CheckText(r.Name, r.NameText());
    CheckText(r.S1, r.S1Text());
    CheckText(r.S4, r.S4Text());
  }
  return 0;
}
