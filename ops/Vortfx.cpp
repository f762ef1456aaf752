#include "ops/Vortfx.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "gfx/Numbers.h"

namespace ops {

namespace {

constexpr uint32_t kMul = 134775813u;
constexpr uint32_t kInc = 1u;
constexpr int kLanes = 8;

// The step seed -> seed * kMul + kInc applied kLanes times, as one affine map.
constexpr uint32_t LaneMul() {
  uint32_t m = 1;
  for (int i = 0; i < kLanes; ++i) m *= kMul;
  return m;
}
constexpr uint32_t LaneInc() {
  uint32_t c = 0;
  for (int i = 0; i < kLanes; ++i) c = c * kMul + kInc;
  return c;
}
constexpr uint32_t kLaneMul = LaneMul();
constexpr uint32_t kLaneInc = LaneInc();

// The next n seeds of the shared generator, exactly as n calls of gfx::Random would
// leave them, with several seeds computed side by side; the generator is advanced.
void NextSeeds(uint32_t* out, size_t n) {
  if (n == 0) return;
  uint32_t s = gfx::RandomSeed();
  size_t i = 0;
  for (; i < n && i < size_t(kLanes); ++i) {
    s = s * kMul + kInc;
    out[i] = s;
  }
  for (; i < n; ++i) out[i] = out[i - kLanes] * kLaneMul + kLaneInc;
  gfx::SetRandomSeed(out[n - 1]);
}

// What gfx::Random(n) returns for a given advanced seed.
inline uint32_t Draw(uint32_t seed, uint32_t n) {
  return static_cast<uint32_t>((static_cast<uint64_t>(seed) * n) >> 32);
}

// Moves pixel (x, y) to (x, y + shift[x]) for rows y = yLast down to yFirst, in place.
// Targets never lie above their source, so visiting bottom-up reads every source row
// before anything lands on it. Columns are independent: strips keep the rows that a
// strip touches in cache.
void ShiftColumnsDown(gfx::Dib24& dib, int64_t yFirst, int64_t yLast, const std::vector<int64_t>& shift) {
  const int W = dib.Width();
  const int64_t stride = dib.Stride();
  uint8_t* base = dib.Bits();
  std::vector<int64_t> off(W);
  for (int x = 0; x < W; ++x) off[x] = shift[x] * stride + 3 * int64_t(x);
  constexpr int kStrip = 256;
  for (int x0 = 0; x0 < W; x0 += kStrip) {
    const int x1 = std::min(W, x0 + kStrip);
    for (int64_t y = yLast; y >= yFirst; --y) {
      uint8_t* row = base + y * stride;
      for (int x = x0; x < x1; ++x) {
        const uint8_t* s = row + 3 * int64_t(x);
        uint8_t* d = row + off[x];
        d[0] = s[0];
        d[1] = s[1];
        d[2] = s[2];
      }
    }
  }
}

}  // namespace

uint8_t IntToByte(int value) { return gfx::ClampByte(value); }

namespace {

// The next count offsets Random(n) - n / 2 of the shared generator (as two's complement),
// with kLanes seeds advanced side by side; the generator ends where count calls leave it.
void NextOffsets(uint32_t* out, size_t count, uint32_t n) {
  if (count == 0) return;
  const uint32_t half = n >> 1;
  uint32_t s[kLanes];
  uint32_t seed = gfx::RandomSeed();
  for (int j = 0; j < kLanes; ++j) s[j] = seed = seed * kMul + kInc;
  // Full groups while at least one draw is left for the tail, so the tail holds the
  // last seed unadvanced.
  size_t i = 0;
  for (; i + kLanes < count; i += kLanes)
    for (int j = 0; j < kLanes; ++j) {
      out[i + j] = Draw(s[j], n) - half;
      s[j] = s[j] * kLaneMul + kLaneInc;
    }
  int j = 0;
  for (; i < count; ++i, ++j) out[i] = Draw(s[j], n) - half;
  gfx::SetRandomSeed(s[j - 1]);
}

// Amounts up to 2^30 keep channel + offset inside 32 bits.
constexpr int kNarrowAmount = 1 << 30;

// channel := clamp(channel + offset) over a row of bytes.
void AddOffsets(uint8_t* p, const uint32_t* v, size_t count, bool narrow) {
  if (narrow) {
    for (size_t i = 0; i < count; ++i) p[i] = uint8_t(std::clamp(int32_t(p[i]) + int32_t(v[i]), 0, 255));
  } else {
    for (size_t i = 0; i < count; ++i) p[i] = gfx::ClampByte(int64_t(p[i]) + int32_t(v[i]));
  }
}

}  // namespace

void AddColorNoise(gfx::Dib24& dib, int Amount) {
  if (dib.Empty() || Amount < 0) return;
  std::vector<uint32_t> v(size_t(3) * dib.Width());
  for (int y = 0; y < dib.Height(); ++y) {
    NextOffsets(v.data(), v.size(), uint32_t(Amount));  // blue, green, red of each pixel in turn
    AddOffsets(dib.ScanLine(y), v.data(), v.size(), Amount <= kNarrowAmount);
  }
}

void AddMonoNoise(gfx::Dib24& dib, int Amount) {
  if (dib.Empty() || Amount < 0) return;
  const int W = dib.Width();
  std::vector<uint32_t> v(W), v3(size_t(3) * W);
  for (int y = 0; y < dib.Height(); ++y) {
    NextOffsets(v.data(), v.size(), uint32_t(Amount));
    for (int x = 0; x < W; ++x) v3[3 * x] = v3[3 * x + 1] = v3[3 * x + 2] = v[x];
    AddOffsets(dib.ScanLine(y), v3.data(), v3.size(), Amount <= kNarrowAmount);
  }
}

void DiagonalBlur(gfx::Dib24& dib, int Radius) {
  if (dib.Empty() || Radius <= 0) return;
  const int64_t W = dib.Width(), H = dib.Height(), r = Radius;
  // Columns of the four taps; the fold past the right edge stays inside the picture.
  std::vector<int> left(W), right(W);
  for (int64_t x = 0; x < W; ++x) {
    left[x] = int(x - r >= 0 ? x - r : x);
    right[x] = int(x + r < W ? x + r : std::min(W - x, W - 1));
  }
  // Columns whose taps are exactly x - r and x + r.
  const int64_t xa = std::min(r, W), xb = std::max(xa, W - r);
  for (int64_t y = 0; y < H; ++y) {
    const int64_t up = y - r >= 0 ? y - r : y;
    const int64_t lo = y + r < H ? y + r : std::min(H - y, H - 1);
    uint8_t* row = dib.ScanLine(int(y));
    const uint8_t* U = dib.ScanLine(int(up));
    const uint8_t* L = dib.ScanLine(int(lo));
    auto pixel = [&](int64_t x) {
      const int a = 3 * left[x], b = 3 * right[x];
      uint8_t* d = row + 3 * x;
      d[0] = uint8_t((U[a] + L[a] + U[b] + L[b]) >> 2);
      d[1] = uint8_t((U[a + 1] + L[a + 1] + U[b + 1] + L[b + 1]) >> 2);
      d[2] = uint8_t((U[a + 2] + L[a + 2] + U[b + 2] + L[b + 2]) >> 2);
    };
    if (up == y || lo == y) {
      // The row reads itself: pixels to the left are already blurred.
      for (int64_t x = 0; x < W; ++x) pixel(x);
      continue;
    }
    // The row reads only other rows, so the middle runs as a plain byte loop.
    for (int64_t x = 0; x < xa; ++x) pixel(x);
    {
      const int64_t o = 3 * r, n = 3 * (xb - xa);
      uint8_t* __restrict d = row + 3 * xa;
      const uint8_t* __restrict u = U + 3 * xa;
      const uint8_t* __restrict l = L + 3 * xa;
      for (int64_t i = 0; i < n; ++i) d[i] = uint8_t((u[i - o] + l[i - o] + u[i + o] + l[i + o]) >> 2);
    }
    for (int64_t x = xb; x < W; ++x) pixel(x);
  }
}

void RepeatBlur(gfx::Dib24& dib, int Count) {
  if (Count < 0) return;
  for (int64_t i = 0; i <= Count; ++i) DiagonalBlur(dib, 3);
}

namespace {

// Extended products of the grey weights: the result of b * 0.11 + g * 0.59 + r * 0.30
// in 80-bit arithmetic only differs from decimal rounding where the decimal sum is a
// tie, and those few colours are computed in full.
struct GreyWeights {
  long double b[256], g[256], r[256];
  GreyWeights() {
    for (int i = 0; i < 256; ++i) {
      b[i] = (long double)i * 0.11L;
      g[i] = (long double)i * 0.59L;
      r[i] = (long double)i * 0.30L;
    }
  }
};

}  // namespace

void GrayScale(gfx::Dib24& dib) {
  if (dib.Empty()) return;
  static const GreyWeights w;
  const int W = dib.Width();
  for (int y = 0; y < dib.Height(); ++y) {
    uint8_t* p = dib.ScanLine(y);
    for (int x = 0; x < W; ++x, p += 3) {
      const unsigned n = 11u * p[0] + 59u * p[1] + 30u * p[2];
      unsigned v;
      if (n % 100u != 50u) {
        v = (n + 50u) / 100u;
      } else {
        v = unsigned(gfx::Round((w.b[p[0]] + w.g[p[1]]) + w.r[p[2]]));
      }
      p[0] = p[1] = p[2] = uint8_t(v);
    }
  }
}

void Spray(gfx::Dib24& dib, int Amount) {
  if (dib.Empty() || Amount < 0) return;
  const int W = dib.Width(), H = dib.Height();
  // The effect walks down each column; a column-major copy keeps that walk in cache.
  std::vector<uint32_t> t(size_t(W) * H);
  constexpr int kTile = 32;
  for (int y0 = 0; y0 < H; y0 += kTile)
    for (int x0 = 0; x0 < W; x0 += kTile)
      for (int y = y0; y < std::min(H, y0 + kTile); ++y) {
        const uint8_t* p = dib.ScanLine(y) + 3 * x0;
        for (int x = x0; x < std::min(W, x0 + kTile); ++x, p += 3)
          t[size_t(x) * H + y] = p[0] | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16);
      }
  const uint32_t n = static_cast<uint32_t>(Amount);
  std::vector<uint32_t> seeds(size_t(3) * H);
  for (int64_t x = 0; x < W; ++x) {
    NextSeeds(seeds.data(), seeds.size());
    uint32_t* col = t.data() + x * H;
    for (int64_t y = 0; y < H; ++y) {
      const uint32_t v = Draw(seeds[3 * y], n);
      const int64_t sx = x + v - Draw(seeds[3 * y + 1], 2 * v);
      const int64_t sy = y + v - Draw(seeds[3 * y + 2], 2 * v);
      if (sx >= 0 && sx < W && sy >= 0 && sy < H) col[y] = t[size_t(sx) * H + size_t(sy)];
    }
  }
  for (int y0 = 0; y0 < H; y0 += kTile)
    for (int x0 = 0; x0 < W; x0 += kTile)
      for (int y = y0; y < std::min(H, y0 + kTile); ++y) {
        uint8_t* p = dib.ScanLine(y) + 3 * x0;
        for (int x = x0; x < std::min(W, x0 + kTile); ++x, p += 3) {
          const uint32_t c = t[size_t(x) * H + y];
          p[0] = uint8_t(c);
          p[1] = uint8_t(c >> 8);
          p[2] = uint8_t(c >> 16);
        }
      }
}

