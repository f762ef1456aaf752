// EMF records libEMF does not write (clipping, pies and chords, palettes, bitmaps,
// spaced text, gradients, raster operations), assembled here and drawn.
#include <cstring>

#include "MetafileTestUtil.h"

namespace {

using namespace mftest;

constexpr uint32_t kWhite = Px(255, 255, 255);
// The high bit marks a stock object, so the low bits are the stock number and no create record is
// needed. Rectangles drawn with this pen have no outline, which leaves the probes to see the fill
// alone.
constexpr int64_t kNullPen = 0x80000008;

// A record's payload, field by field.
struct Fields {
  Bytes b;
  // Takes 64-bit values so that one braced list can mix negative numbers with unsigned ones above
  // 0x7FFFFFFF; the cast keeps the low 32 bits, so -1 is stored as 0xFFFFFFFF. Returns itself, so
  // calls chain in the order the fields have in the record.
  Fields& I(std::initializer_list<int64_t> v) {
    for (int64_t x : v) Le32(b, uint32_t(x));
    return *this;
  }
  // Copies the bit pattern instead of converting the value: 1.0f goes out as 0x3F800000, not as
  // the integer 1.
  Fields& F(float f) {
    uint32_t u;
    std::memcpy(&u, &f, 4);
    Le32(b, u);
    return *this;
  }
  Fields& S16(std::initializer_list<int> v) {
    for (int x : v) Le16(b, uint16_t(x));
    return *this;
  }
  Fields& Add(const Bytes& more) {
    b.insert(b.end(), more.begin(), more.end());
    return *this;
  }
};

// A bottom-up 24-bit bitmap: header (40 bytes) and rows, pixels given top row first as
// COLORREF values.
struct Dib {
  Bytes info, bits;
};
// topDown must hold at least w * h colours, since it is indexed without a check. The two parts
// stay separate because records give each its own offset and size.
Dib Dib24(int w, int h, const std::vector<uint32_t>& topDown) {
  Dib d;
  Fields f;
  f.I({40, w, h}).S16({1, 24}).I({0, 0, 0, 0, 0, 0});
  d.info = f.b;
  // Rows of a DIB are padded to a multiple of four bytes: two pixels take 6 bytes and are stored
  // in 8, so a 2 x 2 bitmap has 16 bytes of bits.
  const int stride = (w * 3 + 3) / 4 * 4;
  // A positive height in the header means that the bottom row is stored first, hence the walk from
  // h - 1 down to 0.
  for (int y = h - 1; y >= 0; --y) {
    for (int x = 0; x < w; ++x) {
      const uint32_t c = topDown[size_t(y * w + x)];
      // A COLORREF keeps red in its low byte, while a 24-bit DIB stores blue, green, red. Ref(255,
      // 0, 0) therefore becomes the bytes 0, 0, 255.
      d.bits.push_back(uint8_t(c >> 16));
      d.bits.push_back(uint8_t(c >> 8));
      d.bits.push_back(uint8_t(c));
    }
    for (int p = w * 3; p < stride; ++p) d.bits.push_back(0);
  }
  return d;
}

// STRETCHDIBITS of the whole bitmap onto (x, y, cx, cy).
void StretchDib(EmfBuilder& e, const Dib& d, int x, int y, int cx, int cy, int srcW, int srcH, uint32_t usage = 0) {
  Fields f;
  // Offsets count from the start of the record, including its 8 bytes of type and size: 18 fields
  // of 4 bytes follow, so the header lies at 8 + 72 = 80 and the bits directly behind it.
  const uint32_t offBmi = 80, offBits = offBmi + uint32_t(d.info.size());
  f.I({0, 0, 0, 0, x, y, 0, 0, srcW, srcH, offBmi, int64_t(d.info.size()), offBits, int64_t(d.bits.size()), usage,
       0x00CC0020, cx, cy});
  f.Add(d.info).Add(d.bits);
  e.Raw(81, f.b);
}

// Creates the brush in handle slot ih and selects it at once, so it fills every shape that follows
// until another brush is selected. The tests give each object in a file its own slot.
void Brush(EmfBuilder& e, int ih, uint32_t color, uint32_t style = 0, uint32_t hatch = 0) {
  e.Rec(39, {ih, style, color, hatch}).Rec(37, {ih});
}

// Finishes the builder, so a test calls this after its last record. The picture is kept under the
// test's name before any probe can fail.
gfx::Bitmap32 Show(EmfBuilder& e, const std::string& keep) {
  gfx::Bitmap32 pic = Draw(e.Finish(), keep + ".emf");
  Keep(pic, "emf-" + keep);
  return pic;
}

TEST(EmfRecords, ClipRectanglesRegionsAndTheirSavedLevels) {
  EmfBuilder e(200, 150);
  e.Rec(37, {kNullPen});
  Brush(e, 1, Ref(255, 0, 0));
  // Saves the state while there is no clip yet, so the restore after the red rectangle drops both
  // the intersection and the exclusion.
  e.Rec(33, {});
  e.Rec(30, {20, 20, 100, 100});  // intersect
  e.Rec(29, {40, 40, 60, 60});    // exclude
  e.Rec(43, {0, 0, 200, 150});
  e.Rec(34, {-1});
  Brush(e, 2, Ref(0, 0, 255));
  Fields rgn;
  // 48 is the size of the region data: a 32-byte header, which ends with the bounding box, and one
  // rectangle of 16 bytes. The bounds equal that rectangle because it is the only one.
  rgn.I({48, 5}).I({32, 1, 1, 16, 150, 100, 190, 140}).I({150, 100, 190, 140});
  e.Raw(75, rgn.b);             // the region as the clip (device units)
  e.Rec(43, {0, 0, 200, 150});
  // A region size of 0 with the copy mode carries no region and removes the clip. The rectangle
  // drawn next lies wholly outside the old region, so it shows only if that happened.
  e.Rec(75, {0, 5});            // back to no clip
  e.Rec(43, {0, 140, 10, 150});
  ExpectProbes(Show(e, "clip"), {
                                    {30, 30, Px(255, 0, 0), "inside the clip rectangle"},
                                    {50, 50, kWhite, "excluded"},
                                    {10, 10, kWhite, "outside the clip rectangle"},
                                    {120, 30, kWhite, "outside the clip rectangle"},
                                    {170, 120, Px(0, 0, 255), "inside the clip region"},
                                    {130, 120, kWhite, "outside the clip region"},
                                    {5, 145, Px(0, 0, 255), "after the clip was removed"},
                                });
}

TEST(EmfRecords, PiesChordsRoundRectanglesAndArcDirection) {
  EmfBuilder e(240, 200);
  e.Rec(37, {kNullPen});
  Brush(e, 1, Ref(0, 128, 0));
  // After the bounding box come the points that give the start and end rays. From (110, 60), right
  // of the centre, counter-clockwise to (60, 10) above it, the sweep covers the upper right
  // quarter.
  e.Rec(47, {10, 10, 110, 110, 110, 60, 60, 10});    // pie: the upper right quarter
  e.Rec(46, {120, 10, 220, 110, 220, 60, 120, 60});  // chord: the upper half
  e.Rec(44, {10, 120, 110, 190, 40, 40});            // rounded corners of radius 20
  e.Rec(57, {2});                                    // clockwise from now on
  // The rays point right and up as in the first pie, but the sweep now runs clockwise through the
  // bottom and the left, leaving out just the quarter that the first pie filled.
  e.Rec(47, {120, 120, 200, 200, 200, 160, 160, 120});  // the other three quarters
  ExpectProbes(Show(e, "pies"), {
                                    {80, 40, Px(0, 128, 0), "inside the pie"},
                                    {40, 80, kWhite, "outside the pie"},
                                    {170, 40, Px(0, 128, 0), "upper half of the chord"},
                                    {170, 80, kWhite, "lower half"},
                                    {60, 155, Px(0, 128, 0), "round rectangle"},
                                    {60, 121, Px(0, 128, 0), "straight part of its edge"},
                                    {12, 122, kWhite, "rounded corner"},
                                    {140, 180, Px(0, 128, 0), "clockwise pie, lower left"},
                                    {180, 140, kWhite, "clockwise pie leaves the upper right"},
                                });
}

TEST(EmfRecords, PaletteIndexesAndStockObjects) {
  EmfBuilder e(100, 50, 2);  // the header counts two handles, the file uses three
  Fields pal;
  // Palette entries are bytes in the order red, green, blue, flags, so the little-endian value
  // 0x000000FF is red and 0x0000FF00 is green.
  pal.I({1}).S16({0x300, 2}).I({0x000000FF, 0x0000FF00});  // red, green
  e.Raw(49, pal.b);
  e.Rec(48, {1});
  e.Rec(37, {kNullPen});
  // A high byte of 1 turns the colour into a palette index held in the low word. Index 1 gives
  // green; read as a plain colour, the value would be almost black. The palette has to be selected
  // before this.
  Brush(e, 2, 0x01000001);  // second entry of the palette
  e.Rec(43, {0, 0, 50, 50});
  e.Rec(37, {0x80000004});  // black brush
  e.Rec(43, {50, 0, 75, 50});
  e.Rec(37, {0x80000001});  // light grey brush
  e.Rec(43, {75, 0, 100, 50});
  ExpectProbes(Show(e, "palette"), {
                                       {25, 25, Px(0, 255, 0), "palette entry 1"},
                                       {60, 25, Px(0, 0, 0), "stock black"},
                                       {90, 25, Px(192, 192, 192), "stock light grey"},
                                   });
}

TEST(EmfRecords, BitmapsStretchedSetAndBlitted) {
  EmfBuilder e(320, 240);
  // Four different corner colours, listed top row first, make a flipped or mirrored drawing fail
  // the probes.
  const Dib quad = Dib24(2, 2, {Ref(255, 0, 0), Ref(0, 255, 0), Ref(0, 0, 255), Ref(255, 255, 0)});
  StretchDib(e, quad, 20, 20, 100, 100, 2, 2);
  // SETDIBITSTODEVICE: one to one.
  Fields set;
  // Seventeen 4-byte fields after the 8 bytes of type and size: 8 + 68 = 76. The band below has
  // the same layout and reuses the offset.
  const uint32_t offBmi = 76;
  set.I({0, 0, 0, 0, 200, 20, 0, 0, 2, 2, offBmi, int64_t(quad.info.size()), offBmi + int64_t(quad.info.size()),
         int64_t(quad.bits.size()), 0, 0, 2});
  set.Add(quad.info).Add(quad.bits);
  e.Raw(80, set.b);
  // A band of two rows (1 and 2 from the bottom) of a bitmap four rows high.
  Fields band;
  Fields bandInfo;
  bandInfo.I({40, 1, 4}).S16({1, 24}).I({0, 0, 0, 0, 0, 0});
  // The last two fields are the first row, 1, and the row count, 2. Rows count from the bottom of
  // a bitmap four high whose top is at y = 90: row 2 lands on y = 91, row 1 on y = 92, and y = 90
  // and 93 stay white.
  band.I({0, 0, 0, 0, 200, 90, 0, 0, 1, 4, offBmi, 40, offBmi + 40, 8, 0, 1, 2});
  band.Add(bandInfo.b).Add({0, 0, 255, 0, 255, 0, 0, 0});  // row 1 red, row 2 blue
  e.Raw(80, band.b);
  // Eight bits with four colours; then one bit.
  Fields pal8;
  // The colour table stores blue in the lowest byte, the reverse of a COLORREF, so 0xFF0000 is red
  // here. Each of the four pixels becomes 50 pixels wide: entry 1 covers x = 70 to 120.
  pal8.I({40, 4, 1}).S16({1, 8}).I({0, 0, 0, 0, 4, 0}).I({0x000000, 0xFF0000, 0xFFFFFF, 0x0000FF});
  StretchDib(e, Dib{pal8.b, {0, 1, 2, 3}}, 20, 160, 200, 40, 4, 1);
  Fields pal1;
  pal1.I({40, 8, 1}).S16({1, 1}).I({0, 0, 0, 0, 2, 0}).I({0x00FF00, 0x000000});
  // The highest bit is the leftmost pixel. 0xF0 sets the left four of eight, so x = 240 to 280
  // takes entry 1, black, and the rest entry 0, green. The three zero bytes pad the row to four.
  StretchDib(e, Dib{pal1.b, {0xF0, 0, 0, 0}}, 240, 160, 80, 40, 8, 1);
  // BITBLT with a bitmap, and without one (the brush; black).
  Fields blt;
  blt.I({0, 0, 0, 0, 200, 60, 2, 2, 0x00CC0020, 0, 0}).F(1).F(0).F(0).F(1).F(0).F(0);
  // The bitmap header starts at 100: 8 bytes of type and size, then 23 fields of 4 bytes, six of
  // them the source transform, here the identity.
  blt.I({0xFFFFFF, 0, 100, int64_t(quad.info.size()), 100 + int64_t(quad.info.size()), int64_t(quad.bits.size())});
  blt.Add(quad.info).Add(quad.bits);
  e.Raw(76, blt.b);
  Brush(e, 1, Ref(0, 0, 128));
  Fields pat;
  // Zero offsets and sizes mean that there is no source bitmap, so the colour comes from the brush
  // selected just before.
  pat.I({0, 0, 0, 0, 250, 60, 30, 30, 0x00F00021, 0, 0}).F(1).F(0).F(0).F(1).F(0).F(0).I({0, 0, 0, 0, 0, 0});
  e.Raw(76, pat.b);
  Fields black;
  // The dark blue brush is still selected, so a black result shows that this operation ignores it.
  black.I({0, 0, 0, 0, 250, 100, 30, 30, 0x00000042, 0, 0}).F(1).F(0).F(0).F(1).F(0).F(0).I({0, 0, 0, 0, 0, 0});
  e.Raw(76, black.b);
  ExpectProbes(Show(e, "bitmap"), {
                                      {45, 45, Px(255, 0, 0), "top left of the stretched bitmap"},
                                      {95, 45, Px(0, 255, 0), "top right"},
                                      {45, 95, Px(0, 0, 255), "bottom left"},
                                      {95, 95, Px(255, 255, 0), "bottom right"},
                                      {125, 70, kWhite, "right of it"},
                                      {200, 20, Px(255, 0, 0), "set to the device, one to one"},
                                      {201, 20, Px(0, 255, 0), "set to the device, one to one"},
                                      {200, 21, Px(0, 0, 255), "set to the device, one to one"},
                                      {201, 21, Px(255, 255, 0), "set to the device, one to one"},
                                      {202, 21, kWhite, "beside it"},
                                      {200, 90, kWhite, "above the band"},
                                      {200, 91, Px(0, 0, 255), "band, its upper row"},
                                      {200, 92, Px(255, 0, 0), "band, its lower row"},
                                      {200, 93, kWhite, "below the band"},
                                      {45, 180, Px(0, 0, 0), "eight bits, entry 0"},
                                      {95, 180, Px(255, 0, 0), "entry 1"},
                                      {145, 180, Px(255, 255, 255), "entry 2"},
                                      {195, 180, Px(0, 0, 255), "entry 3"},
                                      {245, 180, Px(0, 0, 0), "one bit set"},
                                      {285, 180, Px(0, 255, 0), "one bit clear"},
                                      {200, 61, Px(0, 0, 255), "blitted bitmap"},
                                      {265, 75, Px(0, 0, 128), "pattern blit"},
                                      {265, 115, Px(0, 0, 0), "blackness"},
                                  });
}

TEST(EmfRecords, PatternBrushesAndPaletteColouredBitmaps) {
  EmfBuilder e(100, 60);
  const Dib checker = Dib24(2, 2, {Ref(255, 0, 0), Ref(0, 0, 255), Ref(0, 0, 255), Ref(255, 0, 0)});
  Fields brush;
  // Six fields after the 8 bytes of type and size put the bitmap header at 32. The leading 1 is
  // the handle slot, selected below like any other brush.
  brush.I({1, 0, 32, int64_t(checker.info.size()), 32 + int64_t(checker.info.size()), int64_t(checker.bits.size())});
  brush.Add(checker.info).Add(checker.bits);
  e.Raw(94, brush.b);
  e.Rec(37, {1});
  e.Rec(37, {kNullPen});
  e.Rec(43, {0, 0, 40, 40});
  // Colour table of palette indexes (DIB_PAL_COLORS): entry 0 -> palette 1 (green).
  Fields pal;
  pal.I({2}).S16({0x300, 2}).I({0x0000FF, 0x00FF00});
  e.Raw(49, pal.b);
  e.Rec(48, {2});
  Fields info;
  // The colour table is one 16-bit index, 1, and a zero word that fills it up to four bytes. The
  // index is looked up in the selected palette, so the palette records must come first.
  info.I({40, 1, 1}).S16({1, 8}).I({0, 0, 0, 0, 1, 0}).S16({1, 0});
  StretchDib(e, Dib{info.b, {0, 0, 0, 0}}, 50, 0, 50, 60, 1, 1, 1);
  const gfx::Bitmap32 pic = Show(e, "pattern");
  // The pattern repeats every two pixels from the origin, so an even x + y is red and an odd one
  // blue. Six pixels each way cover three repeats and would show a shifted or stretched tile.
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x)
      EXPECT_EQ(pic.Pixel(x, y), (x + y) % 2 ? Px(0, 0, 255) : Px(255, 0, 0)) << x << ", " << y;
  ExpectProbes(pic, {{75, 30, Px(0, 255, 0), "bitmap coloured through the palette"}});
}

