/*
 * Draws one picture onto another by copy, blend or stretch. A job clips the rectangles and chooses
 * between direct and stretched drawing once, then puts out single target rows, so bands of rows
 * can be shared among threads, each band with its own scratch. Blending takes the AVX2 or the SSE2
 * loop according to the processor, and pixels left over from a wide loop go to a narrower one.
 */
#include "gfx/Draw.h"

#include <algorithm>
#include <cstring>

#include <immintrin.h>

#include "gfx/Parallel.h"

namespace gfx {

namespace {

// Exact x div 255 for 0 <= x <= 65534 in each 16-bit lane.
inline __m128i Div255(__m128i x) {
  // The largest value the blends pass in is 255 × 255 + 127 = 65152; the sum 65152 + 1 + 254 =
  // 65407 still fits a 16-bit lane and gives 255.
  return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}

// Two pixels widened to 16-bit lanes: (F * a + B * (255 - a) + 127) div 255 per lane.
inline __m128i BlendWide(__m128i d, __m128i s, __m128i master) {
  // Copies each pixel's alpha, lane 3 of its four, over all four of its lanes.
  const __m128i sa = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
  const __m128i c127 = _mm_set1_epi16(127);
  // Source alpha 128 with master alpha 128 gives (16384 + 127) div 255 = 64. Colour 200 over 100
  // then becomes (12800 + 19100 + 127) div 255 = 125.
  const __m128i a = Div255(_mm_add_epi16(_mm_mullo_epi16(sa, master), c127));
  const __m128i na = _mm_sub_epi16(_mm_set1_epi16(255), a);
  return Div255(_mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(s, a), _mm_mullo_epi16(d, na)), c127));
}

// The attribute enables AVX2 for this function alone, so the AVX2 helpers may run only after
// HasAvx2 has said yes.
__attribute__((target("avx2"))) inline __m256i Div255x(__m256i x) {
  return _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(x, _mm256_set1_epi16(1)), _mm256_srli_epi16(x, 8)), 8);
}

__attribute__((target("avx2"))) inline __m256i BlendWidex(__m256i d, __m256i s, __m256i master) {
  const __m256i sa = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s, 0xFF), 0xFF);
  const __m256i c127 = _mm256_set1_epi16(127);
  const __m256i a = Div255x(_mm256_add_epi16(_mm256_mullo_epi16(sa, master), c127));
  const __m256i na = _mm256_sub_epi16(_mm256_set1_epi16(255), a);
  return Div255x(_mm256_add_epi16(_mm256_add_epi16(_mm256_mullo_epi16(s, a), _mm256_mullo_epi16(d, na)), c127));
}

__attribute__((target("avx2"))) void BlendRowAvx2(uint32_t* dst, const uint32_t* src, int n, uint8_t masterAlpha) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i alphaMask = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
  const __m256i master = _mm256_set1_epi16(masterAlpha);
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
    // Skipping eight fully transparent pixels is exact, not an approximation: with a = 0 the
    // formula gives (B * 255 + 127) div 255 = B.
    if (_mm256_testz_si256(s, alphaMask)) continue;
    const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
    // Unpacking and packing both work within 128-bit halves, so the pixel order is kept.
    const __m256i lo = BlendWidex(_mm256_unpacklo_epi8(d, zero), _mm256_unpacklo_epi8(s, zero), master);
    const __m256i hi = BlendWidex(_mm256_unpackhi_epi8(d, zero), _mm256_unpackhi_epi8(s, zero), master);
    const __m256i r = _mm256_packus_epi16(lo, hi);
    // The blend also computed an alpha lane; it is dropped here and the destination's own alpha
    // put back.
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i),
                        _mm256_or_si256(_mm256_andnot_si256(alphaMask, r), _mm256_and_si256(alphaMask, d)));
  }
  // At most 7 pixels remain. A row of 15 is done as 8 here, 4 in the SSE2 loop and 3 singly.
  detail::BlendRowSse2(dst + i, src + i, n - i, masterAlpha);
}

bool HasAvx2() {
  // A local static is initialised once even when several threads blend their first rows together.
  static const bool has = [] {
    __builtin_cpu_init();  // may run before the library's own start-up code
    return __builtin_cpu_supports("avx2") != 0;
  }();
  return has;
}

// Rectangles that do not meet give one with crossed edges, so the result must be tested with
// Empty() before use.
Rect Intersect(const Rect& a, const Rect& b) {
  return Rect{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
              std::min(a.bottom, b.bottom)};
}

}  // namespace

namespace detail {
void BlendRowSse2(uint32_t* dst, const uint32_t* src, int n, uint8_t masterAlpha) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  const __m128i master = _mm_set1_epi16(masterAlpha);
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    // Four transparent source pixels leave the destination alone.
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, alphaMask), zero)) == 0xFFFF) continue;
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    const __m128i lo = BlendWide(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi8(s, zero), master);
    const __m128i hi = BlendWide(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi8(s, zero), master);
    const __m128i r = _mm_packus_epi16(lo, hi);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i),
                     _mm_or_si128(_mm_andnot_si128(alphaMask, r), _mm_and_si128(alphaMask, d)));
  }
  for (; i < n; ++i) dst[i] = BlendPixel(dst[i], src[i], masterAlpha);
}
}  // namespace detail

