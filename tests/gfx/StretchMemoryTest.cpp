// A stretched drawing lays its rows down as it makes them: drawing a small bitmap over a
// large picture holds no full-size stretched copy of it, in the composite or in Draw.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "gfx/Layer.h"
#include "tests/codecs/AllocMeter.h"
#include "tests/gfx/TestPictures.h"

using namespace gfx;

TEST(StretchMemory, NoFullSizeCopyOfAStretchedBitmap) {
  const Bitmap32 base = Pattern(3000, 2000, 1);
  const size_t pictureBytes = base.PixelCount() * 4;
  std::vector<std::unique_ptr<BitmapLayer>> layers;
  for (const StretchFilter f : {sfLinear, sfNearest, sfSpline}) {
    auto l = std::make_unique<BitmapLayer>();
    l->bitmap = Pattern(301, 199, 2 + f);
    l->bitmap.stretchFilter = f;
    l->location = FloatRect{-10.5f, 3.0f, 3010.0f, 1999.0f};
    layers.push_back(std::move(l));
  }
  Bitmap32 out(3000, 2000);  // the result's own memory is there before
  // Each thread keeps a few rows per layer (a stretched copy would be a whole picture each).
  {
    const codectest::AllocMeter meter;
    RenderComposite(out, base, layers);
    EXPECT_LT(meter.Peak(), pictureBytes / 4) << "composite";
  }
  Bitmap32 target = base;
  for (const auto& l : layers) {
    const codectest::AllocMeter meter;
    target.Draw(LayerPixelRect(l->location), l->bitmap);
    EXPECT_LT(meter.Peak(), pictureBytes / 4) << "draw, filter " << l->bitmap.stretchFilter;
  }
  // What was drawn is the composite of the same layers over the opaque base.
  EXPECT_TRUE(SamePixels(target, out));
}
