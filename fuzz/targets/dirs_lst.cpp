// "Dirs.lst", the recent projects: at most five captions, the placeholder when none.
#include "core/RecentList.h"
#include "support/FuzzSupport.h"

constexpr size_t kMaxLen = 8192;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > kMaxLen) return 0;
  const std::string& path = fuzz::MemoryFile::Get().Write(fuzz::AsBytes(data, size));
  const core::RecentList list = core::ReadRecentFile(QString::fromStdString(path));
  FUZZ_CHECK(list.Count() >= 1 && list.Count() <= core::RecentList::kMaxItems);
  FUZZ_CHECK(list.IconIndex() == -1);
  return 0;
}
