/*
 * Gathers the pictures of six folders into one in-memory list, then saves such a list to disk as a
 * separate step.
 */
#include "assets/gen/AssetSet.h"

#include <filesystem>

#include "codecs/Codecs.h"
#include "gfx/Dib24.h"

namespace assetgen {

const std::vector<std::string>& AssetFolders() {
  static const std::vector<std::string> kFolders = {"Super", "Lite", "Masks", "Textures", "Patterns", "Decor"};
  return kFolders;
}

std::vector<Asset> MakeAssetSet() {
  std::vector<Asset> set;
  AddSuper(set);
  AddLite(set);
  AddMasks(set);
  AddTextures(set);
  AddPatterns(set);
  AddDecor(set);
  return set;
}

void WriteAssetSet(const std::vector<Asset>& set, const std::string& programDir) {
  namespace fs = std::filesystem;
  // An exception ends the loop midway, leaving the pictures already written on disk.
  for (const Asset& a : set) {
    const fs::path dir = fs::path(programDir) / a.folder;
    // Succeeds when the folder already exists, so repeating it for each picture is fine.
    fs::create_directories(dir);
    const std::string path = (dir / a.name).string();
    if (a.kind == FileKind::Bmp24)
      codecs::SaveBmp24(gfx::Dib24(a.pixels), path);
    else
      codecs::SavePng(a.pixels, path);
  }
}

}  // namespace assetgen
