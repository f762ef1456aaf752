// WMF files assembled record by record, drawn and compared with what the records say,
// and loosely with libwmf's renderer (wmf2gd) where it is installed.
#include <cstdio>

#include "MetafileTestUtil.h"

namespace {

using namespace mftest;

constexpr uint32_t kWhite = Px(255, 255, 255);

enum : uint16_t {
  kSaveDC = 0x001E, kSetBkMode = 0x0102, kSetPolyFillMode = 0x0106, kRestoreDC = 0x0127,
  kSelectClipRegion = 0x012C, kSelectObject = 0x012D, kSetTextAlign = 0x012E, kDibCreatePatternBrush = 0x0142,
  kDeleteObject = 0x01F0, kSetTextColor = 0x0209, kSetWindowOrg = 0x020B, kSetWindowExt = 0x020C,
  kLineTo = 0x0213, kMoveTo = 0x0214, kFillRegion = 0x0228, kCreatePen = 0x02FA, kCreateFont = 0x02FB,
  kCreateBrush = 0x02FC, kPolygon = 0x0324, kPolyline = 0x0325, kIntersectClipRect = 0x0416, kEllipse = 0x0418,
  kRectangle = 0x041B, kTextOut = 0x0521, kPolyPolygon = 0x0538, kRoundRect = 0x061C, kPatBlt = 0x061D,
  kCreateRegion = 0x06FF, kArc = 0x0817, kPie = 0x081A, kChord = 0x0830, kExtTextOut = 0x0A32,
  kStretchDib = 0x0F43,
};

std::vector<int32_t> Pen(int style, int width, uint32_t color) {
  std::vector<int32_t> p = {style, width, 0};
  Color16(p, color);
  return p;
}

void Add(WmfBuilder& w, uint16_t function, const std::vector<int32_t>& params) {
  Bytes b;
  for (int32_t v : params) Le16(b, uint16_t(v));
  w.Raw(function, b);
}

void Brush(WmfBuilder& w, uint32_t color, int style = 0, int hatch = 0) {
  std::vector<int32_t> p = {style};
  Color16(p, color);
  p.push_back(hatch);
  Add(w, kCreateBrush, p);
}

// A font record: height (logical units), escapement, character set, an ANSI face and the
// average width (0: the face's own).
void Font(WmfBuilder& w, int height, int escapement, uint8_t charset, const std::string& face, int width = 0) {
  Bytes b;
  for (int v : {height, width, escapement, escapement, 400}) Le16(b, uint16_t(v));
  for (uint8_t v : {0, 0, 0, int(charset), 0, 0, 0, 0}) b.push_back(v);
  b.insert(b.end(), face.begin(), face.end());
  b.push_back(0);
  w.Raw(kCreateFont, b);
}

// A 2 x 2 packed 24-bit bitmap: red, green on top; blue, yellow below.
Bytes QuadDib() {
  Bytes d;
  for (uint32_t v : {40u, 2u, 2u}) Le32(d, v);
  Le16(d, 1);
  Le16(d, 24);
  for (int i = 0; i < 6; ++i) Le32(d, 0);
  for (uint8_t v : {255, 0, 0, 0, 255, 255, 0, 0, 0, 0, 255, 0, 255, 0, 0, 0}) d.push_back(v);
  return d;
}

// The scene most tests look at: 320 x 240 pixels, logical units = pixels.
Bytes Scene() {
  WmfBuilder w(0, 0, 320, 240, 96);
  w.Rec(kSetWindowOrg, {0, 0}).Rec(kSetWindowExt, {240, 320});
  Add(w, kCreatePen, Pen(5, 0, 0));                      // 0: null pen
  Brush(w, Ref(255, 0, 0));                              // 1: red
  w.Rec(kSelectObject, {0}).Rec(kSelectObject, {1});
  // From the top of the box to its bottom, so that renderers framing what is drawn rather
  // than the box (libwmf) frame the same.
  w.Rec(kRectangle, {60, 110, 0, 10});
  Brush(w, Ref(0, 160, 0));                              // 2: green
  w.Rec(kSelectObject, {2}).Rec(kEllipse, {60, 230, 10, 130});
  w.Rec(kDeleteObject, {1});
  Brush(w, Ref(0, 0, 255));                              // 1 again: the lowest free slot
  w.Rec(kSelectObject, {1}).Rec(kPolygon, {3, 250, 60, 300, 60, 275, 10});
  w.Rec(kSetPolyFillMode, {1});
  Brush(w, Ref(255, 128, 0));                            // 3: orange
  w.Rec(kSelectObject, {3});
  w.Rec(kPolyPolygon, {2, 4, 4, 10, 130, 90, 130, 90, 210, 10, 210, 30, 150, 70, 150, 70, 190, 30, 190});
  Add(w, kCreatePen, Pen(0, 5, 0));                      // 4: five pixels, black
  w.Rec(kSelectObject, {4}).Rec(kPolyline, {2, 10, 100, 300, 100});
  Add(w, kCreatePen, Pen(5, 0, 0));                      // 5: null pen again
  w.Rec(kSelectObject, {5});
  Font(w, -30, 0, 204, "Arial");                         // 6
  w.Rec(kSelectObject, {6});
  std::vector<int32_t> black;
  Color16(black, 0);
  Add(w, kSetTextColor, black);
  w.Rec(kSetBkMode, {1});
  Bytes text;
  Le16(text, 4);
  for (uint8_t c : {0xD2, 0xE5, 0xF1, 0xF2}) text.push_back(c);  // "Тест" in cp1251
  Le16(text, 150);
  Le16(text, 120);
  w.Raw(kTextOut, text);
  // A clipped fill on a saved level; after the restore the orange brush is back.
  w.Rec(kSaveDC, {});
  w.Rec(kIntersectClipRect, {230, 300, 200, 200});
  Brush(w, Ref(255, 0, 255));                            // 7
  w.Rec(kSelectObject, {7}).Rec(kRectangle, {240, 320, 180, 180});
  w.Rec(kRestoreDC, {-1});
  w.Rec(kRectangle, {240, 20, 220, 0});
  // A bitmap stretched over 60 x 60 pixels at (240, 110).
  Bytes dib;
  for (int v : {0x0020, 0x00CC, 0, 2, 2, 0, 0, 60, 60, 110, 240}) Le16(dib, uint16_t(v));
  const Bytes quad = QuadDib();
  dib.insert(dib.end(), quad.begin(), quad.end());
  w.Raw(kStretchDib, dib);
  return w.Finish();
}

gfx::Bitmap32 Show(const Bytes& wmf, const std::string& keep) {
  gfx::Bitmap32 pic = Draw(wmf, keep + ".wmf");
  Keep(pic, "wmf-" + keep);
  return pic;
}

TEST(Wmf, SceneLiesWhereItsRecordsPutIt) {
  const gfx::Bitmap32 pic = Show(Scene(), "scene");
  ASSERT_EQ(pic.Width(), 320);
  ASSERT_EQ(pic.Height(), 240);
  ExpectProbes(pic, {
                        {60, 35, Px(255, 0, 0), "rectangle"},
                        {112, 35, kWhite, "right of the rectangle"},
                        {180, 35, Px(0, 160, 0), "ellipse"},
                        {133, 13, kWhite, "corner of the ellipse's box"},
                        {275, 45, Px(0, 0, 255), "a new object takes the lowest free slot"},
                        {20, 140, Px(255, 128, 0), "outer square"},
                        {50, 170, kWhite, "alternate rule: the hole"},
                        {150, 101, Px(0, 0, 0), "five-pixel line"},
                        {150, 105, kWhite, "below the line"},
                        {250, 215, Px(255, 0, 255), "clipped fill"},
                        {190, 215, kWhite, "outside the clip"},
                        {250, 235, kWhite, "outside the clip"},
                        {10, 230, Px(255, 128, 0), "brush of the restored level"},
                        {255, 125, Px(255, 0, 0), "bitmap, top left"},
                        {285, 125, Px(0, 255, 0), "bitmap, top right"},
                        {255, 155, Px(0, 0, 255), "bitmap, bottom left"},
                        {285, 155, Px(255, 255, 0), "bitmap, bottom right"},
                    });
  // "Тест": a 30-pixel Cyrillic text from (120, 150), top aligned.
  const Ink text = InkBox(pic, 110, 140, 240, 200);
  ASSERT_FALSE(text.Empty());
  EXPECT_NEAR(text.left, 121, 3);
  EXPECT_NEAR(text.top, 150 + 27 - 21, 4);
  EXPECT_NEAR(text.bottom, 150 + 27, 3);
  EXPECT_GT(text.right, 170);
}

// The box of the placeable header at its units per inch, and the window the records set,
// give the picture's size and mapping; a plain file's window gives both.
TEST(Wmf, SizeAndMappingComeFromTheBoxAndTheWindow) {
  struct Case {
    const char* what;
    Bytes wmf;
    int w, h;
    std::vector<Probe> probes;
  };
  std::vector<Case> cases;
  {
    WmfBuilder w(0, 0, 2880, 1440, 1440);  // two inches by one: 192 x 96
    w.Rec(kSetWindowOrg, {0, 0}).Rec(kSetWindowExt, {1440, 2880});
    Add(w, kCreatePen, Pen(5, 0, 0));
    Brush(w, Ref(0, 0, 255));
    w.Rec(kSelectObject, {0}).Rec(kSelectObject, {1}).Rec(kRectangle, {1440, 2880, 720, 1440});
    cases.push_back({"twips", w.Finish(), 192, 96,
                     {{150, 70, Px(0, 0, 255), "lower right quarter"}, {40, 20, kWhite, "upper left"}}});
  }
  {
    WmfBuilder w = WmfBuilder::Plain();
    w.Rec(kSetWindowOrg, {100, 0}).Rec(kSetWindowExt, {-100, 200});  // y grows upwards
    Add(w, kCreatePen, Pen(5, 0, 0));
    Brush(w, Ref(255, 0, 0));
    w.Rec(kSelectObject, {0}).Rec(kSelectObject, {1}).Rec(kRectangle, {50, 100, 0, 0});
    cases.push_back({"plain, y upwards", w.Finish(), 200, 100,
                     {{50, 75, Px(255, 0, 0), "lower left quarter"}, {50, 25, kWhite, "upper left quarter"}}});
  }
  {
    WmfBuilder w(-50, -50, 50, 50, 96);  // no window record: the box is the window
    Add(w, kCreatePen, Pen(5, 0, 0));
    Brush(w, Ref(0, 160, 0));
    w.Rec(kSelectObject, {0}).Rec(kSelectObject, {1}).Rec(kEllipse, {50, 50, -50, -50});
    cases.push_back({"box only", w.Finish(), 100, 100,
                     {{50, 50, Px(0, 160, 0), "centre"}, {3, 3, kWhite, "corner"}}});
  }
  for (const Case& c : cases) {
    const gfx::Bitmap32 pic = Draw(c.wmf, "case.wmf");
    ASSERT_EQ(pic.Width(), c.w) << c.what;
    ASSERT_EQ(pic.Height(), c.h) << c.what;
    for (const Probe& p : c.probes) {
      SCOPED_TRACE(c.what);
      ExpectProbes(pic, {p});
    }
  }
}

TEST(Wmf, RegionsPatternsArcsAndSpacedText) {
  WmfBuilder w(0, 0, 300, 200, 96);
  w.Rec(kSetWindowOrg, {0, 0}).Rec(kSetWindowExt, {200, 300});
  Add(w, kCreatePen, Pen(5, 0, 0));  // 0
  w.Rec(kSelectObject, {0});
  // 1: a region of two bands: (10..60) x (10..30) and (10..110) x (30..60).
  w.Rec(kCreateRegion, {0, 6, 0, 0, 0, 2, 0, 10, 10, 110, 60, 2, 10, 30, 10, 60, 2, 2, 30, 60, 10, 110, 2});
  Brush(w, Ref(0, 0, 255));  // 2
  w.Rec(kFillRegion, {1, 2});
  // 3: a checker pattern, blue where x + y is even (the tile starts at the picture's corner).
  Bytes pattern;
  Le16(pattern, 5);
  Le16(pattern, 0);
  for (uint32_t v : {40u, 2u, 2u}) Le32(pattern, v);
  Le16(pattern, 1);
  Le16(pattern, 24);
  for (int i = 0; i < 6; ++i) Le32(pattern, 0);
  for (uint8_t v : {0, 0, 255, 255, 0, 0, 0, 0, 255, 0, 0, 0, 0, 255, 0, 0}) pattern.push_back(v);
  w.Raw(kDibCreatePatternBrush, pattern);
  w.Rec(kSelectObject, {3}).Rec(kRectangle, {190, 60, 130, 0});
  Brush(w, Ref(0, 128, 0));  // 4
  w.Rec(kSelectObject, {4});
  w.Rec(kPie, {10, 150, 60, 200, 110, 200, 10, 100});     // upper right quarter of (100..200, 10..110)
  w.Rec(kChord, {60, 210, 60, 300, 110, 300, 10, 210});   // upper half of (210..300, 10..110)
  w.Rec(kRoundRect, {40, 40, 190, 200, 130, 100});
  // Spaced text: "ooo" with 25-unit advances from (220, 140).
  Font(w, -20, 0, 0, "Arial");  // 5
  w.Rec(kSelectObject, {5}).Rec(kSetBkMode, {1});
  Bytes ext;
  for (int v : {140, 220, 3, 0}) Le16(ext, uint16_t(v));
  for (char c : std::string("ooo")) ext.push_back(uint8_t(c));
  ext.push_back(0);
  for (int v : {25, 25, 25}) Le16(ext, uint16_t(v));
  w.Raw(kExtTextOut, ext);
  // The clip region selected: only its inside takes the next fill.
  Brush(w, Ref(255, 0, 255));  // 6
  w.Rec(kSelectObject, {6}).Rec(kSelectClipRegion, {1}).Rec(kRectangle, {60, 40, 0, 0});
  const gfx::Bitmap32 pic = Show(w.Finish(), "regions");
  ExpectProbes(pic, {
                        {80, 45, Px(0, 0, 255), "lower band of the region"},
                        {80, 20, kWhite, "beside the upper band"},
                        {30, 20, Px(255, 0, 255), "region as the clip"},
                        {55, 20, Px(0, 0, 255), "in the region, outside the clipped fill"},
                        {5, 5, kWhite, "outside the clip region"},
                        {170, 40, Px(0, 128, 0), "pie"},
                        {130, 80, kWhite, "outside the pie"},
                        {255, 40, Px(0, 128, 0), "chord"},
                        {255, 80, kWhite, "below the chord"},
                        {150, 160, Px(0, 128, 0), "round rectangle"},
                        {102, 132, kWhite, "its rounded corner"},
                    });
  for (int y = 140; y < 146; ++y)
    for (int x = 10; x < 16; ++x)
      EXPECT_EQ(pic.Pixel(x, y), (x + y) % 2 ? Px(255, 0, 0) : Px(0, 0, 255)) << x << ", " << y;
  for (int k = 0; k < 3; ++k) {
    EXPECT_GT(CountInk(pic, 220 + 25 * k, 140, 235 + 25 * k, 165), 20) << k;
    EXPECT_EQ(CountInk(pic, 235 + 25 * k, 140, 245 + 25 * k, 165), 0) << k;
  }
}

TEST(Wmf, TextInAFontWidenedManyTimesIsDrawn) {
  // An "œ" 40 pixels high and some 1500 wide: Qt's glyph cache crashed on it.
  WmfBuilder w(0, 0, 320, 240, 96);
  w.Rec(kSetWindowOrg, {0, 0}).Rec(kSetWindowExt, {240, 320});
  Font(w, -40, 0, 0, "Arial", 1000);  // 0
  w.Rec(kSelectObject, {0}).Rec(kSetBkMode, {1});
  Bytes text;
  Le16(text, 1);
  text.push_back(0x9C);  // "œ" in cp1252
  text.push_back(0);
  Le16(text, 100);
  Le16(text, 0);
  w.Raw(kTextOut, text);
  const gfx::Bitmap32 pic = Show(w.Finish(), "wide");
  // The left side of its bowl, some 4 pixels wide unwidened, now black over a wide run.
  int run = 0, longest = 0;
  for (int x = 0; x < pic.Width(); ++x) {
    run = Distance(pic.Pixel(x, 125), Px(0, 0, 0)) < 30 ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  EXPECT_GT(longest, 60);
  EXPECT_GT(CountInk(pic, 0, 100, pic.Width(), 140), 2500);
  EXPECT_EQ(CountInk(pic, 0, 0, pic.Width(), 95), 0) << "nothing above the line";
}

// libwmf draws the same file into a PNG (at 72 dpi, framing what is drawn): the two
// pictures agree block by block, loosely. Its PNG output leaves out the ellipse without
// an outline and the text (its SVG output has both, where we draw them), and smooths the
// stretched bitmap: those blocks differ.
TEST(Wmf, AgreesWithLibwmfsRenderer) {
#ifndef TARNELO_WMF2GD
  GTEST_SKIP() << "wmf2gd missing";
#else
  const std::string wmf = WriteFile("scene.wmf", Scene());
  const std::string png = ScratchDir() + "/scene-libwmf.png";
  const std::string cmd = std::string(TARNELO_WMF2GD) + " -t png -o '" + png + "' '" + wmf + "' 2>/dev/null";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  const gfx::Bitmap32 theirs = codecs::LoadPicture(png);
  const gfx::Bitmap32 ours = codecs::LoadPicture(wmf);
  Keep(theirs, "wmf-scene-libwmf");
  ASSERT_GT(theirs.Width(), 0);
  // Blocks of 16 x 16 of our picture against the same share of theirs.
  constexpr int kBlock = 16;
  int blocks = 0, agree = 0;
  for (int by = 0; by + kBlock <= ours.Height(); by += kBlock)
    for (int bx = 0; bx + kBlock <= ours.Width(); bx += kBlock) {
      int64_t a[3] = {}, b[3] = {};
      for (int y = by; y < by + kBlock; ++y)
        for (int x = bx; x < bx + kBlock; ++x) {
          const uint32_t p = ours.Pixel(x, y);
          const uint32_t q = theirs.Pixel(x * theirs.Width() / ours.Width(), y * theirs.Height() / ours.Height());
          for (int c = 0; c < 3; ++c) {
            a[c] += (p >> (8 * c)) & 255;
            b[c] += (q >> (8 * c)) & 255;
          }
        }
      int worst = 0;
      for (int c = 0; c < 3; ++c) worst = std::max<int>(worst, std::abs(int(a[c] - b[c])) / (kBlock * kBlock));
      ++blocks;
      agree += worst < 40;
    }
  EXPECT_GE(agree * 100, blocks * 85) << agree << " of " << blocks << " blocks agree";
#endif
}

}  // namespace
