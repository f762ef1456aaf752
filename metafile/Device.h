#pragma once
// The drawing device both players drive: the state of a Windows device context (objects,
// colours, modes, mapping, clipping, path, saved levels) and its drawing operations over a
// QPainter on the target picture. Coordinates handed in are logical units.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QString>
#include <QTransform>

#include "metafile/Record.h"

namespace metafile::detail {

// The system's constants, as both file formats store them.
namespace gdi {
enum : uint32_t { kTransparent = 1, kOpaque = 2 };
enum : uint32_t { kAlternate = 1, kWinding = 2 };
enum : uint32_t {
  kMmText = 1, kMmLoMetric, kMmHiMetric, kMmLoEnglish, kMmHiEnglish, kMmTwips, kMmIsotropic, kMmAnisotropic
};
enum : uint32_t { kPsSolid = 0, kPsDash, kPsDot, kPsDashDot, kPsDashDotDot, kPsNull, kPsInsideFrame, kPsUserStyle, kPsAlternate };
enum : uint32_t { kPsStyleMask = 0xF, kPsEndCapMask = 0xF00, kPsJoinMask = 0xF000, kPsGeometric = 0x10000 };
enum : uint32_t { kBsSolid = 0, kBsNull = 1, kBsHatched = 2, kBsPattern = 3, kBsDibPattern = 5, kBsDibPatternPt = 6 };
enum : uint32_t { kTaUpdateCp = 1, kTaRight = 2, kTaCenter = 6, kTaBottom = 8, kTaBaseline = 24 };
enum : uint32_t { kEtoOpaque = 2, kEtoClipped = 4, kEtoGlyphIndex = 0x10, kEtoPdy = 0x2000 };
enum : uint32_t { kR2Black = 1, kR2NotMergePen, kR2MaskNotPen, kR2NotCopyPen, kR2MaskPenNot, kR2Not, kR2XorPen,
                  kR2NotMaskPen, kR2MaskPen, kR2NotXorPen, kR2Nop, kR2MergeNotPen, kR2CopyPen, kR2MergePenNot,
                  kR2MergePen, kR2White };
enum : uint32_t { kRgnAnd = 1, kRgnOr, kRgnXor, kRgnDiff, kRgnCopy };
enum : uint32_t { kHalftone = 4 };
enum : uint32_t { kArcCounterClockwise = 1, kArcClockwise = 2 };
enum : uint32_t { kGmAdvanced = 2 };
}  // namespace gdi

// Colours are COLORREF values: 0x00BBGGRR, with 0x01 in the high byte for an index into
// the selected palette.
struct Pen {
  uint32_t style = gdi::kPsSolid;
  double width = 0;  // logical units; 0 = one pixel
  uint32_t color = 0;
  bool cosmetic = false;      // always one pixel wide, whatever the mapping
  std::vector<double> dashes;  // user style: dash and gap lengths
};

struct Brush {
  uint32_t style = gdi::kBsSolid;
  uint32_t color = 0xFFFFFF;
  uint32_t hatch = 0;
  QImage pattern;  // pattern brushes: the tile
};

struct Font {
  int height = 0, width = 0, escapement = 0, weight = 0;
  bool italic = false, underline = false, strikeOut = false;
  uint8_t charset = 1, pitchAndFamily = 0;
  QString face;
};

struct Palette {
  std::vector<uint32_t> colors;  // COLORREF, high byte 0
};

// A region object of a WMF file, in logical units.
struct Region {
  QRegion region;
};

using Object = std::variant<std::monostate, Pen, Brush, Font, Palette, Region>;

enum class ArcKind { Arc, Chord, Pie, ArcTo };

class Device {
 public:
  // target is painted white-on-start by the caller; name goes into the error texts.
  Device(QImage& target, std::string name);
  ~Device();
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;

  // --- Set-up by the players
  // Size of a device pixel (fixed map modes).
  void SetDeviceResolution(double pxPerMmX, double pxPerMmY);
  // Device pixels to picture pixels (EMF: the reference device's frame onto the picture).
  void SetOutputTransform(const QTransform& deviceToPicture);
  // WMF: the viewport is the whole picture, whatever the file says of it.
  void SetFixedViewport(const QPointF& org, const QPointF& ext);
  // The state a system device context starts with (stock pen, brush and font, ...).
  void Reset();

  // --- Objects
  // EMF: the object goes into slot index (1 .. size-1).
  void SetTableSize(uint32_t size);
  void PutObject(uint32_t index, Object obj);
  // WMF: the object goes into the lowest free slot.
  void AddObject(Object obj);
  // EMF stock objects have the high bit set. Selecting a region selects it as the clip.
  void SelectObject(uint32_t index);
  void DeleteObject(uint32_t index);
  void SelectPalette(uint32_t index);
  const Object& ObjectAt(uint32_t index) const;  // BadRecord for an empty or missing slot
  // Pattern tiles kept by brushes are bounded in total (memory).
  void ChargePattern(const QImage& tile);

