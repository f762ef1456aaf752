#pragma once
// Fonts and single-byte texts of metafiles: the files name Windows faces and code pages,
// which we map onto the fonts and converters this system has.
#include <QFont>
#include <QString>

#include "metafile/Device.h"

namespace metafile::detail {

// Text stored as bytes in the character set of the font (ANSI, Cyrillic, OEM ...). The
// default set is taken as Cyrillic (cp1251), the program's own language.
QString DecodeBytes(Bytes bytes, uint8_t charset);
// A face name stored as UTF-16 (up to 32 characters, stops at the first zero).
QString DecodeUtf16(Bytes bytes);

// The installed family closest to a Windows face: the face itself when installed, the
// metric twin of the common Windows faces, else one chosen by the pitch and family bits.
QString FamilyFor(const QString& face, uint8_t pitchAndFamily);

// The font of f at pixelSize (weight, slant, lines, and the average character width
// widthPx at that size when f asks for one; 0 = natural).
QFont MakeFont(const Font& f, int pixelSize, double widthPx);
// Ratio of the em height to the cell height (ascent + descent) of f's family.
double EmPerCell(const Font& f);

}  // namespace metafile::detail
