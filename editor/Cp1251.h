#pragma once
// Windows-1251, the single-byte code page of record texts and of text files written on
// Windows. Our own table: Qt has no such codec without ICU.
#include <QByteArray>
#include <QString>

namespace editor {

// Characters the code page lacks become '?'; *lossy (when given) tells whether any did.
QByteArray ToCp1251(const QString& text, bool* lossy = nullptr);
QString FromCp1251(const char* bytes, qsizetype size);
inline QString FromCp1251(const QByteArray& bytes) { return FromCp1251(bytes.constData(), bytes.size()); }

}  // namespace editor