TEST(EmfRecords, TextAdvancesAlignmentAndOpaqueRectangle) {
  EmfBuilder e(300, 100);
  Fields font;
  font.I({1, -30, 0, 0, 0, 400}).Add({0, 0, 0, 204, 0, 0, 0, 0});
  // The face name is a fixed field of 32 UTF-16 units. The loop below fills the font description
  // to 92 bytes behind the 4-byte handle slot, and its zeros also end the name.
  font.S16({'A', 'r', 'i', 'a', 'l'});
  while (font.b.size() < 4 + 92) font.b.push_back(0);
  e.Raw(82, font.b);
  e.Rec(37, {1});
  e.Rec(18, {1});  // transparent
  // "III" with 40-unit advances from x = 10: the string at 76, the advances at 84.
  Fields spaced;
  // The zero after the three letters is padding: it makes the string 8 bytes long, so the advances
  // start on a multiple of four at 76 + 8 = 84. The character count stays 3.
  spaced.I({0, 0, 0, 0, 1}).F(1).F(1).I({10, 10, 3, 76, 0, 0, 0, 0, 0, 84}).S16({'I', 'I', 'I', 0}).I({40, 40, 40});
  e.Raw(84, spaced.b);
  // Right-aligned at x = 290 over an opaque yellow rectangle.
  e.Rec(22, {2});
  e.Rec(25, {Ref(255, 255, 0)});
  Fields right;
  // The option value 2 asks for the rectangle to be filled with the background colour, which
  // happens even though the background mode is still transparent. Two letters take 4 bytes and
  // need no padding.
  right.I({0, 0, 0, 0, 1}).F(1).F(1).I({290, 50, 2, 76, 2, 200, 50, 290, 95, 0}).S16({'O', 'k'});
  e.Raw(84, right.b);
  const gfx::Bitmap32 pic = Show(e, "spaced");
  // Three strokes of "I" in three separate columns 40 pixels apart.
  for (int k = 0; k < 3; ++k) {
    EXPECT_GT(CountInk(pic, 10 + 40 * k, 10, 30 + 40 * k, 50), 40) << k;
    // The strip between two letters must stay empty. With the font's own narrow advances the three
    // strokes would crowd into the first column and leave the other two without ink.
    EXPECT_EQ(CountInk(pic, 30 + 40 * k, 10, 45 + 40 * k, 50), 0) << k;
  }
  const Ink ok = InkBox(pic, 150, 50, 300, 100, 200);
  ASSERT_FALSE(ok.Empty());
  // The ink must end close to the reference point at x = 290. Left-aligned text would start there
  // and run to the edge of the picture.
  EXPECT_NEAR(ok.right, 288, 3);
  ExpectProbes(pic, {{205, 90, Px(255, 255, 0), "opaque rectangle"}, {195, 90, kWhite, "left of it"}});
}

