// Enhanced metafiles: the header's frame gives the picture, the records drive the device.
#include <QLinearGradient>
#include <cmath>

#include "metafile/Device.h"
#include "metafile/Dib.h"
#include "metafile/Players.h"
#include "metafile/Text.h"

namespace metafile::detail {

namespace {

// The numbers are the record types as stored in the file: PlayEmf reads one from each record and
// Play dispatches on it. Names ending in 16 go with points of 4 bytes instead of 8.
enum : uint32_t {
  kHeader = 1, kPolyBezier = 2, kPolygon = 3, kPolyline = 4, kPolyBezierTo = 5, kPolylineTo = 6,
  kPolyPolyline = 7, kPolyPolygon = 8, kSetWindowExtEx = 9, kSetWindowOrgEx = 10, kSetViewportExtEx = 11,
  kSetViewportOrgEx = 12, kSetBrushOrgEx = 13, kEof = 14, kSetPixelV = 15, kSetMapMode = 17, kSetBkMode = 18,
  kSetPolyFillMode = 19, kSetRop2 = 20, kSetStretchBltMode = 21, kSetTextAlign = 22, kSetTextColor = 24,
  kSetBkColor = 25, kOffsetClipRgn = 26, kMoveToEx = 27, kExcludeClipRect = 29, kIntersectClipRect = 30,
  kScaleViewportExtEx = 31, kScaleWindowExtEx = 32, kSaveDC = 33, kRestoreDC = 34, kSetWorldTransform = 35,
  kModifyWorldTransform = 36, kSelectObject = 37, kCreatePen = 38, kCreateBrushIndirect = 39, kDeleteObject = 40,
  kAngleArc = 41, kEllipse = 42, kRectangle = 43, kRoundRect = 44, kArc = 45, kChord = 46, kPie = 47,
  kSelectPalette = 48, kCreatePalette = 49, kSetPaletteEntries = 50, kLineTo = 54, kArcTo = 55, kPolyDraw = 56,
  kSetArcDirection = 57, kBeginPath = 59, kEndPath = 60, kCloseFigure = 61, kFillPath = 62,
  kStrokeAndFillPath = 63, kStrokePath = 64, kFlattenPath = 65, kWidenPath = 66, kSelectClipPath = 67,
  kAbortPath = 68, kFillRgn = 71, kFrameRgn = 72, kInvertRgn = 73, kPaintRgn = 74, kExtSelectClipRgn = 75,
  kBitBlt = 76, kStretchBlt = 77, kSetDIBitsToDevice = 80, kStretchDIBits = 81, kExtCreateFontIndirectW = 82,
  kExtTextOutA = 83, kExtTextOutW = 84, kPolyBezier16 = 85, kPolygon16 = 86, kPolyline16 = 87,
  kPolyBezierTo16 = 88, kPolylineTo16 = 89, kPolyPolyline16 = 90, kPolyPolygon16 = 91, kPolyDraw16 = 92,
  kCreateMonoBrush = 93, kCreateDibPatternBrushPt = 94, kExtCreatePen = 95, kSmallTextOut = 108,
  kAlphaBlend = 114, kTransparentBlt = 116, kGradientFill = 118,
};

constexpr uint32_t kSignature = 0x464D4520;  // " EMF"

// Offsets count from the start of the record, whose type and size fill the first 8 bytes, so the
// first parameter is at 8.
QPointF Point(const Record& r, size_t at) { return QPointF(r.I32(at), r.I32(at + 4)); }

// The corners are kept in stored order, so a reversed box has a negative width or height.
// PlayEmf's size test depends on that to turn down a reversed frame.
QRectF Box(const Record& r, size_t at) {
  const double l = r.I32(at), t = r.I32(at + 4), rt = r.I32(at + 8), b = r.I32(at + 12);
  return QRectF(QPointF(l, t), QPointF(rt, b));
}

// The six floats are stored in the order QTransform's constructor takes them, the two offsets
// last. They fill 24 bytes, which is why the mode of kModifyWorldTransform is read at 8 + 24 = 32.
QTransform Xform(const Record& r, size_t at) {
  return QTransform(r.F32(at), r.F32(at + 4), r.F32(at + 8), r.F32(at + 12), r.F32(at + 16), r.F32(at + 20));
}

// A region's rectangles (RGNDATA) of cb bytes at at.
std::vector<QRect> RegionRects(const Record& r, size_t at, uint32_t cb) {
  const Bytes data = r.Sub(at, cb);
  const Record rd(data);
  const uint32_t header = rd.U32(0), count = rd.U32(8);
  // The count is checked against the bytes present before memory is reserved for it: 64 bytes with
  // a 32-byte header hold at most (64 - 32) / 16 = 2 rectangles. The inner min keeps the unsigned
  // subtraction from wrapping when the header claims more than the data has.
  if (header < 32 || count > (data.size() - std::min<size_t>(header, data.size())) / 16) throw BadRecord{};
  std::vector<QRect> rects;
  rects.reserve(count);
  // With the edges held to 2^24 either way, the differences below reach 2^25 at most and cannot
  // overflow an int.
  auto clamp = [](int32_t v) { return std::clamp(v, -(1 << 24), 1 << 24); };
  for (uint32_t i = 0; i < count; ++i) {
    const size_t p = header + size_t(i) * 16;
    const int l = clamp(rd.I32(p)), t = clamp(rd.I32(p + 4)), rt = clamp(rd.I32(p + 8)), b = clamp(rd.I32(p + 12));
    // Empty and reversed rectangles are dropped, so the result may be shorter than count, or
    // empty.
    if (rt > l && b > t) rects.emplace_back(l, t, rt - l, b - t);
  }
  return rects;
}

// Turns one record at a time into calls on the device. The player keeps no drawing state itself,
// only references, so the device and the name must outlive it. A method that throws BadRecord
// gives up the rest of its record; calls it has already made on the device are not taken back, so
// checks belong before the drawing.
class EmfPlayer {
 public:
  EmfPlayer(Device& dev, const std::string& name) : dev_(dev), name_(name) {}
  void Play(const Record& r, uint32_t type);

