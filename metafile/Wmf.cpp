// Windows metafiles: 16-bit records, parameters mostly stored last first. The picture is
// the placeable header's box (at its units per inch, on a 96 dpi picture), else the
// window the records set; that window is always mapped onto the whole picture.
#include <cmath>
#include <optional>

#include "codecs/Codecs.h"
#include "metafile/Device.h"
#include "metafile/Dib.h"
#include "metafile/Players.h"
#include "metafile/Text.h"

namespace metafile::detail {

namespace {

// Function numbers that the player acts on or passes over. In each record bytes 0-3 hold its
// length in 16-bit words, bytes 4-5 the function, and the parameters start at byte 6; record
// offsets in this code count from the record's start.
enum : uint16_t {
  kEof = 0x0000, kSaveDC = 0x001E, kCreatePalette = 0x00F7, kSetBkMode = 0x0102, kSetMapMode = 0x0103,
  kSetRop2 = 0x0104, kSetPolyFillMode = 0x0106, kSetStretchBltMode = 0x0107, kSetTextCharExtra = 0x0108,
  kRestoreDC = 0x0127, kInvertRegion = 0x012A, kPaintRegion = 0x012B, kSelectClipRegion = 0x012C,
  kSelectObject = 0x012D, kSetTextAlign = 0x012E, kDibCreatePatternBrush = 0x0142, kDeleteObject = 0x01F0,
  kCreatePatternBrush = 0x01F9, kSetBkColor = 0x0201, kSetTextColor = 0x0209, kSetWindowOrg = 0x020B,
  kSetWindowExt = 0x020C, kSetViewportOrg = 0x020D, kSetViewportExt = 0x020E, kOffsetWindowOrg = 0x020F,
  kOffsetViewportOrg = 0x0211, kLineTo = 0x0213, kMoveTo = 0x0214, kOffsetClipRgn = 0x0220, kFillRegion = 0x0228,
  kSelectPalette = 0x0234, kCreatePenIndirect = 0x02FA, kCreateFontIndirect = 0x02FB,
  kCreateBrushIndirect = 0x02FC, kPolygon = 0x0324, kPolyline = 0x0325, kScaleWindowExt = 0x0410,
  kScaleViewportExt = 0x0412, kExcludeClipRect = 0x0415, kIntersectClipRect = 0x0416, kEllipse = 0x0418,
  kRectangle = 0x041B, kSetPixel = 0x041F, kFrameRegion = 0x0429, kTextOut = 0x0521, kPolyPolygon = 0x0538,
  kRoundRect = 0x061C, kPatBlt = 0x061D, kCreateRegion = 0x06FF, kArc = 0x0817, kPie = 0x081A, kChord = 0x0830,
  kDibBitBlt = 0x0940, kExtTextOut = 0x0A32, kDibStretchBlt = 0x0B41, kSetDibToDev = 0x0D33, kStretchDib = 0x0F43,
};

constexpr uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr uint32_t kSrcCopy = 0x00CC0020;

// (y, x) as stored: the second parameter first.
QPointF YX(const Record& r, size_t at) { return QPointF(r.I16(at + 2), r.I16(at)); }

// bottom, right, top, left as stored.
QRectF Box(const Record& r, size_t at) {
  // Example: stored 50, 80, 10, 20 become left 20, top 10, right 80, bottom 50. Nothing is
  // normalised, so a swapped pair gives a negative width or height.
  return QRectF(QPointF(r.I16(at + 6), r.I16(at + 4)), QPointF(r.I16(at + 2), r.I16(at)));
}

// A region object: scans of (top, bottom) with their x intervals.
std::vector<QRect> RegionRects(const Record& r) {
  const uint16_t scans = r.U16(16);
  std::vector<QRect> rects;
  size_t at = 28;
  for (uint16_t i = 0; i < scans; ++i) {
    const uint16_t count = r.U16(at);
    const int top = r.I16(at + 2), bottom = r.I16(at + 4);
    // A scan is a count, top, bottom, that many x values and a closing word: with 4 values it
    // takes 6 + 8 + 2 = 16 bytes. The check includes the closing word, which is not read, so the
    // step to the next scan stays within the record.
    r.Need(at + 6, size_t(count) * 2 + 2);
    for (uint16_t j = 0; j + 1 < count; j += 2) {
      const int left = r.I16(at + 6 + j * 2), right = r.I16(at + 8 + j * 2);
      if (right > left && bottom > top) rects.emplace_back(left, top, right - left, bottom - top);
    }
    at += 6 + size_t(count) * 2 + 2;
  }
  if (scans == 0) {
    // Without scans the region is its bounding box, stored left, top, right, bottom, the reverse
    // of what Box reads.
    const int l = r.I16(20), t = r.I16(22), rt = r.I16(24), b = r.I16(26);
    if (rt > l && b > t) rects.emplace_back(l, t, rt - l, b - t);
  }
  return rects;
}

// Turns one record at a time into calls on the Device, which holds the drawing state and the
// objects; the player itself keeps nothing between records. It stores references only, so the
// device and the name must outlive it. A BadRecord leaving Play tells PlayWmf to skip that record.
class WmfPlayer {
 public:
  WmfPlayer(Device& dev, const std::string& name) : dev_(dev), name_(name) {}
  void Play(const Record& r, uint16_t function);

