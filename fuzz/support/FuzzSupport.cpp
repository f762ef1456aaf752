/*
 * Turns a raw fuzz input into what the targets need, such as choice bytes, several parts or a file
 * on a path, and checks the pictures that come back. MemoryFile and ScratchFolder are singletons
 * made on first use, so one memfd and one folder serve the whole process. A failed write ends the
 * process through Abort, a failed property through Failed.
 */
#include "support/FuzzSupport.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "codecs/Codecs.h"

namespace fuzz {

namespace {

// A failure of the harness itself, not of the code under test: stop at once.
[[noreturn]] void Abort(const char* what) {
  std::perror(what);
  std::abort();
}

void WriteAll(int fd, Bytes data) {
  size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = ::pwrite(fd, data.data() + done, data.size() - done, off_t(done));
    if (n <= 0) Abort("fuzz: write");
    done += size_t(n);
  }
}

}  // namespace

Tail SplitTail(Bytes data) {
  if (data.empty()) return {};
  return {data.first(data.size() - 1), data.back()};
}

Box BoxOf(uint8_t choice) {
  if (choice == 0) return {};
  // For example, 0x21 gives width 1 + 4 * 1 = 5 and height 1 + 4 * 2 = 9.
  return {1 + 4 * (choice & 15), 1 + 4 * (choice >> 4)};
}

MemoryFile& MemoryFile::Get() {
  static MemoryFile file;
  return file;
}

MemoryFile::MemoryFile() {
  fd_ = ::memfd_create("fuzz-input", MFD_CLOEXEC);
  if (fd_ < 0) Abort("fuzz: memfd_create");
  path_ = "/proc/self/fd/" + std::to_string(fd_);
}

const std::string& MemoryFile::Write(Bytes data) {
  // Without the truncation, an input shorter than the one before it would keep the old content's
  // tail.
  if (::ftruncate(fd_, 0) != 0) Abort("fuzz: ftruncate");
  WriteAll(fd_, data);
  return path_;
}

std::vector<Bytes> SplitParts(Bytes data, size_t n) {
  std::vector<Bytes> parts;
  const auto* sep = reinterpret_cast<const uint8_t*>(kPartSeparator.data());
  // Stops one short of n, so that the last part keeps any further separators as plain data.
  while (parts.size() + 1 < n) {
    const auto at = std::search(data.begin(), data.end(), sep, sep + kPartSeparator.size());
    if (at == data.end()) break;
    const size_t len = size_t(at - data.begin());
    parts.push_back(data.first(len));
    data = data.subspan(len + kPartSeparator.size());
  }
  parts.push_back(data);
  // With n = 4 and two separators, three parts were found and this adds an empty fourth.
  parts.resize(n);
  return parts;
}

ScratchFolder& ScratchFolder::Get() {
  static ScratchFolder folder;
  return folder;
}

ScratchFolder::ScratchFolder() {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/tarnelo-fuzz.XXXXXX";
  if (!::mkdtemp(pattern.data())) Abort("fuzz: mkdtemp");
  path_ = pattern;
  // std::atexit takes a plain function, so the lambda can't capture the path; this static, built
  // before the registration, outlives the handler.
  static std::string removeAtExit;
  removeAtExit = path_;
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(removeAtExit, ignored);
  });
}

std::string ScratchFolder::Write(const std::string& name, Bytes data) {
  const std::filesystem::path full = std::filesystem::path(path_) / name;  // an absolute name stays
  FUZZ_CHECK(full.string().rfind(path_ + "/", 0) == 0);
  std::filesystem::create_directories(full.parent_path());
  std::FILE* f = std::fopen(full.c_str(), "wb");
  if (!f) Abort("fuzz: fopen");
  if (!data.empty() && std::fwrite(data.data(), 1, data.size(), f) != data.size()) Abort("fuzz: fwrite");
  if (std::fclose(f) != 0) Abort("fuzz: fclose");
  return full.string();
}

void Failed(const char* what, const char* file, int line) {
  std::fprintf(stderr, "fuzz: check failed: %s (%s:%d)\n", what, file, line);
  std::abort();
}

void LimitPictures(int64_t pixels) {
  // The static's initializer runs once, so later calls with another limit change nothing.
  static const bool done = (codecs::SetPixelLimitForTests(pixels), true);
  (void)done;
}

void CheckPicture(const gfx::Bitmap32& bmp) {
  FUZZ_CHECK(!bmp.Empty());
  FUZZ_CHECK(int64_t(bmp.Width()) * bmp.Height() <= gfx::kMaxPixels);
}

bool AllOpaque(const gfx::Bitmap32& bmp) {
  const uint32_t* p = bmp.Bits();
  for (size_t i = 0, n = size_t(bmp.Width()) * size_t(bmp.Height()); i < n; ++i)
    if ((p[i] >> 24) != 255) return false;
  return true;
}

}  // namespace fuzz
