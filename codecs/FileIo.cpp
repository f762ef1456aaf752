// Whole-file reading and the write-then-rename used by every writer.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "codecs/CodecsInternal.h"

namespace codecs::detail {

namespace {

// Larger files are no pictures we could hold anyway.
constexpr int64_t kMaxFileBytes = int64_t(2) << 30;

std::string Reason(int err) {
  switch (err) {
    case ENOENT: return "папка не существует";
    case ENOTDIR: return "путь не ведёт в папку";
    case ENOSPC: return "на диске нет места";
    case EDQUOT: return "превышена квота диска";
    case EACCES:
    case EPERM: return "нет доступа";
    case EROFS: return "диск доступен только для чтения";
    case EISDIR: return "это папка";
    default: return std::strerror(err);
  }
}

[[noreturn]] void WriteFailed(const std::string& path, int err) {
  throw CodecError("Не удаётся записать файл «" + path + "»: " + Reason(err));
}

}  // namespace

std::vector<uint8_t> ReadWholeFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw CodecError("Не удаётся открыть файл «" + path + "»");
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    throw CodecError("Не удаётся открыть файл «" + path + "»");
  }
  if (st.st_size > kMaxFileBytes) {
    ::close(fd);
    throw CodecError("Файл «" + path + "» слишком велик");
  }
  std::vector<uint8_t> data(static_cast<size_t>(st.st_size));
  size_t got = 0;
  while (got < data.size()) {
    const ssize_t n = ::read(fd, data.data() + got, data.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  data.resize(got);  // a file that shrank while read is judged by what was read
  return data;
}

void WriteFileAtomic(const std::string& path, Bytes data) {
  std::string tmp = path + ".XXXXXX";
  const int fd = ::mkstemp(tmp.data());
  if (fd < 0) WriteFailed(path, errno);
  size_t done = 0;
  int err = 0;
  while (done < data.size()) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      err = n < 0 ? errno : ENOSPC;
      break;
    }
    done += static_cast<size_t>(n);
  }
  if (err == 0) {
    // mkstemp makes the file private; a picture gets the usual rights.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
  }
  if (::close(fd) != 0 && err == 0) err = errno;
  if (err == 0 && ::rename(tmp.c_str(), path.c_str()) != 0) err = errno;
  if (err != 0) {
    ::unlink(tmp.c_str());
    WriteFailed(path, err);
  }
}

}  // namespace codecs::detail
