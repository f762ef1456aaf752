#include "ops/EffectFrame.h"

#include <stdexcept>

#include "gfx/Color.h"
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

void BackupAlpha(const gfx::Bitmap32& layer, gfx::Bitmap32& backup) {
  backup.SetSize(layer.Width(), layer.Height());
  const uint32_t* s = layer.Bits();
  uint32_t* d = backup.Bits();
  for (size_t i = 0, n = layer.PixelCount(); i < n; ++i) {
    const uint8_t a = gfx::AlphaOf(s[i]);
    d[i] = gfx::ARGB(255, a, a, a);
  }
}

void RestoreAlpha(gfx::Bitmap32& layer, const gfx::Bitmap32& backup) {
  if (layer.Width() != backup.Width() || layer.Height() != backup.Height())
    throw std::invalid_argument("RestoreAlpha: размеры не совпадают");
  uint32_t* d = layer.Bits();
  const uint32_t* s = backup.Bits();
  for (size_t i = 0, n = layer.PixelCount(); i < n; ++i)
    d[i] = (d[i] & 0x00FFFFFFu) | (uint32_t(gfx::Intensity(s[i])) << 24);
}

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
