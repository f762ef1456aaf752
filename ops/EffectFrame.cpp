#include "ops/EffectFrame.h"

#include <stdexcept>

#include "gfx/Color.h"
#include "gfx/Layer.h"
#include "gfx/Numbers.h"

namespace ops {

gfx::Dib24 MakeWorkingCopy(const gfx::Bitmap32& image) { return gfx::Dib24(image); }

void WriteBackOpaque(const gfx::Dib24& work, gfx::Bitmap32& image) {
  // Same size (the usual case): overwrite in place, no zero-filled reallocation.
  if (image.Width() != work.Width() || image.Height() != work.Height()) image.SetSize(work.Width(), work.Height());
  const int W = work.Width();
  for (int y = 0; y < work.Height(); ++y) {
    const uint8_t* s = work.ScanLine(y);
    uint32_t* d = image.ScanLine(y);
    for (int x = 0; x < W; ++x, s += 3) d[x] = 0xFF000000u | (uint32_t(s[2]) << 16) | (uint32_t(s[1]) << 8) | s[0];
  }
}

void WriteBackKeepAlpha(const gfx::Dib24& work, gfx::Bitmap32& layer) { work.ToKeepAlpha(layer); }

void BackupAlpha(const gfx::Bitmap32& layer, gfx::Bitmap32& backup) { gfx::AlphaToGrayscale(backup, layer); }

void RestoreAlpha(gfx::Bitmap32& layer, const gfx::Bitmap32& backup) { gfx::IntensityToAlpha(layer, backup); }

void RunEffectFrameIf(gfx::Bitmap32& image, bool isLayer, const std::function<bool(gfx::Dib24&)>& effect,
                      FrameCopies copies) {
  gfx::Dib24 work(image);
  if (isLayer && copies.alphaBackup) BackupAlpha(image, *copies.alphaBackup);
  if (copies.beforeEffect) copies.beforeEffect->Assign(image);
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

int MosaicBlockSize(int width) { return int(gfx::Round((long double)width / 100)); }

}  // namespace ops
