// The line lists of the program's text files, as ".qzs.lst" caption lists are read: UTF-8
// or Windows-1251, any line ends. Read from a file; writing the lines and reading them back
// gives the same lines.
#include "core/TextFiles.h"
#include "support/FuzzSupport.h"

constexpr size_t kMaxLen = 16384;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > kMaxLen) return 0;
  const std::string& path = fuzz::MemoryFile::Get().Write(fuzz::AsBytes(data, size));
  const QStringList lines = core::ReadTextLines(QString::fromStdString(path));
  for (const QString& line : lines) FUZZ_CHECK(!line.contains(u'\r') && !line.contains(u'\n'));
  // A line list written and read back is the same, but for one known difference: a first
  // line that begins with U+FEFF (a file starting with two byte order marks) loses it, as
  // the written file starts with what reads as the mark.
  QStringList expected = lines;
  if (!expected.isEmpty() && expected[0].startsWith(QChar(0xFEFF))) expected[0].remove(0, 1);
  FUZZ_CHECK(core::DecodeLines(core::EncodeLines(lines)) == expected);
  return 0;
}
