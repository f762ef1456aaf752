#pragma once
// The program's asset folders and the asset files the decorations read. A path chosen in a
// catalogue is a full path; records keep it. A recorded path may no longer exist where it
// points (a script made on another machine holds "C:\...\Super\gold.bmp", a moved program
// folder changes every path): the asset is then looked up by its file name in this program
// folder's asset folder of the same kind.
#include <QString>

#include "gfx/Bitmap32.h"

namespace dialogs {

enum class AssetKind { Super, Lite, Masks, Textures, Patterns, Decor };

// "Super", "Lite", "Masks", "Textures", "Patterns", "Decor".
const char* AssetFolderName(AssetKind kind);
// programFolder (with its trailing "/") + the kind's folder + "/".
QString AssetFolder(const QString& programFolder, AssetKind kind);

// The file's name after its last "/" or "\".
QString AssetFileName(const QString& path);

// Where path can be read here: path itself when it names a regular file; else the file of
// the same name in the kind's folder (exact name first, then any letter case, as Windows
// names are compared); else path unchanged, so that loading reports it.
QString ResolveAssetPath(const QString& programFolder, AssetKind kind, const QString& path);

// The asset's picture through the picture loader, after ResolveAssetPath. Throws
// std::runtime_error with the loader's text (which names the file) when it cannot be read,
// and for an empty path.
gfx::Bitmap32 LoadAsset(const QString& programFolder, AssetKind kind, const QString& path);

}  // namespace dialogs
