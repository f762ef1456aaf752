#pragma once
// Classic frames (`TSuper.Framing`): a frame built from one square edge tile around the
// picture, its band a percentage of the picture's width, with an optional drop shadow.
// The routine takes the picture kept at the dialog's activation and the loaded tile, and
// returns the new base picture; the dialog hides the bottom layer, puts the picture in
// place and records. The preview, OK and the replay all call it.
#include <cstdint>
#include <string>
#include <vector>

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

// The work canvas, never built whole: any of its pixels on demand. Inside the edges it is
// 0x00000000. The edges are the tile repeated nH (nV) times and stretched, nearest, between
// the corners; the corners are mitred along their diagonals (top tile at the upper corners'
// diagonals, the sides' tiles at the lower ones).
class FrameCanvas {
 public:
  // tile must be square and outlive the canvas.
  FrameCanvas(const gfx::Bitmap32& tile, const ClassicFrameLayout& layout);
  int64_t Width() const { return layout_.Cw; }
  int64_t Height() const { return layout_.Ch; }
  uint32_t Pixel(int64_t x, int64_t y) const { return At(Column(x), Row(y)); }

  // Where a canvas column or row lies: in a corner square (local coordinate) or along an
  // edge (the tile coordinate the stretched strip takes there).
  enum Part : uint8_t { kFirst, kMiddle, kLast };
  struct Place {
    Part part;
    int local;
  };
  Place Column(int64_t x) const;
  Place Row(int64_t y) const;
  uint32_t At(Place column, Place row) const;

 private:
  uint32_t S(int x, int y) const { return tile_.Pixel(x, y); }
  const gfx::Bitmap32& tile_;
  ClassicFrameLayout layout_;
  int s_;
};

// `TSuper.Framing` on backup (the picture at activation) with tile (non-square tiles are
// first scaled to a square of their height). Values are limited to their ranges. An empty
// picture or tile is refused.
DecorationResult Framing(const gfx::Bitmap32& backup, const gfx::Bitmap32& tile, const ClassicFrameSettings& s);

}  // namespace ops
