// The caption renderer: display lines, the layer size rule, line placement, styles,
// colours and the layer's place on the picture.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <stdexcept>

#include "gfx/Numbers.h"
#include "ops/caption/Caption.h"
#include "tests/ops/test_decorations_util.h"

namespace {

using gfx::Bitmap32;
using ops::CaptionLine;
using ops::CaptionSettings;

// Empty looks at the columns alone. That is enough because InkBox sets rows and columns together,
// so a box with no width has no height either.
struct Box {
  int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive; empty when left == right
  bool Empty() const { return right <= left; }
};

// Where the alpha is above 0 inside rows top..bottom − 1.
Box InkBox(const Bitmap32& b, int top = 0, int bottom = -1) {
  // A negative bottom stands for the bitmap's full height, so a caller can give just the first row
  // and scan to the end.
  if (bottom < 0) bottom = b.Height();
  // The box starts inside out, with left and top at the far edges and right and bottom at 0, so
  // the first inked pixel sets all four through min and max.
  Box box{b.Width(), b.Height(), 0, 0};
  for (int y = top; y < bottom; ++y)
    for (int x = 0; x < b.Width(); ++x)
      if (b.Pixel(x, y) >> 24) {
        box.left = std::min(box.left, x), box.right = std::max(box.right, x + 1);
        box.top = std::min(box.top, y), box.bottom = std::max(box.bottom, y + 1);
      }
  // An inked pixel sets right to at least 1, so 0 means none was found. The inside-out start
  // values must not reach a caller, hence the plain zero box.
  if (box.right == 0) return Box{};
  return box;
}

// Rows top..top + n − 1 of a shifted right by dx equal those of b at rows btop.. (columns
// of a before dx must be empty).
void ExpectRowsShifted(const Bitmap32& a, int atop, const Bitmap32& b, int btop, int n, int dx) {
  // The ASSERT in this loop leaves just this helper, not the test that called it. Callers
  // therefore wrap the call in ASSERT_NO_FATAL_FAILURE, which also stops the test.
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < a.Width(); ++x) {
      // Column x of a corresponds to column x − dx of b. With dx = 20, column 25 is compared with
      // b's column 5, while column 19 maps to −1 and must have alpha 0. Columns past b's right
      // edge must be clear too, so a may be the wider bitmap.
      const int bx = x - dx;
      const uint32_t want = bx >= 0 && bx < b.Width() ? b.Pixel(bx, btop + y) : 0u;
      ASSERT_EQ(a.Pixel(x, atop + y) >> 24, want >> 24) << "row " << y << " column " << x << " shift " << dx;
    }
}

// Gives a braced list a type and keeps its commas inside parentheses, so the call can stand in a
// gtest macro, which would otherwise split its argument at those commas.
std::vector<CaptionLine> Lines(std::initializer_list<CaptionLine> l) { return l; }

gfx::BitmapLayer Layer(const std::vector<CaptionLine>& lines, const CaptionSettings& s, int w, int h) {
  return decor_test::OnlyLayer(ops::AddTextLayer(lines, s, w, h));
}

// Measures with CaptionFont, the font the renderer is documented to use, so most expected sizes
// come from the font and not from fixed numbers. fm must stay the first member: members are
// initialised in the order of declaration and the others are computed from it.
struct Metrics {
  QFontMetrics fm;
  int lh, twoSpaces, space;
  explicit Metrics(const CaptionSettings& s)
      : fm(ops::CaptionFont(s)), lh(fm.ascent() + fm.descent()),
        twoSpaces(fm.horizontalAdvance(QStringLiteral("  "))), space(fm.horizontalAdvance(QStringLiteral(" "))) {}
  int Width(const QString& t) const { return fm.horizontalAdvance(t); }
};

