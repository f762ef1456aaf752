#pragma once
// Captions: up to three lines of text in one font, drawn into a layer above the picture.
// Qt's text engine makes the glyphs (greyscale antialiasing, no subpixel rendering, no
// hinting, so the same text gives the same pixels on every screen); the colours are
// laid with the program's own blend.
//
// Contract: the dialog's preview and OK and the replay call
//   AddTextLayer(DisplayLines(settings, kCaptionWrapWidth), settings, W, H)
// and, unless the result is an error, put its one layer above the picture in place of
// the previous caption layer and select it; OK flattens it. Nothing here reads a file or
// touches the document. Needs a QGuiApplication (the font database).
#include <QFont>
#include <QString>
#include <QTextDocument>
#include <cstdint>
#include <vector>

#include "gfx/Bitmap32.h"
#include "gfx/Layer.h"
#include "ops/Decoration.h"

namespace ops {

// Paragraph alignment as the record's B1 keeps it.
enum CaptionAlign : uint8_t { kAlignLeft = 0, kAlignRight = 1, kAlignCenter = 2, kAlignJustify = 3 };

// One paragraph of the edit, or one display line of it: text and alignment.
struct CaptionLine {
  QString text;
  uint8_t align = kAlignLeft;
  friend bool operator==(const CaptionLine&, const CaptionLine&) = default;
};

// The left and top of the position marker LOBR on each column and row of the nine
// position buttons (the record's K1 and K2).
inline constexpr int kCaptionColumnLeft[3] = {520, 576, 632};
inline constexpr int kCaptionRowTop[3] = {32, 64, 96};

// Width in pixels at which the dialog's edit wraps its paragraphs when Peren is on.
inline constexpr int kCaptionWrapWidth = 480;
// Lines drawn (and recorded); further display lines are left out.
inline constexpr int kCaptionMaxLines = 3;

// The controls of the caption dialog.
struct CaptionSettings {
  std::vector<CaptionLine> paragraphs{{QStringLiteral("Text"), kAlignLeft}};  // Rtf
  QString fontName = QStringLiteral("Arial");  // Fontos
  static constexpr Range kSize{1, 999};
  int size = 30;  // FoSize, in points
  bool bold = false, italic = false, underline = false;  // BoldButton, ItBut, Under
  uint32_t fontColor = 0x00000000;  // FoColo, Windows colour value
  uint32_t backColor = 0x00FFFFFF;  // BcColo: the edit's colour, the background
  bool transparentBack = true;      // Alpha "Прозрачный фон"
  bool wordWrap = true;             // Peren "Переносить по словам"
  static constexpr Range kTransparency{0, 80};
  int transparency = 0;  // TexOp "Прозрачность", %
  int markerLeft = kCaptionColumnLeft[1], markerTop = kCaptionRowTop[0];  // LOBR, on TM

  CaptionSettings Limited() const;
};

// The caption's font: the family (a Windows family without an installed face maps to its
// metric twin: "Arial" to "Liberation Sans", "Times New Roman" to "Liberation Serif",
// "Courier New" to "Liberation Mono"), pixel size round(size × 96 / 72), the styles.
// The dialog's edit shows its text in this font.
QFont CaptionFont(const CaptionSettings& settings);

// The edit's display lines, each with its paragraph's alignment: the paragraphs laid out
// in CaptionFont, wrapped at word boundaries (or anywhere inside a word longer than the
// line) within wrapWidth when wordWrap is on (and wrapWidth above 0), one line per
// paragraph otherwise. A last line that is empty does not count (an empty edit has no
// lines). The dialog gets the same lines from its own edit when the edit uses
// CaptionFont, a fixed wrap width of wrapWidth pixels (QTextEdit::FixedPixelWidth) or no
// wrap, and Qt's default document margin and tab stops: DisplayLinesOf(edit->document()).
// Its record keeps the first three display lines; the replay gives them back as
// paragraphs, each of which fits on one line at the same width.
std::vector<CaptionLine> DisplayLines(const CaptionSettings& settings, int wrapWidth);
std::vector<CaptionLine> DisplayLinesOf(const QTextDocument& document);

// The caption bitmap (TTexter.RenderIt) of the first kCaptionMaxLines lines: lh = ascent
// + descent; a line's leading tabs are removed and indent it by 10 px each (other tabs
// stay text); wmax = the widest line, indent included. Size (width of two spaces + wmax)
// × (lh × n + 10), wider where a right or centred line with tabs would reach beyond it.
// Line k (from 0) is " " + its text without the leading tabs, baseline 5 + k × lh +
// ascent, at x = 10t + 1 (left, justified), wmax − width + 10t (right), round((wmax −
// width) / 2) + 10t (centre). Transparent background: the font colour with the glyph
// coverage as alpha; otherwise the background colour, opaque, with the text blended in.
// Throws std::length_error beyond the program's pixel limit.
gfx::Bitmap32 RenderCaption(const std::vector<CaptionLine>& lines, const CaptionSettings& settings);

// The caption layer (TMainForm.AddTextLayer) for a W × H picture: RenderCaption's bitmap,
// blended, linear filter, master alpha 255 − round(transparency / 100 × 255), placed by
// the marker's column and row around the picture's centre (cx, cy) = (W / 2, H / 2):
// x = 0, cx − w / 2 or 2cx − w; y = 0, cy − h / 2 or 2cy − h. A caption beyond the
// program's pixel limit is an error result.
DecorationResult AddTextLayer(const std::vector<CaptionLine>& lines, const CaptionSettings& settings,
                              int pictureWidth, int pictureHeight);

// The action list's caption: Добавление надписи "<first 15 characters of line 1>..."
QString CaptionActionText(const QString& firstLine);

}  // namespace ops
