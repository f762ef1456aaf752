// Whole-file reading and the write-then-rename used by every writer.
#include "codecs/FileIo.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>

namespace codecs {

namespace {

WriteCalls& Calls() {
  static WriteCalls calls{::write, ::fsync};
  return calls;
}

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
    case ENAMETOOLONG: return "слишком длинное имя файла";
    case EFBIG: return "файл слишком велик";
    case EIO: return "ошибка ввода-вывода";
    case EMFILE:
    case ENFILE: return "открыто слишком много файлов";
    case ELOOP: return "слишком много символических ссылок";
    case EBUSY:
    case ETXTBSY: return "файл занят";
    case ENOMEM: return "недостаточно памяти";
    case ENXIO:
    case ENODEV: return "это не обычный файл";
    default: return "системная ошибка " + std::to_string(err);
  }
}

std::string ReadReason(int err) { return err == ENOENT ? "файл не найден" : Reason(err); }

// ENXIO stands for "not a regular file" in the messages.
int KindError(mode_t mode) { return S_ISDIR(mode) ? EISDIR : ENXIO; }

[[noreturn]] void OpenFailed(const std::string& path, int err) {
  throw CodecError("Не удаётся открыть файл «" + path + "»: " + ReadReason(err));
}

[[noreturn]] void WriteFailed(const std::string& path, int err) {
  throw CodecError("Не удаётся записать файл «" + path + "»: " + Reason(err));
}

// Everything up to and with the last slash: the folder a temporary name goes into.
std::string FolderPrefix(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Short, so that a target name of the full 255 bytes still has a temporary beside it.
std::string TemporaryName(const std::string& target) {
  static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  static std::atomic<uint64_t> counter{0};
  uint8_t random[8] = {};
  if (::getrandom(random, sizeof random, GRND_NONBLOCK) != ssize_t(sizeof random)) {
    const uint64_t t = uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                       (uint64_t(::getpid()) << 32) ^ counter.fetch_add(1) * 0x9E3779B97F4A7C15ull;
    for (int i = 0; i < 8; ++i) random[i] = uint8_t(t >> (8 * i));
  }
  std::string name = FolderPrefix(target) + ".tarnelo-";
  for (int i = 0; i < 6; ++i) name += kLetters[random[i] % (sizeof kLetters - 1)];
  return name;
}

// The file a write replaces: through a link when the target is one that leads somewhere.
std::string ResolvedTarget(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  char* real = ::realpath(path.c_str(), nullptr);
  if (!real) return path;
  std::string resolved = real;
  std::free(real);
  return resolved;
}

// Writes all of data; 0 or an errno.
int WriteAll(int fd, std::span<const uint8_t> data) {
  size_t done = 0;
  while (done < data.size()) {
    const ssize_t n = Calls().write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return ENOSPC;
    done += size_t(n);
  }
  return 0;
}

int Flush(int fd) {
  while (Calls().fsync(fd) != 0) {
    if (errno == EINTR) continue;
    // Some file systems have nothing to flush and say so.
    if (errno == EINVAL || errno == ENOTSUP) return 0;
    return errno;
  }
  return 0;
}

}  // namespace

int OpenRegularFile(const std::string& path) {
  // Checked before opening: opening a pipe waits for a writer, and a device may do anything.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) OpenFailed(path, errno);
  if (!S_ISREG(st.st_mode)) OpenFailed(path, KindError(st.st_mode));
  // Without blocking, and checked again, in case something else took the name meanwhile.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) OpenFailed(path, errno);
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    OpenFailed(path, ENXIO);
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return fd;
}