  // --- Simple state
  void SetTextColor(uint32_t c) { s_.textColor = c; }
  void SetBkColor(uint32_t c) { s_.bkColor = c; }
  void SetBkMode(uint32_t m) { s_.bkMode = m; }
  void SetPolyFillMode(uint32_t m) { s_.polyFillMode = m; }
  void SetRop2(uint32_t r) { s_.rop2 = r; }
  void SetTextAlign(uint32_t a) { s_.textAlign = a; }
  void SetStretchMode(uint32_t m) { s_.stretchMode = m; }
  void SetArcDirection(uint32_t d) { s_.arcDirection = d; }
  void SetBrushOrg(const QPointF& p) { s_.brushOrg = p; }
  void SetTextCharExtra(int e) { s_.charExtra = e; }
  void SetPixel(const QPointF& p, uint32_t color);
  uint32_t BkMode() const { return s_.bkMode; }

  // --- Mapping
  void SetMapMode(uint32_t mode);
  void SetWindowOrg(const QPointF& p) { SetMapping(s_.windowOrg, p, false); }
  void SetWindowExt(const QPointF& e) { SetMapping(s_.windowExt, e, true); }
  void SetViewportOrg(const QPointF& p) { SetMapping(s_.viewportOrg, p, false); }
  void SetViewportExt(const QPointF& e) { SetMapping(s_.viewportExt, e, true); }
  void OffsetWindowOrg(const QPointF& d) { SetWindowOrg(s_.windowOrg + d); }
  void OffsetViewportOrg(const QPointF& d) { SetViewportOrg(s_.viewportOrg + d); }
  void ScaleWindowExt(double xNum, double xDen, double yNum, double yDen);
  void ScaleViewportExt(double xNum, double xDen, double yNum, double yDen);
  // mode: 1 identity, 2 left multiply, 3 right multiply, 4 set.
  void SetWorldTransform(const QTransform& t);
  void ModifyWorldTransform(const QTransform& t, uint32_t mode);

  // --- Saved levels: n < 0 goes back -n levels, n > 0 to the n-th saved level.
  void SaveDC();
  void RestoreDC(int n);

  // --- Clipping
  void IntersectClipRect(const QRectF& logical);
  void ExcludeClipRect(const QRectF& logical);
  void OffsetClip(const QPointF& logical);
  // A region in device pixels (EMF) combined with the clip; nullopt = the whole picture.
  void SelectClipRegion(const std::optional<QRegion>& device, uint32_t mode);
  // A region in logical units (WMF) as the new clip.
  void SelectClipLogical(const QRegion& logical);
  // The region of these rectangles (charged as work: regions come from the file).
  QRegion RegionOf(const std::vector<QRect>& rects);

  // --- Lines and shapes
  void MoveTo(const QPointF& p);
  void LineTo(const QPointF& p);
  void Polyline(const std::vector<QPointF>& pts);
  void PolylineTo(const std::vector<QPointF>& pts);
  void PolyBezier(const std::vector<QPointF>& pts);
  void PolyBezierTo(const std::vector<QPointF>& pts);
  // types: 6 move, 2 line, 4 bezier, | 1 close the figure.
  void PolyDraw(const std::vector<QPointF>& pts, Bytes types);
  void PolyPolyline(const std::vector<QPointF>& pts, const std::vector<uint32_t>& counts);
  void PolyPolygon(const std::vector<QPointF>& pts, const std::vector<uint32_t>& counts);
  void Polygon(const std::vector<QPointF>& pts) { PolyPolygon(pts, {uint32_t(pts.size())}); }
  void Rectangle(const QRectF& box);
  void RoundRect(const QRectF& box, const QSizeF& corner);
  void Ellipse(const QRectF& box);
  void Arc(const QRectF& box, const QPointF& start, const QPointF& end, ArcKind kind);
  void AngleArc(const QPointF& center, double radius, double startDeg, double sweepDeg);

  // --- Regions: rectangles in logical units (FILLRGN and its kin)
  void FillRegion(const QRegion& logical, const Brush& brush);
  void FrameRegion(const QRegion& logical, const Brush& brush, const QSizeF& size);
  void PaintRegion(const QRegion& logical);
  void InvertRegion(const QRegion& logical);
  const Brush& CurrentBrush() const { return s_.brush; }
  const Palette& CurrentPalette() const { return s_.palette; }
  // Fills a logical path with a brush whose geometry (a gradient) is in logical units.
  void FillGradient(const QPainterPath& logical, QBrush brush);

