#pragma once
// The first benchmark photograph of $TARNELO_PHOTOS (empty when there is none).
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

inline std::string FirstBenchPhoto() {
  const char* dir = std::getenv("TARNELO_PHOTOS");
  if (!dir || !std::filesystem::is_directory(dir)) return {};
  std::vector<std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (e.path().extension() == ".jpg") files.push_back(e.path().string());
  if (files.empty()) return {};
  return *std::min_element(files.begin(), files.end());
}
