// The loader's reduced reading for thumbnails and previews, from memory or from a file read
// as the reader goes. The last byte gives the box, the one before it the source. Where the
// whole picture loads too, the reduced one must have the documented size, and, unless the
// reader decodes differently when reducing (JPEG's DCT scales, an interlaced PNG's last
// pass), each of its pixels is the mean of its block of the whole picture.
#include <algorithm>
#include <cmath>
#include <vector>

#include "codecs/Codecs.h"
#include "gfx/Bitmap32.h"
#include "support/FuzzSupport.h"

constexpr size_t kMaxLen = 4096;

namespace {

using codecs::PictureFormat;

// Whether the reduced picture comes from the same pixels as the whole one.
bool SamePixels(fuzz::Bytes d) {
  switch (codecs::DetectFormat(d)) {
    case PictureFormat::Png: return d.size() > 28 && d[28] == 0;  // not interlaced
    case PictureFormat::Bmp: return d.size() > 30 && d[30] != 4;  // no embedded JPEG
    case PictureFormat::Gif:
    case PictureFormat::Tiff: return true;
    default: return false;  // JPEG, and icons, which may hold either
  }
}

// A side of the reduced picture: whole blocks, at least one.
int Blocks(int side, int k) { return std::max(1, side / k); }

// The largest k up to the longer side whose blocks cover the fit.
int Factor(int w, int h, int fitW, int fitH) {
  for (int k = std::max(w, h); k > 1; --k)
    if (Blocks(w, k) >= fitW && Blocks(h, k) >= fitH) return k;
  return 1;
}

// Every reduced pixel within 1 of the mean of its k x k block; the last column and row of
// blocks take the remainder. One pass over the whole picture's rows.
void CheckMeans(const gfx::Bitmap32& whole, const gfx::Bitmap32& small, int k) {
  const int w = whole.Width(), h = whole.Height(), sw = small.Width(), sh = small.Height();
  std::vector<uint64_t> sums(size_t(sw) * 3);
  for (int oy = 0; oy < sh; ++oy) {
    std::fill(sums.begin(), sums.end(), 0);
    const int y0 = oy * k, y1 = oy + 1 == sh ? h : y0 + k;
    for (int y = y0; y < y1; ++y) {
      const uint32_t* row = whole.ScanLine(y);
      for (int ox = 0; ox < sw; ++ox) {
        const int x1 = ox + 1 == sw ? w : (ox + 1) * k;
        uint64_t b = 0, g = 0, r = 0;
        for (int x = ox * k; x < x1; ++x) b += row[x] & 255, g += (row[x] >> 8) & 255, r += (row[x] >> 16) & 255;
        uint64_t* s = &sums[size_t(ox) * 3];
        s[0] += b, s[1] += g, s[2] += r;
      }
    }
    const uint32_t* got = small.ScanLine(oy);
    for (int ox = 0; ox < sw; ++ox) {
      const int x1 = ox + 1 == sw ? w : (ox + 1) * k;
      const double n = double(x1 - ox * k) * double(y1 - y0);
      for (int c = 0; c < 3; ++c)
        FUZZ_CHECK(std::abs(double((got[ox] >> (8 * c)) & 255) - double(sums[size_t(ox) * 3 + c]) / n) <= 1.0);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > kMaxLen) return 0;
  fuzz::LimitPictures(int64_t(1 << 21));  // two loads and a comparison a unit
  const fuzz::Tail boxByte = fuzz::SplitTail(fuzz::AsBytes(data, size));
  const fuzz::Tail source = fuzz::SplitTail(boxByte.body);
  const fuzz::Box box = fuzz::BoxOf(boxByte.choice);
  const int maxW = box.Whole() ? 1 : box.width, maxH = box.Whole() ? 1 : box.height;
  const bool fromFile = source.choice & 1;
  gfx::Bitmap32 small;
  try {
    if (fromFile)
      small = codecs::LoadPictureScaled(fuzz::MemoryFile::Get().Write(source.body), maxW, maxH);
    else
      small = codecs::LoadPictureScaledFromMemory(source.body, "picture", maxW, maxH);
  } catch (const codecs::CodecError&) {
    return 0;
  }
  fuzz::CheckPicture(small);

  gfx::Bitmap32 whole;
  try {
    whole = codecs::LoadPictureFromMemory(source.body, "picture");
  } catch (const codecs::CodecError&) {
    return 0;
  }
  const int w = whole.Width(), h = whole.Height();
  FUZZ_CHECK(small.Width() <= w && small.Height() <= h);
  const double s = std::min(double(maxW) / w, double(maxH) / h);
  if (s >= 1) {
    FUZZ_CHECK(small.Width() == w && small.Height() == h);
    return 0;
  }
  const int fitW = std::max(1, int(std::lround(w * s))), fitH = std::max(1, int(std::lround(h * s)));
  FUZZ_CHECK(small.Width() >= fitW && small.Height() >= fitH);
  // The means on pictures of up to a megapixel: larger ones take the same paths, slower.
  if (int64_t(w) * h > (1 << 20) || !SamePixels(source.body) || !fuzz::AllOpaque(whole)) return 0;
  const int k = Factor(w, h, fitW, fitH);
  FUZZ_CHECK(small.Width() == Blocks(w, k) && small.Height() == Blocks(h, k));
  CheckMeans(whole, small, k);
  return 0;
}
