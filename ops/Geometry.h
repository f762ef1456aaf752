#pragma once
// Turns, flips, resampling and the crop arithmetic. Pure routines on bitmaps: the
// dialogs and the replay call these, so screen and batch results cannot drift apart.
#include <optional>
#include <string>

#include "gfx/Bitmap32.h"
#include "ops/Range.h"

namespace ops {

// "Rot90CW", "Rot90CCW", "Rot180", "Mirror" or "Flip" (case-sensitive), in place, whole
// pixels with alpha. Any other name changes nothing and returns false.
bool RotateFlipByName(gfx::Bitmap32& bitmap, const std::string& name);

// "Размер изображения": the new size, the resampling method (0 nearest, 1 bilinear,
// 2 spline) and whether the sides keep their ratio. Kilobytes are shown beside them.
struct ResizeSettings {
  static constexpr Range kSide{1, 10000}, kKilobytes{1, 32000}, kFilter{0, 2};
  int width = 0, height = 0;
  int filter = 0;
  bool proportional = true;
};
// A recorded resize: the new size as factors of the picture it was made on, so it scales
// every project file alike.
struct ResizeFactors {
  double scaleX = 1, scaleY = 1;
  int filter = 0;  // ResizeSettings::kFilter
};

// Resamples bitmap to width × height (a side below 1 becomes 1). Filter 0 nearest,
// 1 bilinear (sfLinear2), 2 spline; any other value keeps the bitmap's own filter.
// The stretch is opaque: all four channels, alpha included. The bitmap keeps its draw
// mode and master alpha and is left with the filter that was used.
void ResizeBitmap(gfx::Bitmap32& bitmap, int width, int height, int filter);

// Kilobytes of a width × height picture at 4 bytes a pixel: round(w × h × 4 / 1024).
int64_t PictureKilobytes(int64_t width, int64_t height);

// ---- Crop ----

// The frame the crop dialog opens with: (W/17, H/17, W − W/17, H − H/17), not rounded.
gfx::FloatRect InitialCropFrame(int width, int height);

// What OK does to a width × height picture with the frame where the user left it.
struct CropPlan {
  gfx::Rect source;        // rounded edges of the limited frame, in the picture
  int width = 0;           // size of the new picture; when it differs from the
  int height = 0;          //   source's, the source is stretched into it
  float fractions[4] = {}; // round(left)/W, round(top)/H, round(right)/W, round(bottom)/H
};

// Limits the frame to the picture and works out the crop. Empty when, after limiting,
// right ≤ left or bottom ≤ top (a frame dragged off the picture): nothing to crop.
std::optional<CropPlan> PlanCrop(const gfx::FloatRect& frame, int width, int height);

// Replaces bitmap by the plan's part of it, stretched with bitmap's own filter where
// rounding made the sizes differ. The bitmap keeps its drawing properties.
void ApplyCrop(gfx::Bitmap32& bitmap, const CropPlan& plan);

// The part of a width × height picture a recorded crop keeps: x = round(W × F1),
// y = round(H × F2), w = round(|W × F3 − W × F1|), h = round(H × F4 − H × F2).
// Fractions are first limited to 0..1 and put in order; sides are at least 1 pixel.
gfx::Rect ReplayCropRect(int width, int height, float f1, float f2, float f3, float f4);

// Replay of a recorded crop: a new w × h picture receives that rectangle at (0, 0),
// unscaled; what falls outside the picture stays 0. An empty bitmap stays empty.
void CropByFractions(gfx::Bitmap32& bitmap, float f1, float f2, float f3, float f4);
// A recorded crop: the plan's fractions, left, top, right, bottom.
struct CropFractions {
  float left = 0, top = 0, right = 1, bottom = 1;
};

// Crop presets in list order: 0 "Любые" (free), 1..9 fixed ratios width / height,
// 10 a blank entry (free). Returns 0 for a free or unknown index.
constexpr int kCropPresetCount = 11;
long double CropPresetRatio(int index);
// The crop dialog's choice: the preset and "Портрет".
struct CropPreset {
  static constexpr Range kPreset{0, kCropPresetCount - 1};
  int preset = 0;
  bool portrait = false;
};

// The height follows the width while a frame edge or corner is dragged:
// bottom := top + round(|right − left| / ratio), with 1 / ratio for a portrait frame.
// Free presets leave the location as proposed.
gfx::FloatRect ApplyCropPreset(const gfx::FloatRect& proposed, int preset, bool portrait);

}  // namespace ops
