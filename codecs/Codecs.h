#pragma once
// Picture files: loading by content (with the extension as a hint), and the writers
// of the output formats.
//
// Loaded pictures are opaque (alpha 255), with one exception: a 32-bit BMP keeps its
// fourth byte as alpha, exactly as stored, unless that byte is 0 in every pixel (the
// reserved byte most 32-bit BMPs leave 0): then the picture is opaque. Transparent and
// half-transparent pixels of PNG, GIF, TIFF and ICO files are composited over white
// (an icon whose 32-bit image has no alpha uses its AND mask), so what the user sees
// is what the batch writes.
//
// A file is refused before its picture is allocated when its header claims more than
// the pixel limit, or more pixels than its data could hold: uncompressed data (BMP, icon
// and uncompressed TIFF) must all be there, compressed data must be within its codec's
// best ratio where that is known (PNG, GIF, LZW, deflate and PackBits TIFF). An RLE BMP,
// whose row ends, deltas and early end make any ratio possible, needs a byte of codes per
// 64 rows, and above 4 megapixels one per 2048 pixels; a JPEG above 4 megapixels a byte
// per 1024 pixels (real ones hold far more). A GIF is its screen
// with the first frame in its place, grown to hold the frame (within the pixel limit),
// unless that leaves more than 4 megapixels around the frame: then it is the frame alone.
//
// Which reader runs is decided by the file's content (signature bytes). The extension
// (any letter case) only matters when the content is not recognised: a known picture
// extension then means a damaged file, anything else an unsupported format. EMF and WMF
// files are drawn by the metafile decoder the program installs (SetMetafileDecoder);
// without one they are refused. So a picture loads whatever its extension says, even with
// none. Every failure is a CodecError whose text names the file. Colours are taken as
// stored: no gamma or colour-profile conversion, no rotation by camera tags.
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "gfx/Bitmap32.h"
#include "gfx/Dib24.h"