TEST(CaptionFont, ArialResolvesToLiberationSansAtNinetySixDpi) {
  CaptionSettings s;
  const QFont font = ops::CaptionFont(s);
  // QFont::family gives back the name that was asked for; QFontInfo tells which face was really
  // matched.
  EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("Liberation Sans"));
  // Pixels are round(points × 96 / 72): 10 gives 13.33, so 13, and 11 gives 14.67, so 15. Sizes
  // outside 1 to 999 are limited first: 0 counts as 1 and gives 1, 5000 counts as 999 and gives
  // 1332.
  struct Case { int points, pixels; } cases[] = {{30, 40}, {9, 12}, {10, 13}, {11, 15}, {1, 1}, {0, 1}, {5000, 1332}};
  for (const auto& c : cases) {
    s.size = c.points;
    EXPECT_EQ(ops::CaptionFont(s).pixelSize(), c.pixels) << c.points;
  }
  // The lower-case spelling checks that the family is mapped without regard to case.
  s.fontName = QStringLiteral("times new roman");
  EXPECT_EQ(QFontInfo(ops::CaptionFont(s)).family(), QStringLiteral("Liberation Serif"));
}

TEST(Caption, OneTransparentLineIsTwoSpacesPlusTheTextWideAndInkedOnlyOnTheLetters) {
  CaptionSettings s;
  // A Windows colour value keeps red in its lowest byte, so FF is red, 80 green and 00 blue. The
  // expected pixel value further down has the opposite order, FF8000.
  s.fontColor = 0x000080FF;  // orange: RGB FF 80 00
  const Metrics m(s);
  const Bitmap32 b = ops::RenderCaption(Lines({{"Text", ops::kAlignLeft}}), s);
  ASSERT_EQ(b.Width(), m.twoSpaces + m.Width("Text"));
  ASSERT_EQ(b.Height(), m.lh + 10);
  EXPECT_EQ(b.Width(), 95) << "Liberation Sans at 40 px: two spaces 22, \"Text\" 73";
  EXPECT_EQ(b.Height(), 54) << "ascent 36 + descent 8 + 10";
  // The colour must be present in every pixel, even where the alpha is 0, because the glyph shapes
  // live in the alpha alone.
  for (size_t i = 0; i < b.PixelCount(); ++i) ASSERT_EQ(b.Bits()[i] & 0xFFFFFF, 0xFF8000u) << "colour plane";
  const Box ink = InkBox(b);
  ASSERT_FALSE(ink.Empty());
  // The string is drawn from x = 1 and begins with a space, so the letters start near 1 + space.
  // Two pixels of slack on each side allow for side bearings and antialiased edges.
  EXPECT_GE(ink.left, 1 + m.space - 2) << "after the leading space";
  EXPECT_LE(ink.right, 1 + m.space + m.Width("Text") + 2);
  EXPECT_GE(ink.top, 5);
  EXPECT_LE(ink.bottom, 5 + m.fm.ascent() + 1) << "no descenders in \"Text\"";
  int full = 0;
  for (size_t i = 0; i < b.PixelCount(); ++i) full += (b.Bits()[i] >> 24) == 255;
  EXPECT_GT(full, 100) << "the stems are fully covered";
}

TEST(Caption, ColouredBackgroundIsOpaqueWithTheTextBlendedIn) {
  CaptionSettings s;
  s.transparentBack = false;
  s.backColor = 0x00FF0000;  // blue
  s.fontColor = 0x0000FFFF;  // yellow
  // The same caption on a transparent background carries the glyph coverage in its alpha, which
  // gives the blend factor for each pixel of the opaque one.
  CaptionSettings clear = s;
  clear.transparentBack = true;
  const Bitmap32 b = ops::RenderCaption(Lines({{"Hg", ops::kAlignLeft}}), s);
  const Bitmap32 coverage = ops::RenderCaption(Lines({{"Hg", ops::kAlignLeft}}), clear);
  ASSERT_EQ(b.Width(), coverage.Width());
  ASSERT_EQ(b.Height(), coverage.Height());
  for (size_t i = 0; i < b.PixelCount(); ++i) {
    const uint32_t a = coverage.Bits()[i] >> 24;
    // yellow over blue: red and green (255 a + 127) div 255 = a, blue (255 (255 − a) + 127) div 255
    const uint32_t want = 0xFF000000u | a << 16 | a << 8 | (255 - a);
    // At coverage 100, for example, the pixel must be FF 64 64 9B: red and green 100, blue 255 −
    // 100 = 155, alpha full.
    ASSERT_EQ(b.Bits()[i], want) << i;
  }
}

