#pragma once
// Shared pieces of the readers and writers; not for use outside codecs/.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "codecs/Codecs.h"
#include "codecs/FileIo.h"

namespace codecs::detail {

using Bytes = std::span<const uint8_t>;

[[noreturn]] void Damaged(const std::string& name, const std::string& why);
// Pixels a picture may have whatever its data. Above them, a picture whose coding could
// claim any size from a few bytes (RLE BMP, JPEG) must be backed by its data, and a GIF
// leaves no more of its screen around the frame.
inline constexpr int64_t kFreePixels = int64_t(1) << 22;
// Throws unless 0 < w, 0 < h and w × h is within gfx::kMaxPixels (64-bit arithmetic).
void CheckDimensions(const std::string& name, int64_t w, int64_t h);

// ---- Reading row by row, from memory or straight from a file.

// The bytes of a picture file. Reads are by position, so a reader may go back (BMP rows
// stored bottom-up, TIFF directories).
class Input {
 public:
  virtual ~Input() = default;
  uint64_t Size() const { return size_; }
  // Copies up to n bytes from pos; returns how many there were.
  virtual size_t ReadSome(uint64_t pos, void* dst, size_t n) = 0;
  // True when all n bytes were there.
  bool ReadAt(uint64_t pos, void* dst, size_t n) { return ReadSome(pos, dst, n) == n; }
  // The whole input when it lies in memory, else empty.
  virtual Bytes Memory() const { return {}; }
  // n bytes at pos: a pointer into memory, or scratch filled by a read; nullptr when the
  // input ends first.
  const uint8_t* Fetch(uint64_t pos, size_t n, std::vector<uint8_t>& scratch);

 protected:
  uint64_t size_ = 0;
};

class MemoryInput : public Input {
 public:
  explicit MemoryInput(Bytes data) : data_(data) { size_ = data.size(); }
  size_t ReadSome(uint64_t pos, void* dst, size_t n) override;
  Bytes Memory() const override { return data_; }

 private:
  Bytes data_;
};

// A regular file, read in blocks as the reader asks (a FIFO or a device is refused
// without waiting on it). A file that shrinks meanwhile simply ends sooner.
class FileInput : public Input {
 public:
  explicit FileInput(const std::string& path);
  ~FileInput() override;
  FileInput(const FileInput&) = delete;
  FileInput& operator=(const FileInput&) = delete;
  size_t ReadSome(uint64_t pos, void* dst, size_t n) override;

 private:
  int fd_ = -1;
  std::vector<uint8_t> block_;
  uint64_t blockPos_ = 0;
  size_t blockLen_ = 0;
};

// Bytes offset .. offset + size of another input (an icon's image, a BMP's embedded file).
class SubInput : public Input {
 public:
  SubInput(Input& base, uint64_t offset, uint64_t size);
  size_t ReadSome(uint64_t pos, void* dst, size_t n) override;
  Bytes Memory() const override;

 private:
  Input& base_;
  uint64_t offset_;
};

// Where a reader puts the picture's rows: into a bitmap of the picture's size, or, when
// asked for at most maxW x maxH, reduced as the rows arrive by the largest whole factor k
// whose result (floor(w / k) x floor(h / k), the last block of a row or column taking the
// remainder) still covers the picture fitted into that box
// (LoadPictureScaled tells the rule). Rows may come in any order; each row delivered
// counts once, so a reader may deliver one row's pixels for another as well.
// With a RowReceiver, rows go to it instead, which needs them top to bottom: only the
// JPEG reader is given one.
class PictureSink {
 public:
  // maxW or maxH <= 0: the whole picture.
  PictureSink(gfx::Bitmap32& out, int maxW, int maxH);
  PictureSink(gfx::Bitmap32& unused, RowReceiver& receiver);
  PictureSink(const PictureSink&) = delete;
  PictureSink& operator=(const PictureSink&) = delete;

