#pragma once
// The program's own pictures: what each catalogue folder holds and how it is written.
#include <string>
#include <vector>

#include "gfx/Bitmap32.h"

namespace assetgen {

enum class FileKind { Png, Bmp24 };

struct Asset {
  std::string folder;  // "Super", "Lite", "Masks", "Textures", "Patterns", "Decor"
  std::string name;    // file name; never changes once shipped (records keep full paths)
  FileKind kind = FileKind::Png;
  bool seamlessX = false, seamlessY = false;
  gfx::Bitmap32 pixels;  // opaque
};

// The painters of each folder append their pictures.
void AddSuper(std::vector<Asset>& out);
void AddLite(std::vector<Asset>& out);
void AddMasks(std::vector<Asset>& out);
void AddTextures(std::vector<Asset>& out);
void AddPatterns(std::vector<Asset>& out);
void AddDecor(std::vector<Asset>& out);

// Folder names in the order the sheets show them.
const std::vector<std::string>& AssetFolders();

std::vector<Asset> MakeAssetSet();
// Writes every picture into programDir/<folder>/<name>, making the folders. Throws
// codecs::CodecError or std::filesystem::filesystem_error on failure.
void WriteAssetSet(const std::vector<Asset>& set, const std::string& programDir);
// One contact sheet per folder ("<folder>.png", lower case), one of the whole set
// ("all.png"), 3 × 3 tilings of the seamless pictures ("<folder>-tiled.png") and the
// edge tiles laid round a small frame ("super-frames.png").
void WriteContactSheets(const std::vector<Asset>& set, const std::string& sheetsDir);

}  // namespace assetgen
