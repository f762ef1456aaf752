#pragma once
// Classic frames (`TSuper.Framing`): a frame built from one square edge tile around the
// picture, its band a percentage of the picture's width, with an optional drop shadow.
// The routine takes the picture kept at the dialog's activation and the loaded tile, and
// returns the new base picture; the dialog hides the bottom layer, puts the picture in
// place and records. The preview, OK and the replay all call it.
#include <cstdint>
#include <string>

#include "gfx/Bitmap32.h"
#include "ops/Decoration.h"
#include "ops/Shadow.h"

namespace ops {

inline constexpr const char* kClassicFrameCaption = "Классическая рамка";
inline constexpr const char* kClassicFrameShadowCaption = "Классическая рамка с тенью";
inline constexpr const char* kEmptyTileText = "В рисунке рамки нет ни одной точки.";

// The controls of `TSuper` ("Классические рамки") and of the shadow window it opens.
struct ClassicFrameSettings {
  std::string FRN;        // path of the edge tile in use; the dialog loads it
  int Dal = 10;           // "Размер рамки (в %)": the band as a percentage of the picture's width
  static constexpr Range kDal{1, 35};
  bool FITA = true;       // "Умещать в окне при просмотре": the dialog fits the view afterwards
  bool CheckBox1 = true;  // "Интерполяция" (hidden): linear final scaling, else nearest
  ShadowSettings shadow;  // `TShadow`; the shadow is laid when shadow.CheckBox2 is set
};

// The sizes of one rendering for a W × H picture and a tile of side s:
// T = max(1, round(Dal / 100 × W)) the band, the result (W + 2T) × (H + 2T), the work
// canvas Cw × Ch = round(s / T × (W + 2T)) × round(s / T × (H + 2T)) at the tile's scale,
// nH × nV tiles per strip, and the strips' lengths Lh = Cw − 2s, Lv = Ch − 2s.
struct ClassicFrameLayout {
  int W = 0, H = 0, s = 0, T = 0;
  int width = 0, height = 0;
  int64_t Cw = 0, Ch = 0;
  int64_t nH = 0, nV = 0, Lh = 0, Lv = 0;
};
ClassicFrameLayout ClassicFrameLayoutFor(int W, int H, int s, int Dal);

// `TSuper.Framing` on backup (the picture at activation) with tile (non-square tiles are
// first scaled to a square of their height). Values are limited to their ranges. An empty
// picture or tile is refused.
DecorationResult Framing(const gfx::Bitmap32& backup, const gfx::Bitmap32& tile, const ClassicFrameSettings& s);

}  // namespace ops
