/*
 * Turns an asset kind and a recorded path into a file that can be opened here, and loads it.
 * LoadAsset sends the path through ResolveAssetPath, which searches the kind's folder only when
 * the path itself names no file. Nothing is cached, so each call looks at the disk again.
 */
#include "dialogs/Assets.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

#include "codecs/Codecs.h"

namespace dialogs {

const char* AssetFolderName(AssetKind kind) {
  switch (kind) {
    case AssetKind::Super: return "Super";
    case AssetKind::Lite: return "Lite";
    case AssetKind::Masks: return "Masks";
    case AssetKind::Textures: return "Textures";
    case AssetKind::Patterns: return "Patterns";
    case AssetKind::Decor: return "Decor";
  }
  return "";
}

QString AssetFolder(const QString& programFolder, AssetKind kind) {
  return programFolder + QString::fromLatin1(AssetFolderName(kind)) + QLatin1Char('/');
}

QString AssetFileName(const QString& path) {
  // With neither separator present both searches give -1, so the cut falls at 0 and the whole path
  // is the name.
  const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
  return path.mid(cut + 1);
}

QString ResolveAssetPath(const QString& programFolder, AssetKind kind, const QString& path) {
  if (path.isEmpty() || QFileInfo(path).isFile()) return path;
  const QString name = AssetFileName(path);
  if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) return path;
  const QString folder = AssetFolder(programFolder, kind);
  if (QFileInfo(folder + name).isFile()) return folder + name;
  const QStringList same = QDir(folder).entryList({name}, QDir::Files, QDir::Name | QDir::IgnoreCase);
  // entryList reads name as a wildcard pattern, so a name holding "[" or "*" could match other
  // files; the comparison accepts only names that differ in letter case.
  for (const QString& entry : same)
    if (entry.compare(name, Qt::CaseInsensitive) == 0) return folder + entry;
  return path;
}

gfx::Bitmap32 LoadAsset(const QString& programFolder, AssetKind kind, const QString& path) {
  if (path.isEmpty()) throw std::runtime_error("Не выбран файл оформления");
  const QString file = ResolveAssetPath(programFolder, kind, path);
  try {
    return codecs::LoadPicture(QFile::encodeName(file).toStdString());
  } catch (const codecs::CodecError& e) {
    // Callers can then catch one type, as TSbor::Render does for its pattern.
    throw std::runtime_error(e.what());
  }
}

}  // namespace dialogs
