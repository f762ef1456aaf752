/*
 * Turns a 32-bit picture into palette indices, and counts distinct colours. Quantize tries
 * ExactPalette first; if there are too many colours, it sums the pixels into a histogram,
 * MedianCut splits the occupied bins into boxes and averages each into a palette entry, and Mapper
 * matches pixels to entries. Bins keep sums of the full 8-bit channels, so the averages are finer
 * than the bin grid. With dithering, each pixel's error moves to neighbours on the right and
 * below, so pixels must be visited in row order. Alpha is ignored throughout.
 */
#include "codecs/Quantize.h"

#include <algorithm>
#include <array>
#include <unordered_map>

#include "codecs/Codecs.h"

namespace codecs {

namespace {

constexpr int kBins = 1 << 15;  // 5 bits per channel

// Keeps the top five bits of each channel, red highest. 0xFF8040 has 31, 16 and 8, giving 31 *
// 1024 + 16 * 32 + 8 = 32264.
int BinOf(uint32_t c) { return int(((c >> 9) & 0x7C00) | ((c >> 6) & 0x03E0) | ((c >> 3) & 0x001F)); }

struct Bin {
  uint64_t count = 0, r = 0, g = 0, b = 0;
};

// MedianCut never leaves a box without bins. error and axis are valid only after Measure, which
// must run again whenever bins changes.
struct Box {
  std::vector<int> bins;  // occupied histogram bins
  double error = 0;       // sum of squared deviations, all axes
  int axis = 0;           // axis of the largest spread
};

// Bin coordinate on an axis (0 red, 1 green, 2 blue), 0..31.
int Coord(int bin, int axis) { return (bin >> (10 - 5 * axis)) & 31; }

// Treats each bin as count pixels of its mean colour. Every listed bin must be occupied and the
// list not empty, or the divisions by c and n are by zero.
void Measure(Box& box, const std::vector<Bin>& hist) {
  std::array<double, 3> sum{}, sq{};
  double n = 0;
  for (int i : box.bins) {
    const Bin& b = hist[size_t(i)];
    const double c = double(b.count);
    const double v[3] = {double(b.r) / c, double(b.g) / c, double(b.b) / c};
    for (int a = 0; a < 3; ++a) {
      sum[size_t(a)] += v[a] * c;
      sq[size_t(a)] += v[a] * v[a] * c;
    }
    n += c;
  }
  box.error = 0;
  double best = -1;
  for (int a = 0; a < 3; ++a) {
    // Sum of squares minus squared sum over n. One pixel at 10 and one at 20 give 500 - 900 / 2 =
    // 50.
    const double var = sq[size_t(a)] - sum[size_t(a)] * sum[size_t(a)] / n;
    box.error += var;
    if (var > best) best = var, box.axis = a;
  }
}

// Each round splits the box with the largest error among those with two bins or more. When none is
// left the loop ends early, so the palette can be shorter than maxColors. The histogram must not
// be empty; an empty picture never gets here, as ExactPalette accepts it.
std::vector<uint32_t> MedianCut(const std::vector<Bin>& hist, int maxColors) {
  std::vector<Box> boxes(1);
  for (int i = 0; i < kBins; ++i)
    if (hist[size_t(i)].count) boxes[0].bins.push_back(i);
  Measure(boxes[0], hist);
  while (int(boxes.size()) < maxColors) {
    int pick = -1;
    for (int i = 0; i < int(boxes.size()); ++i)
      if (boxes[size_t(i)].bins.size() > 1 && (pick < 0 || boxes[size_t(i)].error > boxes[size_t(pick)].error))
        pick = i;
    if (pick < 0) break;
    // A reference into boxes: the push_back below may move the storage, so it has to come after
    // the last use of box.
    Box& box = boxes[size_t(pick)];
    const int axis = box.axis;
    std::sort(box.bins.begin(), box.bins.end(),
              [axis](int a, int b) { return Coord(a, axis) < Coord(b, axis); });
    uint64_t total = 0;
    for (int i : box.bins) total += hist[size_t(i)].count;
    // Split at the weighted median, keeping at least one bin on each side.
    uint64_t acc = 0;
    // Counts 1, 1, 8 never reach half of 10 before the last bin, so cut ends at 2 and the heavy
    // bin stands alone.
    size_t cut = 1;
    for (size_t k = 0; k + 1 < box.bins.size(); ++k) {
      acc += hist[size_t(box.bins[k])].count;
      cut = k + 1;
      if (acc * 2 >= total) break;
    }
    Box upper;
    upper.bins.assign(box.bins.begin() + long(cut), box.bins.end());
    box.bins.resize(cut);
    Measure(box, hist);
    Measure(upper, hist);
    boxes.push_back(std::move(upper));
  }
  std::vector<uint32_t> palette;
  for (const Box& box : boxes) {
    uint64_t n = 0, r = 0, g = 0, b = 0;
    for (int i : box.bins) {
      const Bin& h = hist[size_t(i)];
      n += h.count, r += h.r, g += h.g, b += h.b;
    }
    palette.push_back(uint32_t(((r + n / 2) / n) << 16 | ((g + n / 2) / n) << 8 | ((b + n / 2) / n)));
  }
  return palette;
}

// Squared RGB distance, at most 3 * 255 * 255 = 195075 and so below the starting value. A tie goes
// to the lower index.
int Nearest(const std::vector<uint32_t>& palette, int r, int g, int b) {
  int best = 0;
  int bestD = 1 << 30;
  for (int i = 0; i < int(palette.size()); ++i) {
    const uint32_t p = palette[size_t(i)];
    const int dr = int((p >> 16) & 255) - r, dg = int((p >> 8) & 255) - g, db = int(p & 255) - b;
    const int d = dr * dr + dg * dg + db * db;
    if (d < bestD) bestD = d, best = i;
  }
  return best;
}

// Nearest entry for a colour, remembered per 6-bit-per-channel cell.
class Mapper {
 public:
  // The palette is kept by reference: it must outlive the mapper and stay unchanged, or cached
  // answers go stale. -1 marks a cell not yet looked up.
  explicit Mapper(const std::vector<uint32_t>& palette) : palette_(palette), cache_(1 << 18, -1) {}
  int Map(int r, int g, int b) {
    const size_t cell = size_t((r >> 2) << 12 | (g >> 2) << 6 | (b >> 2));
    int16_t& c = cache_[cell];
    // Looks up the middle of the cell, not the colour asked for, so the answer does not depend on
    // which pixel came first: 200 to 203 all search as 202.
    if (c < 0) c = int16_t(Nearest(palette_, (r & ~3) | 2, (g & ~3) | 2, (b & ~3) | 2));
    return c;
  }

