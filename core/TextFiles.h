#pragma once
// Line lists on disk (project files, caption lists, output settings, recent projects).
// Read: UTF-8, or Windows-1251 when the bytes are not valid UTF-8 (files written on
// Windows); CR LF, LF or CR; a last line may lack its line end. Blank lines count.
// Write: UTF-8, CR LF after every line, through a temporary file renamed over the target.
// Errors are std::runtime_error with a Russian text naming the file.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace core {

QStringList DecodeLines(const QByteArray& bytes);
QByteArray EncodeLines(const QStringList& lines);

QStringList ReadTextLines(const QString& path);
void WriteTextLines(const QString& path, const QStringList& lines);

// Whole-file helpers shared by the binary files.
QByteArray ReadFileBytes(const QString& path);
// Writes to a temporary file in the target's folder, then renames it over the target.
void WriteFileAtomically(const QString& path, const QByteArray& bytes);

}  // namespace core