TEST(EmfRecords, ClipPathGradientAndRasterOperations) {
  EmfBuilder e(300, 100);
  e.Rec(37, {kNullPen});
  // Between the begin and end records the ellipse is added to the path and not drawn; the last
  // record then makes that path the clip.
  e.Rec(59, {}).Rec(42, {0, 0, 100, 100}).Rec(60, {}).Rec(67, {5});  // an elliptic clip
  Brush(e, 1, Ref(255, 0, 0));
  e.Rec(43, {0, 0, 100, 100});
  // Without this the ellipse would still clip, and everything below, which starts at x = 110,
  // would be lost.
  e.Rec(75, {0, 5});
  Fields grad;
  grad.I({0, 0, 0, 0, 2, 1, 0});
  // Vertex colours have 16 bits a channel with the 8-bit value in the upper byte, so 0xFF00 is
  // 255. At x = 160, halfway from 110 to 210, red and blue are both about 128.
  grad.I({110, 0}).S16({0xFF00, 0, 0, 0}).I({210, 100}).S16({0, 0, 0xFF00, 0}).I({0, 1});
  e.Raw(118, grad.b);
  // Exclusive-or with white over red gives cyan; the not mode inverts.
  Brush(e, 2, Ref(255, 0, 0));
  e.Rec(43, {220, 0, 300, 100});
  // Stays in force for the next rectangle: red (255, 0, 0) xor white gives (0, 255, 255).
  e.Rec(20, {7});
  Brush(e, 3, Ref(255, 255, 255));
  e.Rec(43, {220, 0, 260, 100});
  // Inverts what is already there and ignores the selected brush. The rectangle starts at y = 50,
  // so the red above it stays as it was.
  e.Rec(20, {6});
  e.Rec(43, {260, 50, 300, 100});
  ExpectProbes(Show(e, "clippath"), {
                                        {50, 50, Px(255, 0, 0), "inside the elliptic clip"},
                                        {5, 5, kWhite, "corner outside it"},
                                        {112, 50, Px(255, 0, 0), "gradient start"},
                                        {208, 50, Px(0, 0, 255), "gradient end"},
                                        {160, 50, Px(128, 0, 128), "gradient middle"},
                                        {240, 20, Px(0, 255, 255), "red xor white"},
                                        {280, 20, Px(255, 0, 0), "untouched red"},
                                        {280, 80, Px(0, 255, 255), "inverted red"},
                                    },
               12);
}

