#pragma once
// What the PCX and TGA readers share: the buffered file reader, the row sinks a reader
// writes into, and the area-averaging reducer that turns rows of any size into a small
// copy without the whole picture ever being in memory. No Qt here.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "gfx/Bitmap32.h"
#include "gfx/Dib.h"
#include "gfx/Dib24.h"

namespace thumbs {

// A file that cannot be opened, sought or read, or a picture larger than the program
// takes. The thumbnail cell absorbs it; the text is for the log and the tests.
class ReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads a file through an 8192-byte block buffer. Every block is zero-filled first and
// counts as full whatever the file delivered, so reading past the end yields zero bytes.
class BlockReader {
 public:
  static constexpr int kBlock = 8192;
  explicit BlockReader(const std::string& path);
  ~BlockReader();
  BlockReader(const BlockReader&) = delete;
  BlockReader& operator=(const BlockReader&) = delete;

  uint8_t Byte() {
    if (left_ == 0) Fill();
    --left_;
    return buf_[pos_++];
  }
  uint16_t Word() {  // low byte first
    const uint8_t lo = Byte();
    return uint16_t(lo | (Byte() << 8));
  }
  void Bytes(uint8_t* dst, size_t n);
  void Skip(size_t n);
  int64_t FileSize() const { return size_; }
  // Positions the file and empties the buffer; a position outside the file throws.
  void Seek(int64_t pos);

 private:
  void Fill();
  std::string path_;
  std::FILE* file_ = nullptr;
  int64_t size_ = 0;
  uint8_t buf_[kBlock];
  int left_ = 0, pos_ = 0;
};

// Throws ReadError when width × height is above the program's pixel limit.
void CheckPictureSize(const std::string& path, int64_t width, int64_t height);
// Throws ReadError when dataBytes could not hold units even in the densest packets, each
// of bytesPerPacket bytes for unitsPerPacket units: a few bytes claiming a huge picture,
// which reading on as zeros would spend seconds and gigabytes on.
void CheckPacketData(const std::string& path, uint64_t units, uint64_t unitsPerPacket, uint64_t bytesPerPacket,
                     int64_t dataBytes);

// Where a reader puts its picture: Start once, then every row exactly once, in the order
// Start announces. Rows are in the bitmap layout of their depth: 1 bit packed with the
// leftmost pixel in the top bit, 8 bits one palette index per pixel, 24 bits B, G, R.
class PictureSink {
 public:
  virtual ~PictureSink() = default;
  // bits is 1, 8 or 24; the palette holds 2^bits colours 0x00RRGGBB for 1 and 8 bits.
  // An empty side means an empty picture and no rows follow.
  virtual void Start(int width, int height, int bits, const std::vector<gfx::Color32>& palette,
                     bool bottomUp) = 0;
  // Row y (0 is the top), at least the row's bytes.
  virtual void Row(int y, const uint8_t* data) = 0;
};

// Fills a whole bitmap of the reader's depth with its palette.
class DibSink : public PictureSink {
 public:
  explicit DibSink(gfx::Dib& dib) : dib_(dib) {}
  void Start(int width, int height, int bits, const std::vector<gfx::Color32>& palette, bool bottomUp) override;
  void Row(int y, const uint8_t* data) override;

 private:
  gfx::Dib& dib_;
};

// Area averaging of a srcW × srcH picture into dstW × dstH (each side no larger than the
// source's; larger requests are cut to it): every source pixel adds its colour to the
// one or two destination pixels it overlaps on each axis, weighted by the overlap, and
// each destination pixel is the weighted mean rounded to nearest. Only two destination
// rows are accumulated at a time, so memory is the destination plus two rows.
class AreaReducer {
 public:
  AreaReducer(int srcW, int srcH, int dstW, int dstH, bool bottomUp);
  // The next source row in arrival order (top down, or bottom up when announced), as
  // srcW pixels of B, G, R.
  void AddRow(const uint8_t* bgr);
  // The reduced picture; rows that never arrived are black.
  gfx::Dib24 Finish();

 private:
  struct Axis {
    int first;       // destination index the source pixel starts in
    uint32_t w0, w1;  // overlap with it and with the next one
  };
  static std::vector<Axis> MakeAxis(int src, int dst);
  void FlushRow();
  int srcW_, srcH_, dstW_, dstH_;
  bool bottomUp_;
  std::vector<Axis> xs_, ys_;
  std::vector<uint32_t> hrow_;
  std::vector<uint64_t> cur_, next_;
  int rowsIn_ = 0, curRow_ = 0;
  uint64_t divisor_;
  gfx::Dib24 out_;
};

// Feeds the rows of a 32-bit picture (alpha dropped) to a reducer into w × h.
gfx::Dib24 ReduceBitmap(const gfx::Bitmap32& src, int w, int h);
// The same for a whole bitmap of 1, 8 or 24 bits.
gfx::Dib24 ReduceDib(const gfx::Dib& src, int w, int h);

// Reduces a reader's rows as they arrive into the size that target gives for the
// picture's own size (no larger than the picture on either side).
class ReducingSink : public PictureSink {
 public:
  using TargetSize = std::function<void(int srcW, int srcH, int& w, int& h)>;
  explicit ReducingSink(TargetSize target) : target_(std::move(target)) {}
  void Start(int width, int height, int bits, const std::vector<gfx::Color32>& palette, bool bottomUp) override;
  void Row(int y, const uint8_t* data) override;
  gfx::Dib24 Finish();
  int SourceWidth() const { return srcW_; }
  int SourceHeight() const { return srcH_; }
  bool Started() const { return started_; }

 private:
  TargetSize target_;
  int srcW_ = 0, srcH_ = 0, bits_ = 24;
  bool started_ = false;
  std::vector<gfx::Color32> palette_;
  std::vector<uint8_t> bgr_;
  std::unique_ptr<AreaReducer> reducer_;
};

// One row of 1, 8 or 24 bits as B, G, R.
void RowToBgr(const uint8_t* row, int width, int bits, const std::vector<gfx::Color32>& palette, uint8_t* bgr);

}  // namespace thumbs
