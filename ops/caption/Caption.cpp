/*
 * Turns caption text into a bitmap layer placed on the picture. DisplayLines lays the paragraphs
 * out in a temporary text document and DisplayLinesOf reads back the lines as they were wrapped;
 * the caller then hands such lines to AddTextLayer, which renders and positions them. Layout and
 * drawing both take their font from CaptionFont, so the wrapped lines match the widths measured in
 * RenderCaption.
 */
#include "ops/caption/Caption.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <algorithm>
#include <memory>
#include <new>
#include <stdexcept>

#include "gfx/Draw.h"
#include "gfx/Numbers.h"

namespace ops {

namespace {

// Windows families and the installed faces with the same metrics.
struct FamilyTwin {
  const char* windows;
  const char* twin;
};
constexpr FamilyTwin kTwins[] = {
    {"Arial", "Liberation Sans"}, {"Times New Roman", "Liberation Serif"}, {"Courier New", "Liberation Mono"}};

// The twin is used only when the requested family is missing and the twin is installed; otherwise
// the name goes to Qt unchanged.
QString InstalledFamily(const QString& name) {
  for (const FamilyTwin& t : kTwins)
    if (name.compare(QLatin1String(t.windows), Qt::CaseInsensitive) == 0 && !QFontDatabase::hasFamily(name) &&
        QFontDatabase::hasFamily(QLatin1String(t.twin)))
      return QLatin1String(t.twin);
  return name;
}

Qt::Alignment QtAlign(uint8_t align) {
  switch (align) {
    case kAlignRight: return Qt::AlignRight;
    case kAlignCenter: return Qt::AlignHCenter;
    case kAlignJustify: return Qt::AlignJustify;
    default: return Qt::AlignLeft;
  }
}

// Tests single bits because a Qt alignment may also carry vertical flags; without a right, centre
// or justify bit the result is left.
uint8_t CaptionAlignOf(Qt::Alignment a) {
  if (a & Qt::AlignRight) return kAlignRight;
  if (a & Qt::AlignHCenter) return kAlignCenter;
  if (a & Qt::AlignJustify) return kAlignJustify;
  return kAlignLeft;
}

// One line as it is drawn: the text after the leading tabs, their count, its width.
struct DrawnLine {
  QString text;
  int tabs = 0;
  // Measured without the leading space that text carries.
  int width = 0;
  int x = 0;
};

}  // namespace

// Only size and transparency are limited here; the other fields pass through as they are. Limiting
// twice changes nothing, so the functions below can each call it on their own.
CaptionSettings CaptionSettings::Limited() const {
  CaptionSettings s = *this;
  s.size = kSize.Clamp(size);
  s.transparency = kTransparency.Clamp(transparency);
  return s;
}

QFont CaptionFont(const CaptionSettings& settings) {
  const CaptionSettings s = settings.Limited();
  QFont font(InstalledFamily(s.fontName));
  // Points become pixels at a fixed 96 per inch, so the bitmap does not depend on the screen: 12
  // gives 16, and 10 gives 13.
  font.setPixelSize(static_cast<int>(gfx::Round(s.size * 96 / 72.0L)));
  font.setBold(s.bold);
  font.setItalic(s.italic);
  font.setUnderline(s.underline);
  // Greyscale coverage only, and glyph shapes that do not depend on the screen's
  // hinting settings.
  font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoSubpixelAntialias));
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

std::vector<CaptionLine> DisplayLinesOf(const QTextDocument& document) {
  std::vector<CaptionLine> lines;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    const uint8_t align = CaptionAlignOf(block.blockFormat().alignment());
    const QTextLayout* layout = block.layout();
    const QString text = block.text();
    // A block that has not been laid out still yields its whole text as one unwrapped line.
    if (!layout || layout->lineCount() == 0) {
      lines.push_back({text, align});
      continue;
    }
    for (int i = 0; i < layout->lineCount(); ++i) {
      const QTextLine line = layout->lineAt(i);
      QString part = text.mid(line.textStart(), line.textLength());
      if (part.endsWith(QChar::LineSeparator)) part.chop(1);  // a line break inside the paragraph
      lines.push_back({part, align});
    }
  }
  // Drops one empty last line at most: "a" followed by two empty lines keeps one of them, and an
  // empty document gives no lines.
  if (!lines.empty() && lines.back().text.isEmpty()) lines.pop_back();
  return lines;
}

