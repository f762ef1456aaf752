// A picture handed over row by row: the same pixels and the same errors as loading it whole,
// for the JPEG layouts the row path decodes itself and for the formats loaded whole first.
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include <jpeglib.h>

#include "codecs/Codecs.h"
#include "tests/codecs/CodecTestUtil.h"

namespace {

using namespace codectest;

// Collects the rows, and checks they come once each, top to bottom.
class Collect : public codecs::RowReceiver {
 public:
  // Sizes the picture before the first row arrives and sets next back to 0. starts is not reset,
  // so a second Start for the same receiver stays visible to the caller's check.
  void Start(int width, int height) override {
    ++starts;
    picture.SetSize(width, height);
    next = 0;
  }
  void Row(int y, const uint32_t* pixels) noexcept override {
    // next advances on every call, so it ends as the number of rows received. With rows 0 and 2,
    // next is 1 when y is 2, and inOrder stays false from then on.
    if (y != next++) inOrder = false;
    // The bounds check keeps a wrong y from writing outside the picture; the row is still counted
    // above.
    if (y >= 0 && y < picture.Height()) std::memcpy(picture.ScanLine(y), pixels, size_t(picture.Width()) * 4);
  }
  gfx::Bitmap32 picture;
  int starts = 0, next = 0;
  bool inOrder = true;
};

struct JpegLayout {
  const char* name;
  int w, h;
  J_COLOR_SPACE space;  // of the samples given
  int components;
  int hSamp, vSamp;  // of the first component
  bool progressive;
  int restartRows;
};

// A picture with detail in every channel (so subsampling and smoothing show).
Bytes EncodeJpeg(const JpegLayout& l) {
  jpeg_compress_struct c{};
  jpeg_error_mgr e{};
  unsigned char* buf = nullptr;
  unsigned long size = 0;
  c.err = jpeg_std_error(&e);
  jpeg_create_compress(&c);
  // With buf null and size 0 the library allocates the buffer and enlarges it as needed. It
  // belongs to this function, and size is final only after jpeg_finish_compress.
  jpeg_mem_dest(&c, &buf, &size);
  c.image_width = JDIMENSION(l.w);
  c.image_height = JDIMENSION(l.h);
  c.input_components = l.components;
  c.in_color_space = l.space;
  // This reads in_color_space, so the colour space must be set first. It also resets the sampling
  // factors, so they are set afterwards.
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, 85, TRUE);
  // The other components keep the default 1 x 1, so for RGB input 2 x 2 here gives 4:2:0, 2 x 1
  // gives 4:2:2 and 1 x 1 gives 4:4:4.
  c.comp_info[0].h_samp_factor = l.hSamp;
  c.comp_info[0].v_samp_factor = l.vSamp;
  if (l.progressive) jpeg_simple_progression(&c);
  // Counted in MCU rows, 0 meaning no restart markers. With 2 x 2 sampling an MCU row is 16 lines,
  // so 70 lines make five of them.
  c.restart_in_rows = l.restartRows;
  if (l.space == JCS_CMYK) c.write_Adobe_marker = TRUE;
  jpeg_start_compress(&c, TRUE);
  std::vector<uint8_t> row(size_t(l.w * l.components));
  while (c.next_scanline < c.image_height) {
    const int y = int(c.next_scanline);
    // Values wrap at 256. At x 2, y 3 the three samples are 23 ^ 6 = 17, 40 ^ 6 = 46 and 57 ^ 6 =
    // 63, so the channels differ.
    for (int x = 0; x < l.w; ++x)
      for (int k = 0; k < l.components; ++k) row[size_t(x * l.components + k)] = uint8_t((x * (7 + k) + y * (3 + 5 * k)) ^ (x * y));
    JSAMPROW r = row.data();
    jpeg_write_scanlines(&c, &r, 1);
  }
  jpeg_finish_compress(&c);
  // The bytes are copied out before the free below; jpeg_destroy_compress does not release this
  // buffer.
  Bytes out(buf, buf + size);
  jpeg_destroy_compress(&c);
  std::free(buf);
  return out;
}

class Rows : public ScratchDir {
 protected:
  // Loads path both ways; the error texts when either fails.
  void ExpectSame(const std::string& path) {
    // Both texts stay empty on success, so comparing them also catches one way failing while the
    // other succeeds.
    std::string wholeError, rowsError;
    gfx::Bitmap32 whole;
    try {
      whole = codecs::LoadPicture(path);
    } catch (const codecs::CodecError& e) {
      wholeError = e.what();
    }
    Collect rows;
    gfx::Bitmap32 scratch;
    try {
      codecs::LoadPictureRows(path, rows, scratch);
    } catch (const codecs::CodecError& e) {
      rowsError = e.what();
    }
    EXPECT_EQ(rowsError, wholeError) << path;
    if (!wholeError.empty()) return;
    EXPECT_EQ(rows.starts, 1);
    EXPECT_TRUE(rows.inOrder);
    // Together with inOrder this proves that rows 0 to Height() - 1 came once each.
    EXPECT_EQ(rows.next, whole.Height());
    EXPECT_TRUE(SamePixels(rows.picture, whole)) << path;
  }
};