TEST(EmfRecords, ThirtyTwoBitPointsAndBeziers) {
  EmfBuilder e(200, 100);
  e.Rec(37, {kNullPen});
  Brush(e, 1, Ref(0, 0, 255));
  e.Rec(3, {0, 0, 0, 0, 4, 10, 10, 90, 10, 90, 90, 10, 90});  // POLYGON, 32-bit points
  e.Rec(38, {2, 0, 3, 0, 0});                                  // three-pixel black pen
  e.Rec(37, {2});
  Fields bez;
  // The count is a 32-bit field even though the points are 16-bit pairs: a start point, two
  // control points and an end point.
  bez.I({0, 0, 0, 0, 4}).S16({110, 50, 130, 0, 170, 100, 190, 50});  // POLYBEZIER16
  e.Raw(85, bez.b);
  const gfx::Bitmap32 pic = Show(e, "points");
  ExpectProbes(pic, {{50, 50, Px(0, 0, 255), "32-bit polygon"}, {95, 50, kWhite, "beside it"}});
  // The curve passes its end points and the middle, not the control points.
  EXPECT_GT(CountInk(pic, 108, 47, 113, 54), 3);
  // At the middle of the curve x = (110 + 3 * 130 + 3 * 170 + 190) / 8 = 150 and y = (50 + 0 + 300
  // + 50) / 8 = 50.
  EXPECT_GT(CountInk(pic, 147, 46, 154, 54), 3);
  // The first control point is (130, 0), but the curve rises only to about y = 36. Ink here would
  // mean that the points were joined by straight lines.
  EXPECT_EQ(CountInk(pic, 126, 0, 134, 6), 0);
}

}  // namespace
