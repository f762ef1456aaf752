#pragma once
// What the fuzz targets share. A target is one file in fuzz/targets/ that declares
//   constexpr size_t kMaxLen = N;
// (fuzz/run.sh passes it to libFuzzer as -max_len, and the target returns early above it)
// and defines LLVMFuzzerTestOneInput. Its seeds lie in fuzz/corpus/<name>/.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "gfx/Bitmap32.h"

// Stops the run as a finding when a documented property fails.
#define FUZZ_CHECK(cond)                                    \
  do {                                                      \
    if (!(cond)) ::fuzz::Failed(#cond, __FILE__, __LINE__); \
  } while (0)

namespace fuzz {

[[noreturn]] void Failed(const char* what, const char* file, int line);

// Pictures the loader's targets let a file claim: what one unit decodes, whole and reduced,
// well within the 1 s and 512 MB of a run. Some codings hold huge pictures in a few bytes
// lawfully (a blank fax page of CCITT group 4 takes a bit per row); above this limit they
// are refused as too large. Set once per process.
void LimitPictures(int64_t pixels);

// A loaded picture: not empty, within the pixel limit.
void CheckPicture(const gfx::Bitmap32& bmp);
bool AllOpaque(const gfx::Bitmap32& bmp);

using Bytes = std::span<const uint8_t>;

inline Bytes AsBytes(const uint8_t* data, size_t size) { return {data, size}; }

// The input with its last byte taken off as a choice for the target (0 when the input is empty).
struct Tail {
  Bytes body;
  uint8_t choice = 0;
};
Tail SplitTail(Bytes data);

// A box for reduced reading from a choice byte: 0 reads the picture whole; otherwise the
// low and high four bits give the sides 1 + 4n, so 1 .. 61.
struct Box {
  int width = 0, height = 0;
  bool Whole() const { return width == 0; }
};
Box BoxOf(uint8_t choice);

// A file in memory that any reader can open by its path, rewritten for each input. One per
// process; the path names a memfd through /proc/self/fd.
class MemoryFile {
 public:
  static MemoryFile& Get();
  // Replaces the content and returns the path.
  const std::string& Write(Bytes data);
  const std::string& Path() const { return path_; }

 private:
  MemoryFile();
  int fd_ = -1;
  std::string path_;
};

// Several files in one input, separated by kPartSeparator (a dictionary entry of the targets
// that use it); exactly n parts, the missing ones empty and the surplus joined to the last.
inline constexpr std::string_view kPartSeparator = "\x1e\x1e\x1e\x1e";
std::vector<Bytes> SplitParts(Bytes data, size_t n);

// A folder of this process under TMPDIR for targets that read several files by name;
// removed when the process ends normally.
class ScratchFolder {
 public:
  static ScratchFolder& Get();
  const std::string& Path() const { return path_; }
  // Writes name, a path inside the folder or relative to it (creating its folder); returns
  // the full path.
  std::string Write(const std::string& name, Bytes data);

 private:
  ScratchFolder();
  std::string path_;
};

}  // namespace fuzz