  // An embedded picture must have this size ("why" is the error text otherwise).
  void Expect(int64_t w, int64_t h, std::string why);
  int MaxWidth() const { return maxW_; }
  int MaxHeight() const { return maxH_; }
  // Checks the size against the pixel limit and sets up the output. The reader delivers
  // w x h rows; fullW x fullH is the picture's own size when the reader has reduced it
  // already (JPEG's DCT scales). cleared: the whole-picture bitmap starts with 0 pixels
  // (else its content is unspecified until written).
  void Start(const std::string& name, int64_t w, int64_t h, int64_t fullW = 0, int64_t fullH = 0,
             bool cleared = false);
  bool Reducing() const { return k_ > 1; }
  int Width() const { return w_; }
  int Height() const { return h_; }
  // The whole-picture bitmap, or nullptr while reducing or handing rows on.
  gfx::Bitmap32* Whole() { return Reducing() || receiver_ ? nullptr : &out_; }
  // Room for row y (Width() pixels) and its delivery: a row of the bitmap itself, or one
  // scratch row while reducing (so finish each row with Put before asking for the next).
  uint32_t* Row(int y) noexcept;
  void Put(int y) noexcept;
  // Delivers row y from the reader's own memory.
  void PutRow(int y, const uint32_t* px) noexcept;
  // Writes the reduced picture into the output.
  void Finish();

 private:
  gfx::Bitmap32& out_;
  RowReceiver* receiver_ = nullptr;
  int maxW_, maxH_;
  int64_t expectW_ = 0, expectH_ = 0;
  std::string expectWhy_;
  int w_ = 0, h_ = 0, k_ = 1, outW_ = 0, outH_ = 0;
  std::vector<uint32_t> scratch_;
  std::vector<uint64_t> sums_;      // per reduced pixel: alpha, then blue, green, red times alpha
  std::vector<uint32_t> rowsSeen_;  // per reduced row
  // One past the last source column of reduced column ox.
  int BlockEnd(int ox) const { return ox == outW_ - 1 ? w_ : (ox + 1) * k_; }
};

// The readers on an input, into a sink. The JPEG reader decodes at a reduced DCT scale
// when the sink is given a box.
void ReadBmp(Input& in, const std::string& name, PictureSink& sink);
// A device-independent bitmap without the file header (as stored in icons). With icon
// set, the height counts the colour rows and the AND mask together, and mask bits make
// pixels transparent.
void ReadDib(Input& in, const std::string& name, PictureSink& sink, bool icon);
void ReadJpeg(Input& in, const std::string& name, PictureSink& sink);
void ReadPng(Input& in, const std::string& name, PictureSink& sink);
void ReadGif(Input& in, const std::string& name, PictureSink& sink);
void ReadTiff(Input& in, const std::string& name, PictureSink& sink);
void ReadIco(Input& in, const std::string& name, PictureSink& sink);

// Straight alpha over white for n pixels.
void CompositeOverWhite(uint32_t* px, size_t n);
// Refuses a compressed picture whose data could not hold its pixels even at the codec's
// largest compression ratio (decoded bytes per stored byte), before anything is allocated.
void RequireData(const std::string& name, uint64_t decodedBytes, uint64_t storedBytes, uint64_t maxRatio);

bool AllOpaque(const gfx::Bitmap32& bmp);
// Throws CodecError for an empty picture (nothing to write).
void RequireNotEmpty(int w, int h);

// Little-endian access with bounds checked by the caller.
inline uint16_t Le16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
inline uint32_t Le32(const uint8_t* p) {
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
inline void PutLe16(std::vector<uint8_t>& v, uint16_t x) {
  v.push_back(uint8_t(x));
  v.push_back(uint8_t(x >> 8));
}
inline void PutLe32(std::vector<uint8_t>& v, uint32_t x) {
  for (int i = 0; i < 4; ++i) v.push_back(uint8_t(x >> (8 * i)));
}

using codecs::ReadWholeFile;
using codecs::WriteFileAtomic;

}  // namespace codecs::detail
