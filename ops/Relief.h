#pragma once
// Relief contour: nested bevel rings on the picture's own edge, or on a margin of a
// chosen colour added around it.
//
// Contract: the dialog keeps a copy of the base picture from its activation (the
// backup) and calls ApplyRelief(backup, settings) for its preview, its OK and the
// replay; the result's picture becomes the base picture and its status text goes to the
// status bar. The routine neither touches layers nor saves an undo step: the dialog
// hides or deletes the layers, and only its OK saves the "holst" step of the backup.
#include <cstdint>
#include <string>

#include "gfx/Bitmap32.h"
#include "ops/Decoration.h"

namespace ops {

// The controls of the relief dialog.
struct RaiserSettings {
  static constexpr Range kDepth{1, 39};
  int depth = 3;                     // UpDown1 "Толщина (в %)": bevel depth, % of the width
  bool outer = false;                // OutBor "Внешнее обрамление" (else "Внутреннее обрамление")
  uint32_t frameColor = 0x00C0C0C0;  // Panel2 "Цвет рамки", Windows colour value
  static constexpr Range kGran{0, 100};
  int gran = 0;                      // Gran "Граница (в %)": margin wider than the bevel by this %

  // Every value limited to its range.
  RaiserSettings Limited() const;
};

struct ReliefResult {
  gfx::Bitmap32 picture;  // the new base picture
  int rings = 0;          // N = round(depth × (W / 100))
  int margin = 0;         // b, 0 without the outer margin
  std::string status;     // "WxH" of the new picture
};

// N = round(depth × (W / 100)) from the backup's width W; with `outer`, AddBorder first;
// then the relief rings (DrawReliefRings) with count N on the picture. Values out of
// range are limited first. Throws std::length_error when the margined picture would
// exceed the program's pixel limit.
ReliefResult ApplyRelief(const gfx::Bitmap32& backup, const RaiserSettings& settings);

// The outer margin: b = round((gran / 100 + 1) × (depth × W0) / 100) pixels of the opaque
// form of frameColor on every side, the picture copied in at (b, b).
gfx::Bitmap32 AddBorder(const gfx::Bitmap32& picture, const RaiserSettings& settings, int* margin = nullptr);

}  // namespace ops
