#pragma once
// Whole files on disk, for the pictures and for the program's own files alike.
//
// Reading takes regular files only: a folder, a pipe or a device is refused before it is
// opened, so a read can neither block nor run without end.
//
// Writing goes to a short hidden name in the target's folder; the data is flushed to disk,
// then renamed over the target, so a failure at any point leaves the target as it was.
// A replaced file keeps its permission bits, a new one gets the usual rights (0666 less the
// umask). A target that is a symbolic link is written through the link.
//
// Every failure is a CodecError whose Russian text names the file and says why.
#include <sys/types.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "codecs/Codecs.h"

namespace codecs {

// Larger files are no pictures we could hold anyway.
inline constexpr int64_t kMaxFileBytes = int64_t(2) << 30;

// A descriptor open for reading on a regular file; the caller closes it.
int OpenRegularFile(const std::string& path);
// The whole content of a regular file of at most kMaxFileBytes.
std::vector<uint8_t> ReadWholeFile(const std::string& path);

// Writes data over path as described above.
void WriteFileAtomic(const std::string& path, std::span<const uint8_t> data);

// Several files that belong together (a project and its side files): each is written in
// full under its temporary name first, and only when all are complete are they renamed
// over their targets. Whatever fails, the targets keep their earlier content; should even
// putting one back fail, Commit throws PartlyWrittenError.
class FileSetWriter {
 public:
  FileSetWriter() = default;
  ~FileSetWriter();  // what was not committed is removed
  FileSetWriter(const FileSetWriter&) = delete;
  FileSetWriter& operator=(const FileSetWriter&) = delete;

  // Writes data beside path, flushed to disk; path itself is not touched yet. A target that
  // exists and is not a regular file is refused here.
  void Add(const std::string& path, std::span<const uint8_t> data);
  // Renames every added file over its target, in the order added.
  void Commit();

 private:
  struct Entry {
    std::string path;    // as given, for the messages
    std::string target;  // with a link resolved
    std::string temp;
    std::string backup;  // a second name of the earlier file while the set is renamed
    bool existed = false;
    bool renamed = false;
  };
  // Gives the renamed targets their earlier content; returns the names that could not.
  std::string PutBack();
  std::vector<Entry> entries_;
};

class PartlyWrittenError : public CodecError {
 public:
  using CodecError::CodecError;
};

// For tests: replaces the system calls every writer makes for its data (nullptr keeps the
// system's); returns the ones in use before.
struct WriteCalls {
  ssize_t (*write)(int fd, const void* data, size_t size) = nullptr;
  int (*fsync)(int fd) = nullptr;
};
WriteCalls SetWriteCallsForTests(WriteCalls calls);

}  // namespace codecs
