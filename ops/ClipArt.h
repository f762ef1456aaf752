#pragma once
// Clip-art decorations: a picture from the clip-art folder placed in a corner or the
// centre of the photograph, scaled to a share of its width, one colour keyed out.
//
// Contract: the dialog loads the chosen file (DecFile) into a bitmap and calls
// PlaceDecoration for its preview, its OK and the replay; unless the result is an error
// it deletes every layer, adds the result's one layer and selects it; OK then flattens
// the layers into the picture. The routine reads no file and changes no picture.
#include <string>

#include "gfx/Bitmap32.h"
#include "gfx/Layer.h"
#include "ops/Decoration.h"

namespace ops {

inline constexpr const char* kEmptyClipArtText = "Файл украшения не содержит изображения.";

// LocBox entries, in list order (the record keeps the index).
inline constexpr const char* kDecorationPositions[] = {"Справа наверху", "Справа внизу", "Слева наверху",
                                                       "Слева внизу", "По центру"};

// The controls of the clip-art dialog.
struct DecorationSettings {
  std::string file;  // DecFile: full path of the clip-art (the caller loads it)
  static constexpr Range kPosition{0, 4};
  int position = 0;  // LocBox "Положение", index into kDecorationPositions
  static constexpr Range kSize{1, 90};
  int size = 15;  // DeSize "Размер": width in % of the picture's width
  static constexpr Range kTransparency{0, 90};
  int transparency = 0;  // OpsCh "Прозрачность", %

  DecorationSettings Limited() const;
};

// Top-left corner and size of the clip-art on a W × H picture: w = round(size × (W /
// 100)), h = round(w / q) with q = dw / dh; margin m = round(W / 100) on both axes.
struct DecorationPlace {
  int x = 0, y = 0, width = 0, height = 0;
};
DecorationPlace PlaceOf(int clipWidth, int clipHeight, int pictureWidth, int pictureHeight,
                        const DecorationSettings& settings);

// The decoration layer for a W × H picture: the clip-art's pixels made opaque, then every
// pixel equal to the one at (min(1, dw − 1), dh − 1) transparent; drawn blended with the
// linear filter onto PlaceOf's rectangle, master alpha 255 − round(transparency / 100 ×
// 255). Values out of range are limited first. A clip-art without pixels is an error.
DecorationResult PlaceDecoration(const gfx::Bitmap32& clipArt, int pictureWidth, int pictureHeight,
                                 const DecorationSettings& settings);

}  // namespace ops
