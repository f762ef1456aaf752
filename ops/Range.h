#pragma once
// The range of one setting, declared once beside its field: the dialog's control takes its
// limits from it, and the replay limits a record's value with it, as the control would.
#include <algorithm>
#include <cstdint>

namespace ops {

struct Range {
  int min = 0, max = 0;

  // value moved into min..max; any value is accepted (records hold anything).
  constexpr int Clamp(int64_t value) const { return int(std::clamp<int64_t>(value, min, max)); }
  constexpr bool Contains(int64_t value) const { return value >= min && value <= max; }
};

}  // namespace ops
