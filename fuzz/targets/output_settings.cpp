// ".pos", the eight lines of the output page's settings, read over the current settings.
// What is read lies in the controls' ranges and is written and read back unchanged.
#include "core/ProjectFiles.h"
#include "core/TextFiles.h"
#include "support/FuzzSupport.h"

constexpr size_t kMaxLen = 4096;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > kMaxLen) return 0;
  const QStringList lines = core::DecodeLines(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
  const core::OutputSettings current;
  core::OutputSettings s;
  try {
    s = core::ParseOutputSettings(lines, current);
  } catch (const std::runtime_error&) {
    return 0;
  }
  FUZZ_CHECK(s.format >= 0 && s.format <= 4);
  FUZZ_CHECK(s.quality >= 10 && s.quality <= 100);
  FUZZ_CHECK(s.rule >= 0 && s.rule <= 3);
  FUZZ_CHECK(s.width >= 5 && s.width <= 10000 && s.height >= 5 && s.height <= 10000);
  const QStringList again = core::DecodeLines(core::EncodeLines(core::OutputSettingsLines(s)));
  const core::OutputSettings back = core::ParseOutputSettings(again, current);
  FUZZ_CHECK(back.folder == s.folder && back.word == s.word && back.format == s.format &&
             back.quality == s.quality && back.rule == s.rule && back.limitAll == s.limitAll);
  if (s.limitAll)
    FUZZ_CHECK(back.byWidth == s.byWidth && back.byHeight == s.byHeight &&
               (!s.byWidth || back.width == s.width) && (!s.byHeight || back.height == s.height));
  return 0;
}
