#pragma once
// The replay engine: recorded actions applied again to a picture, each by the entry of
// its key in the table of operations (core/Operations.h). Nothing is recorded and no
// dialog is shown.
#include "editor/ActionRec.h"
#include "gfx/Bitmap32.h"

namespace core {

class TMainForm;

// Replays ActionRecords[first..last] on bitmap, which callers pass as the base picture
// with no layer left above it. PBOne counts the records (range 0..last − first, but never
// an empty one) and returns to 0 at the end. Last < first does nothing but leave the bar
// at 0. An error ends the replay at its record and leaves PBOne where it was.
void ReplayActions(TMainForm& form, gfx::Bitmap32& bitmap, int first, int last);

// One record; false when its name matches no key (nothing changes then).
bool ReplayRecord(TMainForm& form, gfx::Bitmap32& bitmap, const editor::TActionRec& record);

}  // namespace core
