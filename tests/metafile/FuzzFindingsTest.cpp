// Metafiles the fuzz targets found (fixtures/fuzz-*.bin, the minimised inputs less the
// target's choice byte). A metafile of a few bytes may lawfully claim a picture of any
// size, so each is drawn at the program's pixel limit and refused above a lower one, as
// every reader of the loader is.
#include <bit>
#include <fstream>
#include <iterator>

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include "MetafileTestUtil.h"

namespace {

using namespace mftest;

Bytes Fixture(const std::string& name) {
  std::ifstream in(std::string(TARNELO_TEST_DATA) + "/fixtures/" + name, std::ios::binary);
  Bytes b((std::istreambuf_iterator<char>(in)), {});
  EXPECT_FALSE(b.empty()) << name;
  return b;
}

// A found file that ends in damage: drawn up to the damaged record (whole, or into a box of
// w x h), then refused naming it.
void ExpectRefusedAt(const std::string& file, const std::string& name, int w, int h, const std::string& error) {
  try {
    if (w)
      codecs::LoadPictureScaledFromMemory(Fixture(file), name, w, h);
    else
      codecs::LoadPictureFromMemory(Fixture(file), name);
    ADD_FAILURE() << file << " drawn";
  } catch (const codecs::CodecError& e) {
    EXPECT_NE(std::string(e.what()).find(error), std::string::npos) << e.what();
  }
}

// How many pixels of two pictures of one size differ by more than tolerance.
int Differing(const gfx::Bitmap32& a, const gfx::Bitmap32& b, int tolerance = 0) {
  EXPECT_EQ(a.Width(), b.Width());
  EXPECT_EQ(a.Height(), b.Height());
  if (a.Width() != b.Width() || a.Height() != b.Height()) return a.Width() * a.Height();
  int n = 0;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      n += tolerance ? Distance(a.Pixel(x, y), b.Pixel(x, y)) > tolerance : a.Pixel(x, y) != b.Pixel(x, y);
  return n;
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

TEST(MetafileFuzzFindings, FiguresFarBeyondThePicture) {
  // Found: an angle arc of radius 2.7e8 under a world transform of scale 1e9, whose curves
  // Qt flattened for minutes (fuzz-emf-far-arc.bin), and a clip path some 800000 pixels
  // across, whose region Qt built row by row and lost memory on (fuzz-emf-far-clip-path.bin).
  // Beyond the 28 bits of the system's device space a figure is skipped; a clip path is cut
  // near the picture first, which keeps its fill inside the picture.
  const gfx::Bitmap32 arc = codecs::LoadPictureFromMemory(Fixture("fuzz-emf-far-arc.bin"), "arc.emf");
  EXPECT_EQ(CountInk(arc, 0, 0, arc.Width(), arc.Height()), 0);
  // The clip path's file ends inside its 17th record: refused after the clip is made.
  ExpectRefusedAt("fuzz-emf-far-clip-path.bin", "clip.emf", 61, 13, "запись №17 выходит за конец файла");

  const auto picture = [](int64_t farLeft, bool clipped) {
    EmfBuilder e(100, 100);
    e.Rec(37, {int64_t(0x80000008)});  // the null pen
    if (clipped)  // a triangle with a corner 900000 pixels away: the upper left half
      e.Rec(59, {}).Rec(3, {-899900, 0, 100, 900000, 3, 0, 0, 100, 0, -899900, 900000}).Rec(60, {}).Rec(67, {5});
    e.Rec(39, {1, 0, Ref(255, 0, 0), 0}).Rec(37, {1});
    e.Rec(43, {farLeft, 0, 100, 100});
    return codecs::LoadPictureFromMemory(e.Finish(), "far.emf");
  };
  const gfx::Bitmap32 near = picture(-100'000'000, false), beyond = picture(-200'000'000, false);
  ExpectProbes(near, {{50, 50, Px(255, 0, 0), "a rectangle from 1e8 pixels away"}});
  EXPECT_EQ(CountInk(beyond, 0, 0, 100, 100), 0) << "one from 2e8 pixels away is skipped";
  ExpectProbes(picture(0, true), {{10, 10, Px(255, 0, 0), "near the corner inside the clip"},
                                  {50, 40, Px(255, 0, 0), "above its far edge"},
                                  {50, 60, Px(255, 255, 255), "below it"},
                                  {95, 95, Px(255, 255, 255), "the far corner"}});
}

TEST(MetafileFuzzFindings, TurnedClipRectangleReachingFarBeyondThePicture) {
  // Found: a clip rectangle under a turning world transform reaching millions of pixels
  // out, whose polygon region Qt lost memory on (fuzz-emf-turned-clip-rect.bin, whose file
  // ends inside a record). The polygon is cut near the picture first: a quarter turn of
  // (0, 50)-(2000000, 2000000) still leaves the left half.
  try {
    codecs::LoadPictureScaledFromMemory(Fixture("fuzz-emf-turned-clip-rect.bin"), "turned.emf", 33, 13);
  } catch (const codecs::CodecError& e) {
    EXPECT_NE(std::string(e.what()).find("turned.emf"), std::string::npos) << e.what();
  }
  const auto f = [](float v) { return int64_t(std::bit_cast<uint32_t>(v)); };
  EmfBuilder e(100, 100);
  e.Rec(37, {int64_t(0x80000008)});  // the null pen
  e.Rec(35, {f(0), f(1), f(-1), f(0), f(100), f(0)});  // x' = 100 - y, y' = x
  e.Rec(30, {0, 50, 2000000, 2000000});
  e.Rec(35, {f(1), f(0), f(0), f(1), f(0), f(0)});
  e.Rec(39, {1, 0, Ref(255, 0, 0), 0}).Rec(37, {1});
  e.Rec(43, {0, 0, 100, 100});
  ExpectProbes(codecs::LoadPictureFromMemory(e.Finish(), "turned.emf"),
               {{25, 50, Px(255, 0, 0), "left half"}, {75, 50, Px(255, 255, 255), "right half"}});
}

TEST(MetafileFuzzFindings, WidePensAndFillsReachingFarOff) {
  // Found: WMFs of a few hundred bytes whose polygons reach a million rows beyond a tall
  // picture, stroked with a pen thousands of pixels wide; Qt's rasteriser walked every row
  // of every edge, for seconds. Both files end in a damaged record.
  const struct {
    const char* file;
    const char* error;
  } found[] = {{"fuzz-wmf-wide-pen-1.bin", "запись №10 выходит за конец файла"},
               {"fuzz-wmf-wide-pen-2.bin", "неверная длина записи №24"}};
  for (const auto& c : found) ExpectRefusedAt(c.file, "wide.wmf", 0, 0, c.error);

  // Such figures are now cut near the picture before they are drawn. What shows must not
  // change: a figure whose far corners lie just beyond the pen's reach (drawn whole) and the
  // same figure reaching 1.5 million pixels off (cut) give the same pixels.
  static constexpr int64_t kFar = 1'500'000;
  const auto picture = [](int64_t reach, int side, int penWidth, bool filled) {
    EmfBuilder e(100, 100);
    e.Rec(38, {2, 0, penWidth, 0, Ref(0, 0, 160)}).Rec(37, {2});
    if (filled) e.Rec(39, {1, 0, Ref(255, 0, 0), 0}).Rec(37, {1});
    else e.Rec(37, {int64_t(0x80000005)});  // the null brush
    // A pentagon with its slanted edges in the picture and two corners `reach` beyond the
    // side given (0 above, 1 left, 2 right).
    std::vector<int64_t> pts;
    if (side == 0) pts = {10, -reach, 90, -reach, 90, 80, 50, 95, 10, 80};
    if (side == 1) pts = {-reach, 10, 70, 10, 95, 50, 70, 90, -reach, 90};
    if (side == 2) pts = {100 + reach, 10, 100 + reach, 90, 30, 90, 5, 50, 30, 10};
    const auto fields = [](std::vector<int64_t> points) {
      Bytes p;
      for (int64_t v : {-kFar - 100, -kFar - 100, kFar + 200, kFar + 200, int64_t(points.size() / 2)}) Le32(p, uint32_t(v));
      for (int64_t v : points) Le32(p, uint32_t(v));
      return p;
    };
    e.Raw(3, fields(pts));
    // And an open polyline along the figure, out to the same corner.
    e.Raw(4, fields({pts[4], pts[5], pts[2], pts[3], pts[0], pts[1]}));
    return codecs::LoadPictureFromMemory(e.Finish(), "far.emf");
  };
  for (int side = 0; side < 3; ++side)
    for (int pen : {1, 12, 40})
      for (bool filled : {true, false}) {
        SCOPED_TRACE("side " + std::to_string(side) + ", pen " + std::to_string(pen) + (filled ? ", filled" : ""));
        // Within two pen widths and a little of the picture the figure is drawn whole.
        const gfx::Bitmap32 whole = picture(2 * pen + 4, side, pen, filled);
        const gfx::Bitmap32 cut = picture(kFar, side, pen, filled);
        EXPECT_EQ(Differing(whole, cut), 0);
        EXPECT_GT(CountInk(whole, 0, 0, whole.Width(), whole.Height()), 150) << "something is drawn";
      }
}

TEST(MetafileFuzzFindings, DottedPenWideningAnEnormousPath) {
  // Found: a path of a curve 16 million pixels long widened with a dotted pen, whose
  // outline Qt made of a million dots before it was filled and stroked, for seconds
  // (fuzz-emf-dotted-widen.bin, whose file ends inside a record). The path is cut near the
  // picture before it is widened, its dots followed from its start.
  ExpectRefusedAt("fuzz-emf-dotted-widen.bin", "widen.emf", 33, 13, "запись №13 выходит за конец файла");
  // And a line 2.4 million pixels long widened with a dashed pen, then widened again
  // (fuzz-emf-widen-twice.bin, ending inside a record): 1.2 million pieces, over a second
  // under the sanitizers.
  ExpectRefusedAt("fuzz-emf-widen-twice.bin", "twice.emf", 0, 0, "запись №13 выходит за конец файла");
  // A dotted curve 4 pixels wide along y = 50, out to `reach` and back, widened and filled red.
  const auto picture = [](int64_t reach) {
    EmfBuilder e(100, 100);
    e.Rec(38, {2, 2, 4, 0, 0}).Rec(37, {2});  // dotted
    e.Rec(39, {1, 0, Ref(255, 0, 0), 0}).Rec(37, {1});
    e.Rec(59, {}).Rec(27, {0, 50});
    e.Rec(5, {-reach, 0, reach, 100, 3, reach, 50, -reach, 50, 100, 50});  // a curve to (100, 50)
    e.Rec(60, {}).Rec(66, {});
    e.Rec(62, {0, 0, 100, 100});
    return codecs::LoadPictureFromMemory(e.Finish(), "dots.emf");
  };
  // Changes between full red and anything else along the line's row: the dots' round ends
  // overlap, so the gaps between them are pale red.
  const auto runs = [](const gfx::Bitmap32& pic) {
    const auto red = [&](int x) { return pic.Pixel(x, 50) == Px(255, 0, 0); };
    int changes = 0;
    for (int x = 11; x < 90; ++x) changes += red(x) != red(x - 1);
    return changes;
  };
  const gfx::Bitmap32 dots = picture(100), far = picture(1'000'000);
  EXPECT_GT(runs(dots), 10) << "a short curve keeps its dots";
  EXPECT_GT(runs(far), 10) << "so does an enormous one, near the picture";
  EXPECT_NE(far.Pixel(50, 50), Px(255, 255, 255));

  // A dashed polyline from `reach` above the picture down into it, widened and filled: Qt's
  // dashes when it starts near, the dashes made here, their phase followed from the far
  // start, when it starts millions of pixels off. The two reaches differ by whole periods
  // of the pattern (24 pixels).
  const auto widened = [](int64_t reach) {
    EmfBuilder e(100, 100);
    e.Rec(38, {2, 1, 6, 0, 0}).Rec(37, {2});  // dashed, 6 wide
    e.Rec(39, {1, 0, Ref(255, 0, 0), 0}).Rec(37, {1});
    e.Rec(59, {}).Rec(27, {50, -reach});
    Bytes p;
    for (int64_t v : {int64_t(0), -reach, int64_t(100), int64_t(100), int64_t(3)}) Le32(p, uint32_t(v));
    for (int64_t v : {50, 30, 90, 60, 10, 90}) Le32(p, uint32_t(v));
    e.Raw(6, p);  // polyline to
    e.Rec(60, {}).Rec(66, {});
    e.Rec(62, {0, 0, 100, 100});
    return codecs::LoadPictureFromMemory(e.Finish(), "dashes.emf");
  };
  const gfx::Bitmap32 nearby = widened(216);
  EXPECT_LE(Differing(nearby, widened(216 + 24 * 125'000), 60), 4);
  EXPECT_GT(Differing(nearby, widened(216 + 12), 60), 40) << "half a period off, the dashes move";
  EXPECT_GT(CountInk(nearby, 0, 0, 100, 100), 300);
}

TEST(MetafileFuzzFindings, DashedPenAlongAFigureFarOffBesideThePicture) {
  // Found: a WMF whose dash-dot-dot ellipse, its centre line just left of a tall picture,
  // reaches two million rows off. Qt strokes dashes whose outline misses the picture as a
  // solid line of half the alpha, whole, walking every row of it for seconds. The file
  // ends inside a record.
  ExpectRefusedAt("fuzz-wmf-dashed-far.bin", "dashed.wmf", 0, 0, "запись №12 выходит за конец файла");

  // A dash-dot-dot pen 5 pixels wide along a vertical line at x = centre, out to `reach`
  // above and below the picture: cut far off, it shows what it shows drawn whole. Qt takes
  // both lines' dashes for a solid line: the one outside misses the picture, the one across
  // it has an outline of no width.
  static constexpr int64_t kFar = 1'500'000;
  const auto picture = [](int64_t reach, int64_t centre) {
    EmfBuilder e(100, 100);
    e.Rec(38, {2, 4, 5, 0, Ref(0, 0, 160)}).Rec(37, {2});
    Bytes p;
    for (int64_t v : {-kFar - 100, -kFar - 100, kFar + 200, kFar + 200, int64_t(2)}) Le32(p, uint32_t(v));
    for (int64_t v : {centre, -reach, centre, 100 + reach}) Le32(p, uint32_t(v));
    e.Raw(4, p);
    return codecs::LoadPictureFromMemory(e.Finish(), "dashes.emf");
  };
  for (const int64_t centre : {-1, 50}) {
    SCOPED_TRACE("centre line at x = " + std::to_string(centre));
    const gfx::Bitmap32 whole = picture(20, centre), cut = picture(kFar, centre);
    EXPECT_EQ(Differing(whole, cut), 0);
    EXPECT_GT(CountInk(whole, 0, 0, whole.Width(), whole.Height(), 30), 100) << "something is drawn";
  }
}

TEST(MetafileFuzzFindings, DashesOfAFigureFarOffAreTheDashesQtDraws) {
  // Found: an EMF whose dashed ellipse reaches beyond Qt's fixed point; its dashes were all
  // made and then cut to the picture, for seconds (fuzz-emf-dashed-huge.bin, drawn into a
  // 53 x 25 box). Dashes are now made near the picture only, following the pattern's phase
  // from the figure's start. The file ends inside a record.
  ExpectRefusedAt("fuzz-emf-dashed-huge.bin", "dashed.emf", 53, 25, "запись №11 выходит за конец файла");

  // An open polyline starting in the picture and leaving it upwards along x = 50, to `reach`
  // above it: within the pen's reach Qt dashes it, far off the dashes are made here (but
  // for a pen of one pixel, which Qt dashes as it draws). What shows is the same.
  const auto picture = [](int64_t reach, int style, int penWidth) {
    EmfBuilder e(100, 100);
    e.Rec(38, {2, style, penWidth, 0, Ref(0, 0, 160)}).Rec(37, {2});
    Bytes p;
    for (int64_t v : {int64_t(-100), -reach - 100, int64_t(200), int64_t(200), int64_t(4)}) Le32(p, uint32_t(v));
    for (int64_t v : {int64_t(10), int64_t(90), int64_t(90), int64_t(60), int64_t(50), int64_t(30), int64_t(50), -reach})
      Le32(p, uint32_t(v));
    e.Raw(4, p);
    return codecs::LoadPictureFromMemory(e.Finish(), "dashes.emf");
  };
  const struct {
    int style, width;
  } pens[] = {{1, 1}, {2, 1}, {3, 1}, {1, 3}, {2, 6}, {4, 12}};
  for (const auto& pen : pens) {
    for (const int64_t far : {int64_t(1'000'000), int64_t(30'000'000), int64_t(120'000'000)}) {
      SCOPED_TRACE("style " + std::to_string(pen.style) + ", width " + std::to_string(pen.width) + ", reach " +
                   std::to_string(far));
      const gfx::Bitmap32 whole = picture(2 * pen.width + 5, pen.style, pen.width);
      const gfx::Bitmap32 cut = picture(far, pen.style, pen.width);
      EXPECT_LE(Differing(whole, cut, 60), 4);
      // And the dashes show: the same line drawn solid differs.
      EXPECT_GT(Differing(picture(2 * pen.width + 5, 0, pen.width), cut, 60), 40);
    }
  }
}

TEST(MetafileFuzzFindings, PensWiderThanANarrowPictureDrawWhatQtDraws) {
  // Found: EMFs stroking pens tens of thousands of pixels wide over pictures 48 or 64
  // pixels across, and a WMF's 3352-pixel pen over a 128 x 24832 picture: Qt's rasteriser
  // walked every row of outlines reaching that far beyond the picture (up to 3 s under the
  // sanitizers). A pen wider than the picture's narrow side now has its outline cut to the
  // picture before it is filled (fuzz-emf-wide-dashes.bin, 3 s -> 0.7 s under the
  // sanitizers). What shows is what Qt strokes.
  ExpectRefusedAt("fuzz-emf-wide-dashes.bin", "wide.emf", 0, 0, "запись №13 выходит за конец файла");
  // A pen 62704 pixels wide along 23718 segments over a 31296 x 48 picture, whose outline
  // has 6 million points, and the figure's fill cut no closer than the pen's reach (11 s
  // under the sanitizers): when one segment's band covers the picture the picture is filled,
  // and a fill is cut close around the picture.
  ExpectRefusedAt("fuzz-emf-wide-joins.bin", "joins.emf", 0, 0, "выходит за конец файла");
  for (const int style : {0, 1}) {
    for (const int width : {30, 400}) {
      SCOPED_TRACE("style " + std::to_string(style) + ", width " + std::to_string(width));
      EmfBuilder e(100, 20);
      e.Rec(38, {2, style, width, 0, Ref(0, 0, 160)}).Rec(37, {2});
      Bytes p;
      for (int64_t v : {0, 0, 100, 20, 3, 10, 10, 90, 15, 50, 5}) Le32(p, uint32_t(v));
      e.Raw(4, p);
      const gfx::Bitmap32 drawn = codecs::LoadPictureFromMemory(e.Finish(), "wide.emf");

      QImage ref(100, 20, QImage::Format_ARGB32);
      ref.fill(Qt::white);
      {
        QPainter painter(&ref);
        painter.setRenderHint(QPainter::Antialiasing);
        QPen pen(QColor(0, 0, 160), width, style ? Qt::CustomDashLine : Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        if (style) pen.setDashPattern({3, 1});
        QPainterPath line(QPointF(10, 10));
        line.lineTo(90, 15);
        line.lineTo(50, 5);
        painter.strokePath(line, pen);
      }
      gfx::Bitmap32 expected;
      expected.SetSizeUninitialized(100, 20);
      for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 100; ++x) expected.ScanLine(y)[x] = ref.pixel(x, y);
      // Qt's stroke and its stroker flatten the round ends a little differently.
      EXPECT_LE(Differing(drawn, expected, 40), 5);
      EXPECT_GT(CountInk(drawn, 0, 0, 100, 20), 1000) << "the pen covers most of the picture";
    }
  }
}
