#pragma once
// Relief contour: nested bevel rings on the picture's own edge, or on a margin of a
// chosen colour added around it.
//
// Contract: the dialog keeps a copy of the base picture from its activation (the
// backup) and calls ApplyRelief(backup, settings) for its preview, its OK and the
// replay; the result's picture becomes the base picture and its status text goes to the
// status bar (an error result changes nothing). The routine neither touches layers nor
// saves an undo step: the dialog hides or deletes the layers, and only its OK saves the
// "holst" step of the backup, never the replay.
#include <cstdint>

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

// Number of rings on a picture W wide: N = round(depth × (W / 100)).
int ReliefRingCount(int width, int depth);
// Width of the outer margin: b = round((gran / 100 + 1) × (depth × W0) / 100).
int ReliefMargin(int width, int depth, int gran);

// With `outer`, AddBorder first; then the relief rings (DrawReliefRings) with count
// ReliefRingCount of the backup's width. Values out of range are limited first. A
// margined picture beyond the program's pixel limit is an error result.
DecorationResult ApplyRelief(const gfx::Bitmap32& backup, const RaiserSettings& settings);

// The outer margin: ReliefMargin pixels of the opaque form of frameColor on every side,
// the picture copied in at (b, b). Throws std::length_error beyond the pixel limit.
gfx::Bitmap32 AddBorder(const gfx::Bitmap32& picture, const RaiserSettings& settings);

}  // namespace ops
