#pragma once
// Light frames (`TLites.LiteFrame`): a whole frame picture stretched over the photograph
// (and an optional white margin), the colour at its centre made transparent so that the
// photograph shows through, merged at once. The routine takes the picture kept at the
// dialog's activation and the loaded frame picture and returns the merged picture; the
// dialog deletes every layer, puts the picture in place (the merge leaves both undo kinds
// "none"), fits the view and records. The preview, OK and the replay all call it.
#include <string>

#include "gfx/Bitmap32.h"
#include "ops/Decoration.h"

namespace ops {

inline constexpr const char* kLiteFrameCaption = "Лёгкая рамка";
inline constexpr const char* kEmptyLiteFrameText = "В рисунке лёгкой рамки нет ни одной точки.";

// The controls of `TLites` ("Лёгкие рамки").
struct LiteFrameSettings {
  std::string LName;  // path of the frame picture in use; the dialog loads it
  int Dal = 3;        // "Отдалить (в %)": white margin on each side, percent of the width
  static constexpr Range kDal{0, 30};
};

// The frame is turned a quarter clockwise unless both it and the photograph are strictly
// landscape or both strictly portrait (a square one is always turned).
bool LiteFrameTurns(int frameWidth, int frameHeight, int pictureWidth, int pictureHeight);
// The margin b = round(Dal × W / 100) on each side of a W-wide photograph.
int LiteFrameMargin(int W, int Dal);

// `TLites.LiteFrame` on pictureCopy with frame (Dal limited to its range): the photograph
// with its margin, the frame made opaque, its centre pixel's exact colour keyed out, and
// the frame blended over the whole picture with the linear filter. An empty picture or
// frame is refused.
DecorationResult LiteFrame(const gfx::Bitmap32& pictureCopy, const gfx::Bitmap32& frame, const LiteFrameSettings& s);

}  // namespace ops