 private:
  const std::vector<uint32_t>& palette_;
  std::vector<int16_t> cache_;
};

// On false, out holds a partial palette and partial indices. Quantize clears the palette and
// overwrites the indices, whose size is already right.
bool ExactPalette(const gfx::Bitmap32& bmp, int maxColors, IndexedPicture& out) {
  std::unordered_map<uint32_t, uint8_t> index;
  const uint32_t* p = bmp.Bits();
  const size_t n = bmp.PixelCount();
  out.indices.resize(n);
  // No masked colour can equal this, so the first pixel is always looked up; later runs of one
  // colour skip the map.
  uint32_t last = 0xFFFFFFFFu;
  uint8_t lastIndex = 0;
  for (size_t i = 0; i < n; ++i) {
    const uint32_t c = p[i] & 0xFFFFFF;
    if (c != last) {
      auto [it, added] = index.try_emplace(c, uint8_t(index.size()));
      if (added) {
        if (int(index.size()) > maxColors) return false;
        out.palette.push_back(c);
      }
      last = c;
      lastIndex = it->second;
    }
    out.indices[i] = lastIndex;
  }
  return true;
}

}  // namespace

IndexedPicture Quantize(const gfx::Bitmap32& bmp, int maxColors, bool dither) {
  // The upper bound of 256 lets every index fit in a byte.
  maxColors = std::clamp(maxColors, 2, 256);
  IndexedPicture out;
  if (ExactPalette(bmp, maxColors, out)) return out;
  out.palette.clear();

  std::vector<Bin> hist(kBins);
  const uint32_t* px = bmp.Bits();
  for (size_t i = 0, n = bmp.PixelCount(); i < n; ++i) {
    const uint32_t c = px[i];
    Bin& b = hist[size_t(BinOf(c))];
    ++b.count;
    b.r += (c >> 16) & 255;
    b.g += (c >> 8) & 255;
    b.b += c & 255;
  }
  out.palette = MedianCut(hist, maxColors);
  Mapper mapper(out.palette);
  const int w = bmp.Width(), h = bmp.Height();
  if (!dither) {
    for (size_t i = 0, n = bmp.PixelCount(); i < n; ++i) {
      const uint32_t c = px[i];
      out.indices[i] = uint8_t(mapper.Map(int((c >> 16) & 255), int((c >> 8) & 255), int(c & 255)));
    }
    return out;
  }
  // Errors in 1/16 units, one spare cell on each side.
  std::vector<int> cur(size_t(w + 2) * 3, 0), next(size_t(w + 2) * 3, 0);
  for (int y = 0; y < h; ++y) {
    const uint32_t* row = bmp.ScanLine(y);
    std::fill(next.begin(), next.end(), 0);
    for (int x = 0; x < w; ++x) {
      int v[3];
      for (int a = 0; a < 3; ++a) {
        const int base = int((row[x] >> (16 - 8 * a)) & 255);
        v[a] = std::clamp(base + (cur[size_t(x + 1) * 3 + size_t(a)] + 8) / 16, 0, 255);
      }
      const int k = mapper.Map(v[0], v[1], v[2]);
      out.indices[size_t(y) * size_t(w) + size_t(x)] = uint8_t(k);
      const uint32_t p = out.palette[size_t(k)];
      for (int a = 0; a < 3; ++a) {
        // The weights 7, 3, 5 and 1 add up to 16, so the whole error is passed on: an error of 4
        // stores 28, 12, 20 and 4 sixteenths.
        const int e = v[a] - int((p >> (16 - 8 * a)) & 255);
        cur[size_t(x + 2) * 3 + size_t(a)] += e * 7;
        next[size_t(x) * 3 + size_t(a)] += e * 3;
        next[size_t(x + 1) * 3 + size_t(a)] += e * 5;
        next[size_t(x + 2) * 3 + size_t(a)] += e;
      }
    }
    std::swap(cur, next);
  }
  return out;
}

// One bit for each of the 2^24 colours, 2 MB in all. The upper 18 bits pick the word and the lower
// 6 the bit: colour 65 is bit 1 of word 1.
int64_t CountUniqueColors(const gfx::Bitmap32& bmp) {
  std::vector<uint64_t> seen(size_t(1) << 18, 0);
  int64_t count = 0;
  const uint32_t* p = bmp.Bits();
  for (size_t i = 0, n = bmp.PixelCount(); i < n; ++i) {
    const uint32_t c = p[i] & 0xFFFFFF;
    uint64_t& word = seen[c >> 6];
    const uint64_t bit = uint64_t(1) << (c & 63);
    if (!(word & bit)) word |= bit, ++count;
  }
  return count;
}

}  // namespace codecs
