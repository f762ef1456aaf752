#pragma once
// Drop shadow (`TMainForm.ApplyShadow`): the picture on a larger background of a chosen
// colour over a blurred black rectangle offset to the lower right. The routine returns the
// new base picture; the caller puts it in place (layers above keep their places), records
// and fits the view. Classic frames lay the same shadow around the framed picture.
#include <cstdint>

#include "gfx/Bitmap32.h"
#include "ops/Decoration.h"

namespace ops {

inline constexpr const char* kShadowCaption = "Добавление тени";

// The controls of the shadow window `TShadow` ("Настройка тени").
struct ShadowSettings {
  bool CheckBox2 = false;  // "Использовать тень": used by classic frames; the shadow command holds it on
  int Shada = 7;           // "Отдалённость тени": distance in percent of the picture's width
  static constexpr Range kShada{1, 35};
  int Rasm = 5;            // "Размытость тени": Rasm + 1 passes of the diagonal blur
  static constexpr Range kRasm{1, 35};
  uint32_t ColBar = 0x00FFFFFF;  // "Цвет фона": Windows colour value
};

// Where things go for a W × H picture: the new size (both sides grow by round(W × d),
// d = Shada / 100 held as a double), the black rectangle's corner (k, k) with
// k = round((d − d / 2.5) × W) and the picture's corner (j, j), j = round((d − d / 1.5) × W).
struct ShadowLayout {
  int width = 0, height = 0, k = 0, j = 0;
};
ShadowLayout ShadowLayoutFor(int W, int H, int Shada);

// The shadow around picture with s's distance, blur and colour (values limited to their
// ranges; CheckBox2 is not looked at). An empty picture is refused.
DecorationResult ApplyShadow(const gfx::Bitmap32& picture, const ShadowSettings& s);

// The shadowed picture itself (picture not empty; keeps picture's drawing properties).
// Throws std::length_error or std::bad_alloc when it cannot be made.
gfx::Bitmap32 MakeShadow(const gfx::Bitmap32& picture, const ShadowSettings& s);

}  // namespace ops
