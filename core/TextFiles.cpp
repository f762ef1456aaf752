#include "core/TextFiles.h"

#include "editor/Cp1251.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

#include <stdexcept>

namespace core {

namespace {

[[noreturn]] void Fail(const QString& text) { throw std::runtime_error(text.toStdString()); }

QString Shown(const QString& path) { return QDir::toNativeSeparators(path); }

}  // namespace

QStringList DecodeLines(const QByteArray& bytes) {
  // Stateless: a sequence cut off at the end of the file is an error too.
  QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
  QString text = utf8.decode(bytes);
  if (utf8.hasError()) text = editor::FromCp1251(bytes);

  QStringList lines;
  qsizetype start = 0;
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = text.at(i);
    if (c != u'\r' && c != u'\n') continue;
    lines.append(text.mid(start, i - start));
    if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n') ++i;
    start = i + 1;
  }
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

QByteArray ReadFileBytes(const QString& path) {
  QFile file(path);
  if (!QFileInfo::exists(path)) Fail(QStringLiteral("Файл не найден: %1").arg(Shown(path)));
  if (!file.open(QIODevice::ReadOnly))
    Fail(QStringLiteral("Не удалось открыть файл %1: %2").arg(Shown(path), file.errorString()));
  QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError)
    Fail(QStringLiteral("Не удалось прочитать файл %1: %2").arg(Shown(path), file.errorString()));
  return bytes;
}

void WriteFileAtomically(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly))
    Fail(QStringLiteral("Не удалось создать файл %1: %2").arg(Shown(path), file.errorString()));
  if (file.write(bytes) != bytes.size()) {
    const QString why = file.errorString();
    file.cancelWriting();
    Fail(QStringLiteral("Не удалось записать файл %1: %2").arg(Shown(path), why));
  }
  if (!file.commit())
    Fail(QStringLiteral("Не удалось записать файл %1: %2").arg(Shown(path), file.errorString()));
}

QStringList ReadTextLines(const QString& path) { return DecodeLines(ReadFileBytes(path)); }

void WriteTextLines(const QString& path, const QStringList& lines) {
  WriteFileAtomically(path, EncodeLines(lines));
}

}  // namespace core
