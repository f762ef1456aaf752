/*
 * Converts between line lists and file bytes, and passes whole files to and from the codecs layer.
 * Text reading goes from ReadFileBytes to DecodeLines, and writing from EncodeLines to
 * WriteFileAtomically.
 */
#include "core/TextFiles.h"

#include "editor/Cp1251.h"

#include <QFile>
#include <QStringDecoder>

namespace core {

QStringList DecodeLines(const QByteArray& bytes) {
  // Stateless: a sequence cut off at the end of the file is an error too.
  QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
  QString text = utf8.decode(bytes);
  // One bad sequence switches the whole file to Windows-1251; the two encodings are never mixed.
  if (utf8.hasError()) text = editor::FromCp1251(bytes);

  QStringList lines;
  qsizetype start = 0;
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = text.at(i);
    if (c != u'\r' && c != u'\n') continue;
    lines.append(text.mid(start, i - start));
    // Steps over the LF of a CR LF pair, which would otherwise add a blank line. "a\r\n\r\nb"
    // gives "a", "" and "b".
    if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n') ++i;
    start = i + 1;
  }
  // Text that ends with a line end adds no extra empty line here.
  if (start < n) lines.append(text.mid(start));
  return lines;
}

QByteArray EncodeLines(const QStringList& lines) {
  QByteArray out;
  for (const QString& line : lines) {
    out += line.toUtf8();
    out += "\r\n";
  }
  return out;
}

namespace {

std::string LocalName(const QString& path) { return QFile::encodeName(path).toStdString(); }

// A view without a copy: bytes must outlive the span and stay unchanged.
std::span<const uint8_t> Span(const QByteArray& bytes) {
  return {reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size())};
}

}  // namespace

QByteArray ReadFileBytes(const QString& path) {
  const std::vector<uint8_t> data = codecs::ReadWholeFile(LocalName(path));
  // The size is passed explicitly, so zero bytes survive, and the data is copied before the vector
  // goes away.
  return QByteArray(reinterpret_cast<const char*>(data.data()), qsizetype(data.size()));
}

void WriteFileAtomically(const QString& path, const QByteArray& bytes) {
  codecs::WriteFileAtomic(LocalName(path), Span(bytes));
}

void FileSet::Add(const QString& path, const QByteArray& bytes) { writer_.Add(LocalName(path), Span(bytes)); }

QStringList ReadTextLines(const QString& path) { return DecodeLines(ReadFileBytes(path)); }

void WriteTextLines(const QString& path, const QStringList& lines) {
  WriteFileAtomically(path, EncodeLines(lines));
}

}  // namespace core
