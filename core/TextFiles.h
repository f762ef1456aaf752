#pragma once
// Line lists on disk (project files, caption lists, output settings, recent projects).
// Read: UTF-8, or Windows-1251 when the bytes are not valid UTF-8 (files written on
// Windows); CR LF, LF or CR; a last line may lack its line end. Blank lines count.
// Write: UTF-8, CR LF after every line, through a temporary file renamed over the target.
// Reading and writing are codecs/FileIo's: regular files only, a failed write leaves the
// target as it was. Errors are std::runtime_error with a Russian text naming the file.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include "codecs/FileIo.h"

namespace core {

QStringList DecodeLines(const QByteArray& bytes);
QByteArray EncodeLines(const QStringList& lines);

QStringList ReadTextLines(const QString& path);
void WriteTextLines(const QString& path, const QStringList& lines);

// Whole-file helpers shared by the binary files.
QByteArray ReadFileBytes(const QString& path);
// Writes to a temporary file in the target's folder, then renames it over the target.
void WriteFileAtomically(const QString& path, const QByteArray& bytes);

// Files saved together: all are renamed over their targets only once all are written.
class FileSet {
 public:
  void Add(const QString& path, const QByteArray& bytes);
  void AddLines(const QString& path, const QStringList& lines) { Add(path, EncodeLines(lines)); }
  void Commit() { writer_.Commit(); }

 private:
  codecs::FileSetWriter writer_;
};

}  // namespace core