  // --- Paths
  void BeginPath();
  void EndPath();
  void AbortPath();
  void CloseFigure();
  void FillPath();
  void StrokePath();
  void StrokeAndFillPath();
  void FlattenPath() {}
  void WidenPath();
  void SelectClipPath(uint32_t mode);

  // --- Text. dx (logical units, may be empty) gives each character's advance; rect is
  // the opaque and clipping rectangle of the options.
  void Text(const QPointF& ref, const QString& text, const std::vector<double>& dx, uint32_t options,
            const std::optional<QRectF>& rect);
  const Font& CurrentFont() const { return s_.font; }

  // --- Pictures. dest is (x, y, width, height) in logical units (negative sizes mirror);
  // src the part of image in its own pixels. rop is the ternary raster operation; opacity
  // scales a picture with its own (premultiplied) alpha.
  void DrawImage(const QRectF& dest, const QRectF& src, const QImage& image, uint32_t rop, double opacity = 1);
  // A raster operation without source: the brush, black, white or inverted.
  void PatBlt(const QRectF& dest, uint32_t rop);

  // Colour of a COLORREF (palette indexes through the selected palette).
  QColor Color(uint32_t colorref) const;
  // Total drawing work so far is bounded: throws codecs::CodecError beyond it.
  void Charge(double pixels);
  // The bound, in pixels touched (the players keep the default of a few seconds' work).
  void SetWorkBudget(double pixels) { budget_ = pixels; }

 private:
  struct State {
    Pen pen;
    Brush brush;
    Font font;
    Palette palette;
    uint32_t textColor = 0, bkColor = 0xFFFFFF, bkMode = gdi::kOpaque, polyFillMode = gdi::kAlternate;
    uint32_t rop2 = gdi::kR2CopyPen, textAlign = 0, stretchMode = 1, arcDirection = gdi::kArcCounterClockwise;
    uint32_t mapMode = gdi::kMmText;
    int charExtra = 0;
    QPointF windowOrg{0, 0}, windowExt{1, 1}, viewportOrg{0, 0}, viewportExt{1, 1};
    QTransform world;
    QPointF cur{0, 0}, brushOrg{0, 0};
    bool clipped = false;
    QRegion clip;  // picture pixels
  };

  // An origin or extent of the mapping (an extent of zero is refused).
  void SetMapping(QPointF& field, const QPointF& value, bool extent);
  QTransform Full() const;  // logical units to picture pixels
  QTransform Page() const;  // logical (after world) to device pixels
  void Invalidate() { fullValid_ = false; }
  QPainterPath Map(const QPainterPath& logical) const;
  QRegion DeviceRegion(const QRegion& logical) const;
  QRegion RectRegion(const QRectF& logical) const;
  void SetClip(const QRegion& r);
  // The clip combined with r (picture pixels) by a region mode.
  void CombineClip(const QRegion& r, uint32_t mode);
  // Figures of counts[i] points each, one after the other.
  static QPainterPath Figures(const std::vector<QPointF>& pts, const std::vector<uint32_t>& counts, bool closed);

  // The path (picture pixels) filled and/or outlined with the current objects, or added to
  // the path under construction.
  void Draw(const QPainterPath& logical, bool fill, bool stroke, bool continues);
  void Paint(const QPainterPath& picture, bool fill, bool stroke);
  void FillWith(const QPainterPath& picture, const Brush& brush);
  QPen DevicePen() const;
  double WidestPen() const;
  QBrush DeviceBrush(const Brush& b) const;
  void UseClip();
  void UseRop2();
  QRectF Visible(const QRectF& r) const;
  bool Usable(const QTransform& t) const;
  QPointF ArcPoint(const QRectF& box, double deg) const;
  QPainterPath ArcPath(const QRectF& box, const QPointF& start, const QPointF& end, ArcKind kind) const;

  QImage& target_;
  std::string name_;
  QPainter p_;
  State s_;
  std::vector<State> saved_;
  std::vector<Object> objects_;
  size_t firstFree_ = 0;
  double pxPerMmX_ = 96 / 25.4, pxPerMmY_ = 96 / 25.4;
  QTransform output_;
  bool fixedViewport_ = false;
  QPointF fixedOrg_, fixedExt_{1, 1};
  mutable bool fullValid_ = false;
  mutable QTransform full_;
  bool inPath_ = false, figureOpen_ = false;
  QPainterPath path_;  // picture pixels
  bool clipApplied_ = false;
  double work_ = 0, budget_;
  double patternPixels_ = 0;
};

}  // namespace metafile::detail