TEST(Caption, SecondLineIsPlacedByItsAlignmentAgainstTheWidestLine) {
  CaptionSettings s;
  const Metrics m(s);
  const QString wide = QStringLiteral("Wide first line"), narrow = QStringLiteral("ab");
  const int wmax = m.Width(wide), w = m.Width(narrow);
  // x of line 2: centre round((wmax − w) / 2), right wmax − w, left and justified 1.
  struct Case { uint8_t align; int x; } cases[] = {
      {ops::kAlignCenter, static_cast<int>(gfx::Round((wmax - w) / 2.0L))},
      {ops::kAlignRight, wmax - w},
      {ops::kAlignLeft, 1},
      {ops::kAlignJustify, 1},
  };
  // Drawn alone and left-aligned, the narrow line sits at x = 1, which makes it the template for
  // all four alignments.
  const Bitmap32 alone = ops::RenderCaption(Lines({{narrow, ops::kAlignLeft}}), s);
  for (const auto& c : cases) {
    // The first line is the widest, so it fixes wmax and the bitmap's width. The second line's
    // alignment can then change nothing but its own x.
    const Bitmap32 two = ops::RenderCaption(Lines({{wide, ops::kAlignLeft}, {narrow, c.align}}), s);
    ASSERT_EQ(two.Width(), m.twoSpaces + wmax);
    ASSERT_EQ(two.Height(), 2 * m.lh + 10);
    // Line 2 (rows 5 + lh ..) is the lone left line (x = 1) moved by x − 1.
    ASSERT_NO_FATAL_FAILURE(ExpectRowsShifted(two, 5 + m.lh, alone, 5, m.lh, c.x - 1)) << int(c.align);
  }
}

TEST(Caption, LeadingTabsIndentTenPixelsEachAndAreNotDrawn) {
  CaptionSettings s;
  const Metrics m(s);
  const Bitmap32 tabbed = ops::RenderCaption(Lines({{"\t\tab", ops::kAlignLeft}}), s);
  const Bitmap32 plain = ops::RenderCaption(Lines({{"ab", ops::kAlignLeft}}), s);
  // The indent counts towards the widest line, so two tabs add 2 × 10 pixels to the bitmap.
  EXPECT_EQ(tabbed.Width(), plain.Width() + 20);
  // The comparison also requires the first 20 columns to be clear, which shows that the tabs leave
  // no marks.
  ASSERT_NO_FATAL_FAILURE(ExpectRowsShifted(tabbed, 0, plain, 0, plain.Height(), 20));
}

TEST(Caption, TabsInsideALineStayAndKeepTheTextBeforeThem) {
  CaptionSettings s;
  const Bitmap32 inner = ops::RenderCaption(Lines({{"ab\tc", ops::kAlignLeft}}), s);
  const Bitmap32 ab = ops::RenderCaption(Lines({{"ab", ops::kAlignLeft}}), s);
  const Box abInk = InkBox(ab);
  // "ab" is drawn as it is, unindented, and "c" lies beyond the tab stop.
  for (int y = 0; y < ab.Height(); ++y)
    for (int x = 0; x < abInk.right; ++x) ASSERT_EQ(inner.Pixel(x, y) >> 24, ab.Pixel(x, y) >> 24) << x << "," << y;
  // Without the tab's advance, "c" would follow "ab" directly; ink well beyond that point shows
  // that the inner tab was kept.
  EXPECT_GT(InkBox(inner).right, abInk.right + 10);
}

TEST(Caption, IndentedRightOrCentredLinesAreNotCut) {
  CaptionSettings s;
  const Metrics m(s);
  for (uint8_t align : {ops::kAlignRight, ops::kAlignCenter}) {
    const Bitmap32 b = ops::RenderCaption(Lines({{"\t\t\t\tWM", align}}), s);
    // wmax already includes the indent of 40, and the placement rule adds 40 again. Right
    // alignment gives x = 80 and centring round(40 / 2) + 40 = 60. With a space of 11 pixels the
    // right-aligned text ends near 91 + the width of "WM", beyond the usual width of 62 + that
    // width, so the bitmap has to grow.
    const int wmax = 40 + m.Width("WM");
    const int x = align == ops::kAlignRight ? wmax - m.Width("WM") + 40
                                            : static_cast<int>(gfx::Round((wmax - m.Width("WM")) / 2.0L)) + 40;
    EXPECT_EQ(b.Width(), std::max(m.twoSpaces + wmax, x + m.Width(" WM"))) << int(align);
    // right is exclusive, so a strict comparison demands at least one clear column at the edge; a
    // glyph cut off there would fill it.
    EXPECT_LT(InkBox(b).right, b.Width()) << int(align);
  }
}

