// Picture bytes in memory or read from a file block by block, so that a thumbnail of a
// large file never needs the whole file in memory.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "codecs/CodecsInternal.h"
#include "codecs/FileIo.h"

namespace codecs::detail {

namespace {

constexpr size_t kBlock = size_t(256) << 10;

// pread until n bytes, the end of the file or an error.
size_t ReadFully(int fd, uint64_t pos, uint8_t* dst, size_t n) {
  size_t got = 0;
  while (got < n) {
    const ssize_t r = ::pread(fd, dst + got, n - got, off_t(pos + got));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) break;
    got += size_t(r);
  }
  return got;
}

}  // namespace

const uint8_t* Input::Fetch(uint64_t pos, size_t n, std::vector<uint8_t>& scratch) {
  if (pos > size_ || n > size_ - pos) return nullptr;
  const Bytes m = Memory();
  if (!m.empty()) return m.data() + pos;
  scratch.resize(n);
  return ReadAt(pos, scratch.data(), n) ? scratch.data() : nullptr;
}

size_t MemoryInput::ReadSome(uint64_t pos, void* dst, size_t n) {
  if (pos >= data_.size()) return 0;
  n = std::min<uint64_t>(n, data_.size() - pos);
  if (n) std::memcpy(dst, data_.data() + pos, n);
  return n;
}

FileInput::FileInput(const std::string& path) {
  // Anything but a regular file is refused before a byte is read (a FIFO would wait).
  fd_ = OpenRegularFile(path);
  struct stat st {};
  if (::fstat(fd_, &st) != 0) {
    ::close(fd_);
    fd_ = -1;
    throw CodecError("Не удаётся открыть файл «" + path + "»");
  }
  size_ = uint64_t(st.st_size);
}

FileInput::~FileInput() {
  if (fd_ >= 0) ::close(fd_);
}

size_t FileInput::ReadSome(uint64_t pos, void* dst, size_t n) {
  if (pos >= size_) return 0;
  n = std::min<uint64_t>(n, size_ - pos);
  auto* out = static_cast<uint8_t*>(dst);
  if (pos >= blockPos_ && pos + n <= blockPos_ + blockLen_) {
    std::memcpy(out, block_.data() + (pos - blockPos_), n);
    return n;
  }
  if (n >= kBlock) return ReadFully(fd_, pos, out, n);
  if (block_.size() != kBlock) {
    // Reading must not throw inside the format libraries' callbacks: without memory for
    // the block, read straight into the caller's buffer.
    try {
      block_.resize(kBlock);
    } catch (...) {
      return ReadFully(fd_, pos, out, n);
    }
  }
  blockPos_ = pos;
  blockLen_ = ReadFully(fd_, pos, block_.data(), kBlock);
  const size_t take = std::min(n, blockLen_);
  std::memcpy(out, block_.data(), take);
  return take;
}

SubInput::SubInput(Input& base, uint64_t offset, uint64_t size) : base_(base), offset_(offset) {
  offset_ = std::min(offset, base.Size());
  size_ = std::min(size, base.Size() - offset_);
}

size_t SubInput::ReadSome(uint64_t pos, void* dst, size_t n) {
  if (pos >= size_) return 0;
  return base_.ReadSome(offset_ + pos, dst, size_t(std::min<uint64_t>(n, size_ - pos)));
}

Bytes SubInput::Memory() const {
  const Bytes m = base_.Memory();
  return m.empty() ? m : m.subspan(size_t(offset_), size_t(size_));
}

}  // namespace codecs::detail
