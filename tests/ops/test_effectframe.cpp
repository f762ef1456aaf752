// The effect frame's data path: working copy, side copies and write-back.
#include <gtest/gtest.h>

#include "ops/EffectFrame.h"
#include "ops/Vortfx.h"
#include "test_vortfx_util.h"

using gfx::Bitmap32;

namespace {

// What the frame must give: the colours of the effect, alpha 255 or the old alpha.
Bitmap32 Expected(const Bitmap32& pic, bool layer) {
  Bitmap32 out = pic;
  for (size_t i = 0; i < pic.PixelCount(); ++i) {
    const uint32_t c = pic.Bits()[i];
    // Inverts the colour bits and picks the alpha separately: 0x40102030 becomes 0x40EFDFCF for a
    // layer and 0xFFEFDFCF for the base.
    out.Bits()[i] = (layer ? (c & 0xFF000000u) : 0xFF000000u) | (~c & 0x00FFFFFFu);
  }
  return out;
}

}  // namespace

TEST(EffectFrame, BaseBecomesOpaqueLayerKeepsItsAlpha) {
  for (const auto& sz : testpix::kOddSizes) {
    const Bitmap32 pic = testpix::RandomBitmap(sz.w, sz.h, sz.w * 100 + sz.h);
    for (bool layer : {false, true}) {
      Bitmap32 img = pic, before, backup;
      // The first side copy receives the picture as it was before the effect, alpha included. The
      // second receives the alpha backup, which is filled only for a layer and stays empty for the
      // base.
      ops::RunEffectFrame(img, layer, [](gfx::Dib24& d) { ops::Invert(d); }, {&before, &backup});
      EXPECT_TRUE(SamePixels(img, Expected(pic, layer))) << sz.w << "x" << sz.h << " layer " << layer;
      EXPECT_TRUE(SamePixels(before, pic));
      EXPECT_EQ(backup.Empty(), !layer);
    }
  }
}

TEST(EffectFrame, GreyBackupRoundTripEqualsKeepingTheAlpha) {
  const Bitmap32 pic = testpix::RandomBitmap(17, 9, 4);
  Bitmap32 backup;
  ops::BackupAlpha(pic, backup);
  for (size_t i = 0; i < pic.PixelCount(); ++i) {
    const uint8_t a = gfx::AlphaOf(pic.Bits()[i]);
    // The backup is an opaque grey picture whose level is the old alpha, repeated in red, green
    // and blue.
    ASSERT_EQ(backup.Bits()[i], gfx::ARGB(255, a, a, a));
  }
  // The slow way: opaque write-back, then alpha from the grey.
  Bitmap32 slow = pic;
  gfx::Dib24 work = ops::MakeWorkingCopy(slow);
  ops::Emboss(work);
  // This sets alpha to 255, so the restore has to come after it; in the other order the restored
  // alpha would be lost.
  ops::WriteBackOpaque(work, slow);
  ops::RestoreAlpha(slow, backup);
  Bitmap32 fast = pic;
  ops::RunEffectFrame(fast, true, [](gfx::Dib24& d) { ops::Emboss(d); });
  EXPECT_TRUE(SamePixels(slow, fast));
}

TEST(EffectFrame, AlphaByteLevelsAllComeBack) {
  Bitmap32 pic(256, 1);
  for (int a = 0; a < 256; ++a) pic.SetPixel(a, 0, gfx::ARGB(uint8_t(a), 1, 2, 3));
  Bitmap32 backup, img = pic;
  ops::BackupAlpha(pic, backup);
  // Wipes the alpha, so that the levels checked below can only come from the backup.
  img.Fill(0xFF000000u);
  ops::RestoreAlpha(img, backup);
  for (int a = 0; a < 256; ++a) EXPECT_EQ(gfx::AlphaOf(img.Pixel(a, 0)), a);
}

TEST(EffectFrame, UnknownEffectLeavesTheImageButFillsTheCopies) {
  const Bitmap32 pic = testpix::RandomBitmap(5, 4, 6);
  Bitmap32 img = pic, before, backup;
  // A callback that returns false means nothing is written back, but both side copies are filled
  // all the same.
  ops::RunEffectFrameIf(img, true, [](gfx::Dib24&) { return false; }, {&before, &backup});
  EXPECT_TRUE(SamePixels(img, pic));
  EXPECT_TRUE(SamePixels(before, pic));
  EXPECT_EQ(backup.Width(), 5);
}

TEST(EffectFrame, EmptyImage) {
  // The copy starts out as 3 × 3 to show that an empty image replaces old contents with an empty
  // bitmap. The backup pointer may be null.
  Bitmap32 img, before(3, 3);
  ops::RunEffectFrame(img, false, [](gfx::Dib24& d) { ops::Invert(d); }, {&before, nullptr});
  EXPECT_TRUE(img.Empty());
  EXPECT_TRUE(before.Empty());
}

TEST(EffectFrame, MosaicBlockSize) {
  // The block is a hundredth of the width, with halves going to the even number: 50 gives 0.5 and
  // so 0, 150 gives 2, 250 also gives 2 and 350 gives 4.
  const int width[] = {0, 49, 50, 51, 149, 150, 250, 350, 6000};
  const int block[] = {0, 0, 0, 1, 1, 2, 2, 4, 60};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(ops::MosaicBlockSize(width[i]), block[i]) << width[i];
}