// The caption's steps written out: measure, size, then each line drawn on its own into
// a coverage image of that size; the transparent caption is the font colour with it.
Bitmap32 ReferenceCaption(const std::vector<CaptionLine>& lines, const CaptionSettings& s) {
  // Measuring takes two passes: wmax has to be known over all drawn lines before a right or
  // centred line can get its x.
  const QFont font = ops::CaptionFont(s);
  const QFontMetrics fm(font);
  const int n = std::min<int>(static_cast<int>(lines.size()), 3), lh = fm.ascent() + fm.descent();
  std::vector<int> tabs(n), widths(n), xs(n);
  int wmax = 0;
  for (int k = 0; k < n; ++k) {
    while (tabs[k] < lines[k].text.size() && lines[k].text[tabs[k]] == '\t') ++tabs[k];
    // The width leaves out both the leading tabs and the space put in front when drawing; the two
    // spaces in the bitmap's width make room for the latter.
    widths[k] = fm.horizontalAdvance(lines[k].text.mid(tabs[k]));
    wmax = std::max(wmax, 10 * tabs[k] + widths[k]);
  }
  int width = fm.horizontalAdvance("  ") + wmax;
  for (int k = 0; k < n; ++k) {
    const int t = 10 * tabs[k];
    xs[k] = lines[k].align == ops::kAlignRight    ? wmax - widths[k] + t
            : lines[k].align == ops::kAlignCenter ? static_cast<int>(gfx::Round((wmax - widths[k]) / 2.0L)) + t
                                                  : t + 1;
    // The drawn string, with its leading space, may end beyond the usual width when a right or
    // centred line is indented.
    width = std::max(width, xs[k] + fm.horizontalAdvance(" " + lines[k].text.mid(tabs[k])));
  }
  const int height = lh * n + 10;
  Bitmap32 out(width, height);
  const uint32_t rgb = gfx::WinColorToARGB(s.fontColor) & 0xFFFFFF;
  for (int k = 0; k < n; ++k) {
    // Each line gets its own coverage image, and just its non-zero pixels are copied. Where two
    // lines overlap, the later one replaces the earlier instead of adding to it.
    QImage line(width, height, QImage::Format_Alpha8);
    line.fill(0);
    QPainter p(&line);
    p.setFont(font);
    // Format_Alpha8 stores no colour, so the pen matters here only for being opaque.
    p.setPen(Qt::white);
    p.drawText(QPoint(xs[k], 5 + k * lh + fm.ascent()), " " + lines[k].text.mid(tabs[k]));
    // Painting must be finished before the scan lines are read.
    p.end();
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        if (line.constScanLine(y)[x]) out.SetPixel(x, y, rgb | uint32_t(line.constScanLine(y)[x]) << 24);
  }
  // Puts the font colour into the pixels that no line touched; in the others the same bits are
  // already set.
  for (size_t i = 0; i < out.PixelCount(); ++i) out.Bits()[i] |= rgb;
  return out;
}

