/*
 * Maps the Windows fonts and byte texts named in a metafile onto what Qt has on this system.
 * FamilyFor picks a family for a face and remembers the answer in a cache shared by all threads;
 * EmPerCell and MakeFont both build on it, so measuring and drawing use the same family.
 * DecodeBytes turns stored bytes into text through the code page of the charset and falls back to
 * Latin-1.
 */
#include "metafile/Text.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QMutex>
#include <QStringDecoder>
#include <algorithm>
#include <cmath>

namespace metafile::detail {

namespace {

const char* CodePage(uint8_t charset) {
  switch (charset) {
    case 0: return "windows-1252";    // ANSI
    case 1: return "windows-1251";    // default: the program's language
    case 77: return "macintosh";
    case 128: return "Shift_JIS";
    case 129: return "windows-949";
    case 134: return "GBK";
    case 136: return "Big5";
    case 161: return "windows-1253";  // Greek
    case 162: return "windows-1254";  // Turkish
    case 163: return "windows-1258";  // Vietnamese
    case 177: return "windows-1255";  // Hebrew
    case 178: return "windows-1256";  // Arabic
    case 186: return "windows-1257";  // Baltic
    case 204: return "windows-1251";  // Russian
    case 222: return "windows-874";   // Thai
    case 238: return "windows-1250";  // Eastern Europe
    case 255: return "IBM866";        // OEM
    default: return nullptr;          // symbol fonts and the rest: bytes as Latin-1
  }
}

// face must be lower case, as FamilyFor compares it with a lower-cased name; family is the name
// looked up among the installed fonts.
struct Twin {
  const char* face;
  const char* family;
};

// Windows faces and the installed families of the same metrics or look.
constexpr Twin kTwins[] = {
    {"arial", "Liberation Sans"},          {"helvetica", "Liberation Sans"},
    {"ms sans serif", "Liberation Sans"},  {"microsoft sans serif", "Liberation Sans"},
    {"ms shell dlg", "Liberation Sans"},   {"ms shell dlg 2", "Liberation Sans"},
    {"tahoma", "DejaVu Sans"},             {"verdana", "DejaVu Sans"},
    {"segoe ui", "DejaVu Sans"},           {"calibri", "Liberation Sans"},
    {"arial narrow", "Liberation Sans Narrow"}, {"system", "Liberation Sans"},
    {"times new roman", "Liberation Serif"}, {"times", "Liberation Serif"},
    {"ms serif", "Liberation Serif"},      {"georgia", "DejaVu Serif"},
    {"cambria", "Liberation Serif"},       {"courier new", "Liberation Mono"},
    {"courier", "Liberation Mono"},        {"lucida console", "DejaVu Sans Mono"},
    {"consolas", "Liberation Mono"},       {"fixedsys", "Liberation Mono"},
    {"terminal", "Liberation Mono"},
};

QString Installed(const QString& family) {
  return QFontDatabase::hasFamily(family) ? family : QString();
}

}  // namespace

QString DecodeBytes(Bytes bytes, uint8_t charset) {
  const QByteArray raw(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
  if (const char* cp = CodePage(charset)) {
    QStringDecoder decode(cp);
    // The converter may be absent on this system, and a single bad sequence rejects the whole
    // result; in both cases each byte then becomes one character.
    if (decode.isValid()) {
      QString s = decode(raw);
      if (!decode.hasError()) return s;
    }
  }
  return QString::fromLatin1(raw);
}

QString DecodeUtf16(Bytes bytes) {
  QString s;
  // An odd last byte is ignored, and the limit of 32 counts UTF-16 units, so a surrogate pair
  // takes two.
  for (size_t i = 0; i + 1 < bytes.size() && s.size() < 32; i += 2) {
    const char16_t c = char16_t(bytes[i] | (bytes[i + 1] << 8));
    if (c == 0) break;
    s.append(QChar(c));
  }
  return s;
}

QString FamilyFor(const QString& face, uint8_t pitchAndFamily) {
  static QMutex mutex;
  static QHash<QString, QString> cache;
  const QString key = face.trimmed().toLower() + QLatin1Char('|') + QString::number(pitchAndFamily);
  {
    // The lock is not held during the font lookup below, so two threads may work out the same key;
    // the later insert then just replaces the earlier one.
    QMutexLocker lock(&mutex);
    if (auto it = cache.constFind(key); it != cache.constEnd()) return *it;
  }
  QString family;
  if (!face.trimmed().isEmpty()) family = Installed(face.trimmed());
  if (family.isEmpty()) {
    const QString lower = face.trimmed().toLower();
    for (const Twin& t : kTwins)
      if (lower == QLatin1String(t.face)) family = Installed(QString::fromLatin1(t.family));
  }
  if (family.isEmpty()) {
    const int kind = pitchAndFamily & 0xF0;
    // Example: 0x31 is fixed and 0x12 is serif, while 0x22 falls through to sans.
    const bool fixed = (pitchAndFamily & 3) == 1 || kind == 0x30;
    if (fixed) family = Installed(QStringLiteral("Liberation Mono"));
    else if (kind == 0x10) family = Installed(QStringLiteral("Liberation Serif"));
    else family = Installed(QStringLiteral("Liberation Sans"));
    if (family.isEmpty())
      family = QFontDatabase::systemFont(fixed ? QFontDatabase::FixedFont : QFontDatabase::GeneralFont).family();
  }
  QMutexLocker lock(&mutex);
  cache.insert(key, family);
  return family;
}

double EmPerCell(const Font& f) {
  QFont q(FamilyFor(f.face, f.pitchAndFamily));
  // Example: an ascent of 90 and a descent of 25 at 100 px give 100 / 115 = 0.87, the factor from
  // a cell height to an em size.
  q.setPixelSize(100);
  const QFontMetricsF m(q);
  const double cell = m.ascent() + m.descent();
  return cell > 1 ? 100.0 / cell : 1.0;
}

QFont MakeFont(const Font& f, int pixelSize, double widthPx) {
  QFont q(FamilyFor(f.face, f.pitchAndFamily));
  q.setPixelSize(std::max(1, pixelSize));
  const int weight = f.weight <= 0 ? 400 : std::clamp(f.weight, 100, 900);
  q.setWeight(QFont::Weight(weight));
  q.setItalic(f.italic);
  q.setUnderline(f.underline);
  q.setStrikeOut(f.strikeOut);
  q.setKerning(false);
  if (widthPx > 0) {
    // Measured after weight and slant are set, since they can change the natural width. Asking for
    // 6 px of a font that averages 8 gives a stretch of 75; the clamp keeps to the range QFont
    // takes.
    const double natural = QFontMetricsF(q).averageCharWidth();
    if (natural > 0) q.setStretch(std::clamp(int(std::lround(100 * widthPx / natural)), 1, 4000));
  }
  return q;
}

}  // namespace metafile::detail
