// Metafiles the fuzz targets found (fixtures/fuzz-*.bin, the minimised inputs less the
// target's choice byte). A metafile of a few bytes may lawfully claim a picture of any
// size, so each is drawn at the program's pixel limit and refused above a lower one, as
// every reader of the loader is.
#include <fstream>
#include <iterator>

#include "MetafileTestUtil.h"

namespace {

using namespace mftest;

Bytes Fixture(const std::string& name) {
  std::ifstream in(std::string(TARNELO_TEST_DATA) + "/fixtures/" + name, std::ios::binary);
  Bytes b((std::istreambuf_iterator<char>(in)), {});
  EXPECT_FALSE(b.empty()) << name;
  return b;
}

// Restores the program's limit however the test ends.
struct LowerLimit {
  explicit LowerLimit(int64_t pixels) { codecs::SetPixelLimitForTests(pixels); }
  ~LowerLimit() { codecs::SetPixelLimitForTests(0); }
};

}  // namespace

TEST(MetafileFuzzFindings, ClaimedMegapixelsAreDrawnWithinTheLoadersLimitOnly) {
  struct Case {
    const char* file;
    const char* name;
    int w, h;  // the picture the file claims
  } cases[] = {
      // An EMF header whose reference device has 2154 pixels a millimetre down: 800 x 32308.
      {"fuzz-emf-tall-device.bin", "tall.emf", 800, 32308},
      // A plain WMF whose one record sets a window of 11264 x -14300.
      {"fuzz-wmf-large-window.bin", "large.wmf", 11264, 14300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const Bytes file = Fixture(c.file);
    // Lawful at the program's limit: the fit of a box is drawn at its scale.
    const gfx::Bitmap32 small = codecs::LoadPictureScaledFromMemory(file, c.name, 100, 100);
    const double s = std::min(100.0 / c.w, 100.0 / c.h);
    EXPECT_NEAR(small.Width(), c.w * s, 1.0);
    EXPECT_NEAR(small.Height(), c.h * s, 1.0);
    // Under the fuzz targets' 4 megapixels it is refused from its header, whole or reduced.
    LowerLimit lower(int64_t(1) << 22);
    EXPECT_EQ(codecs::PixelLimit(), int64_t(1) << 22);
    for (const int box : {0, 100}) {
      try {
        if (box)
          codecs::LoadPictureScaledFromMemory(file, c.name, box, box);
        else
          codecs::LoadPictureFromMemory(file, c.name);
        ADD_FAILURE() << "drawn, box " << box;
      } catch (const codecs::CodecError& e) {
        const std::string text = e.what();
        EXPECT_NE(text.find("слишком велико"), std::string::npos) << text;
        EXPECT_NE(text.find(std::to_string(c.w) + " x " + std::to_string(c.h)), std::string::npos) << text;
      }
    }
  }
  EXPECT_EQ(codecs::PixelLimit(), gfx::kMaxPixels);
}