 private:
  void Poly(const Record& r, uint32_t type, bool small);
  void PolyPoly(const Record& r, bool polygon, bool small);
  void Blit(const Record& r, uint32_t type);
  void DibToDevice(const Record& r, bool stretch);
  void CreateFont(const Record& r);
  void CreatePen(const Record& r);
  void CreatePatternBrush(const Record& r);
  void TextOut(const Record& r, bool wide);
  void SmallTextOut(const Record& r);
  void GradientFill(const Record& r);
  QRegion RegionData(const Record& r, size_t at, uint32_t cb) { return dev_.RegionOf(RegionRects(r, at, cb)); }
  QImage Dib(const Record& r, size_t offBmi, size_t offBits, uint32_t usage, bool alpha = false);

  Device& dev_;
  const std::string& name_;
};

// at and bitsAt are the places of two offset and length pairs, not of the data itself; the offsets
// they hold count from the start of the record. A bitmap that cannot be decoded becomes BadRecord
// here, so callers need no null check.
QImage EmfPlayer::Dib(const Record& r, size_t at, size_t bitsAt, uint32_t usage, bool alpha) {
  const Bytes info = r.Sub(r.U32(at), r.U32(at + 4));
  const Bytes bits = r.Sub(r.U32(bitsAt), r.U32(bitsAt + 4));
  QImage img = DecodeDib(dev_, info, bits, usage, name_, alpha);
  if (img.isNull()) throw BadRecord{};
  return img;
}

void EmfPlayer::Poly(const Record& r, uint32_t type, bool small) {
  const std::vector<QPointF> pts = r.Points(28, r.U32(24), small);
  switch (type) {
    case kPolyBezier:
    case kPolyBezier16: dev_.PolyBezier(pts); break;
    case kPolygon:
    case kPolygon16: dev_.Polygon(pts); break;
    case kPolyline:
    case kPolyline16: dev_.Polyline(pts); break;
    case kPolyBezierTo:
    case kPolyBezierTo16: dev_.PolyBezierTo(pts); break;
    case kPolylineTo:
    case kPolylineTo16: dev_.PolylineTo(pts); break;
    case kPolyDraw:
    // The point types follow the points, one byte for each: five 16-bit points end at 28 + 5 * 4 =
    // 48, and the types take the 5 bytes from there.
    case kPolyDraw16: dev_.PolyDraw(pts, r.Sub(28 + pts.size() * (small ? 4 : 8), pts.size())); break;
    default: break;
  }
}

void EmfPlayer::PolyPoly(const Record& r, bool polygon, bool small) {
  const uint32_t polys = r.U32(24), total = r.U32(28);
  // Each polygon needs a 4-byte count in the record, so a larger number cannot be true and is
  // refused before the vector is allocated.
  if (polys > r.Size() / 4) throw BadRecord{};
  std::vector<uint32_t> counts(polys);
  for (uint32_t i = 0; i < polys; ++i) counts[i] = r.U32(32 + size_t(i) * 4);
  // The points begin after the last count: with three polygons at 32 + 3 * 4 = 44.
  const std::vector<QPointF> pts = r.Points(32 + size_t(polys) * 4, total, small);
  if (polygon) dev_.PolyPolygon(pts, counts);
  else dev_.PolyPolyline(pts, counts);
}

// The four transfer records share one layout up to offset 100, but the field at 40 changes its
// meaning: a raster operation for kBitBlt and kStretchBlt, packed blend settings for kAlphaBlend,
// the colour to leave out for kTransparentBlt.
void EmfPlayer::Blit(const Record& r, uint32_t type) {
  const QRectF dest(r.I32(24), r.I32(28), r.I32(32), r.I32(36));
  const uint32_t rop = r.U32(40);
  const uint32_t cbBmi = r.U32(88);
  // Without a source bitmap the two plain transfers still paint, using the destination and the
  // operation alone. The other two have nothing to draw.
  if (cbBmi == 0) {
    if (type == kBitBlt || type == kStretchBlt) dev_.PatBlt(dest, rop);
    return;
  }
  const bool stretched = type != kBitBlt;
  // A kBitBlt record has no source size, so the size of the destination stands in for it; the
  // others store theirs at 100 and 104.
  QRectF src(r.I32(44), r.I32(48), stretched ? r.I32(100) : dest.width(), stretched ? r.I32(104) : dest.height());
  const QTransform xf = Xform(r, 52);
  // The source rectangle is mapped by the transform stored with the source. One that is degenerate
  // or not finite is ignored, and the rectangle is used as read.
  if (xf.isInvertible() && std::isfinite(xf.determinant())) src = xf.mapRect(src);
  const bool alpha = type == kAlphaBlend && ((rop >> 24) & 1);
  QImage img = Dib(r, 84, 92, r.U32(80), alpha);
  double opacity = 1;
  uint32_t mode = 0x00CC0020;  // SRCCOPY
  if (type == kAlphaBlend) {
    // Bits 16 to 23 are the constant opacity and bit 24 says that the pixels have alpha of their
    // own: 0x01800000 gives 128 / 255, about 0.5, together with per-pixel alpha.
    opacity = ((rop >> 16) & 0xFF) / 255.0;
  } else if (type == kTransparentBlt) {
    // Pixels of the transparent colour are left out.
    const QColor key = dev_.Color(rop);
    // The decoded image is opaque and its format has no usable alpha, so it is converted first;
    // otherwise the zeros written below would show as black. The comparison forces the top byte on
    // both sides, so only red, green and blue decide.
    img = img.convertToFormat(QImage::Format_ARGB32);
    const QRgb k = key.rgb() | 0xFF000000u;
    for (int y = 0; y < img.height(); ++y) {
      QRgb* line = reinterpret_cast<QRgb*>(img.scanLine(y));
      for (int x = 0; x < img.width(); ++x)
        if ((line[x] | 0xFF000000u) == k) line[x] = 0;
    }
  } else {
    mode = rop;
  }
  dev_.DrawImage(dest, src, img, mode, opacity);
}

// The two records have the same fields up to 64 and part at 68. When stretching, a raster
// operation and the destination size follow; otherwise the first scan and the number of scans, and
// the picture is drawn at its source size.
void EmfPlayer::DibToDevice(const Record& r, bool stretch) {
  const double xDest = r.I32(24), yDest = r.I32(28), xSrc = r.I32(32), ySrc = r.I32(36);
  const double cxSrc = r.I32(40), cySrc = r.I32(44);
  const uint32_t usage = r.U32(64);
  const Bytes info = r.Sub(r.U32(48), r.U32(52));
  const Bytes bits = r.Sub(r.U32(56), r.U32(60));
  const Record hdr(info);
  // The 12-byte header stores its height as an unsigned 16-bit number at 6, so it is always
  // bottom-up here. The longer ones have a signed 32-bit height at 8, where a negative value means
  // top-down.
  const bool core = hdr.U32(0) == 12;
  const int64_t height = core ? hdr.U16(6) : hdr.I32(8);
  const int64_t fullHeight = height < 0 ? -height : height;
  // A bottom-up bitmap counts its source rows from the bottom.
  const bool bottomUp = height > 0;
  if (stretch) {
    const QImage img = DecodeDib(dev_, info, bits, usage, name_);
    if (img.isNull()) throw BadRecord{};
    // QImage counts rows from the top: in an image 100 high, 20 rows from ySrc 10 start at 100 -
    // 10 - 20 = 70.
    const double top = bottomUp ? img.height() - ySrc - cySrc : ySrc;
    dev_.DrawImage(QRectF(xDest, yDest, r.I32(72), r.I32(76)), QRectF(xSrc, top, cxSrc, cySrc), img, r.U32(68));
    return;
  }
  // The bits may hold a band of the rows only: scans rows from startScan up.
  const int64_t startScan = r.U32(68), scans = r.U32(72);
  // The header gives the height of the whole bitmap, while the bits may be just a band of it, and
  // DecodeDib refuses bits too short for the height it reads. The height is therefore patched to
  // the band's rows, in a copy, because info is only a view of the record.
  std::vector<uint8_t> band(info.begin(), info.end());
  int64_t bandTop = 0;
  if (bottomUp && scans > 0 && startScan < fullHeight && scans < fullHeight) {
    const int64_t rows = std::min(scans, fullHeight - startScan);
    if (core) {
      band[6] = uint8_t(rows);
      band[7] = uint8_t(rows >> 8);
    } else {
      for (int i = 0; i < 4; ++i) band[8 + i] = uint8_t(rows >> (8 * i));
    }
    // This is the distance from the top of the whole bitmap to the top of the band. With 100 rows,
    // 10 scans from scan 20 give 100 - 20 - 10 = 70; a source of ySrc 20 and cySrc 10 also has its
    // top at 70, so drawing starts at row 0 of the band.
    bandTop = fullHeight - startScan - rows;
  }
  const QImage img = DecodeDib(dev_, band, bits, usage, name_);
  if (img.isNull()) throw BadRecord{};
  const double top = bottomUp ? fullHeight - ySrc - cySrc : ySrc;
  dev_.DrawImage(QRectF(xDest, yDest, cxSrc, cySrc), QRectF(xSrc, top - bandTop, cxSrc, cySrc), img, 0x00CC0020);
}

void EmfPlayer::CreateFont(const Record& r) {
  Font f;
  f.height = r.I32(12);
  f.width = r.I32(16);
  f.escapement = r.I32(20);
  f.weight = r.I32(28);
  f.italic = r.U8(32) != 0;
  f.underline = r.U8(33) != 0;
  f.strikeOut = r.U8(34) != 0;
  f.charset = r.U8(35);
  f.pitchAndFamily = r.U8(39);
  // The face name takes at most 64 bytes, 32 UTF-16 units, and fewer when the record ends sooner:
  // a record of 72 bytes gives 32 of them. The inner min keeps the subtraction from wrapping below
  // 40.
  f.face = DecodeUtf16(r.Sub(40, std::min<size_t>(64, r.Size() - std::min<size_t>(40, r.Size()))));
  dev_.PutObject(r.U32(8), f);
}

void EmfPlayer::CreatePen(const Record& r) {
  Pen pen;
  pen.style = r.U32(28);
  pen.width = r.U32(32);
  pen.color = r.U32(40);
  pen.cosmetic = (pen.style & gdi::kPsGeometric) == 0;
  // A pen with a null brush draws nothing, so its line style becomes the null style. Only the
  // style bits are replaced; the other flags stay.
  if (r.U32(36) == gdi::kBsNull) pen.style = (pen.style & ~gdi::kPsStyleMask) | gdi::kPsNull;
  const uint32_t entries = r.U32(48);
  if (entries > r.Size() / 4) throw BadRecord{};
  // No more than the first 16 dash lengths are kept, whatever the record holds.
  for (uint32_t i = 0; i < entries && i < 16; ++i) pen.dashes.push_back(r.U32(52 + size_t(i) * 4));
  // A user-defined style has no meaning without dash lengths, so its style bits are cleared, which
  // makes it a solid line.
  if ((pen.style & gdi::kPsStyleMask) == gdi::kPsUserStyle && pen.dashes.empty()) pen.style &= ~gdi::kPsStyleMask;
  dev_.PutObject(r.U32(8), pen);
}

void EmfPlayer::CreatePatternBrush(const Record& r) {
  Brush b;
  b.style = gdi::kBsDibPatternPt;
  // The object is stored last, after the bitmap is decoded and charged, so a damaged bitmap leaves
  // the object slot as it was.
  b.pattern = Dib(r, 16, 24, r.U32(12));
  dev_.ChargePattern(b.pattern);
  dev_.PutObject(r.U32(8), b);
}

void EmfPlayer::TextOut(const Record& r, bool wide) {
  const QPointF ref = Point(r, 36);
  const uint32_t chars = r.U32(44), offString = r.U32(48), options = r.U32(52);
  const QRectF rect = Box(r, 56);
  const uint32_t offDx = r.U32(72);
  if (chars > r.Size()) throw BadRecord{};
  QString text;
  // Glyph indexes are numbers within a font, not characters, so they are not decoded. The device
  // still gets the call with an empty text, the options and the box.
  if (!(options & gdi::kEtoGlyphIndex) && chars > 0) {
    const Bytes s = r.Sub(offString, size_t(chars) * (wide ? 2 : 1));
    if (wide) {
      for (size_t i = 0; i < chars; ++i) text.append(QChar(char16_t(s[2 * i] | (s[2 * i + 1] << 8))));
    } else {
      text = DecodeBytes(s, dev_.CurrentFont().charset);
    }
  }
  std::vector<double> dx;
  // With the kEtoPdy option the advances come in pairs, across and down. Only the first of each
  // pair is used: they are read at 0, 8 and 16 from offDx instead of 0, 4 and 8.
  const size_t step = (options & gdi::kEtoPdy) ? 2 : 1;
  // Advances that do not fit in the record are left out rather than treated as an error, so the
  // text is still drawn, with an empty dx.
  if (offDx != 0 && chars > 0 && r.Has(offDx, size_t(chars) * 4 * step)) {
    for (size_t i = 0; i < chars; ++i) dx.push_back(r.I32(offDx + i * 4 * step));
    // A single-byte text decoded into fewer characters keeps one advance per character.
    if (!wide && size_t(text.size()) != dx.size()) dx.clear();
  }
  std::optional<QRectF> box;
  if (options & (gdi::kEtoOpaque | gdi::kEtoClipped)) box = rect;
  dev_.Text(ref, text, dx, options, box);
}

// Unlike TextOut, this record has no offset for its string: it follows the fixed part directly, at
// 36, or at 52 when a 16-byte rectangle comes between. No advances are stored, so dx is passed
// empty.
void EmfPlayer::SmallTextOut(const Record& r) {
  const QPointF ref = Point(r, 8);
  const uint32_t chars = r.U32(16), options = r.U32(20);
  size_t at = 36;
  std::optional<QRectF> box;
  if (!(options & 0x100)) {  // ETO_NO_RECT
    if (options & (gdi::kEtoOpaque | gdi::kEtoClipped)) box = Box(r, 36);
    // The rectangle is stepped over even when the options make no use of it, since it takes up its
    // 16 bytes either way.
    at += 16;
  }
  if (chars > r.Size()) throw BadRecord{};
  const bool narrow = options & 0x200;  // ETO_SMALL_CHARS
  const Bytes s = r.Sub(at, size_t(chars) * (narrow ? 1 : 2));
  QString text;
  if (narrow) text = DecodeBytes(s, dev_.CurrentFont().charset);
  else
    for (size_t i = 0; i < chars; ++i) text.append(QChar(char16_t(s[2 * i] | (s[2 * i + 1] << 8))));
  if (options & gdi::kEtoGlyphIndex) text.clear();
  dev_.Text(ref, text, {}, options, box);
}

void EmfPlayer::GradientFill(const Record& r) {
  const uint32_t vertices = r.U32(24), shapes = r.U32(28), mode = r.U32(32);
  // Both counts are held to what the record could contain before the vertices are allocated. 8
  // bytes is the smaller of the two shape sizes, so this limit alone does not prove that triangles
  // of 12 bytes fit.
  if (vertices > r.Size() / 16 || shapes > r.Size() / 8) throw BadRecord{};
  struct Vertex {
    QPointF p;
    QColor c;
  };
  std::vector<Vertex> v(vertices);
  for (uint32_t i = 0; i < vertices; ++i) {
    const size_t p = 36 + size_t(i) * 16;
    // A vertex is 16 bytes: its point, then 16-bit channels of which the high byte is kept, so
    // 0xFF00 becomes 255. The last two bytes, its alpha, are not read.
    v[i] = {Point(r, p), QColor(r.U16(p + 8) >> 8, r.U16(p + 10) >> 8, r.U16(p + 12) >> 8)};
  }
  const size_t at = 36 + size_t(vertices) * 16;
  const size_t each = mode == 2 ? 12 : 8;
  for (uint32_t i = 0; i < shapes; ++i) {
    const size_t p = at + size_t(i) * each;
    const uint32_t a = r.U32(p), b = r.U32(p + 4);
    // The indexes come from the file and must be checked before they reach v. A bad one ends the
    // record, but the shapes before it stay drawn.
    if (a >= vertices || b >= vertices) throw BadRecord{};
    if (mode == 2) {
      // Triangles: filled with the mean of their corner colours.
      const uint32_t c = r.U32(p + 8);
      if (c >= vertices) throw BadRecord{};
      const QColor m((v[a].c.red() + v[b].c.red() + v[c].c.red()) / 3,
                     (v[a].c.green() + v[b].c.green() + v[c].c.green()) / 3,
                     (v[a].c.blue() + v[b].c.blue() + v[c].c.blue()) / 3);
      QPainterPath path(v[a].p);
      path.lineTo(v[b].p);
      path.lineTo(v[c].p);
      path.closeSubpath();
      dev_.FillGradient(path, QBrush(m));
    } else {
      QPainterPath path;
      // The two vertices may be opposite corners in either order, so the rectangle is normalized.
      // The gradient is not: it runs from a to b, and each colour stays at its own corner.
      path.addRect(QRectF(v[a].p, v[b].p).normalized());
      // The end point shares one coordinate with a, which makes the gradient run straight across
      // in mode 0 and straight down or up otherwise. Ending at b itself would tilt it along the
      // diagonal.
      const QPointF end = mode == 0 ? QPointF(v[b].p.x(), v[a].p.y()) : QPointF(v[a].p.x(), v[b].p.y());
      QLinearGradient g(v[a].p, end);
      g.setColorAt(0, v[a].c);
      g.setColorAt(1, v[b].c);
      dev_.FillGradient(path, QBrush(g));
    }
  }
}

// Unpacks the parameters of simple records in place and leaves the longer ones to the methods
// above. Unknown types are no error: they fall through to the default and do nothing.
void EmfPlayer::Play(const Record& r, uint32_t type) {
  switch (type) {
    case kPolyBezier: case kPolygon: case kPolyline: case kPolyBezierTo: case kPolylineTo: case kPolyDraw:
      Poly(r, type, false);
      break;
    case kPolyBezier16: case kPolygon16: case kPolyline16: case kPolyBezierTo16: case kPolylineTo16:
    case kPolyDraw16:
      Poly(r, type, true);
      break;
    case kPolyPolyline: PolyPoly(r, false, false); break;
    case kPolyPolygon: PolyPoly(r, true, false); break;
    case kPolyPolyline16: PolyPoly(r, false, true); break;
    case kPolyPolygon16: PolyPoly(r, true, true); break;
    case kSetWindowExtEx: dev_.SetWindowExt(Point(r, 8)); break;
    case kSetWindowOrgEx: dev_.SetWindowOrg(Point(r, 8)); break;
    case kSetViewportExtEx: dev_.SetViewportExt(Point(r, 8)); break;
    case kSetViewportOrgEx: dev_.SetViewportOrg(Point(r, 8)); break;
    case kSetBrushOrgEx: dev_.SetBrushOrg(Point(r, 8)); break;
    case kSetPixelV: dev_.SetPixel(Point(r, 8), r.U32(16)); break;
    case kSetMapMode: dev_.SetMapMode(r.U32(8)); break;
    case kSetBkMode: dev_.SetBkMode(r.U32(8)); break;
    case kSetPolyFillMode: dev_.SetPolyFillMode(r.U32(8)); break;
    case kSetRop2: dev_.SetRop2(r.U32(8)); break;
    case kSetStretchBltMode: dev_.SetStretchMode(r.U32(8)); break;
    case kSetTextAlign: dev_.SetTextAlign(r.U32(8)); break;
    case kSetTextColor: dev_.SetTextColor(r.U32(8)); break;
    case kSetBkColor: dev_.SetBkColor(r.U32(8)); break;
    case kOffsetClipRgn: dev_.OffsetClip(Point(r, 8)); break;
    case kMoveToEx: dev_.MoveTo(Point(r, 8)); break;
    case kExcludeClipRect: dev_.ExcludeClipRect(Box(r, 8)); break;
    case kIntersectClipRect: dev_.IntersectClipRect(Box(r, 8)); break;
    case kScaleViewportExtEx: dev_.ScaleViewportExt(r.I32(8), r.I32(12), r.I32(16), r.I32(20)); break;
    case kScaleWindowExtEx: dev_.ScaleWindowExt(r.I32(8), r.I32(12), r.I32(16), r.I32(20)); break;
    case kSaveDC: dev_.SaveDC(); break;
    case kRestoreDC: dev_.RestoreDC(r.I32(8)); break;
    case kSetWorldTransform: dev_.SetWorldTransform(Xform(r, 8)); break;
    case kModifyWorldTransform: dev_.ModifyWorldTransform(Xform(r, 8), r.U32(32)); break;
    case kSelectObject: dev_.SelectObject(r.U32(8)); break;
    case kCreatePen: {
      // The width is stored as a point, of which only x at 16 is used; the colour follows the
      // unused y, at 24.
      Pen pen{r.U32(12), double(std::abs(r.I32(16))), r.U32(24), false, {}};
      dev_.PutObject(r.U32(8), pen);
      break;
    }
    case kCreateBrushIndirect: dev_.PutObject(r.U32(8), Brush{r.U32(12), r.U32(16), r.U32(20), {}}); break;
    case kDeleteObject: dev_.DeleteObject(r.U32(8)); break;
    case kAngleArc: dev_.AngleArc(Point(r, 8), r.U32(16), r.F32(20), r.F32(24)); break;
    case kEllipse: dev_.Ellipse(Box(r, 8)); break;
    case kRectangle: dev_.Rectangle(Box(r, 8)); break;
    case kRoundRect: dev_.RoundRect(Box(r, 8), QSizeF(r.I32(24), r.I32(28))); break;
    case kArc: dev_.Arc(Box(r, 8), Point(r, 24), Point(r, 32), ArcKind::Arc); break;
    case kChord: dev_.Arc(Box(r, 8), Point(r, 24), Point(r, 32), ArcKind::Chord); break;
    case kPie: dev_.Arc(Box(r, 8), Point(r, 24), Point(r, 32), ArcKind::Pie); break;
    case kArcTo: dev_.Arc(Box(r, 8), Point(r, 24), Point(r, 32), ArcKind::ArcTo); break;
    case kSelectPalette: dev_.SelectPalette(r.U32(8)); break;
    case kCreatePalette: {
      const uint32_t count = r.U16(14);
      Palette pal;
      for (uint32_t i = 0; i < count; ++i) {
        const size_t p = 16 + size_t(i) * 4;
        // The bytes are red, green, blue and a fourth that is ignored; red goes into the low byte,
        // so 0x10, 0x20, 0x30 become 0x302010. DecodeDib relies on this order when it writes
        // palette colours.
        pal.colors.push_back(uint32_t(r.U8(p)) | (uint32_t(r.U8(p + 1)) << 8) | (uint32_t(r.U8(p + 2)) << 16));
      }
      dev_.PutObject(r.U32(8), pal);
      break;
    }
    case kSetPaletteEntries: {
      const uint32_t index = r.U32(8), start = r.U32(12), count = r.U32(16);
      const Palette* old = std::get_if<Palette>(&dev_.ObjectAt(index));
      if (!old) throw BadRecord{};
      // The change is made on a copy and stored at the end, so a record that fails half way leaves
      // the device's palette untouched.
      Palette pal = *old;
      if (count > r.Size() / 4 || start > 65535 || count > 65536 - start) throw BadRecord{};
      // Entries past the end make the palette longer, never shorter: 4 entries from 10 in a
      // palette of 12 make it 14. The check above keeps the total to 65536.
      if (pal.colors.size() < start + count) pal.colors.resize(start + count);
      for (uint32_t i = 0; i < count; ++i) {
        const size_t p = 20 + size_t(i) * 4;
        pal.colors[start + i] = uint32_t(r.U8(p)) | (uint32_t(r.U8(p + 1)) << 8) | (uint32_t(r.U8(p + 2)) << 16);
      }
      dev_.PutObject(index, pal);
      break;
    }
    case kLineTo: dev_.LineTo(Point(r, 8)); break;
    case kSetArcDirection: dev_.SetArcDirection(r.U32(8)); break;
    case kBeginPath: dev_.BeginPath(); break;
    case kEndPath: dev_.EndPath(); break;
    case kCloseFigure: dev_.CloseFigure(); break;
    case kFillPath: dev_.FillPath(); break;
    case kStrokeAndFillPath: dev_.StrokeAndFillPath(); break;
    case kStrokePath: dev_.StrokePath(); break;
    case kFlattenPath: dev_.FlattenPath(); break;
    case kWidenPath: dev_.WidenPath(); break;
    case kSelectClipPath: dev_.SelectClipPath(r.U32(8)); break;
    case kAbortPath: dev_.AbortPath(); break;
    case kFillRgn: {
      // The index may name an empty slot or another kind of object; the record is then dropped
      // before anything is painted.
      const Brush* b = std::get_if<Brush>(&dev_.ObjectAt(r.U32(28)));
      if (!b) throw BadRecord{};
      dev_.FillRegion(RegionData(r, 32, r.U32(24)), *b);
      break;
    }
    case kFrameRgn: {
      const Brush* b = std::get_if<Brush>(&dev_.ObjectAt(r.U32(28)));
      if (!b) throw BadRecord{};
      // The region data starts at 40 here, 8 bytes later than for kFillRgn, because the size of
      // the frame comes before it.
      dev_.FrameRegion(RegionData(r, 40, r.U32(24)), *b, QSizeF(r.I32(32), r.I32(36)));
      break;
    }
    case kInvertRgn: dev_.InvertRegion(RegionData(r, 28, r.U32(24))); break;
    case kPaintRgn: dev_.PaintRegion(RegionData(r, 28, r.U32(24))); break;
    case kExtSelectClipRgn: {
      const uint32_t cb = r.U32(8), mode = r.U32(12);
      // Fewer than 32 bytes cannot hold a region header, so the record is taken to have no region,
      // and the device gets nullopt with the mode instead of an error.
      dev_.SelectClipRegion(cb < 32 ? std::nullopt : std::optional<QRegion>(RegionData(r, 16, cb)), mode);
      break;
    }
    case kBitBlt: case kStretchBlt: case kAlphaBlend: case kTransparentBlt: Blit(r, type); break;
    case kSetDIBitsToDevice: DibToDevice(r, false); break;
    case kStretchDIBits: DibToDevice(r, true); break;
    case kExtCreateFontIndirectW: CreateFont(r); break;
    case kExtTextOutA: TextOut(r, false); break;
    case kExtTextOutW: TextOut(r, true); break;
    case kSmallTextOut: SmallTextOut(r); break;
    case kCreateMonoBrush: case kCreateDibPatternBrushPt: CreatePatternBrush(r); break;
    case kExtCreatePen: CreatePen(r); break;
    case kGradientFill: GradientFill(r); break;
    default: break;  // comments, colour management, escapes and the rare rest
  }
}

}  // namespace

// Sizes the picture from the header, then plays the records in file order. Damage is treated in
// two ways: a bad header or record length goes to Damaged, since the next record can no longer be
// found, while bad contents inside a well-formed record cost only that record.
gfx::Bitmap32 PlayEmf(Bytes data, const std::string& name, int maxW, int maxH) {
  if (data.size() < 88) Damaged(name, "заголовок обрезан");
  const Record h(data.first(88));
  const uint32_t headerSize = h.U32(4);
  if (h.U32(0) != kHeader || h.U32(40) != kSignature) Damaged(name, "неверный заголовок");
  if (headerSize < 88 || headerSize > data.size()) Damaged(name, "заголовок обрезан");
  const Record header(data.first(headerSize));

  // Size of a device pixel of the reference device the file was made for.
  double pxPerMmX = 96 / 25.4, pxPerMmY = 96 / 25.4;
  const double devX = header.I32(72), devY = header.I32(76), mmX = header.I32(80), mmY = header.I32(84);
  // The size in micrometres at 100 and 104 is preferred to the whole millimetres, but it is there
  // only in headers of at least 108 bytes. For example, 1920 pixels over 508000 give 1920 * 1000 /
  // 508000, about 3.78 pixels per millimetre.
  if (headerSize >= 108 && header.I32(100) > 0 && header.I32(104) > 0 && devX > 0 && devY > 0) {
    pxPerMmX = devX * 1000 / header.I32(100);
    pxPerMmY = devY * 1000 / header.I32(104);
  } else if (devX > 0 && devY > 0 && mmX > 0 && mmY > 0) {
    pxPerMmX = devX / mmX;
    pxPerMmY = devY / mmY;
  }
  // The picture is the frame (hundredths of a millimetre), else the bounds (pixels).
  const QRectF frame = Box(header, 24);
  // At the default 96 / 25.4 pixels per millimetre, a frame 2540 wide is 25.4 mm, or 96 pixels.
  double w = frame.width() / 100 * pxPerMmX, h2 = frame.height() / 100 * pxPerMmY;
  QPointF origin(frame.left() / 100 * pxPerMmX, frame.top() / 100 * pxPerMmY);
  // Written as a negated test so that a NaN fails it too.
  if (!(w >= 0.5 && h2 >= 0.5)) {
    const QRectF bounds = Box(header, 8);
    // The bounds include their last pixel, so 0 to 99 is 100 pixels wide.
    w = bounds.width() + 1;
    h2 = bounds.height() + 1;
    origin = bounds.topLeft();
  }
  if (!(w >= 0.5 && h2 >= 0.5) || !std::isfinite(w) || !std::isfinite(h2)) Damaged(name, "неверные размеры рисунка");
  CheckPictureSize(name, std::llround(w), std::llround(h2));
  const double s = DrawScale(std::llround(w), std::llround(h2), maxW, maxH);
  const int outW = ScaledSide(std::llround(w), s), outH = ScaledSide(std::llround(h2), s);

  Canvas canvas(name, outW, outH);
  {
    Device dev(canvas.Image(), name);
    dev.SetDeviceResolution(pxPerMmX, pxPerMmY);
    // The left factor applies first: the picture's corner moves to zero, then is scaled. Dividing
    // the rounded output size by the unrounded w and h2 makes the picture fill the canvas exactly.
    dev.SetOutputTransform(QTransform::fromTranslate(-origin.x(), -origin.y()) *
                           QTransform::fromScale(outW / w, outH / h2));
    dev.SetTableSize(std::max<uint32_t>(header.U16(56), 1));
    EmfPlayer player(dev, name);
    // The file's own length, when it says one that fits.
    const uint32_t declared = header.U32(48);
    const size_t end = declared >= headerSize && declared <= data.size() ? declared : data.size();
    size_t at = headerSize;
    // The header counts as record 1, so the numbers in the messages start at 2.
    for (uint64_t n = 2; at < end; ++n) {
      if (end - at < 8) Damaged(name, "запись №" + std::to_string(n) + " обрезана");
      const uint32_t type = Record(data.subspan(at, 8)).U32(0);
      const uint32_t size = Record(data.subspan(at, 8)).U32(4);
      // A record includes its own 8 bytes of type and size, so a smaller length is impossible; a
      // length of 0 would also keep the loop in place for ever.
      if (size < 8) Damaged(name, "неверная длина записи №" + std::to_string(n));
      if (size > end - at) Damaged(name, "запись №" + std::to_string(n) + " выходит за конец файла");
      dev.Charge(0);
      if (type == kEof) break;
      try {
        // The player gets just this record's bytes, so offsets inside it count from its start.
        // After a BadRecord the loop still moves on by size.
        player.Play(Record(data.subspan(at, size)), type);
      } catch (const BadRecord&) {
        // Skipped, as the system's player skips a call that fails.
      }
      at += size;
    }
  }
  return canvas.Finish();
}

}  // namespace metafile::detail
