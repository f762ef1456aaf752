#pragma once
// Data path of an effect on the current image: a 24-bit working copy of the colours,
// the effect, and the write-back. The base picture comes back fully opaque; a layer
// comes back with exactly the alpha it had.
#include <functional>

#include "gfx/Bitmap32.h"
#include "gfx/Dib24.h"

namespace ops {

// Working copy: the image's colours, alpha dropped.
gfx::Dib24 MakeWorkingCopy(const gfx::Bitmap32& image);
// Base picture: colours from the working copy, every alpha 255 (image takes its size).
void WriteBackOpaque(const gfx::Dib24& work, gfx::Bitmap32& image);
// Layer: colours from the working copy, alpha as before (same size required).
void WriteBackKeepAlpha(const gfx::Dib24& work, gfx::Bitmap32& layer);

// Grey copy of a layer's alpha: each pixel the opaque grey whose level is the alpha.
void BackupAlpha(const gfx::Bitmap32& layer, gfx::Bitmap32& backup);
// Alpha from the backup's intensity (61 R + 174 G + 21 B) >> 8, which gives a grey's
// level back exactly.
void RestoreAlpha(gfx::Bitmap32& layer, const gfx::Bitmap32& backup);

// Where a frame run leaves its side copies; either may be null.
struct FrameCopies {
  gfx::Bitmap32* beforeEffect = nullptr;  // the whole image before the effect, alpha included
  gfx::Bitmap32* alphaBackup = nullptr;   // a layer's alpha as grey (filled only for layers)
};

// One frame run: side copies, working copy, effect, write-back (opaque for the base
// picture, alpha kept for a layer). The layer's alpha never leaves its pixels, which
// gives the same result as restoring it from the grey backup.
void RunEffectFrame(gfx::Bitmap32& image, bool isLayer, const std::function<void(gfx::Dib24&)>& effect,
                    FrameCopies copies = {});
// The same, but the image is written back only when the effect returns true (an
// unknown effect name leaves the image untouched while the side copies are refilled).
void RunEffectFrameIf(gfx::Bitmap32& image, bool isLayer, const std::function<bool(gfx::Dib24&)>& effect,
                      FrameCopies copies = {});

// Mosaic block of the mosaic command: width / 100 rounded half to even.
int MosaicBlockSize(int width);

}  // namespace ops