void Mosaic(gfx::Dib24& dib, int Size) {
  if (dib.Empty() || Size <= 1) return;
  const int64_t W = dib.Width(), H = dib.Height(), S = Size;
  for (int64_t y0 = 0; y0 < H; y0 += S) {
    uint8_t* top = dib.ScanLine(int(y0));
    for (int64_t x0 = 0; x0 < W; x0 += S) {
      const uint8_t b = top[3 * x0], g = top[3 * x0 + 1], r = top[3 * x0 + 2];
      for (int64_t x = x0 + 1; x < std::min(W, x0 + S); ++x) {
        top[3 * x] = b;
        top[3 * x + 1] = g;
        top[3 * x + 2] = r;
      }
    }
    // The block row's first row now holds the pattern of all its rows.
    for (int64_t y = y0 + 1; y < std::min(H, y0 + S); ++y) std::memcpy(dib.ScanLine(int(y)), top, size_t(3 * W));
  }
}

namespace {

// Downward shift of column x: the shift computed after column x - 1 was written.
std::vector<int64_t> WaveShifts(int W, int A, int I, int Style) {
  const long double pi = 3.14159265358979323846264338327950288L;
  const double k = double((pi / 2) / (long double)A);
  std::vector<int64_t> shift(W, A);
  int64_t s = 0;
  for (int x = 0; x < W; ++x) {
    shift[x] = A + s;
    const long double xk = (long double)x * (long double)k;
    double f;
    switch (Style) {
      case 0: f = double(sinl(xk)); break;
      case 1: f = double(sinl(xk) * cosl(xk)); break;
      case 2: f = double(sinl(xk) * sinl((long double)I * (long double)k * (long double)x)); break;
      default: continue;
    }
    const double af = double(A) * f;
    s = std::clamp<int64_t>(gfx::Round((long double)af), -int64_t(A), A);
  }
  return shift;
}

}  // namespace