std::vector<CaptionLine> DisplayLines(const CaptionSettings& settings, int wrapWidth) {
  QTextDocument doc;
  doc.setDefaultFont(CaptionFont(settings));
  QTextOption option = doc.defaultTextOption();
  const bool wrap = settings.wordWrap && wrapWidth > 0;
  // A word wider than the wrap width is broken inside rather than left to overrun it.
  option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
  doc.setDefaultTextOption(option);
  if (wrap) doc.setTextWidth(wrapWidth);
  QTextCursor cursor(&doc);
  for (size_t i = 0; i < settings.paragraphs.size(); ++i) {
    // A new document already contains one block, so the first paragraph fills it; inserting there
    // too would put an empty line on top.
    if (i > 0) cursor.insertBlock();
    QTextBlockFormat format = cursor.blockFormat();
    format.setAlignment(QtAlign(settings.paragraphs[i].align));
    cursor.setBlockFormat(format);
    cursor.insertText(settings.paragraphs[i].text);
  }
  (void)doc.size();  // lays the blocks out
  return DisplayLinesOf(doc);
}

gfx::Bitmap32 RenderCaption(const std::vector<CaptionLine>& lines, const CaptionSettings& settings) {
  const CaptionSettings s = settings.Limited();
  const QFont font = CaptionFont(s);
  const QFontMetrics fm(font);
  // Lines past kCaptionMaxLines are neither measured nor drawn.
  const int n = std::min<int>(static_cast<int>(lines.size()), kCaptionMaxLines);
  const int lh = fm.ascent() + fm.descent();
  std::vector<DrawnLine> drawn(n);
  int wmax = 0;
  for (int k = 0; k < n; ++k) {
    const QString& text = lines[k].text;
    DrawnLine& d = drawn[k];
    while (d.tabs < text.size() && text[d.tabs] == QLatin1Char('\t')) ++d.tabs;
    d.text = QLatin1Char(' ') + text.mid(d.tabs);
    d.width = fm.horizontalAdvance(text.mid(d.tabs));
    // Each leading tab counts as 10 pixels: two tabs before 60 pixels of text make 80.
    wmax = std::max(wmax, 10 * d.tabs + d.width);
  }
  int64_t width = fm.horizontalAdvance(QStringLiteral("  ")) + int64_t(wmax);
  for (int k = 0; k < n; ++k) {
    DrawnLine& d = drawn[k];
    switch (lines[k].align) {
      // The tab indent is added after aligning, so a line can pass wmax: with wmax 100, two tabs
      // and width 60, x is 60 and the text ends beyond 120. The maximum taken after the switch
      // widens the bitmap for that.
      case kAlignRight: d.x = wmax - d.width + 10 * d.tabs; break;
      case kAlignCenter: d.x = static_cast<int>(gfx::Round((wmax - d.width) / 2.0L)) + 10 * d.tabs; break;
      default: d.x = 10 * d.tabs + 1;
    }
    width = std::max<int64_t>(width, int64_t(d.x) + fm.horizontalAdvance(d.text));
  }
  // The 10 is 5 pixels above the first line and 5 below the last; three lines of 18 give 64.
  const int64_t height = int64_t(lh) * n + 10;
  if (width * height > gfx::kMaxPixels) throw std::length_error("Изображение слишком велико");

  // Glyph coverage: white on transparent black, one byte a pixel.
  QImage coverage(static_cast<int>(width), static_cast<int>(height), QImage::Format_Alpha8);
  // QImage reports a failed allocation as a null image, not as an exception.
  if (coverage.isNull()) throw std::bad_alloc();
  coverage.fill(0);
  {
    // The inner scope ends the painter before the coverage rows are read.
    QPainter painter(&coverage);
    painter.setFont(font);
    painter.setPen(Qt::white);
    // drawText takes the baseline, hence the ascent added to the top of each line.
    for (int k = 0; k < n; ++k) painter.drawText(QPoint(drawn[k].x, 5 + k * lh + fm.ascent()), drawn[k].text);
  }

  gfx::Bitmap32 out;
  out.SetSizeUninitialized(static_cast<int>(width), static_cast<int>(height));
  const gfx::Color32 text = gfx::WinColorToARGB(s.fontColor), back = gfx::WinColorToARGB(s.backColor);
  for (int y = 0; y < out.Height(); ++y) {
    const uchar* c = coverage.constScanLine(y);
    uint32_t* row = out.ScanLine(y);
    if (s.transparentBack) {
      // Pixels without coverage keep the text colour too, so neighbours differ in alpha alone.
      for (int x = 0; x < out.Width(); ++x) row[x] = (text & 0x00FFFFFFu) | gfx::Color32(c[x]) << 24;
    } else {
      for (int x = 0; x < out.Width(); ++x)
        row[x] = gfx::BlendPixel(back, (text & 0x00FFFFFFu) | gfx::Color32(c[x]) << 24, 255);
    }
  }
  return out;
}