TEST(Caption, MatchesTheStepsOnSmallSizesAndMixedLines) {
  // The texts cover a right-aligned line whose tabs widen the bitmap, an empty line that still
  // takes up a row, a fourth line that must be dropped, letters outside Latin-1 and a line made of
  // one tab.
  const std::vector<CaptionLine> texts[] = {
      {{"Ab", ops::kAlignLeft}},
      {{"Wide first line", ops::kAlignRight}, {"\tx", ops::kAlignCenter}, {"yz", ops::kAlignRight}},
      {{"\t\t\tq", ops::kAlignRight}, {"gap here", ops::kAlignJustify}, {"", ops::kAlignCenter}, {"4th", 0}},
      {{"Ёлка", ops::kAlignCenter}, {"\t", ops::kAlignLeft}},
  };
  for (int size : {1, 5, 7, 13, 30})
    for (bool italic : {false, true})
      for (const auto& lines : texts) {
        CaptionSettings s;
        s.size = size;
        s.italic = italic;
        // Three different bytes, so swapped red and blue would show.
        s.fontColor = 0x00123456;
        ASSERT_TRUE(SamePixels(ops::RenderCaption(lines, s), ReferenceCaption(lines, s)))
            << "size " << size << " italic " << italic << " first line " << lines[0].text.toStdString();
      }
}

TEST(Caption, AtMostThreeLinesAndAnEmptyCaptionIsTwoSpacesByTen) {
  CaptionSettings s;
  const Metrics m(s);
  // The fourth line is by far the widest, so counting it by mistake would show in the width as
  // well as the height.
  const Bitmap32 four = ops::RenderCaption(Lines({{"1", 0}, {"2", 0}, {"3", 0}, {"4444444444", 0}}), s);
  EXPECT_EQ(four.Height(), 3 * m.lh + 10);
  EXPECT_EQ(four.Width(), m.twoSpaces + m.Width("1")) << "the fourth line does not count";
  const Bitmap32 none = ops::RenderCaption({}, s);
  EXPECT_EQ(none.Width(), m.twoSpaces);
  EXPECT_EQ(none.Height(), 10);
  EXPECT_TRUE(InkBox(none).Empty());
}

TEST(Caption, StylesChangeTheGlyphsAndToggleIndependently) {
  CaptionSettings plain;
  const auto lines = Lines({{"Bold", ops::kAlignLeft}});
  const Bitmap32 regular = ops::RenderCaption(lines, plain);
  CaptionSettings s = plain;
  s.bold = !s.bold;      // Bold
  const Bitmap32 bold = ops::RenderCaption(lines, s);
  s.italic = !s.italic;  // Italic
  const Bitmap32 boldItalic = ops::RenderCaption(lines, s);
  // Turning bold off again must leave italic on, and the result must equal a caption that was
  // never bold.
  s.bold = !s.bold;      // Bold again
  const Bitmap32 italic = ops::RenderCaption(lines, s);
  CaptionSettings italicOnly = plain;
  italicOnly.italic = true;
  EXPECT_TRUE(SamePixels(italic, ops::RenderCaption(lines, italicOnly)));
  EXPECT_FALSE(SamePixels(italic, boldItalic));
  EXPECT_FALSE(SamePixels(regular, bold));
  EXPECT_FALSE(SamePixels(regular, italic));
  EXPECT_GT(bold.Width(), regular.Width()) << "bold letters are wider";
  s = plain;
  s.underline = true;
  // "Bold" has no descenders, so the rows from one below the baseline down are clear until the
  // underline appears there. The one row skipped leaves room for antialiasing.
  const Metrics m(plain);
  EXPECT_TRUE(InkBox(regular, 5 + m.fm.ascent() + 1).Empty());
  EXPECT_FALSE(InkBox(ops::RenderCaption(lines, s), 5 + m.fm.ascent() + 1).Empty()) << "underline below the baseline";
}

TEST(Caption, RenderingIsTheSameEveryTime) {
  CaptionSettings s;
  const auto lines = Lines({{"Один", ops::kAlignLeft}, {"\tдва", ops::kAlignCenter}, {"три!", ops::kAlignRight}});
  const Bitmap32 first = ops::RenderCaption(lines, s);
  CaptionSettings other = s;
  other.size = 72;
  other.bold = true;
  other.fontName = QStringLiteral("DejaVu Serif");
  (void)ops::RenderCaption(lines, other);  // no font carried over from a previous rendering
  EXPECT_TRUE(SamePixels(first, ops::RenderCaption(lines, s)));
  // Two blank bitmaps would also compare equal, so this makes sure that something was drawn.
  EXPECT_FALSE(InkBox(first).Empty());
}

