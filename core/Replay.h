#pragma once
// The replay engine: recorded actions applied again to a picture. Keys whose operation
// lives in a dialog get the record's values written into that dialog's controls (they stay
// there), then the routine the dialog's OK uses runs; the other keys call the picture
// routines with the record's values. Nothing is recorded and no dialog is shown.
#include <QString>

#include <cstdint>

#include "core/ActionRec.h"
#include "gfx/Bitmap32.h"

namespace core {

class TMainForm;

// The keys with a replay of their own, in the order they are tested (exact letter case).
// The decoration keys follow "ColorNoise" in a later step; until then their records, like
// any unknown name, change nothing.
inline constexpr const char* kReplayKeys[] = {
    "Contrast", "Balance", "Hue&Sat", "Resize", "Crop",   "Rot90CW", "Rot90CCW",  "Rot180",   "Mirror", "Flip", "Mosaic",
    "Sepia",    "Gray",    "Negativ", "Emboss", "Spray",  "Blur",    "Wave",      "Colorise", "MonoNoise", "ColorNoise"};
inline constexpr int kReplayKeyCount = int(sizeof(kReplayKeys) / sizeof(kReplayKeys[0]));

// Position of name in kReplayKeys, -1 when it matches none.
int ReplayKeyIndex(const QByteArray& name);

// New size of a W × H picture for a recorded resize: round(W × sx) × round(H × sy), halves
// to even, every side at least 1. Throws std::runtime_error for a factor that is not a
// finite number.
struct ReplaySize {
  int64_t width = 0, height = 0;
  bool operator==(const ReplaySize&) const = default;
};
ReplaySize ReplayResizeSize(int width, int height, double scaleX, double scaleY);

// Replays ActionRecords[first..last] on bitmap, which callers pass as the base picture
// with no layer left above it. PBOne counts the records (range 0..last − first, but never
// an empty one) and returns to 0 at the end. Last < first does nothing but leave the bar
// at 0. An error ends the replay at its record and leaves PBOne where it was.
void ReplayActions(TMainForm& form, gfx::Bitmap32& bitmap, int first, int last);

// One record; false when its name matches no key (nothing changes then).
bool ReplayRecord(TMainForm& form, gfx::Bitmap32& bitmap, const TActionRec& record);

}  // namespace core
