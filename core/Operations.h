#pragma once
// The recorded operations, one entry each, in the order the replay tests a record's name
// against them: the key a record carries, its caption in the action list, how its settings
// lie in a record (written once, used by the command's recording and by the replay), and
// its replay. An operation whose settings live in a dialog replays by writing the record's
// settings into that dialog's controls, where they stay, and running the routine the
// dialog's OK runs; nothing is shown and nothing is recorded.
//
// The decoration keys "ClassicFrame", "Mask", "LiteFrame", "Borders", "Raiser", "Shadow",
// "Decorate" and "Text" come after "ColorNoise", in that order, as their dialogs arrive;
// until then a record of theirs, like any other name, matches no entry and changes nothing.
#include <QString>

#include <any>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

#include "editor/ActionRec.h"
#include "gfx/Bitmap32.h"

namespace core {

class TMainForm;

struct Operation {
  const char* key;  // exact, case-sensitive
  // The caption the action list shows for these settings.
  std::function<QString(const std::any& settings)> caption;
  // Writes the settings into the record's fields (its key is written by the action list).
  std::function<void(const std::any& settings, editor::TActionRec& record)> fill;
  // Replays record on bitmap, the base picture with no layer above it.
  std::function<void(TMainForm& form, gfx::Bitmap32& bitmap, const editor::TActionRec& record)> replay;
};

// Every entry, in the replay's order.
std::span<const Operation> Operations();
// The entry whose key is exactly name; null when none is.
const Operation* FindOperation(std::string_view name);

// New size of a W × H picture for a recorded resize: round(W × sx) × round(H × sy), halves
// to even, every side at least 1. Throws std::runtime_error for a factor that is not a
// finite number.
struct ReplaySize {
  int64_t width = 0, height = 0;
  bool operator==(const ReplaySize&) const = default;
};
ReplaySize ReplayResizeSize(int width, int height, double scaleX, double scaleY);

}  // namespace core
