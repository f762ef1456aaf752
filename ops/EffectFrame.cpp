/*
 * Runs an effect on a 24-bit copy of the image and writes the colours back, opaque for the base
 * picture or under the existing alpha for a layer. RunEffectFrame is RunEffectFrameIf with an
 * effect that always reports success.
 */
#include "ops/EffectFrame.h"

#include <stdexcept>

#include "gfx/Color.h"
#include "gfx/Layer.h"
#include "gfx/Numbers.h"

namespace ops {

gfx::Dib24 MakeWorkingCopy(const gfx::Bitmap32& image) { return gfx::Dib24(image); }

void WriteBackOpaque(const gfx::Dib24& work, gfx::Bitmap32& image) { work.To(image); }

void WriteBackKeepAlpha(const gfx::Dib24& work, gfx::Bitmap32& layer) { work.ToKeepAlpha(layer); }

void BackupAlpha(const gfx::Bitmap32& layer, gfx::Bitmap32& backup) { gfx::AlphaToGrayscale(backup, layer); }

void RestoreAlpha(gfx::Bitmap32& layer, const gfx::Bitmap32& backup) { gfx::IntensityToAlpha(layer, backup); }

void RunEffectFrameIf(gfx::Bitmap32& image, bool isLayer, const std::function<bool(gfx::Dib24&)>& effect,
                      FrameCopies copies) {
  gfx::Dib24 work(image);
  if (isLayer && copies.alphaBackup) BackupAlpha(image, *copies.alphaBackup);
  if (copies.beforeEffect) copies.beforeEffect->Assign(image);
  // The effect sees only the working copy, so a false result or an exception leaves the image as
  // it was.
  if (!effect(work)) return;
  if (isLayer)
    WriteBackKeepAlpha(work, image);
  else
    WriteBackOpaque(work, image);
}

void RunEffectFrame(gfx::Bitmap32& image, bool isLayer, const std::function<void(gfx::Dib24&)>& effect,
                    FrameCopies copies) {
  RunEffectFrameIf(
      image, isLayer,
      [&](gfx::Dib24& work) {
        effect(work);
        return true;
      },
      copies);
}

// Width 250 gives 2 and 350 gives 4; widths up to 50 give 0.
int MosaicBlockSize(int width) { return int(gfx::Round((long double)width / 100)); }

}  // namespace ops
