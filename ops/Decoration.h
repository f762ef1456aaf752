#pragma once
// What the decoration routines share with their dialogs and with the replay: the range of
// a dialog value (declared once beside its settings field; the dialog's control and the
// replay's limit both use it) and the result a routine hands back.
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "gfx/Bitmap32.h"
#include "gfx/Layer.h"
#include "ops/Range.h"

namespace ops {

inline constexpr const char* kNoPictureText = "Нет изображения для оформления.";
inline constexpr const char* kNoMemoryText = "Недостаточно памяти для этого оформления.";

// What a decoration routine gives back. When error is not empty the routine changed
// nothing and the caller shows the text and leaves the document as it was. Otherwise the
// caller puts picture in place of the base picture when hasPicture is set, adds layers
// above it in order (bottom first) and shows status when it is not empty.
struct DecorationResult {
  std::string error;
  bool hasPicture = false;
  gfx::Bitmap32 picture;
  std::vector<std::unique_ptr<gfx::BitmapLayer>> layers;
  std::string status;

  bool ok() const { return error.empty(); }
  static DecorationResult Failure(std::string text) {
    DecorationResult r;
    r.error = std::move(text);
    return r;
  }
};

// Runs a routine and turns a picture too large for the program or for the memory into an
// error result instead of an exception.
template <class Fn>
DecorationResult Guarded(Fn&& fn) {
  try {
    return fn();
  } catch (const std::length_error& e) {
    return DecorationResult::Failure(e.what());
  } catch (const std::bad_alloc&) {
    return DecorationResult::Failure(kNoMemoryText);
  }
}

}  // namespace ops
