#pragma once
// What the file tests need besides ordinary folders: a disk of a few pages that can be
// filled up (a tmpfs mounted for the test; root only, skipped elsewhere), the same failures
// anywhere through the writers' stand-in calls, and a guard that frees a reader stuck on a
// named pipe, so a regression fails instead of hanging.
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "codecs/FileIo.h"

namespace disktest {

// While alive, every writer may put `budget` bytes in all; then its writes fail with
// writeError. With fsyncError set, every flush fails with it.
class FailingDisk {
 public:
  explicit FailingDisk(size_t budget, int writeError = ENOSPC, int fsyncError = 0) {
    budget_ = budget;
    writeError_ = writeError;
    fsyncError_ = fsyncError;
    before_ = codecs::SetWriteCallsForTests({&Write, &Fsync});
  }
  ~FailingDisk() { codecs::SetWriteCallsForTests(before_); }
  FailingDisk(const FailingDisk&) = delete;
  FailingDisk& operator=(const FailingDisk&) = delete;

 private:
  static ssize_t Write(int fd, const void* data, size_t size) {
    if (budget_ == 0) {
      errno = writeError_;
      return -1;
    }
    const ssize_t n = ::write(fd, data, std::min(size, budget_));
    if (n > 0) budget_ -= size_t(n);
    return n;
  }
  static int Fsync(int fd) {
    if (fsyncError_ == 0) return ::fsync(fd);
    errno = fsyncError_;
    return -1;
  }
  static inline size_t budget_ = 0;
  static inline int writeError_ = 0, fsyncError_ = 0;
  codecs::WriteCalls before_;
};

class SmallDisk {
 public:
  static constexpr size_t kPage = 4096;

  explicit SmallDisk(size_t bytes = 64 * 1024) {
    char tmpl[] = "/tmp/tarnelo-disk-XXXXXX";
    if (!mkdtemp(tmpl)) return;
    dir_ = tmpl;
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0777";
    mounted_ = ::mount("tmpfs", dir_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
  }
  ~SmallDisk() {
    if (mounted_) ::umount2(dir_.c_str(), MNT_DETACH);
    if (!dir_.empty()) ::rmdir(dir_.c_str());
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  bool Mounted() const { return mounted_; }
  const std::string& Dir() const { return dir_; }
  std::string Path(const std::string& name) const { return dir_ + "/" + name; }

  // Takes all free space with one file, then gives back `pages` pages of it.
  void Fill(size_t pages = 0) {
    Unfill();
    const int fd = ::open(Path(kFiller).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return;
    const std::vector<char> chunk(kPage, 'f');
    off_t size = 0;
    for (;;) {
      const ssize_t n = ::write(fd, chunk.data(), chunk.size());
      if (n <= 0) break;
      size += n;
    }
    const off_t keep = size - off_t(pages * kPage);
    if (::ftruncate(fd, keep > 0 ? keep : 0) != 0) std::abort();
    ::close(fd);
  }
  void Unfill() { ::unlink(Path(kFiller).c_str()); }

  // The names on the disk but the filler's.
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir_)) {
      const std::string rel = std::filesystem::relative(e.path(), dir_).string();
      if (rel != kFiller) names.push_back(rel);
    }
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  static constexpr const char* kFiller = "filler";
  std::string dir_;
  bool mounted_ = false;
};

// While alive, watches the clock; after `limit` it keeps opening the pipe for writing and
// closing it, which ends any read blocked on it. Fired() says whether that was needed.
class PipeWatchdog {
 public:
  explicit PipeWatchdog(std::string fifo, std::chrono::seconds limit = std::chrono::seconds(10))
      : fifo_(std::move(fifo)), thread_([this, limit] {
          const auto deadline = std::chrono::steady_clock::now() + limit;
          while (!stop_) {
            if (std::chrono::steady_clock::now() >= deadline) {
              const int fd = ::open(fifo_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
              if (fd >= 0) {
                fired_ = true;
                ::close(fd);
              }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
          }
        }) {}
  ~PipeWatchdog() {
    stop_ = true;
    thread_.join();
  }
  bool Fired() const { return fired_; }

 private:
  std::string fifo_;
  std::atomic<bool> stop_{false}, fired_{false};
  std::thread thread_;
};

inline int FileMode(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

}  // namespace disktest
