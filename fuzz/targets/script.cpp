// A script as the load window opens it: its ".qzs" and the ".qzs.lst" beside it, one
// input holding the caption list and the records between a separator. One record per
// caption (at most 50), or a runtime_error.
#include "core/ProjectFiles.h"
#include "support/FuzzSupport.h"

constexpr size_t kMaxLen = 16384;  // room for a caption list and eight records

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > kMaxLen) return 0;
  const std::vector<fuzz::Bytes> parts = fuzz::SplitParts(fuzz::AsBytes(data, size), 2);
  fuzz::ScratchFolder& folder = fuzz::ScratchFolder::Get();
  folder.Write("Scripts/Test.qzs.lst", parts[0]);
  const QString records = QString::fromStdString(folder.Write("Scripts/Test.qzs", parts[1]));
  try {
    const core::ActionFileData list = core::ReadScript(records);
    FUZZ_CHECK(list.captions.size() <= editor::kMaxActions);
    FUZZ_CHECK(list.records.size() == size_t(list.captions.size()));
  } catch (const std::runtime_error&) {
  }
  return 0;
}
