// EMF files written by libEMF (see EmfFixtureWriter.cpp), drawn through the picture
// loader and compared with what their calls say.
#include <cstring>
#include <thread>

#include "MetafileTestUtil.h"

namespace {

using namespace mftest;

constexpr uint32_t kWhite = Px(255, 255, 255), kBlack = Px(0, 0, 0);

// Loads `name`.emf from the fixture folder, and Keep saves a PNG of it only when its environment
// variable is set. A test runs REQUIRE_EMF_FIXTURES first: without a fixture folder EmfFixture
// returns an empty string, and there is no file to load.
gfx::Bitmap32 Fixture(const std::string& name) {
  gfx::Bitmap32 pic = codecs::LoadPicture(EmfFixture(name + ".emf"));
  Keep(pic, "emf-" + name);
  return pic;
}

TEST(EmfFixtures, EachIsDrawnAtItsFramesSizeAndOpaque) {
  REQUIRE_EMF_FIXTURES();
  // The fixed coordinates in the tests below rely on this common size of 320 x 240.
  for (const char* name : {"shapes", "text", "mapping", "himetric", "world", "path", "brushes"}) {
    const gfx::Bitmap32 pic = Fixture(name);
    ASSERT_EQ(pic.Width(), 320) << name;
    ASSERT_EQ(pic.Height(), 240) << name;
    // The top byte of a pixel is its alpha. ASSERT stops at the first pixel that is not opaque,
    // where EXPECT could print 76800 messages for one picture.
    for (size_t i = 0; i < pic.PixelCount(); ++i) ASSERT_EQ(pic.Bits()[i] >> 24, 255u) << name;
  }
}

TEST(EmfFixtures, ShapesLieWhereTheirCallsPutThem) {
  REQUIRE_EMF_FIXTURES();
  const gfx::Bitmap32 pic = Fixture("shapes");
  ExpectProbes(pic, {
                        {60, 35, Px(255, 0, 0), "rectangle"},
                        {8, 35, kWhite, "left of the rectangle"},
                        {112, 35, kWhite, "right of the rectangle"},
                        {180, 35, Px(0, 160, 0), "ellipse"},
                        {133, 13, kWhite, "corner of the ellipse's box"},
                        {275, 45, Px(0, 0, 255), "triangle (16-bit points)"},
                        {256, 20, kWhite, "beside the triangle"},
                        {150, 99, kBlack, "five-pixel line"},
                        {150, 101, kBlack, "five-pixel line"},
                        {150, 105, kWhite, "below the line"},
                        {20, 140, Px(255, 128, 0), "outer square, alternate rule"},
                        {50, 170, kWhite, "inner square is a hole with the alternate rule"},
                        {250, 170, Px(255, 128, 0), "no hole with the winding rule"},
                        {300, 230, Px(255, 0, 255), "single pixel"},
                    });
  // The arc runs counter-clockwise from 0 to 90 degrees: ink at 45, none at 225.
  EXPECT_GT(CountInk(pic, 165, 139, 172, 146), 5);
  // The two boxes lie opposite each other across about (140, 170). An arc drawn the wrong way
  // round would cover the other three quarters of the circle, leaving the first box empty and
  // putting ink in this one.
  EXPECT_EQ(CountInk(pic, 108, 194, 116, 202), 0);
}

TEST(EmfFixtures, TextIsWrittenInItsFontSizeAndAlignment) {
  REQUIRE_EMF_FIXTURES();
  const gfx::Bitmap32 pic = Fixture("text");
  // "Привет", 40-pixel em, top left at (10, 10): capitals start below the ascent's top,
  // the descender of "р" goes below the baseline (10 + ascent).
  const Ink hello = InkBox(pic, 0, 0, 320, 70);
  ASSERT_FALSE(hello.Empty());
  EXPECT_NEAR(hello.left, 12, 4);
  EXPECT_NEAR(hello.top, 17, 4);
  EXPECT_NEAR(hello.bottom, 54, 4);
  EXPECT_GT(hello.right, 110);
  EXPECT_LT(hello.right, 160);
  // "Hello", centred on x = 160, standing on the baseline y = 200, blue.
  const Ink centred = InkBox(pic, 60, 150, 260, 230);
  ASSERT_FALSE(centred.Empty());
  // Dividing by 2.0 keeps the half pixel: edges at 130 and 191 give 160.5, not 160.
  EXPECT_NEAR((centred.left + centred.right) / 2.0, 160, 4);
  // Ink's edges are inclusive, so letters standing on y = 200 have their last row at 199.
  EXPECT_NEAR(centred.bottom, 199, 2);
  EXPECT_NEAR(centred.top, 200 - 20, 4);
  int blue = 0;
  for (int y = centred.top; y <= centred.bottom; ++y)
    for (int x = centred.left; x <= centred.right; ++x)
      if (Distance(pic.Pixel(x, y), Px(0, 0, 200)) < 40) ++blue;
  // Counts the solid insides of the letters. A smoothed edge pixel, half blue and half white, is
  // about (128, 128, 228), 128 away from the pen colour, and is left out.
  EXPECT_GT(blue, 100);
  // "Вверх" turned a quarter: it climbs from (300, 230), its letters left of the
  // baseline x = 300 but the descender of "р".
  const Ink climbing = InkBox(pic, 270, 120, 320, 240);
  // Must stop here on an empty box: right - left would be -1 - 2^30, and three times that
  // overflows an int in the next check.
  ASSERT_FALSE(climbing.Empty());
  // Text left unturned would be wider than tall and fail this.
  EXPECT_GT(climbing.bottom - climbing.top, 3 * (climbing.right - climbing.left));
  EXPECT_GE(climbing.left, 278);
  EXPECT_LE(climbing.right, 306);
  // CountInk leaves out its right and bottom limits, so column 300 is counted in the second box
  // only.
  EXPECT_GT(CountInk(pic, 278, 120, 300, 240), 4 * CountInk(pic, 300, 120, 320, 240));
  EXPECT_NEAR(climbing.bottom, 229, 3);
  // An opaque background paints the text's cell in the background colour.
  int yellow = 0;
  for (int y = 95; y < 130; ++y)
    for (int x = 5; x < 70; ++x) yellow += Distance(pic.Pixel(x, y), Px(255, 255, 0)) < 10;
  EXPECT_GT(yellow, 300);
  EXPECT_GT(CountInk(pic, 10, 100, 60, 125, 200), 30);
}

TEST(EmfFixtures, WindowViewportAndSavedLevelsMapTheDrawing) {
  REQUIRE_EMF_FIXTURES();
  // The picture's quarters are 160 x 120, so the first three probes are the centres of the lower
  // right, upper right and upper left ones.
  ExpectProbes(Fixture("mapping"), {
                                       {240, 180, Px(0, 0, 255), "lower right quarter"},
                                       {240, 60, Px(255, 0, 0), "shifted viewport"},
                                       {80, 60, kWhite, "upper left stays empty"},
                                       {40, 180, Px(0, 160, 0), "after RestoreDC"},
                                       {120, 180, kWhite, "right of the restored drawing"},
                                   });
  // The probes on either side of the far corner put it between 157 and 164 across and 77 and 84
  // down. That fits 32 pixels to the centimetre: 5 x 2.5 cm gives 160 x 80.
  ExpectProbes(Fixture("himetric"), {
                                        {80, 40, Px(0, 0, 255), "5 x 2.5 cm from the top left"},
                                        {157, 77, Px(0, 0, 255), "near its far corner"},
                                        {164, 40, kWhite, "right of it"},
                                        {80, 84, kWhite, "below it"},
                                    });
  // After a left multiply, points pass through the new transform first and the earlier one second.
  // The two orders generally give different places, which is what the blue probe and the white one
  // above it tell apart.
  ExpectProbes(Fixture("world"), {
                                     {120, 60, Px(255, 0, 0), "scaled and moved"},
                                     {97, 60, kWhite, "left of it"},
                                     {143, 60, kWhite, "right of it"},
                                     {120, 160, Px(0, 0, 255), "after a left multiply"},
                                     {120, 110, kWhite, "between"},
                                 });
}

TEST(EmfFixtures, PathsAreFilledAndStroked) {
  REQUIRE_EMF_FIXTURES();
  ExpectProbes(Fixture("path"), {
                                    {70, 40, Px(255, 0, 0), "filled triangle"},
                                    {130, 40, kWhite, "outside the triangle"},
                                    {230, 95, Px(0, 160, 0), "filled curve figure"},
                                    {161, 60, kBlack, "its outline"},
                                    {150, 200, Px(0, 0, 255), "stroked line"},
                                    {150, 207, kWhite, "below the stroke"},
                                });
}

TEST(EmfFixtures, HatchesDashesAndPenEnds) {
  REQUIRE_EMF_FIXTURES();
  const gfx::Bitmap32 pic = Fixture("brushes");
  // Counts pixels in [x0, x1) × [y0, y1) whose channels are all less than 30 from `c`. The boxes
  // used below hold 96 x 96 = 9216 pixels.
  auto count = [&](int x0, int y0, int x1, int y1, uint32_t c) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += Distance(pic.Pixel(x, y), c) < 30;
    return n;
  };
  // Cross hatch on an opaque yellow background; horizontal lines over red, transparent.
  EXPECT_GT(count(12, 12, 108, 108, Px(0, 0, 255)), 1000);
  EXPECT_GT(count(12, 12, 108, 108, Px(255, 255, 0)), 4000);
  // Yellow is 255 from white in the blue channel, so one unpainted gap between the hatch lines is
  // enough to fail this.
  EXPECT_EQ(count(12, 12, 108, 108, kWhite), 0);
  EXPECT_GT(count(152, 12, 248, 108, Px(0, 0, 255)), 500);
  // With a transparent background the red painted earlier must survive between the lines.
  EXPECT_GT(count(152, 12, 248, 108, Px(255, 0, 0)), 4000);
  ExpectProbes(pic, {{35, 175, Px(128, 128, 128), "stock grey brush"}});
  // A dashed line has gaps.
  int ink = 0, gaps = 0;
  // The conditional picks the counter itself, so each of the 196 columns adds to exactly one. A
  // solid line would leave `gaps` at 0 and pass only the first check.
  for (int x = 102; x < 298; ++x) (Distance(pic.Pixel(x, 160), kWhite) > 100 ? ink : gaps)++;
  EXPECT_GT(ink, 100);
  EXPECT_GT(gaps, 30);
  // Nine pixels wide with flat ends: nothing beyond the end points.
  ExpectProbes(pic, {
                        {150, 197, kBlack, "wide line"},
                        {150, 203, kBlack, "wide line"},
                        {150, 207, kWhite, "below the wide line"},
                        {96, 200, kWhite, "before the flat start"},
                        {304, 200, kWhite, "after the flat end"},
                    });
}

