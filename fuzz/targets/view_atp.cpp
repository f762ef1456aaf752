// "View.atp": its first line, at most 30 characters.
#include "core/WindowSettings.h"
#include "support/FuzzSupport.h"

constexpr size_t kMaxLen = 4096;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Just the upper size is bounded, so an empty file is tried as well; a longer input is skipped,
  // not cut.
  if (size > kMaxLen) return 0;
  const std::string& path = fuzz::MemoryFile::Get().Write(fuzz::AsBytes(data, size));
  FUZZ_CHECK(core::ReadViewFile(QString::fromStdString(path)).size() <= 30);
  return 0;
}