std::vector<uint8_t> ReadWholeFile(const std::string& path) {
  const int fd = OpenRegularFile(path);
  struct stat st {};
  if (::fstat(fd, &st) != 0 || st.st_size > kMaxFileBytes) {
    ::close(fd);
    throw CodecError("Файл «" + path + "» слишком велик");
  }
  std::vector<uint8_t> data;
  try {
    data.resize(size_t(st.st_size));
  } catch (...) {
    ::close(fd);
    throw;
  }
  size_t got = 0;
  int err = 0;
  while (got < data.size()) {
    const ssize_t n = ::read(fd, data.data() + got, data.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) err = errno;
    if (n <= 0) break;
    got += size_t(n);
  }
  ::close(fd);
  if (err != 0) throw CodecError("Не удаётся прочитать файл «" + path + "»: " + Reason(err));
  data.resize(got);  // a file that shrank while read is judged by what was read
  return data;
}

void WriteFileAtomic(const std::string& path, std::span<const uint8_t> data) {
  FileSetWriter set;
  set.Add(path, data);
  set.Commit();
}

FileSetWriter::~FileSetWriter() {
  for (const Entry& e : entries_) {
    if (!e.renamed) ::unlink(e.temp.c_str());
    if (!e.backup.empty()) ::unlink(e.backup.c_str());
  }
}

void FileSetWriter::Add(const std::string& path, std::span<const uint8_t> data) {
  Entry e;
  e.path = path;
  e.target = ResolvedTarget(path);
  struct stat old {};
  if (::stat(e.target.c_str(), &old) == 0) {
    if (!S_ISREG(old.st_mode)) WriteFailed(path, KindError(old.st_mode));
    e.existed = true;
  }
  entries_.reserve(entries_.size() + 1);  // nothing can fail between the write and its record
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    e.temp = TemporaryName(e.target);
    fd = ::open(e.temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) WriteFailed(path, errno);
  int err = WriteAll(fd, data);
  // The set-user and set-group bits are not carried over to new content.
  if (err == 0 && e.existed && ::fchmod(fd, old.st_mode & 0777) != 0) err = errno;
  if (err == 0) err = Flush(fd);
  if (::close(fd) != 0 && err == 0) err = errno;
  if (err != 0) {
    ::unlink(e.temp.c_str());
    WriteFailed(path, err);
  }
  entries_.push_back(std::move(e));
}

void FileSetWriter::Commit() {
  // Until the last rename, each earlier file keeps a second name, so that it can come back.
  for (size_t i = 0; i + 1 < entries_.size(); ++i) {
    Entry& e = entries_[i];
    if (!e.existed) continue;
    for (int attempt = 0; attempt < 100; ++attempt) {
      const std::string name = TemporaryName(e.target);
      if (::link(e.target.c_str(), name.c_str()) == 0) {
        e.backup = name;
        break;
      }
      if (errno != EEXIST) break;  // no hard links here: that file cannot come back
    }
  }
  for (Entry& e : entries_) {
    if (::rename(e.temp.c_str(), e.target.c_str()) != 0) {
      const int err = errno;
      const std::string lost = PutBack();
      if (!lost.empty())
        throw PartlyWrittenError("Не удаётся записать файл «" + e.path + "»: " + Reason(err) + "; файлы " + lost +
                                 " уже заменены новыми, а прежние вернуть не удалось");
      WriteFailed(e.path, err);
    }
    e.renamed = true;
  }
  for (Entry& e : entries_) {
    if (!e.backup.empty()) ::unlink(e.backup.c_str());
    e.backup.clear();
  }
  entries_.clear();
}

std::string FileSetWriter::PutBack() {
  std::string lost;
  for (Entry& e : entries_) {
    if (!e.renamed) continue;
    bool back = false;
    if (!e.backup.empty()) {
      back = ::rename(e.backup.c_str(), e.target.c_str()) == 0;
      if (back) e.backup.clear();
    } else if (!e.existed) {
      back = ::unlink(e.target.c_str()) == 0;
    }
    if (!back) lost += (lost.empty() ? "«" : ", «") + e.path + "»";
  }
  return lost;
}

WriteCalls SetWriteCallsForTests(WriteCalls calls) {
  const WriteCalls before = Calls();
  Calls() = {calls.write ? calls.write : ::write, calls.fsync ? calls.fsync : ::fsync};
  return before;
}

}  // namespace codecs