TEST(EmfFixtures, ThumbnailsAreDrawnSmallAtTheFitsScale) {
  REQUIRE_EMF_FIXTURES();
  // The scale is the smaller of 80 / 320 and 80 / 240, a quarter, which gives 80 x 60.
  const gfx::Bitmap32 thumb = codecs::LoadPictureScaled(EmfFixture("shapes.emf"), 80, 80);
  ASSERT_EQ(thumb.Width(), 80);
  ASSERT_EQ(thumb.Height(), 60);
  // These are the full-size probes divided by four: (60, 35) becomes (15, 8.75), hence (15, 9),
  // and (180, 35) becomes (45, 9).
  ExpectProbes(thumb, {{15, 9, Px(255, 0, 0), "rectangle"}, {45, 9, Px(0, 160, 0), "ellipse"}});
  // Never above the picture's own size.
  const gfx::Bitmap32 big = codecs::LoadPictureScaled(EmfFixture("shapes.emf"), 1000, 1000);
  EXPECT_EQ(big.Width(), 320);
}

TEST(EmfFixtures, SeveralThreadsDrawTheSamePicture) {
  REQUIRE_EMF_FIXTURES();
  const gfx::Bitmap32 once = codecs::LoadPicture(EmfFixture("text.emf"));
  // Sized before any thread starts, so the elements never move while the threads write to them,
  // each to its own.
  std::vector<gfx::Bitmap32> drawn(4);
  std::vector<std::thread> threads;
  for (auto& d : drawn) threads.emplace_back([&d] { d = codecs::LoadPicture(EmfFixture("text.emf")); });
  // All threads are joined before `drawn` is read. Destroying a thread still joinable would also
  // end the program.
  for (auto& t : threads) t.join();
  for (const auto& d : drawn) {
    ASSERT_EQ(d.Width(), once.Width());
    // Compares four bytes a pixel with no tolerance: drawing at the same time must not change a
    // single channel.
    EXPECT_EQ(0, std::memcmp(d.Bits(), once.Bits(), once.PixelCount() * 4));
  }
}

TEST(MetafileHook, WithoutTheDecoderMetafilesAreRefused) {
  REQUIRE_EMF_FIXTURES();
  // The decoder is a setting shared with the other tests, so it has to be installed again before
  // this one ends.
  codecs::SetMetafileDecoder(nullptr);
  try {
    codecs::LoadPicture(EmfFixture("shapes.emf"));
    // ADD_FAILURE records the failure without returning, so the decoder is still put back below.
    ADD_FAILURE() << "loaded without a decoder";
  } catch (const codecs::CodecError& e) {
    // Matches part of the loader's message, so rewording that message means changing this text
    // too.
    EXPECT_NE(std::string(e.what()).find("формат EMF/WMF не поддерживается"), std::string::npos) << e.what();
  }
  metafile::InstallDecoder();
  // Shows that the refusal came from the missing decoder and that installing it again is enough to
  // load the same file.
  EXPECT_EQ(codecs::LoadPicture(EmfFixture("shapes.emf")).Width(), 320);
}

}  // namespace