TEST(Caption, HugeCaptionIsRefused) {
  CaptionSettings s;
  s.size = 999;
  // At 999 points the font is 1332 pixels high and a W nearly as wide, so 240 of them run to about
  // 300,000 pixels. Three such lines need over a thousand million pixels.
  const QString line(240, QLatin1Char('W'));
  EXPECT_THROW(ops::RenderCaption(Lines({{line, 0}, {line, 0}, {line, 0}}), s), std::length_error);
  // The same caption that makes RenderCaption throw must come back from AddTextLayer as an error
  // result without a layer.
  const ops::DecorationResult r = ops::AddTextLayer(Lines({{line, 0}, {line, 0}, {line, 0}}), s, 100, 100);
  EXPECT_EQ(r.error, "Изображение слишком велико");
  EXPECT_TRUE(r.layers.empty());
}

TEST(CaptionLayer, PlacedByTheMarkerAroundThePictureCentre) {
  CaptionSettings s;
  const auto lines = Lines({{"Pos", ops::kAlignLeft}});
  const Bitmap32 b = ops::RenderCaption(lines, s);
  const float w = b.Width(), h = b.Height();
  // Halving 301 as an integer would lose the half pixel and shift the whole middle column of
  // cases.
  const int W = 301, H = 200;  // odd width: the centre is at 150.5
  struct Case { int column, row; float x, y; } cases[] = {
      {0, 0, 0, 0},                       {1, 0, 150.5f - w / 2, 0},         {2, 0, 301 - w, 0},
      {0, 1, 0, 100 - h / 2},             {1, 1, 150.5f - w / 2, 100 - h / 2}, {2, 1, 301 - w, 100 - h / 2},
      {0, 2, 0, 200 - h},                 {1, 2, 150.5f - w / 2, 200 - h},   {2, 2, 301 - w, 200 - h},
  };
  for (const auto& c : cases) {
    s.markerLeft = ops::kCaptionColumnLeft[c.column];
    s.markerTop = ops::kCaptionRowTop[c.row];
    const gfx::BitmapLayer layer = Layer(lines, s, W, H);
    EXPECT_EQ(layer.location, (gfx::FloatRect{c.x, c.y, c.x + w, c.y + h})) << c.column << " " << c.row;
    EXPECT_TRUE(SamePixels(layer.bitmap, b));
  }
  // A marker that matches no column or row falls back to the left and the top, so the layer ends
  // up at 0, 0.
  s.markerLeft = 7;  // no column of the grid: the left one
  s.markerTop = 500;
  EXPECT_EQ(Layer(lines, s, W, H).location, (gfx::FloatRect{0, 0, w, h}));
}

TEST(CaptionLayer, BlendedLinearWithMasterAlphaFromTransparency) {
  // At 50 % the rule gives 255 − round(127.5) = 255 − 128 = 127, and at 80 % 255 − 204 = 51.
  // Values outside 0 to 80 are limited first, so 95 acts as 80 and −3 as 0.
  struct Case { int transparency; uint8_t master; } cases[] = {{0, 255}, {50, 127}, {80, 51}, {95, 51}, {-3, 255}};
  for (const auto& c : cases) {
    CaptionSettings s;
    s.transparency = c.transparency;
    const gfx::BitmapLayer layer = Layer(Lines({{"A", 0}}), s, 100, 100);
    EXPECT_EQ(layer.bitmap.masterAlpha, c.master) << c.transparency;
    EXPECT_EQ(layer.bitmap.drawMode, gfx::dmBlend);
    EXPECT_EQ(layer.bitmap.stretchFilter, gfx::sfLinear);
    EXPECT_EQ(layer.tag, 0);
  }
}

TEST(CaptionLines, OneLinePerParagraphWithoutWrap) {
  CaptionSettings s;
  s.wordWrap = false;
  s.paragraphs = {{"first paragraph that is long enough to wrap", ops::kAlignCenter}, {"", ops::kAlignLeft},
                  {"\tthird", ops::kAlignRight}, {"", ops::kAlignLeft}};
  // The width of 50 is far too small for the first paragraph, yet it must have no effect while
  // wordWrap is off.
  const auto lines = ops::DisplayLines(s, 50);
  ASSERT_EQ(lines.size(), 3u) << "the empty last line does not count";
  EXPECT_EQ(lines[0], (CaptionLine{"first paragraph that is long enough to wrap", ops::kAlignCenter}));
  EXPECT_EQ(lines[1], (CaptionLine{"", ops::kAlignLeft}));
  EXPECT_EQ(lines[2], (CaptionLine{"\tthird", ops::kAlignRight}));
  // A single empty paragraph is itself the empty last line, so nothing remains.
  s.paragraphs = {{"", ops::kAlignLeft}};
  EXPECT_TRUE(ops::DisplayLines(s, 50).empty()) << "an empty edit has no lines";
}