namespace codecs {

class CodecError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class PictureFormat { Unknown, Bmp, Jpeg, Png, Gif, Tiff, Ico, Emf, Wmf };

// Format recognised from the first bytes of a file (Unknown when none fits).
PictureFormat DetectFormat(std::span<const uint8_t> data);
// Format named by a path's extension, any letter case (".jpe", ".TIF" ...).
PictureFormat FormatFromExtension(const std::string& path);

// Draws an EMF or WMF file onto an opaque picture; maxW/maxH > 0 as for
// LoadPictureScaled. Throws CodecError naming the file.
using MetafileDecoder = gfx::Bitmap32 (*)(std::span<const uint8_t> data, const std::string& name,
                                          int maxW, int maxH);
// Installed once by main(), before any picture is loaded; nullptr removes it.
void SetMetafileDecoder(MetafileDecoder decoder);

gfx::Bitmap32 LoadPicture(const std::string& path);
// The same from bytes in memory; name is the file name the error texts show.
gfx::Bitmap32 LoadPictureFromMemory(std::span<const uint8_t> data, const std::string& name);

// The same into an existing bitmap: a JPEG reuses its pixel memory when that is large
// enough, which spares a batch of same-sized photos most of the memory setup. On failure
// into is left empty.
void LoadPicture(const std::string& path, gfx::Bitmap32& into);
void LoadPictureFromMemory(std::span<const uint8_t> data, const std::string& name, gfx::Bitmap32& into);

// Takes a picture's rows top to bottom, for a caller that reduces the picture on the way.
class RowReceiver {
 public:
  virtual ~RowReceiver() = default;
  // The picture's size, before the first row; may throw to refuse the picture.
  virtual void Start(int width, int height) = 0;
  // Row y (0 to height - 1, in order): width pixels, valid during the call only.
  virtual void Row(int y, const uint32_t* pixels) noexcept = 0;
};

// The pixels LoadPicture gives for path, handed to receiver row by row; the errors are
// LoadPicture's too. A JPEG goes to receiver as it is decoded (at full scale), so its
// whole picture is never held; any other format is loaded whole into scratch first,
// whose memory serves again on the next call.
void LoadPictureRows(const std::string& path, RowReceiver& receiver, gfx::Bitmap32& scratch);

// For thumbnails and previews. Let the fit be the picture fitted into maxW × maxH
// (aspect kept, each side rounded, at least 1). A JPEG is first decoded at the smallest
// DCT scale n/8 that still covers the fit. Then every format is reduced as its rows
// arrive by the largest whole factor k for which floor(w / k) × floor(h / k) still
// covers the fit; each pixel of the result is the mean of its k × k block (the last
// column and row of blocks also take the remainder), colours weighted by alpha
// (0 where a block is all transparent). So the result covers the fit, and in the side
// that limits k it is less than twice the fit; the caller scales it down. A picture
// that fits the box comes back whole (a JPEG also when only its 8/8 scale covers the
// fit). A metafile is drawn at the scale of the fit (never above its own size). An
// interlaced PNG being reduced is read from its last pass: each even row takes the odd row
// below it.
// The memory held is about the result's size plus a few rows; the file is read as the
// reader goes. One exception: a TIFF whose strips are too large to decode at once is
// read scanline by scanline in 8-bit grey, palette and RGB(A) layouts, but whole in
// any other.
gfx::Bitmap32 LoadPictureScaled(const std::string& path, int maxW, int maxH);
gfx::Bitmap32 LoadPictureScaledFromMemory(std::span<const uint8_t> data, const std::string& name,
                                          int maxW, int maxH);

// For tests and the fuzz targets: a pixel limit below the program's (0 restores it), so
// that a file may claim no picture larger than a run can decode in its time; returns the
// limit before.
int64_t SetPixelLimitForTests(int64_t limit);
// The limit in force: gfx::kMaxPixels, or the lower one set for tests. Readers outside
// codecs (the metafile player) refuse larger pictures with it.
int64_t PixelLimit();

// Colour count of a GIF picture. 2 and 16 reduce to at most that many colours; 256 and
// Auto both reduce to at most 256 (median cut, adaptive palette). A picture that has no
// more distinct colours than allowed is written exactly.
enum class GifColors { Two = 2, Sixteen = 16, Colors256 = 256, Auto = 0 };

// Writers. Each writes to a temporary file in the target's folder and renames it over
// the target, so a failed write leaves no half-written file; a failure throws
// CodecError naming the target. An empty picture cannot be written (CodecError).
//
// BMP 32: file header + 40-byte info header, BI_RGB, bottom-up, bytes B, G, R, A.
void SaveBmp32(const gfx::Bitmap32& bmp, const std::string& path);
// BMP 24: bottom-up, rows padded to 4 bytes.
void SaveBmp24(const gfx::Dib24& dib, const std::string& path);
// JPEG: quality clamped to 1..100, alpha ignored (the colour bytes are written); from
// quality 90 the colour planes keep full resolution (4:4:4), below it they are halved
// both ways (4:2:0).
void SaveJpeg(const gfx::Bitmap32& bmp, const std::string& path, int quality);
// PNG: 8-bit RGB when every alpha is 255, else 8-bit RGBA (straight alpha); deflate
// level 3, which suits photographs far better in time than the default for little size.
void SavePng(const gfx::Bitmap32& bmp, const std::string& path);
// GIF: one LZW image, no transparency (alpha ignored); dither = Floyd–Steinberg when
// the picture has to be reduced.
void SaveGif(const gfx::Bitmap32& bmp, const std::string& path, GifColors colors, bool dither);
// TIFF: LZW with horizontal prediction, 8-bit RGB when every alpha is 255, else RGBA with
// unassociated alpha.
void SaveTiff(const gfx::Bitmap32& bmp, const std::string& path);

// In-memory encoders behind the writers; their CodecError texts name no file (the
// Save functions add the target's name).
std::vector<uint8_t> EncodeBmp32(const gfx::Bitmap32& bmp);
std::vector<uint8_t> EncodeBmp24(const gfx::Dib24& dib);
std::vector<uint8_t> EncodeJpeg(const gfx::Bitmap32& bmp, int quality);
std::vector<uint8_t> EncodePng(const gfx::Bitmap32& bmp);
std::vector<uint8_t> EncodeGif(const gfx::Bitmap32& bmp, GifColors colors, bool dither);
std::vector<uint8_t> EncodeTiff(const gfx::Bitmap32& bmp);

// Number of distinct (R, G, B) triples; alpha is ignored.
int64_t CountUniqueColors(const gfx::Bitmap32& bmp);

}  // namespace codecs
