/*
 * Computes scales for wheel steps, for a typed percentage and for fitting a picture into a window.
 * The functions keep no state: the scale in force comes in as an argument and the new one goes
 * back to the caller. A refused entry is shown through the same rounding that PercentText uses, so
 * the combo never shows two forms of one scale.
 */
#include "core/ZoomMath.h"

#include <limits>

#include "gfx/Numbers.h"

namespace core {

float WheelZoomIn(float scale) {
  float s = static_cast<float>(static_cast<long double>(scale) * 1.1L);
  if (s > kWheelMaxScale) s = kWheelMaxScale;
  return s;
}

float WheelZoomOut(float scale) {
  float s = static_cast<float>(static_cast<long double>(scale) / 1.1L);
  if (s < kWheelMinScale) s = kWheelMinScale;
  return s;
}

int ScalePercent(float scale) {
  return static_cast<int>(gfx::Round(static_cast<long double>(scale) * 100.0L));
}

QString PercentText(float scale) { return QString::number(ScalePercent(scale)) + u'%'; }

namespace {

// A whole decimal number with an optional sign, else -1 (as a failed conversion gives).
long long WholeNumberOr(const QString& s, long long fallback) {
  if (s.isEmpty()) return fallback;
  qsizetype i = 0;
  bool negative = false;
  if (s[0] == u'+' || s[0] == u'-') {
    negative = s[0] == u'-';
    i = 1;
  }
  if (i == s.size()) return fallback;
  long long n = 0;
  for (; i < s.size(); ++i) {
    const char16_t c = s[i].unicode();
    if (c < u'0' || c > u'9') return fallback;
    // Tested before multiplying, so n stays in int range: after 214748364 a digit 7 passes and
    // gives 2147483647, while 8 returns the fallback.
    if (n > (std::numeric_limits<int>::max() - (c - u'0')) / 10) return fallback;  // out of int range
    n = n * 10 + (c - u'0');
  }
  return negative ? -n : n;
}

}  // namespace

ScaleTextResult ParseScaleText(const QString& text, float current) {
  ScaleTextResult r;
  QString digits = text;
  digits.remove(u'%');
  digits.remove(u' ');
  if (digits.isEmpty()) {
    r.scale = current;
    return r;
  }
  r.act = true;
  // The fallback -1 needs no separate flag, as it lies outside 1..2000 like any negative entry: "1
  // 50%" becomes 150 and scale 1.5, while "-5" and "12.5" keep current.
  long long n = WholeNumberOr(digits, -1);
  if (n >= 1 && n <= 2000) {
    r.accepted = true;
    r.scale = static_cast<float>(static_cast<long double>(n) / 100.0L);
  } else {
    n = ScalePercent(current);
    r.scale = current;
  }
  r.text = QString::number(n) + u'%';
  r.cursor = static_cast<int>(r.text.size()) - 1;
  return r;
}

namespace {

bool LimitingRatio(int w, int h, int cw, int ch, long double& s) {
  if (w <= 0 || h <= 0 || cw <= 0 || ch <= 0) return false;
  const long double pictureRatio = static_cast<long double>(w) / h;
  const long double clientRatio = static_cast<long double>(cw) / ch;
  s = pictureRatio >= clientRatio ? static_cast<long double>(cw) / w : static_cast<long double>(ch) / h;
  return true;
}

}  // namespace

// The spare margin is strict: a side of 100 pixels needs a client side of at least 111.
bool FitToWindowScale(int w, int h, int cw, int ch, float& scale) {
  // Compared in 64 bits so that huge sizes cannot wrap.
  if (int64_t(cw) - 10 > w && int64_t(ch) - 10 > h) {
    scale = 1.0f;
    return true;
  }
  long double s;
  if (!LimitingRatio(w, h, cw, ch, s)) return false;
  scale = static_cast<float>(s / 1.1L);
  return true;
}

bool FitStripScale(int w, int h, int cw, int ch, float& scale) {
  long double s;
  if (!LimitingRatio(w, h, cw, ch, s)) return false;
  scale = static_cast<float>(s / 1.1L);
  return true;
}

}  // namespace core