TEST_F(Rows, EveryJpegLayoutGivesTheWholeDecodesPixels) {
  // Most sizes leave partial blocks at the edges: 37 x 23 at 4:2:0 takes 3 x 2 MCUs of 16 x 16,
  // with 5 columns and 7 rows used in the last ones.
  const JpegLayout layouts[] = {
      {"420.jpg", 37, 23, JCS_RGB, 3, 2, 2, false, 0},  {"444.jpg", 40, 33, JCS_RGB, 3, 1, 1, false, 0},
      {"422.jpg", 19, 50, JCS_RGB, 3, 2, 1, false, 0},  {"grey.jpg", 29, 17, JCS_GRAYSCALE, 1, 1, 1, false, 0},
      {"cmyk.jpg", 21, 18, JCS_CMYK, 4, 1, 1, false, 0}, {"progressive.jpg", 45, 31, JCS_RGB, 3, 2, 2, true, 0},
      {"restarts.jpg", 64, 70, JCS_RGB, 3, 2, 2, false, 1}, {"one.jpg", 1, 1, JCS_RGB, 3, 2, 2, false, 0},
      {"tall.jpg", 3, 300, JCS_RGB, 3, 2, 2, false, 0},
  };
  for (const JpegLayout& l : layouts) {
    SCOPED_TRACE(l.name);
    WriteBytes(l.name, EncodeJpeg(l));
    ExpectSame(Path(l.name));
  }
}

TEST_F(Rows, OtherFormatsAreLoadedWholeThenHandedOver) {
  const gfx::Bitmap32 p = Pattern(23, 14, true);
  codecs::SavePng(p, Path("a.png"));
  codecs::SaveBmp32(p, Path("a.bmp"));
  codecs::SaveGif(Pattern(9, 7), Path("a.gif"), codecs::GifColors::Colors256, false);
  codecs::SaveTiff(p, Path("a.tif"));
  // The scratch picture serves one file after another, larger and smaller.
  gfx::Bitmap32 scratch;
  for (const char* name : {"a.png", "a.bmp", "a.gif", "a.tif"}) {
    SCOPED_TRACE(name);
    ExpectSame(Path(name));
    Collect rows;
    // ExpectSame has a scratch picture of its own; this read reuses the shared one, which meets 23
    // x 14, then 9 x 7, then 23 x 14 again.
    codecs::LoadPictureRows(Path(name), rows, scratch);
    EXPECT_TRUE(SamePixels(rows.picture, codecs::LoadPicture(Path(name))));
  }
}

TEST_F(Rows, BrokenFilesFailWithTheLoadersOwnText) {
  const Bytes good = EncodeJpeg({"x.jpg", 40, 40, JCS_RGB, 3, 2, 2, false, 0});
  WriteBytes("cut.jpg", Bytes(good.begin(), good.begin() + long(good.size() / 2)));
  // 40 bytes end before the frame header, so the picture's size is not known yet.
  WriteBytes("header.jpg", Bytes(good.begin(), good.begin() + 40));
  WriteBytes("empty.jpg", {});
  WriteBytes("text.jpg", Bytes{'h', 'e', 'l', 'l', 'o'});
  for (const char* name : {"cut.jpg", "header.jpg", "empty.jpg", "text.jpg", "missing.jpg"}) {
    SCOPED_TRACE(name);
    ExpectSame(Path(name));
    Collect rows;
    gfx::Bitmap32 scratch;
    // ExpectSame would also pass if both ways succeeded, so the failure itself is demanded here.
    EXPECT_THROW(codecs::LoadPictureRows(Path(name), rows, scratch), codecs::CodecError);
  }
}

TEST_F(Rows, AReceiverThatRefusesThePictureEndsTheRead) {
  struct Refuse : codecs::RowReceiver {
    void Start(int, int) override { throw std::runtime_error("слишком велико для нас"); }
    void Row(int, const uint32_t*) noexcept override { ++rows; }
    int rows = 0;
  };
  WriteBytes("x.jpg", EncodeJpeg({"x.jpg", 20, 20, JCS_RGB, 3, 2, 2, false, 0}));
  codecs::SavePng(Pattern(5, 5), Path("x.png"));
  for (const char* name : {"x.jpg", "x.png"}) {
    Refuse refuse;
    gfx::Bitmap32 scratch;
    try {
      codecs::LoadPictureRows(Path(name), refuse, scratch);
      ADD_FAILURE() << name << " was read";
    } catch (const std::runtime_error& e) {
      // The text shows that the receiver's own exception came through, not a loader's message in
      // its place.
      EXPECT_STREQ(e.what(), "слишком велико для нас");
    }
    EXPECT_EQ(refuse.rows, 0) << name;
  }
}

}  // namespace