namespace {

gfx::BitmapLayer CaptionLayer(const std::vector<CaptionLine>& lines, const CaptionSettings& settings,
                              int pictureWidth, int pictureHeight) {
  const CaptionSettings s = settings.Limited();
  gfx::BitmapLayer layer;
  layer.bitmap = RenderCaption(lines, s);
  layer.bitmap.drawMode = gfx::dmBlend;
  layer.bitmap.stretchFilter = gfx::sfLinear;
  // Transparency is turned round into opacity: 0 gives 255, and 25 gives 255 - 64 = 191.
  layer.bitmap.masterAlpha = static_cast<uint8_t>(255 - gfx::Round(s.transparency / 100.0L * 255));
  const double cx = pictureWidth / 2.0, cy = pictureHeight / 2.0;
  const double w = layer.bitmap.Width(), h = layer.bitmap.Height();
  // Zero stands for the left column and top row, and also for a marker that equals neither of the
  // constants compared below. On an 800 pixel wide picture a 200 pixel caption starts at 300 in
  // the middle or 600 at the right; a caption wider than the picture gets a negative start there.
  double x = 0, y = 0;
  if (s.markerLeft == kCaptionColumnLeft[1]) x = cx - w / 2;
  else if (s.markerLeft == kCaptionColumnLeft[2]) x = 2 * cx - w;
  if (s.markerTop == kCaptionRowTop[1]) y = cy - h / 2;
  else if (s.markerTop == kCaptionRowTop[2]) y = 2 * cy - h;
  layer.location = gfx::FloatRect{float(x), float(y), float(x + w), float(y + h)};
  return layer;
}

}  // namespace

DecorationResult AddTextLayer(const std::vector<CaptionLine>& lines, const CaptionSettings& settings,
                              int pictureWidth, int pictureHeight) {
  // Rendering happens inside Guarded, so the length_error and bad_alloc thrown by RenderCaption
  // are raised within it.
  return Guarded([&] {
    DecorationResult r;
    r.layers.push_back(std::make_unique<gfx::BitmapLayer>(CaptionLayer(lines, settings, pictureWidth, pictureHeight)));
    return r;
  });
}

// The dots are added even when nothing was cut: "Hi" becomes "Hi...".
QString CaptionActionText(const QString& firstLine) {
  return QStringLiteral("Добавление надписи \"") + firstLine.left(15) + QStringLiteral("...\"");
}

}  // namespace ops
