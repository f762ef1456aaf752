#pragma once
// What the decoration routines share: the range of a setting, declared once beside its
// field and used by the dialog's control and by the replay's limit, and the size text
// the status bar shows.
#include <algorithm>
#include <string>

namespace ops {

struct Range {
  int min;
  int max;
  constexpr int Clamp(int v) const { return std::clamp(v, min, max); }
  constexpr bool Contains(int v) const { return v >= min && v <= max; }
};

// "WxH" without spaces, as the status bar's second panel shows a picture's size.
inline std::string SizeText(int width, int height) {
  return std::to_string(width) + "x" + std::to_string(height);
}

}  // namespace ops
