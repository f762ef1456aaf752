#pragma once
// Masks (`TMaski.Framo`, `TMaski.AppplyMask`): a filled background over the whole picture
// with a window cut into it by a mask picture (light shows the photograph, dark covers
// it), and an optional coloured band along the inside of the window. The routine takes the
// base picture (for its size), the loaded mask picture and, for a texture fill, the loaded
// texture; it returns the layers (contour first, then the background), leaving the base
// picture alone. The dialog deletes every layer, adds these, sets "MASK" and empties the
// undo steps; OK records and flattens. The preview, OK and the replay all call it.
#include <cstdint>
#include <string>

#include "gfx/Bitmap32.h"
#include "ops/Decoration.h"
#include "ops/Fills.h"

namespace ops {

inline constexpr const char* kMaskCaption = "Оформление маской";
inline constexpr const char* kNoMaskText = "Пожалуйста, выберите маску из каталога";
inline constexpr const char* kEmptyMaskText = "В рисунке маски нет ни одной точки.";

// `MEFECTS` entries, in list order: none, RepeatBlur 2, RepeatBlur 7, DiagonalBlur 9,
// Spray 19, Mosaic 6, Ripple 16, Wave 30 / 15 / style 1.
inline constexpr const char* kMaskEffects[] = {"Нет эффектов", "Размытие", "Сильное размытие", "Расфокусировка",
                                               "Разбрызгивание", "Мозаика", "Жалюзи", "Волна"};

// The controls of `TMaski` ("Маски") and the texture window's values it uses.
struct MaskSettings {
  std::string MaskName;  // path of the mask picture; the dialog loads it
  // Fill kind, as recorded: 1 `ColorC` "Использовать цвет", 2 `GradientC`, 3 `TexturkaC`.
  int fill = 1;
  static constexpr Range kFill{1, 3};
  uint32_t SolC = 0x00FFFFFF;  // colour fill (Windows colour value)
  uint32_t GK1 = 0x00E35400;   // gradient, top
  uint32_t GK2 = 0x00FF00FF;   // gradient, bottom
  TextureSettings texture;     // `TTextur.TeNamo` and `RTX`
  int Opina = 100;             // "Уровень прозрачности": strength of the background
  static constexpr Range kOpina{1, 100};
  int MEFECTS = 0;             // "Эффекты маски": index into kMaskEffects
  static constexpr Range kMEFECTS{0, 7};
  bool MCont = false;          // "Использовать внутренний контур"
  int MC = 10;                 // "Толщина контура, точек": in pixels of the mask picture
  static constexpr Range kMC{1, 500};
  uint32_t MasColor = 0x00FF0000;  // "Цвет контура"
};

// `AppplyMask` steps 1 to 3 on the mask picture: opaque, colours inverted, the effect of
// entry `effect` (on the 24-bit copy), and below Opina 100 the brightness moved by
// (Opina − 100) × 2. Values are limited to their ranges.
void PrepareMask(gfx::Bitmap32& mask, int effect, int Opina);

// Index of the source pixel for destination i when len pixels are stretched, nearest,
// over dst: the source pixel under the destination pixel's centre, floor((2i + 1) × len /
// (2 dst)). (The program's 16.16 nearest filter would move the mask's edges by a pixel.)
int MaskNearestIndex(int i, int len, int dst);

// `TMaski.Framo` for base with mask. texture is the loaded texture for fill 3 (null:
// nothing drawn, see TextureSourceFor); a texture fill with no texture chosen is refused
// with kNoTextureText. The layers: with MCont, the contour (the mask picture's size, every
// pixel MasColor, alpha from the mask shrunk by MC on each side inside white), then the
// background (the base's size, alpha the luminance of the treated mask stretched
// nearest); both blended, linear filter, located over the whole picture. Values are
// limited to their ranges; an empty picture or mask is refused.
DecorationResult Framo(const gfx::Bitmap32& base, const gfx::Bitmap32& mask, const gfx::Bitmap32* texture,
                       const MaskSettings& s);

}  // namespace ops