 private:
  void TextOut(const Record& r);
  void ExtTextOut(const Record& r);
  void Text(const QPointF& at, Bytes bytes, const std::vector<double>& dx, uint32_t options,
            const std::optional<QRectF>& rect);
  QImage Dib(const Record& r, size_t at, uint32_t usage);
  void PolyPolygon(const Record& r);

  Device& dev_;
  const std::string& name_;
};

QImage WmfPlayer::Dib(const Record& r, size_t at, uint32_t usage) {
  // Without this test Size() - at would wrap around for a record shorter than the bitmap's offset.
  if (at > r.Size()) throw BadRecord{};
  QImage img = DecodePackedDib(dev_, r.Sub(at, r.Size() - at), usage, name_);
  if (img.isNull()) throw BadRecord{};
  return img;
}

void WmfPlayer::Text(const QPointF& at, Bytes bytes, const std::vector<double>& dx, uint32_t options,
                     const std::optional<QRectF>& rect) {
  const QString text = DecodeBytes(bytes, dev_.CurrentFont().charset);
  // Advances are per byte: a multi-byte text keeps the font's own.
  dev_.Text(at, text, size_t(text.size()) == dx.size() ? dx : std::vector<double>{}, options, rect);
}

void WmfPlayer::TextOut(const Record& r) {
  const int16_t len = r.I16(6);
  if (len < 0) throw BadRecord{};
  // The text is padded to an even length and the position follows it: 5 bytes take 6, so y is at
  // 14 and x at 16.
  const size_t padded = (size_t(len) + 1) & ~size_t(1);
  const QPointF at = YX(r, 8 + padded);
  Text(at, r.Sub(8, size_t(len)), {}, 0, std::nullopt);
}

void WmfPlayer::ExtTextOut(const Record& r) {
  const QPointF at = YX(r, 6);
  const int16_t len = r.I16(10);
  const uint16_t options = r.U16(12);
  if (len < 0) throw BadRecord{};
  size_t p = 14;
  std::optional<QRectF> rect;
  // The rectangle is present only when one of these options is set, and it is stored left, top,
  // right, bottom. With it and 3 bytes of text, the text starts at 22, its padding ends at 26 and
  // the advances fill 26 to 31.
  if (options & (gdi::kEtoOpaque | gdi::kEtoClipped)) {
    rect = QRectF(QPointF(r.I16(14), r.I16(16)), QPointF(r.I16(18), r.I16(20)));
    p += 8;
  }
  const Bytes bytes = r.Sub(p, size_t(len));
  p += (size_t(len) + 1) & ~size_t(1);
  std::vector<double> dx;
  // Advances are optional: a record too short for all of them gives none rather than a partial
  // list.
  if (r.Has(p, size_t(len) * 2))
    for (int16_t i = 0; i < len; ++i) dx.push_back(r.I16(p + size_t(i) * 2));
  Text(at, bytes, dx, options, rect);
}

void WmfPlayer::PolyPolygon(const Record& r) {
  const uint16_t polys = r.U16(6);
  std::vector<uint32_t> counts(polys);
  uint64_t total = 0;
  // Example: 2 polygons of 4 and 3 points have their counts at 8 and 10 and all 7 points in one
  // run from byte 12. Points compares the total with the record's size before it allocates, so a
  // false count costs no memory there.
  for (uint16_t i = 0; i < polys; ++i) total += counts[i] = r.U16(8 + size_t(i) * 2);
  dev_.PolyPolygon(r.Points(8 + size_t(polys) * 2, total, true), counts);
}

// In the one-line cases every parameter is read before the device is called, so a record that is
// too short throws BadRecord and leaves the device as it was.
void WmfPlayer::Play(const Record& r, uint16_t function) {
  switch (function) {
    case kSaveDC: dev_.SaveDC(); break;
    case kRestoreDC: dev_.RestoreDC(r.I16(6)); break;
    case kSetBkMode: dev_.SetBkMode(r.U16(6)); break;
    case kSetMapMode: dev_.SetMapMode(r.U16(6)); break;
    case kSetRop2: dev_.SetRop2(r.U16(6)); break;
    case kSetPolyFillMode: dev_.SetPolyFillMode(r.U16(6)); break;
    case kSetStretchBltMode: dev_.SetStretchMode(r.U16(6)); break;
    case kSetTextCharExtra: dev_.SetTextCharExtra(r.I16(6)); break;
    case kSetTextAlign: dev_.SetTextAlign(r.U16(6)); break;
    case kSetBkColor: dev_.SetBkColor(r.U32(6)); break;
    case kSetTextColor: dev_.SetTextColor(r.U32(6)); break;
    case kSetWindowOrg: dev_.SetWindowOrg(YX(r, 6)); break;
    case kSetWindowExt: dev_.SetWindowExt(YX(r, 6)); break;
    case kOffsetWindowOrg: dev_.OffsetWindowOrg(YX(r, 6)); break;
    // PlayWmf has fixed the viewport to the output size; obeying these records would shift or
    // resize the drawing inside the picture.
    case kSetViewportOrg:
    case kSetViewportExt:
    case kOffsetViewportOrg:
    case kScaleViewportExt: break;  // the viewport is the picture
    case kScaleWindowExt: dev_.ScaleWindowExt(r.I16(12), r.I16(10), r.I16(8), r.I16(6)); break;
    case kLineTo: dev_.LineTo(YX(r, 6)); break;
    case kMoveTo: dev_.MoveTo(YX(r, 6)); break;
    case kExcludeClipRect: dev_.ExcludeClipRect(Box(r, 6)); break;
    case kIntersectClipRect: dev_.IntersectClipRect(Box(r, 6)); break;
    case kOffsetClipRgn: dev_.OffsetClip(YX(r, 6)); break;
    case kEllipse: dev_.Ellipse(Box(r, 6)); break;
    case kRectangle: dev_.Rectangle(Box(r, 6)); break;
    case kRoundRect: dev_.RoundRect(Box(r, 10), QSizeF(r.I16(8), r.I16(6))); break;
    // The second point is stored at 6, the first at 10 and the box at 14; the three shapes share
    // this layout and differ only in kind.
    case kArc: dev_.Arc(Box(r, 14), YX(r, 10), YX(r, 6), ArcKind::Arc); break;
    case kPie: dev_.Arc(Box(r, 14), YX(r, 10), YX(r, 6), ArcKind::Pie); break;
    case kChord: dev_.Arc(Box(r, 14), YX(r, 10), YX(r, 6), ArcKind::Chord); break;
    case kSetPixel: dev_.SetPixel(YX(r, 10), r.U32(6)); break;
    case kPolygon: dev_.Polygon(r.Points(8, uint16_t(r.I16(6)), true)); break;
    case kPolyline: dev_.Polyline(r.Points(8, uint16_t(r.I16(6)), true)); break;
    case kPolyPolygon: PolyPolygon(r); break;
    case kTextOut: TextOut(r); break;
    case kExtTextOut: ExtTextOut(r); break;
    case kSelectObject: dev_.SelectObject(r.U16(6)); break;
    case kSelectClipRegion: dev_.SelectObject(r.U16(6)); break;
    case kDeleteObject: dev_.DeleteObject(r.U16(6)); break;
    case kSelectPalette: dev_.SelectPalette(r.U16(6)); break;
    case kCreatePenIndirect: {
      Pen pen{r.U16(6), double(std::abs(r.I16(8))), r.U32(12), false, {}};
      dev_.AddObject(pen);
      break;
    }
    case kCreateBrushIndirect: dev_.AddObject(Brush{r.U16(6), r.U32(8), r.U16(12), {}}); break;
    case kCreateFontIndirect: {
      Font f;
      f.height = r.I16(6);
      f.width = r.I16(8);
      f.escapement = r.I16(10);
      f.weight = r.I16(14);
      f.italic = r.U8(16) != 0;
      f.underline = r.U8(17) != 0;
      f.strikeOut = r.U8(18) != 0;
      f.charset = r.U8(19);
      f.pitchAndFamily = r.U8(23);
      // The face runs to its first zero, to 32 bytes or to the end of the record, whichever comes
      // first; a record that ends at byte 24 gives an empty name.
      const Bytes face = r.Has(24, 1) ? r.Sub(24, std::min<size_t>(32, r.Size() - 24)) : Bytes{};
      size_t n = 0;
      while (n < face.size() && face[n] != 0) ++n;
      f.face = DecodeBytes(face.first(n), f.charset);
      dev_.AddObject(f);
      break;
    }
    case kCreatePalette: {
      const uint16_t count = r.U16(8);
      r.Need(10, size_t(count) * 4);
      Palette pal;
      for (uint16_t i = 0; i < count; ++i) {
        const size_t p = 10 + size_t(i) * 4;
        pal.colors.push_back(uint32_t(r.U8(p)) | (uint32_t(r.U8(p + 1)) << 8) | (uint32_t(r.U8(p + 2)) << 16));
      }
      dev_.AddObject(pal);
      break;
    }
    case kDibCreatePatternBrush: {
      // A slot is taken even when the pattern cannot be read, so later indexes stay right.
      Brush b{gdi::kBsNull, 0, 0, {}};
      try {
        b.pattern = Dib(r, 10, r.U16(8));
        dev_.ChargePattern(b.pattern);
        // Set last: if reading the pattern throws BadRecord, the brush stays a null one. Other
        // exceptions are not caught here and end the whole drawing.
        b.style = gdi::kBsDibPatternPt;
      } catch (const BadRecord&) {
        b.pattern = QImage();
      }
      dev_.AddObject(b);
      break;
    }
    case kCreatePatternBrush: dev_.AddObject(Brush{gdi::kBsSolid, 0x808080, 0, {}}); break;  // device bitmap: grey
    case kCreateRegion: {
      Region region;
      try {
        region.region = dev_.RegionOf(RegionRects(r));
      } catch (const BadRecord&) {
        region.region = QRegion();
      }
      dev_.AddObject(region);
      break;
    }
    case kFillRegion: {
      // get_if gives null when the slot holds another kind of object, so an index of the wrong
      // kind skips the record.
      const Region* region = std::get_if<Region>(&dev_.ObjectAt(r.U16(6)));
      const Brush* brush = std::get_if<Brush>(&dev_.ObjectAt(r.U16(8)));
      if (!region || !brush) throw BadRecord{};
      dev_.FillRegion(region->region, *brush);
      break;
    }
    case kFrameRegion: {
      const Region* region = std::get_if<Region>(&dev_.ObjectAt(r.U16(6)));
      const Brush* brush = std::get_if<Brush>(&dev_.ObjectAt(r.U16(8)));
      if (!region || !brush) throw BadRecord{};
      dev_.FrameRegion(region->region, *brush, QSizeF(r.I16(12), r.I16(10)));
      break;
    }
    case kPaintRegion:
    case kInvertRegion: {
      const Region* region = std::get_if<Region>(&dev_.ObjectAt(r.U16(6)));
      if (!region) throw BadRecord{};
      if (function == kPaintRegion) dev_.PaintRegion(region->region);
      else dev_.InvertRegion(region->region);
      break;
    }
    case kPatBlt: dev_.PatBlt(QRectF(r.I16(16), r.I16(14), r.I16(12), r.I16(10)), r.U32(6)); break;
    case kDibBitBlt: {
      const uint32_t rop = r.U32(6);
      // This form has a spare word at 14, so the target's height, width, y and x sit two bytes
      // later than in the form with a bitmap.
      if (r.Size() == 24) {  // no bitmap: a pattern operation
        dev_.PatBlt(QRectF(r.I16(22), r.I16(20), r.I16(18), r.I16(16)), rop);
        break;
      }
      const double w = r.I16(16), h = r.I16(14);
      dev_.DrawImage(QRectF(r.I16(20), r.I16(18), w, h), QRectF(r.I16(12), r.I16(10), w, h), Dib(r, 22, 0), rop);
      break;
    }
    case kDibStretchBlt: {
      const uint32_t rop = r.U32(6);
      if (r.Size() == 28) {
        dev_.PatBlt(QRectF(r.I16(26), r.I16(24), r.I16(22), r.I16(20)), rop);
        break;
      }
      dev_.DrawImage(QRectF(r.I16(24), r.I16(22), r.I16(20), r.I16(18)),
                     QRectF(r.I16(16), r.I16(14), r.I16(12), r.I16(10)), Dib(r, 26, 0), rop);
      break;
    }
    case kStretchDib: {
      const QImage img = Dib(r, 28, r.U16(10));
      const double srcH = r.I16(12), ySrc = r.I16(16);
      // Source rows count from the bottom of a bottom-up bitmap.
      const bool bottomUp = r.U32(28) == 12 || r.I32(36) > 0;
      // Example: in a bottom-up bitmap 100 rows high, ySrc 10 and srcH 30 give top = 100 - 10 - 30
      // = 60.
      const double top = bottomUp ? img.height() - ySrc - srcH : ySrc;
      dev_.DrawImage(QRectF(r.I16(26), r.I16(24), r.I16(22), r.I16(20)), QRectF(r.I16(18), top, r.I16(14), srcH),
                     img, r.U32(6));
      break;
    }
    case kSetDibToDev: {
      const QImage img = Dib(r, 24, r.U16(6));
      const double w = r.I16(18), h = r.I16(16), yDib = r.I16(12);
      const bool bottomUp = r.U32(24) == 12 || r.I32(32) > 0;
      const double top = bottomUp ? img.height() - yDib - h : yDib;
      dev_.DrawImage(QRectF(r.I16(22), r.I16(20), w, h), QRectF(r.I16(14), top, w, h), img, kSrcCopy);
      break;
    }
    default: break;  // escapes, palette animation, flood fills, device bitmaps and the rare rest
  }
}

// What the start of the file tells PlayWmf; an empty box marks a plain file and sends it to
// FindWindow.
struct Header {
  size_t records = 0;  // offset of the first record
  std::optional<QRectF> box;  // placeable: logical units
  double unitsPerInch = 1440;
};

Header ReadHeader(Bytes data, const std::string& name) {
  Header h;
  size_t at = 0;
  if (data.size() >= 4 && Record(data.first(4)).U32(0) == kPlaceableKey) {
    if (data.size() < 22) Damaged(name, "заголовок обрезан");
    const Record p(data.first(22));
    h.box = QRectF(QPointF(p.I16(6), p.I16(8)), QPointF(p.I16(10), p.I16(12))).normalized();
    // A stored zero keeps the default, so PlayWmf never divides by zero.
    if (p.U16(14) != 0) h.unitsPerInch = p.U16(14);
    at = 22;
  }
  if (data.size() - at < 18) Damaged(name, "заголовок обрезан");
  const Record m(data.subspan(at, 18));
  const uint16_t type = m.U16(0), words = m.U16(2), version = m.U16(4);
  if ((type != 1 && type != 2) || words < 9 || (version != 0x100 && version != 0x300))
    Damaged(name, "неверный заголовок");
  if (size_t(words) * 2 > data.size() - at) Damaged(name, "заголовок обрезан");
  // The header's own length decides: with 9 words behind a placeable header the records start at
  // 22 + 18 = 40.
  h.records = at + size_t(words) * 2;
  return h;
}

// A plain file's window: the first origin and extent its records set.
std::optional<QRectF> FindWindow(Bytes data, size_t at) {
  std::optional<QPointF> org, ext;
  while (data.size() - at >= 6 && !(org && ext)) {
    const Record head(data.subspan(at, 6));
    const uint64_t bytes = uint64_t(head.U32(0)) * 2;
    // A bad length only ends the search; if an extent was found before it, PlayWmf reports the
    // damage when it reaches that record.
    if (bytes < 6 || bytes > data.size() - at || head.U16(4) == kEof) break;
    const Record r(data.subspan(at, size_t(bytes)));
    if (r.Has(6, 4)) {
      if (head.U16(4) == kSetWindowOrg && !org) org = YX(r, 6);
      if (head.U16(4) == kSetWindowExt && !ext) ext = YX(r, 6);
    }
    at += size_t(bytes);
  }
  // The extent is required, the origin is not: an extent of 800 x 600 alone gives a window from
  // (0, 0).
  if (!ext) return std::nullopt;
  return QRectF(org.value_or(QPointF(0, 0)), QSizeF(ext->x(), ext->y()));
}

}  // namespace

gfx::Bitmap32 PlayWmf(Bytes data, const std::string& name, int maxW, int maxH) {
  const Header h = ReadHeader(data, name);
  QRectF window;
  double w = 0, hgt = 0;
  if (h.box) {
    window = *h.box;
    // Example: a box 2880 units wide at 1440 per inch is 2 inches, so 192 pixels.
    w = std::round(window.width() * 96 / h.unitsPerInch);
    hgt = std::round(window.height() * 96 / h.unitsPerInch);
  } else if (const std::optional<QRectF> found = FindWindow(data, h.records)) {
    window = *found;
    // One unit becomes one pixel. An extent may be negative; the picture size drops the sign,
    // while window keeps it for the device.
    w = std::abs(window.width());
    hgt = std::abs(window.height());
  } else {
    throw codecs::CodecError("Файл «" + name + "»: в метафайле не указан размер рисунка");
  }
  if (window.width() == 0 || window.height() == 0) Damaged(name, "неверные размеры рисунка");
  // The full size is checked before scaling, so an oversized file is refused even when a small
  // drawing is asked for.
  CheckPictureSize(name, int64_t(w), int64_t(hgt));
  const double s = DrawScale(w, hgt, maxW, maxH);
  const int outW = ScaledSide(w, s), outH = ScaledSide(hgt, s);

  Canvas canvas(name, outW, outH);
  {
    // The enclosing block ends the Device, which draws on the canvas's image, before Finish drops
    // that image and gives the pixels away.
    Device dev(canvas.Image(), name);
    dev.SetFixedViewport(QPointF(0, 0), QPointF(outW, outH));
    dev.SetMapMode(gdi::kMmAnisotropic);
    dev.SetWindowOrg(window.topLeft());
    dev.SetWindowExt(QPointF(window.width(), window.height()));
    WmfPlayer player(dev, name);
    size_t at = h.records;
    for (uint64_t n = 1; at < data.size(); ++n) {
      if (data.size() - at < 6) Damaged(name, "запись №" + std::to_string(n) + " обрезана");
      const Record head(data.subspan(at, 6));
      const uint64_t words = head.U32(0);
      const uint16_t function = head.U16(4);
      if (words < 3) Damaged(name, "неверная длина записи №" + std::to_string(n));
      // Lengths are checked before the end record is recognised, so that record needs a valid one
      // too. A file that stops right after a record, with no end record, is accepted.
      if (words > (data.size() - at) / 2) Damaged(name, "запись №" + std::to_string(n) + " выходит за конец файла");
      if (function == kEof) break;
      // Runs for each record ahead of Play and outside the try, so whatever it throws ends the
      // drawing instead of skipping a record.
      dev.Charge(0);
      try {
        player.Play(Record(data.subspan(at, size_t(words) * 2)), function);
      } catch (const BadRecord&) {
        // Skipped, as the system's player skips a call that fails.
      }
      // Moves on by the stated length, whatever Play read or threw, so a skipped record does not
      // upset the next one.
      at += size_t(words) * 2;
    }
  }
  return canvas.Finish();
}

}  // namespace metafile::detail
