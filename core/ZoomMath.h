#pragma once
// Zoom arithmetic of the main window: wheel steps, the typed percentage, fitting.
// Sums run in long double; a scale is kept as float, as the view stores it.
#include <QString>

namespace core {

constexpr float kWheelMaxScale = 20.0f;
constexpr float kWheelMinScale = 0.2f;

// One wheel step: scale × 1.1 (at most 20.0) or scale / 1.1 (at least 0.2).
float WheelZoomIn(float scale);
float WheelZoomOut(float scale);

// scale × 100 rounded (halves to even) followed by "%": 0.3636 → "36%".
int ScalePercent(float scale);
QString PercentText(float scale);

// What an edit of the zoom combo's text asks for.
struct ScaleTextResult {
  bool act = false;       // false: the text was empty; leave scale and text alone
  bool accepted = false;  // a whole number 1..2000; scale holds n / 100
  float scale = 1.0f;     // the scale to set (the current one when refused)
  QString text;           // the text to show: n followed by "%"
  int cursor = 0;         // caret position: just before the "%"
};
// Removes every "%" and space from text; 1..2000 gives n / 100, anything else keeps
// current and shows its percentage.
ScaleTextResult ParseScaleText(const QString& text, float current);

// Fit to window. W × H picture, CW × CH client. Rule 1: more than 10 pixels to spare both
// ways gives 1.0. Otherwise the limiting side's ratio / 1.1. Returns false and leaves
// scale alone when no ratio can be formed (zero picture or client side).
bool FitToWindowScale(int w, int h, int cw, int ch, float& scale);
// The strip's fit: no 1.0 case, a small picture is enlarged; same guard.
bool FitStripScale(int w, int h, int cw, int ch, float& scale);

}  // namespace core