void Wave(gfx::Dib24& dib, int Amount, int Interference, int Style) {
  if (dib.Empty() || Amount <= 0) return;
  const int64_t H = dib.Height(), A = Amount;
  if (H - 1 - 2 * A < A) return;
  // Every target row lies between its source row and 2A below it, so the rows can move
  // in place from the bottom up; no copy of the picture is needed.
  ShiftColumnsDown(dib, A, H - 1 - 2 * A, WaveShifts(dib.Width(), Amount, Interference, Style));
}

void Emboss(gfx::Dib24& dib) {
  const int W = dib.Width(), H = dib.Height();
  if (W < 4 || H < 2) return;
  const int n = 3 * (W - 3);
  for (int y = 0; y + 1 < H; ++y) {
    uint8_t* __restrict p = dib.ScanLine(y);
    const uint8_t* __restrict q = dib.ScanLine(y + 1) + 9;
    for (int i = 0; i < n; ++i) p[i] = uint8_t((p[i] + 255 - q[i]) >> 1);
  }
}

void Invert(gfx::Dib24& dib) {
  const int n = 3 * dib.Width();
  for (int y = 0; y < dib.Height(); ++y) {
    uint8_t* p = dib.ScanLine(y);
    for (int i = 0; i < n; ++i) p[i] = uint8_t(255 - p[i]);
  }
}

void Ripple(gfx::Dib24& dib, int Amount) {
  if (dib.Empty() || Amount <= 0) return;
  const int W = dib.Width();
  const int64_t H = dib.Height();
  const int64_t A = std::min<int64_t>(H / 2, Amount);
  if (A <= 0) return;
  // Saw-tooth shift with an 8-bit counter.
  std::vector<int64_t> shift(W);
  unsigned b = 0;
  for (int x = 0; x < W; ++x) {
    shift[x] = b;
    b = (b + 1) & 0xFFu;
    if (b > A) b = 0;
  }
  ShiftColumnsDown(dib, 0, H - 1 - A, shift);
}

void Blur(gfx::Dib24& dib, const BlurSettings& s) {
  if (s.defocus)
    DiagonalBlur(dib, s.strength);
  else
    RepeatBlur(dib, s.strength);
}

}  // namespace ops
