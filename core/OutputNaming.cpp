/*
 * Composes the file names of a batch run, checks its settings, works out limited picture sizes and
 * finds outputs that would land on a source file. A path is folder, slash, stem and extension; the
 * stem's number is padded by the length of the list. The functions share no state, but FileKey
 * asks the disk, so its answer for a path can change once a file or folder is created.
 */
#include "core/OutputNaming.h"

#include "gfx/Bitmap32.h"
#include "gfx/Numbers.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <stdexcept>

namespace core {

// Formats outside 0..4 are clamped into the table: -1 gives .bmp and 7 gives .tif.
QString FormatExtension(int format) {
  static const char* const kExt[] = {".bmp", ".jpg", ".gif", ".png", ".tif"};
  return QString::fromLatin1(kExt[std::clamp(format, 0, 4)]);
}

QString SequenceNumber(int n, int fileCount) {
  const int digits = fileCount >= 99 ? 3 : (fileCount >= 9 ? 2 : 1);
  return QString::number(n).rightJustified(digits, u'0');
}

QString OutputStem(int rule, const QString& sourcePath, const QString& word, int index, int fileCount) {
  // Only the last extension is cut: "a.b.png" leaves "a.b".
  const QString bare = QFileInfo(sourcePath).completeBaseName();
  switch (rule) {
    case 1: return word + u' ' + bare;
    case 2: return bare + u' ' + word;
    case 3: return word + u' ' + SequenceNumber(index + 1, fileCount);
    default: return bare;
  }
}

QString OutputPath(const QString& folder, int rule, int format, const QString& sourcePath, const QString& word,
                   int index, int fileCount) {
  return folder + u'/' + OutputStem(rule, sourcePath, word, index, fileCount) + FormatExtension(format);
}

QString CheckOutputTarget(const QString& folder, int rule, const QString& word) {
  if (folder.isEmpty()) return QStringLiteral("Укажите папку для сохранения.");
  if (rule != 0 && (word.contains(u'/') || word.contains(QChar(0))))
    return QStringLiteral("Слово для названий не может содержать знак «/» или нулевой символ.");
  return {};
}

PictureSize LimitedSize(int64_t width, int64_t height, bool limitAll, bool byWidth, bool byHeight,
                        int outWidth, int outHeight) {
  if (width <= 0 || height <= 0)
    throw std::runtime_error(
        QStringLiteral("Нельзя ограничить размер пустого изображения %1 x %2").arg(width).arg(height).toStdString());
  PictureSize s{width, height};
  if (!limitAll) return s;
  // The ratio is taken from the original size, so applying both sides does not compound. 4000 x
  // 3000 limited to width 800 gives r = 1.333 and height 600.
  const double r = double(width) / double(height);
  // The height side is applied last, so it decides when both are chosen.
  if (byWidth) s = {outWidth, gfx::Round(static_cast<long double>(outWidth) / r)};
  if (byHeight) s = {gfx::Round(static_cast<long double>(outHeight) * r), outHeight};
  // A very flat picture can round to zero: 10000 x 10 at width 100 gives height 0.1, rounded to 0
  // and raised to 1.
  s.width = std::max<int64_t>(1, s.width);
  s.height = std::max<int64_t>(1, s.height);
  // The sides are tested first, so the product is formed only from sides already within
  // kMaxPixels.
  if (s.width > gfx::kMaxPixels || s.height > gfx::kMaxPixels || s.width * s.height > gfx::kMaxPixels)
    throw std::runtime_error(QStringLiteral("Изображение %1 x %2 после ограничения размера было бы слишком большим: %3 x %4")
                                 .arg(width).arg(height).arg(s.width).arg(s.height).toStdString());
  return s;
}

// canonicalFilePath() is empty for a file that does not exist, hence the detour through its
// folder, and the merely cleaned absolute path when the folder is absent too.
QString FileKey(const QString& path) {
  const QFileInfo fi(path);
  if (fi.exists()) return fi.canonicalFilePath();
  const QString dir = QFileInfo(fi.absolutePath()).canonicalFilePath();
  if (!dir.isEmpty()) return dir + u'/' + fi.fileName();
  return QDir::cleanPath(fi.absoluteFilePath());
}

bool SameFile(const QString& a, const QString& b) { return FileKey(a) == FileKey(b); }

int FindOverwrittenSource(const QStringList& projectFiles, const QStringList& outputPaths) {
  QSet<QString> outputs;
  for (const QString& p : outputPaths) outputs.insert(FileKey(p));
  for (qsizetype i = 0; i < projectFiles.size(); ++i)
    if (outputs.contains(FileKey(projectFiles[i]))) return int(i);
  return -1;
}

}  // namespace core