TEST(CaptionLines, WordWrapSplitsParagraphsWithinTheWidth) {
  CaptionSettings s;
  const Metrics m(s);
  const QString text = QStringLiteral("one two three four five six");
  const QString longWord = QStringLiteral("Antidisestablishmentarianism");
  s.paragraphs = {{text, ops::kAlignRight}, {longWord, ops::kAlignCenter}};
  const int width = m.Width("one two three") + 20;
  const auto lines = ops::DisplayLines(s, width);
  ASSERT_GE(lines.size(), 4u);
  QString joined, joinedWord;
  size_t i = 0;
  // Lines carry no paragraph number, so the test collects them until the text is as long as the
  // first paragraph; the remaining ones must belong to the long word.
  for (; i < lines.size() && joined.size() < text.size(); ++i) {
    EXPECT_EQ(lines[i].align, ops::kAlignRight);
    // Spaces at a break stay at the end of their line and may hang over the wrap width, so they
    // are trimmed before measuring.
    EXPECT_LE(m.Width(lines[i].text.trimmed()), width) << lines[i].text.toStdString();
    joined += lines[i].text;
  }
  EXPECT_EQ(joined, text) << "the wrapped lines keep every character, the spaces at their ends";
  EXPECT_GT(i, 1u);
  for (; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].align, ops::kAlignCenter);
    joinedWord += lines[i].text;
  }
  EXPECT_EQ(joinedWord, longWord) << "a word longer than the line is broken inside";
  // The same paragraphs typed into another document give the same lines.
  QTextDocument doc;
  // Font, wrap mode and text width have to match those of DisplayLines, with the document margin
  // left at its default, or the breaks would fall elsewhere.
  doc.setDefaultFont(ops::CaptionFont(s));
  QTextOption option = doc.defaultTextOption();
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  doc.setDefaultTextOption(option);
  doc.setTextWidth(width);
  doc.setPlainText(text + QLatin1Char('\n') + longWord);
  QTextBlockFormat right, centre;
  right.setAlignment(Qt::AlignRight);
  centre.setAlignment(Qt::AlignHCenter);
  // The alignments are set after setPlainText, since that call replaces the document's blocks.
  QTextCursor(doc.begin()).setBlockFormat(right);
  QTextCursor(doc.begin().next()).setBlockFormat(centre);
  (void)doc.size();
  // The size() call just before makes Qt lay the document out, so that its line breaks exist when
  // they are read.
  EXPECT_EQ(ops::DisplayLinesOf(doc), lines);
  // Recorded display lines come back as paragraphs of one line each.
  CaptionSettings replayed = s;
  replayed.paragraphs = lines;
  // Wrapping must be stable: a line that already fits, hanging spaces included, may not be split
  // again at the same width.
  EXPECT_EQ(ops::DisplayLines(replayed, width), lines);
}

TEST(CaptionText, FirstFifteenCharactersOfLineOne) {
  EXPECT_EQ(ops::CaptionActionText(QStringLiteral("Hi")), QStringLiteral("Добавление надписи \"Hi...\""));
  // The cut counts QString characters and not UTF-8 bytes: 8 letters, a space and 6 more letters
  // make 15. The dots follow even when nothing was cut, as with "Hi" and the empty line.
  EXPECT_EQ(ops::CaptionActionText(QStringLiteral("Двадцать символов!!!")),
            QStringLiteral("Добавление надписи \"Двадцать символ...\""));
  EXPECT_EQ(ops::CaptionActionText(QString()), QStringLiteral("Добавление надписи \"...\""));
}

}  // namespace
