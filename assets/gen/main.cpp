// Makes the program's own asset set: tarnelo_assetgen PROGRAM_DIR [SHEETS_DIR]
#include <cstdio>
#include <exception>

#include "assets/gen/AssetSet.h"

// Builds the whole set in memory, writes it to the program folder and, given a second folder,
// draws the contact sheets too; a wrong argument count returns 2 and an exception returns 1.
int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: %s PROGRAM_DIR [SHEETS_DIR]\n", argv[0]);
    return 2;
  }
  try {
    const auto set = assetgen::MakeAssetSet();
    assetgen::WriteAssetSet(set, argv[1]);
    if (argc == 3) assetgen::WriteContactSheets(set, argv[2]);
    std::printf("%zu pictures written to %s\n", set.size(), argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
