// "CForm.atp", the main window's 56-byte record. Whatever it holds, the values applied are
// sane; a record that reads without error is written by the closing window and read back
// to the same values.
#include "core/WindowSettings.h"
#include "support/FuzzSupport.h"

constexpr size_t kMaxLen = 256;

namespace {

bool Same(const core::WindowPlacement& a, const core::WindowPlacement& b) {
  return a.windowState == b.windowState && a.left == b.left && a.top == b.top && a.width == b.width &&
         a.height == b.height && a.previewHeight == b.previewHeight && a.listView == b.listView &&
         a.limitIndex == b.limitIndex;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > kMaxLen) return 0;
  const std::string& path = fuzz::MemoryFile::Get().Write(fuzz::AsBytes(data, size));
  const core::WindowPlacement defaults;
  const core::WindowSettingsRead read = core::ReadWindowSettingsFile(QString::fromStdString(path), defaults);
  const core::WindowPlacement& v = read.values;
  FUZZ_CHECK(v.windowState >= 0 && v.windowState <= 2);
  FUZZ_CHECK(v.width > 0 && v.height > 0 && v.previewHeight >= 0);
  FUZZ_CHECK(v.limitIndex >= 0 && v.limitIndex < core::kLimitorItems);
  if (!read.error.isEmpty()) return 0;
  const QByteArray written = core::MakeWindowSettings(v, &read.record).ToBytes();
  const core::WindowSettingsRead back = core::ParseWindowSettings(written, defaults);
  FUZZ_CHECK(back.error.isEmpty() && Same(back.values, v));
  return 0;
}