void BlendRow(uint32_t* dst, const uint32_t* src, int n, uint8_t masterAlpha) {
  // A master alpha of 0 makes every a equal 127 div 255 = 0, so the row would come out unchanged
  // anyway.
  if (masterAlpha == 0 || n <= 0) return;
  if (HasAvx2())
    BlendRowAvx2(dst, src, n, masterAlpha);
  else
    detail::BlendRowSse2(dst, src, n, masterAlpha);
}

// The job keeps a pointer to src, not a copy, so src must outlive it. The early returns leave the
// area as it was constructed.
DrawJob::DrawJob(const Rect& targetBounds, const Rect& dstRect, const Rect& srcRect, const Bitmap32& src)
    : src_(&src) {
  if (targetBounds.Empty() || src.Empty() || dstRect.Empty() || srcRect.Empty()) return;
  Rect clip = Intersect(dstRect, targetBounds);
  if (clip.Empty()) return;
  // Widths are taken in 64 bits because rectangle edges may lie far apart on either side of zero.
  const int64_t fullW = int64_t(dstRect.right) - dstRect.left, fullH = int64_t(dstRect.bottom) - dstRect.top;
  if (fullW == int64_t(srcRect.right) - srcRect.left && fullH == int64_t(srcRect.bottom) - srcRect.top) {
    // Same size: a plain copy or blend; what lies outside src is not drawn.
    const int64_t dx = int64_t(srcRect.left) - dstRect.left, dy = int64_t(srcRect.top) - dstRect.top;
    // Source x is target x + dx. With srcRect 5..15, dstRect 20..30 and a source 10 wide, dx is
    // -15 and the right edge is cut to 25, so source columns 5 to 9 are drawn.
    clip.left = static_cast<int>(std::max<int64_t>(clip.left, -dx));
    clip.top = static_cast<int>(std::max<int64_t>(clip.top, -dy));
    clip.right = static_cast<int>(std::min<int64_t>(clip.right, src.Width() - dx));
    clip.bottom = static_cast<int>(std::min<int64_t>(clip.bottom, src.Height() - dy));
    if (clip.Empty()) return;
    area_ = clip;
    offsetX_ = static_cast<int>(dx);
    offsetY_ = static_cast<int>(dy);
    return;
  }
  // Stretched: the mapping is that of the whole dstRect; only the visible part is made.
  if (fullW > kMaxPixels || fullH > kMaxPixels) return;
  // The visible part is counted from dstRect's corner: a dstRect of -10..30 on a target 20 wide
  // gives columns 10..30.
  const Rect part{clip.left - dstRect.left, clip.top - dstRect.top, clip.right - dstRect.left,
                  clip.bottom - dstRect.top};
  stretch_.emplace(src, srcRect, static_cast<int>(fullW), static_cast<int>(fullH), part, src.stretchFilter);
  area_ = clip;
}

// targetRow is the start of the whole target row, and y must lie within the job's area.
void DrawJob::PutRow(uint32_t* targetRow, int y, Scratch& scratch) const {
  uint32_t* d = targetRow + area_.left;
  const bool opaque = src_->drawMode == dmOpaque;
  const uint32_t* s;
  if (stretch_) {
    // An opaque drawing copies the row as it is made: straight into the target.
    if (opaque) {
      stretch_->Row(y - area_.top, d, scratch.cursor);
      return;
    }
    // The width is the same for each row of a job, so a scratch used again needs no new memory.
    scratch.row.resize(static_cast<size_t>(area_.Width()));
    stretch_->Row(y - area_.top, scratch.row.data(), scratch.cursor);
    s = scratch.row.data();
  } else {
    s = src_->ScanLine(y + offsetY_) + (area_.left + offsetX_);
  }
  if (opaque)
    std::memmove(d, s, static_cast<size_t>(area_.Width()) * sizeof(uint32_t));
  else
    BlendRow(d, s, area_.Width(), src_->masterAlpha);
}

void Bitmap32::Draw(int dstX, int dstY, const Bitmap32& src) {
  if (dstX >= width_ || dstY >= height_) return;  // also keeps dstX + width from overflowing
  Draw(Rect{dstX, dstY, dstX + src.Width(), dstY + src.Height()}, src.BoundsRect(), src);
}

void Bitmap32::Draw(const Rect& dstRect, const Rect& srcRect, const Bitmap32& src) {
  // Drawing from itself would read pixels already overwritten. The copy carries the draw mode,
  // master alpha and filter too, so the result follows the same settings.
  if (&src == this) {
    const Bitmap32 copy(src);
    Draw(dstRect, srcRect, copy);
    return;
  }
  const DrawJob job(BoundsRect(), dstRect, srcRect, src);
  // A stretch is worth a few threads, as resampling is; a plain copy or blend is not.
  const Rect area = job.Area();
  // Bands count rows from 0, hence the added area.top. Each row belongs to one target line, so
  // bands write to separate memory.
  ForEachRowBand(area.Height(), job.Stretched() ? job.WorkPerRow() : 0, [&](int first, int last) {
    DrawJob::Scratch scratch;
    for (int y = area.top + first; y < area.top + last; ++y) job.PutRow(ScanLine(y), y, scratch);
  });
}

}  // namespace gfx
