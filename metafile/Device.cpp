#include "metafile/Device.h"

#include <QFontMetricsF>
#include <QPainterPathStroker>
#include <algorithm>
#include <utility>
#include <cmath>

#include "codecs/Codecs.h"
#include "metafile/Text.h"

namespace metafile::detail {

namespace {

// Drawing work (pixels touched) a file may ask for: a few seconds at the most.
constexpr double kWorkBudget = 8e9;
constexpr size_t kMaxSavedLevels = 1024;
constexpr size_t kMaxObjects = 65535;

// How far beyond the picture a clip path is kept.
constexpr double kClipReach = 4096;

// Liang and Barsky: the part t0..t1 of a + t d (t in 0..1) within the box, if any.
bool ClipSegment(const QPointF& a, const QPointF& d, const QRectF& box, double& t0, double& t1) {
  t0 = 0;
  t1 = 1;
  const double p[4] = {-d.x(), d.x(), -d.y(), d.y()};
  const double q[4] = {a.x() - box.left(), box.right() - a.x(), a.y() - box.top(), box.bottom() - a.y()};
  for (int k = 0; k < 4 && t0 <= t1; ++k) {
    if (p[k] == 0) {
      if (q[k] < 0) return false;
    } else {
      const double t = q[k] / p[k];
      if (p[k] < 0) t0 = std::max(t0, t);
      else t1 = std::min(t1, t);
    }
  }
  return t0 <= t1;
}

// The centre line of a solid stroke cut to box, which must be wider than the pen reaches:
// what lies outside cannot touch the picture, and the caps at the cut ends stay outside
// too. Qt's rasteriser walks every row an outline crosses, inside the picture or not, so a
// wide pen along lines reaching far off would cost seconds.
QPainterPath CutLineToBox(const QPainterPath& path, const QRectF& box) {
  QPainterPath out;
  for (QPolygonF poly : path.toSubpathPolygons()) {
    if (poly.size() < 2) continue;
    const bool closed = poly.first() == poly.last();
    if (box.contains(poly.boundingRect())) {
      out.addPolygon(poly);
      if (closed) out.closeSubpath();
      continue;
    }
    if (closed) {  // start at a corner outside, so that every piece ends on the box's edge
      poly.removeLast();
      const auto outside = std::find_if(poly.begin(), poly.end(), [&](const QPointF& p) { return !box.contains(p); });
      std::rotate(poly.begin(), outside == poly.end() ? poly.begin() : outside, poly.end());
      poly.append(poly.first());
    }
    bool open = false;  // the last piece goes on from the segment's start
    for (qsizetype i = 0; i + 1 < poly.size(); ++i) {
      const QPointF a = poly[i], d = poly[i + 1] - a;
      double t0, t1;
      if (!ClipSegment(a, d, box, t0, t1)) {
        open = false;
        continue;
      }
      if (!open || t0 > 0) out.moveTo(a + d * t0);
      out.lineTo(a + d * t1);
      open = t1 == 1;
    }
  }
  return out;
}

// The dashes of the centre line (pattern in pixels, on first) that lie within box, each an
// open piece to be stroked with a solid pen, as Qt's dasher makes them: the pattern starts
// afresh at every subpath and runs on across its corners. Outside the box only the phase is
// followed. Qt's own dasher walks every dash of the outline, which along a figure reaching
// millions of pixels off is millions of pieces.
QPainterPath DashesInBox(const QPainterPath& path, const std::vector<double>& pattern, const QRectF& box) {
  QPainterPath out;
  double period = 0;
  for (double p : pattern) period += p;
  if (pattern.empty() || !(period > 0)) return out;
  for (const QPolygonF& poly : path.toSubpathPolygons()) {
    size_t part = 0;           // the pattern's element now
    double left = pattern[0];  // of which this much is still to come
    bool open = false;         // a dash goes on from the last point
    const auto skip = [&](double run) {  // the phase after a run outside the box
      run = std::fmod(run, period);
      while (run > 0) {
        const double step = std::min(run, left);
        run -= step;
        left -= step;
        if (left <= 0) {
          part = (part + 1) % pattern.size();
          left = pattern[part];
        }
      }
    };
    for (qsizetype i = 0; i + 1 < poly.size(); ++i) {
      const QPointF a = poly[i], d = poly[i + 1] - a;
      const double len = std::hypot(d.x(), d.y());
      if (!(len > 0)) continue;
      double t0, t1;
      if (!ClipSegment(a, d, box, t0, t1)) {
        skip(len);
        open = false;
        continue;
      }
      if (t0 > 0) {
        skip(len * t0);
        open = false;
      }
      double at = len * t0;
      const double end = len * t1;
      while (at < end) {
        const double step = std::min(end - at, left);
        if (part % 2 == 0) {
          if (!open) out.moveTo(a + d * (at / len));
          out.lineTo(a + d * ((at + step) / len));
          open = true;
        }
        at += step;
        left -= step;
        if (left <= 0) {
          if (part % 2 == 0) open = false;
          part = (part + 1) % pattern.size();
          left = pattern[part];
        }
      }
      if (t1 < 1) {
        skip(len * (1 - t1));
        open = false;
      }
    }
  }
  return out;
}

// The pen's dash pattern in pixels, on first.
std::vector<double> DashPixels(const QPen& pen) {
  std::vector<double> pattern;
  for (qreal v : pen.dashPattern()) pattern.push_back(std::max(v, 0.0) * pen.widthF());
  if (pattern.size() % 2) pattern.insert(pattern.end(), pattern.begin(), pattern.end());
  return pattern;
}

// The closed polygon cut to box (Sutherland and Hodgman, an edge of the box at a time). A
// run outside an edge becomes a piece of that edge, which winds around no point inside it,
// so inside the box the fill is the same under either rule.
QPolygonF ClipToBox(QPolygonF poly, const QRectF& box) {
  const QRectF bounds = poly.boundingRect();
  if (box.contains(bounds)) return poly;
  // Wholly beside the box it cannot wind around any point inside it.
  if (!bounds.intersects(box)) return {};
  for (int edge = 0; edge < 4 && !poly.isEmpty(); ++edge) {
    const bool vertical = edge < 2;
    const double line = edge == 0 ? box.left() : edge == 1 ? box.right() : edge == 2 ? box.top() : box.bottom();
    const auto inside = [&](const QPointF& p) {
      const double v = vertical ? p.x() : p.y();
      return edge % 2 == 0 ? v >= line : v <= line;
    };
    const auto cross = [&](const QPointF& a, const QPointF& b) {
      const double t = vertical ? (line - a.x()) / (b.x() - a.x()) : (line - a.y()) / (b.y() - a.y());
      QPointF c = a + (b - a) * t;
      (vertical ? c.rx() : c.ry()) = line;  // on the edge exactly, for the runs below
      return c;
    };
    const QPolygonF in = std::exchange(poly, QPolygonF());
    for (qsizetype i = 0; i < in.size(); ++i) {
      const QPointF& prev = in[i == 0 ? in.size() - 1 : i - 1];
      const QPointF& cur = in[i];
      if (inside(cur) != inside(prev)) poly << cross(prev, cur);
      if (inside(cur)) poly << cur;
    }
  }
  // A run of points along one edge of the box (what lay beyond it, folded onto it) is one
  // segment to every point inside: only its ends are kept. An outline wound far around the
  // picture leaves thousands of them.
  const auto onOneEdge = [&](const QPointF& a, const QPointF& b, const QPointF& c) {
    for (const double x : {box.left(), box.right()})
      if (a.x() == x && b.x() == x && c.x() == x) return true;
    for (const double y : {box.top(), box.bottom()})
      if (a.y() == y && b.y() == y && c.y() == y) return true;
    return false;
  };
  QPolygonF out;
  out.reserve(poly.size());
  for (const QPointF& p : poly) {
    while (out.size() >= 2 && onOneEdge(out[out.size() - 2], out.back(), p)) out.removeLast();
    out << p;
  }
  return out;
}

// The figure cut to box for its fill, each closed outline on its own: the winding of every
// point inside the box stays, so the fill there is the same under either rule. The
// rasteriser walks every row an edge crosses, so edges reaching far off would cost seconds.
QPainterPath CutFillToBox(const QPainterPath& path, const QRectF& box) {
  QPainterPath out;
  out.setFillRule(path.fillRule());
  for (const QPolygonF& poly : path.toSubpathPolygons()) {
    const QPolygonF cut = ClipToBox(poly, box);
    if (cut.size() < 3) continue;
    out.addPolygon(cut);
    out.closeSubpath();
  }
  return out;
}

// Whether the solid pen's stroke along one segment of the line covers the whole box: the
// stroke is at least the union of its segments' bands (with round ends when both its ends
// and its joins are round), each convex, so it is enough that one holds the box's corners.
// A pen far wider than the picture covers it so, and its outline has thousands of points.
bool CoversBox(const QPainterPath& line, const QPen& pen, const QRectF& box) {
  const double half = pen.widthF() / 2;
  const bool round = pen.capStyle() == Qt::RoundCap && pen.joinStyle() == Qt::RoundJoin;
  const QPointF corners[4] = {box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight()};
  for (const QPolygonF& poly : line.toSubpathPolygons()) {
    for (qsizetype i = 0; i + 1 < poly.size(); ++i) {
      const QPointF a = poly[i], d = poly[i + 1] - a;
      const double len2 = QPointF::dotProduct(d, d);
      if (!(len2 > 0)) continue;
      const auto covered = [&](const QPointF& c) {
        double t = QPointF::dotProduct(c - a, d) / len2;
        if (t < 0 || t > 1) {
          if (!round) return false;
          t = std::clamp(t, 0.0, 1.0);
        }
        const QPointF off = c - (a + d * t);
        return std::hypot(off.x(), off.y()) <= half;
      };
      if (std::all_of(std::begin(corners), std::end(corners), covered)) return true;
    }
  }
  return false;
}

// Whether Qt's stroke takes the pen's dashes for a solid line: their pattern would repeat
// over 10000 times along the figure's extent within the picture.
bool DashesTooDense(const QPen& pen, const QRectF& bounds, const QRectF& device) {
  const QRectF extentRect = bounds & device;
  const double extent = std::max(extentRect.width(), extentRect.height());
  double patternLength = 0;
  const QList<qreal> pattern = pen.dashPattern();
  for (qsizetype i = 0; i < std::min<qsizetype>(pattern.size(), 32); ++i) patternLength += std::max(pattern[i], 0.0);
  if (pen.widthF() != 0) patternLength *= pen.widthF();
  return !qFuzzyIsNull(patternLength) && (qFuzzyIsNull(extent) || extent / patternLength > 10000);
}

bool Finite(const QRectF& r) {
  return std::isfinite(r.left()) && std::isfinite(r.top()) && std::isfinite(r.right()) &&
         std::isfinite(r.bottom());
}

// Geometry the system's own device space holds (28 bits): beyond it a figure makes no sense,
// and Qt would flatten its curves into billions of pieces first.
constexpr double kDeviceReach = double(1 << 27);
bool Drawable(const QRectF& r) {
  return Finite(r) && std::abs(r.left()) <= kDeviceReach && std::abs(r.top()) <= kDeviceReach &&
         std::abs(r.right()) <= kDeviceReach && std::abs(r.bottom()) <= kDeviceReach;
}

int ClampInt(double v) { return int(std::lround(std::clamp(v, -double(1 << 24), double(1 << 24)))); }

// Pairwise unions: one rectangle after another into a growing region is quadratic.
QRegion UnionOf(std::vector<QRegion> parts) {
  if (parts.empty()) return {};
  while (parts.size() > 1) {
    std::vector<QRegion> next;
    next.reserve(parts.size() / 2 + 1);
    for (size_t i = 0; i + 1 < parts.size(); i += 2) next.push_back(parts[i] | parts[i + 1]);
    if (parts.size() % 2) next.push_back(parts.back());
    parts.swap(next);
  }
  return parts[0];
}

Object StockObject(uint32_t n) {
  switch (n) {
    case 0: return Brush{gdi::kBsSolid, 0xFFFFFF, 0, {}};
    case 1: return Brush{gdi::kBsSolid, 0xC0C0C0, 0, {}};
    case 2: return Brush{gdi::kBsSolid, 0x808080, 0, {}};
    case 3: return Brush{gdi::kBsSolid, 0x404040, 0, {}};
    case 4: return Brush{gdi::kBsSolid, 0x000000, 0, {}};
    case 5: return Brush{gdi::kBsNull, 0, 0, {}};
    case 6: return Pen{gdi::kPsSolid, 0, 0xFFFFFF, false, {}};
    case 7: return Pen{gdi::kPsSolid, 0, 0x000000, false, {}};
    case 8: return Pen{gdi::kPsNull, 0, 0, false, {}};
    case 10:
    case 11:
    case 16: return Font{12, 0, 0, 400, false, false, false, 1, 0x31, {}};
    case 12: return Font{12, 0, 0, 400, false, false, false, 1, 0x22, {}};
    case 17: return Font{-11, 0, 0, 400, false, false, false, 1, 0x22, {}};
    case 13:
    case 14: return Font{16, 0, 0, 700, false, false, false, 1, 0x22, {}};
    case 15: return Palette{};
    case 18: return Brush{gdi::kBsSolid, 0xFFFFFF, 0, {}};
    case 19: return Pen{gdi::kPsSolid, 0, 0x000000, false, {}};
    default: throw BadRecord{};
  }
}

QPainter::CompositionMode Rop2Mode(uint32_t rop2) {
  using M = QPainter::CompositionMode;
  switch (rop2) {
    case gdi::kR2Black: return M::RasterOp_ClearDestination;
    case gdi::kR2NotMergePen: return M::RasterOp_NotSourceAndNotDestination;
    case gdi::kR2MaskNotPen: return M::RasterOp_NotSourceAndDestination;
    case gdi::kR2NotCopyPen: return M::RasterOp_NotSource;
    case gdi::kR2MaskPenNot: return M::RasterOp_SourceAndNotDestination;
    case gdi::kR2Not: return M::RasterOp_NotDestination;
    case gdi::kR2XorPen: return M::RasterOp_SourceXorDestination;
    case gdi::kR2NotMaskPen: return M::RasterOp_NotSourceOrNotDestination;
    case gdi::kR2MaskPen: return M::RasterOp_SourceAndDestination;
    case gdi::kR2NotXorPen: return M::RasterOp_NotSourceXorDestination;
    case gdi::kR2MergeNotPen: return M::RasterOp_NotSourceOrDestination;
    case gdi::kR2MergePenNot: return M::RasterOp_SourceOrNotDestination;
    case gdi::kR2MergePen: return M::RasterOp_SourceOrDestination;
    case gdi::kR2White: return M::RasterOp_SetDestination;
    default: return M::CompositionMode_SourceOver;
  }
}

// Ternary raster operations with a source picture, as far as the painter has them.
QPainter::CompositionMode SourceRopMode(uint32_t rop) {
  using M = QPainter::CompositionMode;
  switch (rop) {
    case 0x00EE0086: return M::RasterOp_SourceOrDestination;     // SRCPAINT
    case 0x008800C6: return M::RasterOp_SourceAndDestination;    // SRCAND
    case 0x00660046: return M::RasterOp_SourceXorDestination;    // SRCINVERT
    case 0x00440328: return M::RasterOp_SourceAndNotDestination; // SRCERASE
    case 0x00330008: return M::RasterOp_NotSource;               // NOTSRCCOPY
    case 0x001100A6: return M::RasterOp_NotSourceAndNotDestination;  // NOTSRCERASE
    case 0x00BB0226: return M::RasterOp_NotSourceOrDestination;  // MERGEPAINT
    default: return M::CompositionMode_SourceOver;               // SRCCOPY and the rest
  }
}

std::vector<qreal> Scaled(std::initializer_list<double> v, double k) {
  std::vector<qreal> out;
  for (double d : v) out.push_back(std::max(d * k, 0.05));
  return out;
}

}  // namespace

Device::Device(QImage& target, std::string name)
    : target_(target), name_(std::move(name)), budget_(kWorkBudget) {
  target_.setDotsPerMeterX(3780);
  target_.setDotsPerMeterY(3780);
  p_.begin(&target_);
  p_.setRenderHint(QPainter::Antialiasing);
  p_.setRenderHint(QPainter::TextAntialiasing);
  Reset();
}

Device::~Device() { p_.end(); }

void Device::SetDeviceResolution(double x, double y) {
  if (x > 0 && y > 0 && std::isfinite(x) && std::isfinite(y)) {
    pxPerMmX_ = x;
    pxPerMmY_ = y;
  }
  Invalidate();
}

void Device::SetOutputTransform(const QTransform& t) {
  output_ = t;
  Invalidate();
}

void Device::SetFixedViewport(const QPointF& org, const QPointF& ext) {
  fixedViewport_ = true;
  fixedOrg_ = org;
  fixedExt_ = ext;
  Invalidate();
}

void Device::Reset() {
  s_ = State();
  s_.pen = std::get<Pen>(StockObject(7));
  s_.brush = std::get<Brush>(StockObject(0));
  s_.font = std::get<Font>(StockObject(13));
  Invalidate();
  clipApplied_ = false;
}

// --- Objects

void Device::SetTableSize(uint32_t size) {
  objects_.clear();
  objects_.resize(std::min<size_t>(size, kMaxObjects));
  firstFree_ = 0;
}

void Device::PutObject(uint32_t index, Object obj) {
  if (index == 0 || index >= kMaxObjects) throw BadRecord{};
  // Some writers count their handles short: the table grows rather than drop objects.
  if (index >= objects_.size()) objects_.resize(size_t(index) + 1);
  objects_[index] = std::move(obj);
}

void Device::AddObject(Object obj) {
  // Slots below firstFree_ are taken, so a long run of creations stays linear.
  for (size_t i = firstFree_; i < objects_.size(); ++i)
    if (std::holds_alternative<std::monostate>(objects_[i])) {
      objects_[i] = std::move(obj);
      firstFree_ = i + 1;
      return;
    }
  firstFree_ = objects_.size();
  if (objects_.size() < kMaxObjects) {
    objects_.push_back(std::move(obj));
    firstFree_ = objects_.size();
  }
}

const Object& Device::ObjectAt(uint32_t index) const {
  if (index >= objects_.size() || std::holds_alternative<std::monostate>(objects_[index])) throw BadRecord{};
  return objects_[index];
}

void Device::SelectObject(uint32_t index) {
  const Object stock = (index & 0x80000000u) ? StockObject(index & 0x7FFFFFFFu) : Object{};
  const Object& o = (index & 0x80000000u) ? stock : ObjectAt(index);
  if (const Pen* pen = std::get_if<Pen>(&o)) s_.pen = *pen;
  else if (const Brush* brush = std::get_if<Brush>(&o)) s_.brush = *brush;
  else if (const Font* font = std::get_if<Font>(&o)) s_.font = *font;
  else if (const Region* region = std::get_if<Region>(&o)) SelectClipLogical(region->region);
}

void Device::DeleteObject(uint32_t index) {
  if (index & 0x80000000u) return;
  if (index >= objects_.size()) throw BadRecord{};
  objects_[index] = Object{};
  firstFree_ = std::min<size_t>(firstFree_, index);
}

void Device::SelectPalette(uint32_t index) {
  if (index == 0x8000000Fu) {
    s_.palette = Palette{};
    return;
  }
  const Palette* pal = std::get_if<Palette>(&ObjectAt(index));
  if (!pal) throw BadRecord{};
  s_.palette = *pal;
}

void Device::ChargePattern(const QImage& tile) {
  patternPixels_ += double(tile.width()) * tile.height();
  if (patternPixels_ > double(gfx::kMaxPixels)) throw BadRecord{};
}

QColor Device::Color(uint32_t c) const {
  if ((c >> 24) == 1) {
    const uint32_t i = c & 0xFFFF;
    c = i < s_.palette.colors.size() ? s_.palette.colors[i] : 0;
  }
  return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

void Device::Charge(double pixels) {
  work_ += pixels + 16;
  if (work_ > budget_)
    throw codecs::CodecError("Файл «" + name_ + "»: рисунок слишком сложен, показ прерван");
}

// --- Mapping

QTransform Device::Page() const {
  double sx = 1, sy = 1;
  QPointF vOrg = fixedViewport_ ? fixedOrg_ : s_.viewportOrg;
  const QPointF wOrg = s_.windowOrg;
  const uint32_t mode = s_.mapMode;
  const double unitMm[] = {0.1, 0.01, 0.254, 0.0254, 25.4 / 1440};
  if (fixedViewport_ || mode == gdi::kMmIsotropic || mode == gdi::kMmAnisotropic) {
    const QPointF vExt = fixedViewport_ ? fixedExt_ : s_.viewportExt;
    sx = vExt.x() / s_.windowExt.x();
    sy = vExt.y() / s_.windowExt.y();
    if (mode == gdi::kMmIsotropic) {
      const double m = std::min(std::abs(sx), std::abs(sy));
      sx = std::copysign(m, sx);
      sy = std::copysign(m, sy);
    }
  } else if (mode >= gdi::kMmLoMetric && mode <= gdi::kMmTwips) {
    sx = unitMm[mode - gdi::kMmLoMetric] * pxPerMmX_;
    sy = -unitMm[mode - gdi::kMmLoMetric] * pxPerMmY_;
  }
  return QTransform(sx, 0, 0, sy, vOrg.x() - wOrg.x() * sx, vOrg.y() - wOrg.y() * sy);
}

QTransform Device::Full() const {
  if (!fullValid_) {
    full_ = s_.world * Page() * output_;
    fullValid_ = true;
  }
  return full_;
}

bool Device::Usable(const QTransform& t) const {
  const double v[] = {t.m11(), t.m12(), t.m21(), t.m22(), t.dx(), t.dy(), t.determinant()};
  for (double d : v)
    if (!std::isfinite(d)) return false;
  return t.determinant() != 0;
}

QPainterPath Device::Map(const QPainterPath& logical) const {
  const QTransform t = Full();
  if (!Usable(t)) throw BadRecord{};
  return t.map(logical);
}

void Device::SetMapMode(uint32_t mode) {
  if (mode < gdi::kMmText || mode > gdi::kMmAnisotropic) throw BadRecord{};
  s_.mapMode = mode;
  Invalidate();
}

void Device::SetMapping(QPointF& field, const QPointF& value, bool extent) {
  if (extent && (value.x() == 0 || value.y() == 0)) throw BadRecord{};
  field = value;
  Invalidate();
}

void Device::ScaleWindowExt(double xNum, double xDen, double yNum, double yDen) {
  if (xDen == 0 || yDen == 0) throw BadRecord{};
  SetWindowExt(QPointF(s_.windowExt.x() * xNum / xDen, s_.windowExt.y() * yNum / yDen));
}

void Device::ScaleViewportExt(double xNum, double xDen, double yNum, double yDen) {
  if (xDen == 0 || yDen == 0) throw BadRecord{};
  SetViewportExt(QPointF(s_.viewportExt.x() * xNum / xDen, s_.viewportExt.y() * yNum / yDen));
}

void Device::SetWorldTransform(const QTransform& t) {
  if (!Usable(t)) throw BadRecord{};
  s_.world = t;
  Invalidate();
}

void Device::ModifyWorldTransform(const QTransform& t, uint32_t mode) {
  switch (mode) {
    case 1: s_.world = QTransform(); break;
    case 2:
      if (!Usable(t * s_.world)) throw BadRecord{};
      s_.world = t * s_.world;
      break;
    case 3:
      if (!Usable(s_.world * t)) throw BadRecord{};
      s_.world = s_.world * t;
      break;
    case 4: SetWorldTransform(t); break;
    default: throw BadRecord{};
  }
  Invalidate();
}

// --- Saved levels

void Device::SaveDC() {
  if (saved_.size() < kMaxSavedLevels) saved_.push_back(s_);
}

void Device::RestoreDC(int n) {
  const int64_t size = int64_t(saved_.size());
  int64_t keep;
  if (n < 0) keep = size + n;
  else if (n > 0) keep = n - 1;
  else throw BadRecord{};
  if (keep < 0 || keep >= size) throw BadRecord{};
  s_ = saved_[size_t(keep)];
  saved_.resize(size_t(keep));
  Invalidate();
  clipApplied_ = false;
}

// --- Clipping

QRegion Device::RectRegion(const QRectF& logical) const {
  const QTransform t = Full();
  if (!Usable(t)) throw BadRecord{};
  const QRectF r = logical.normalized();
  if (t.m12() == 0 && t.m21() == 0) {
    const QRectF d = t.mapRect(r);
    const int x0 = ClampInt(d.left()), y0 = ClampInt(d.top()), x1 = ClampInt(d.right()), y1 = ClampInt(d.bottom());
    if (x1 <= x0 || y1 <= y0) return {};
    return QRegion(x0, y0, x1 - x0, y1 - y0);
  }
  // Turned, it is a polygon: cut near the picture first, as a clip path is.
  const QRectF nearby = QRectF(target_.rect()).adjusted(-kClipReach, -kClipReach, kClipReach, kClipReach);
  QPolygon poly;
  for (const QPointF& p : ClipToBox(t.map(QPolygonF(r)), nearby)) poly << QPoint(ClampInt(p.x()), ClampInt(p.y()));
  return QRegion(poly);
}

QRegion Device::DeviceRegion(const QRegion& logical) const {
  std::vector<QRegion> parts;
  for (const QRect& r : logical) parts.push_back(RectRegion(QRectF(r)));
  return UnionOf(std::move(parts));
}

QRegion Device::RegionOf(const std::vector<QRect>& rects) {
  Charge(64.0 * double(rects.size()));
  std::vector<QRegion> parts(rects.begin(), rects.end());
  return UnionOf(std::move(parts));
}

void Device::SetClip(const QRegion& r) {
  Charge(64.0 * r.rectCount());
  s_.clipped = true;
  s_.clip = r;
  clipApplied_ = false;
}

void Device::IntersectClipRect(const QRectF& logical) {
  SetClip((s_.clipped ? s_.clip : QRegion(target_.rect())) & RectRegion(logical));
}

void Device::ExcludeClipRect(const QRectF& logical) {
  SetClip((s_.clipped ? s_.clip : QRegion(target_.rect())) - RectRegion(logical));
}

void Device::OffsetClip(const QPointF& logical) {
  if (!s_.clipped) return;
  const QTransform t = Full();
  const QPointF d = t.map(logical) - t.map(QPointF(0, 0));
  if (!std::isfinite(d.x()) || !std::isfinite(d.y())) throw BadRecord{};
  SetClip(s_.clip.translated(ClampInt(d.x()), ClampInt(d.y())));
}

void Device::SelectClipRegion(const std::optional<QRegion>& device, uint32_t mode) {
  if (!device) {
    if (mode != gdi::kRgnCopy) throw BadRecord{};
    s_.clipped = false;
    clipApplied_ = false;
    return;
  }
  CombineClip(output_.map(*device), mode);
}

void Device::CombineClip(const QRegion& r, uint32_t mode) {
  const QRegion base = s_.clipped ? s_.clip : QRegion(target_.rect());
  switch (mode) {
    case gdi::kRgnAnd: SetClip(base & r); break;
    case gdi::kRgnOr: SetClip(base | r); break;
    case gdi::kRgnXor: SetClip(base ^ r); break;
    case gdi::kRgnDiff: SetClip(base - r); break;
    case gdi::kRgnCopy: SetClip(r); break;
    default: throw BadRecord{};
  }
}

void Device::SelectClipLogical(const QRegion& logical) { SetClip(DeviceRegion(logical)); }

void Device::UseClip() {
  if (clipApplied_) return;
  p_.resetTransform();
  if (s_.clipped) p_.setClipRegion(s_.clip);
  else p_.setClipping(false);
  clipApplied_ = true;
}

// --- Painting

QRectF Device::Visible(const QRectF& r) const { return r.intersected(QRectF(target_.rect())); }

// A pen wider than the picture covers it anyway; wider still only strains the painter.
double Device::WidestPen() const { return 2.0 * (target_.width() + target_.height()) + 16; }

QPen Device::DevicePen() const {
  const Pen& pen = s_.pen;
  const uint32_t style = pen.style & gdi::kPsStyleMask;
  if (style == gdi::kPsNull) return QPen(Qt::NoPen);
  const double scale = std::sqrt(std::abs(Full().determinant()));
  const double w = pen.cosmetic || pen.width <= 0 ? 1.0 : std::clamp(pen.width * scale, 1.0, WidestPen());
  QPen q(Color(pen.color), w);
  const bool geometric = (pen.style & gdi::kPsGeometric) != 0;
  switch (geometric ? pen.style & gdi::kPsEndCapMask : 0) {
    case 0x100: q.setCapStyle(Qt::SquareCap); break;
    case 0x200: q.setCapStyle(Qt::FlatCap); break;
    default: q.setCapStyle(Qt::RoundCap); break;
  }
  switch (geometric ? pen.style & gdi::kPsJoinMask : 0) {
    case 0x1000: q.setJoinStyle(Qt::BevelJoin); break;
    case 0x2000: q.setJoinStyle(Qt::MiterJoin); break;
    default: q.setJoinStyle(Qt::RoundJoin); break;
  }
  // Thin dashes have the system's pixel lengths; wide ones scale with the width.
  const double k = w < 1.5 ? 1.0 / w : 1.0;
  std::vector<qreal> dashes;
  switch (style) {
    case gdi::kPsDash: dashes = w < 1.5 ? Scaled({18, 6}, k) : Scaled({3, 1}, 1); break;
    case gdi::kPsDot: dashes = w < 1.5 ? Scaled({3, 3}, k) : Scaled({1, 1}, 1); break;
    case gdi::kPsDashDot: dashes = w < 1.5 ? Scaled({9, 6, 3, 6}, k) : Scaled({3, 1, 1, 1}, 1); break;
    case gdi::kPsDashDotDot: dashes = w < 1.5 ? Scaled({9, 3, 3, 3, 3, 3}, k) : Scaled({3, 1, 1, 1, 1, 1}, 1); break;
    case gdi::kPsAlternate: dashes = Scaled({1, 1}, k); break;
    case gdi::kPsUserStyle: {
      const double unit = pen.cosmetic ? 1.0 : scale;
      for (double d : pen.dashes) dashes.push_back(std::max(d * unit / w, 0.05));
      if (dashes.size() % 2) dashes.insert(dashes.end(), dashes.begin(), dashes.end());
      break;
    }
    default: break;
  }
  if (!dashes.empty()) {
    if (w < 1.5 || (pen.style & gdi::kPsEndCapMask) == 0x200) q.setCapStyle(Qt::FlatCap);
    q.setDashPattern(QList<qreal>(dashes.begin(), dashes.end()));
  }
  return q;
}

QBrush Device::DeviceBrush(const Brush& b) const {
  switch (b.style) {
    case gdi::kBsNull: return QBrush(Qt::NoBrush);
    case gdi::kBsHatched: {
      static const Qt::BrushStyle kHatch[] = {Qt::HorPattern,   Qt::VerPattern,   Qt::FDiagPattern,
                                              Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
      return QBrush(Color(b.color), b.hatch < 6 ? kHatch[b.hatch] : Qt::SolidPattern);
    }
    case gdi::kBsPattern:
    case gdi::kBsDibPattern:
    case gdi::kBsDibPatternPt:
      if (!b.pattern.isNull()) {
        QBrush q(b.pattern);
        const QPointF org = output_.map(s_.brushOrg);
        if (std::isfinite(org.x()) && std::isfinite(org.y())) q.setTransform(QTransform::fromTranslate(org.x(), org.y()));
        return q;
      }
      return QBrush(Color(b.color));
    default: return QBrush(Color(b.color));
  }
}

void Device::UseRop2() {
  const QPainter::CompositionMode m = Rop2Mode(s_.rop2);
  p_.setCompositionMode(m);
  p_.setRenderHint(QPainter::Antialiasing, m == QPainter::CompositionMode_SourceOver);
}

void Device::FillWith(const QPainterPath& picture, const Brush& brush) {
  const QBrush q = DeviceBrush(brush);
  if (q.style() == Qt::NoBrush) return;
  // A hatch's gaps show the background colour unless the background is transparent.
  if (brush.style == gdi::kBsHatched && s_.bkMode == gdi::kOpaque) p_.fillPath(picture, Color(s_.bkColor));
  p_.fillPath(picture, q);
}

void Device::Paint(const QPainterPath& picture, bool fill, bool stroke) {
  if (picture.isEmpty() || s_.rop2 == gdi::kR2Nop) return;
  const QRectF bounds = picture.controlPointRect();
  if (!Drawable(bounds)) throw BadRecord{};
  const QPen pen = stroke ? DevicePen() : QPen(Qt::NoPen);
  const double margin = pen.style() == Qt::NoPen ? 1 : pen.widthF() * 2 + 2;
  const QRectF vis = Visible(bounds.adjusted(-margin, -margin, margin, margin));
  if (vis.isEmpty()) return;
  // Geometry reaching beyond the pen's reach around the picture is cut near it first: Qt's
  // rasteriser walks every row an edge crosses, and works in fixed point.
  const QRectF near = QRectF(target_.rect()).adjusted(-margin - 4, -margin - 4, margin + 4, margin + 4);
  const bool far = !near.contains(bounds);
  UseClip();
  UseRop2();
  // A fill, or the outline of a pen filled as one, reaches no further than its figure: it is
  // cut close around the picture.
  const QRectF close = QRectF(target_.rect()).adjusted(-2, -2, 2, 2);
  if (fill && s_.brush.style != gdi::kBsNull) {
    Charge(vis.width() * vis.height());
    FillWith(close.contains(bounds) ? picture : CutFillToBox(picture, close), s_.brush);
  }
  if (pen.style() != Qt::NoPen) {
    const double length = picture.length();
    Charge(std::min(vis.width() * vis.height(), (length + 1) * (pen.widthF() + 1)));
    QPen q = pen;
    const bool odd = std::lround(q.widthF()) % 2 == 1;
    const QPainterPath centred = odd ? picture.translated(0.5, 0.5) : picture;
    // What is stroked of a figure reaching far off is its part near the picture.
    const QPainterPath nearPart = far ? CutLineToBox(centred, near) : centred;
    // A dash pattern along an enormous outline would take forever.
    if (q.style() != Qt::SolidLine && (far ? nearPart.length() : length) / q.widthF() > 1e6) q.setStyle(Qt::SolidLine);
    // Qt strokes a pen wider than a pixel whose pattern would repeat over 10000 times across
    // the picture as a solid line of half the alpha, along the whole outline: done here, that
    // line is cut first too. (A pen of one pixel has a stroker of its own.)
    if (q.style() != Qt::SolidLine && q.widthF() > 1 && DashesTooDense(q, bounds, QRectF(target_.rect()))) {
      QColor c = q.color();
      c.setAlpha(c.alpha() / 2);
      q.setColor(c);
      q.setStyle(Qt::SolidLine);
    }
    const auto dashes = [&] { return DashesInBox(centred, DashPixels(q), near); };  // to be drawn solid
    if (q.widthF() > std::min(target_.width(), target_.height())) {
      // A pen wider than the picture is narrow: the rasteriser would walk every row of an
      // outline reaching far beyond the picture, so the outline is cut to the picture first.
      const QPainterPath line = q.style() == Qt::SolidLine ? nearPart : dashes();
      q.setStyle(Qt::SolidLine);
      const QRectF whole = QRectF(target_.rect()).adjusted(-1, -1, 1, 1);
      if (CoversBox(line, q, whole)) {  // the usual case: nothing of the outline shows
        p_.fillRect(whole, q.color());
      } else {
        QPainterPath outline = QPainterPathStroker(q).createStroke(line);
        outline.setFillRule(Qt::WindingFill);
        p_.fillPath(CutFillToBox(outline, close), q.color());
      }
    } else if (q.style() == Qt::SolidLine) {
      p_.strokePath(nearPart, q);
    } else if (far && q.widthF() > 1) {
      const QPainterPath line = dashes();
      q.setStyle(Qt::SolidLine);
      p_.strokePath(line, q);
    } else {
      p_.strokePath(centred, q);
    }
  }
  p_.setCompositionMode(QPainter::CompositionMode_SourceOver);
  p_.setRenderHint(QPainter::Antialiasing);
}

void Device::Draw(const QPainterPath& logical, bool fill, bool stroke, bool continues) {
  QPainterPath picture = Map(logical);
  if (inPath_) {
    if (continues && figureOpen_ && !path_.isEmpty()) path_.connectPath(picture);
    else path_.addPath(picture);
    figureOpen_ = continues;
    return;
  }
  picture.setFillRule(s_.polyFillMode == gdi::kWinding ? Qt::WindingFill : Qt::OddEvenFill);
  Paint(picture, fill, stroke);
}

void Device::SetPixel(const QPointF& p, uint32_t color) {
  const QTransform t = Full();
  if (!Usable(t)) throw BadRecord{};
  const QPointF d = t.map(p);
  if (!QRectF(target_.rect()).contains(d)) return;
  UseClip();
  Charge(1);
  p_.fillRect(QRectF(std::floor(d.x()), std::floor(d.y()), 1, 1), Color(color));
}

// --- Lines and shapes

void Device::MoveTo(const QPointF& p) {
  s_.cur = p;
  figureOpen_ = false;
}

void Device::LineTo(const QPointF& p) { PolylineTo({p}); }

void Device::Polyline(const std::vector<QPointF>& pts) {
  if (pts.size() < 2) return;
  QPainterPath path(pts[0]);
  for (size_t i = 1; i < pts.size(); ++i) path.lineTo(pts[i]);
  Draw(path, false, true, false);
}

void Device::PolylineTo(const std::vector<QPointF>& pts) {
  if (pts.empty()) return;
  QPainterPath path(s_.cur);
  for (const QPointF& p : pts) path.lineTo(p);
  Draw(path, false, true, true);
  s_.cur = pts.back();
}

void Device::PolyBezier(const std::vector<QPointF>& pts) {
  if (pts.size() < 4 || (pts.size() - 1) % 3) throw BadRecord{};
  QPainterPath path(pts[0]);
  for (size_t i = 1; i + 2 < pts.size(); i += 3) path.cubicTo(pts[i], pts[i + 1], pts[i + 2]);
  Draw(path, false, true, false);
}

void Device::PolyBezierTo(const std::vector<QPointF>& pts) {
  if (pts.empty() || pts.size() % 3) throw BadRecord{};
  QPainterPath path(s_.cur);
  for (size_t i = 0; i + 2 < pts.size(); i += 3) path.cubicTo(pts[i], pts[i + 1], pts[i + 2]);
  Draw(path, false, true, true);
  s_.cur = pts.back();
}

void Device::PolyDraw(const std::vector<QPointF>& pts, Bytes types) {
  if (types.size() < pts.size()) throw BadRecord{};
  QPainterPath path(s_.cur);
  QPointF figureStart = s_.cur;
  for (size_t i = 0; i < pts.size(); ++i) {
    const uint8_t t = types[i] & ~1u;
    if (t == 6) {
      path.moveTo(pts[i]);
      figureStart = pts[i];
    } else if (t == 2) {
      path.lineTo(pts[i]);
    } else if (t == 4 && i + 2 < pts.size()) {
      path.cubicTo(pts[i], pts[i + 1], pts[i + 2]);
      i += 2;
    } else {
      throw BadRecord{};
    }
    if (types[i] & 1) {
      path.closeSubpath();
      path.moveTo(figureStart);
    }
    s_.cur = pts[i];
  }
  Draw(path, false, true, true);
}

QPainterPath Device::Figures(const std::vector<QPointF>& pts, const std::vector<uint32_t>& counts, bool closed) {
  QPainterPath path;
  size_t at = 0;
  for (uint32_t n : counts) {
    if (n > pts.size() - at) throw BadRecord{};
    if (n >= 2) {
      path.moveTo(pts[at]);
      for (size_t i = 1; i < n; ++i) path.lineTo(pts[at + i]);
      if (closed) path.closeSubpath();
    }
    at += n;
  }
  return path;
}

void Device::PolyPolyline(const std::vector<QPointF>& pts, const std::vector<uint32_t>& counts) {
  Draw(Figures(pts, counts, false), false, true, false);
}

void Device::PolyPolygon(const std::vector<QPointF>& pts, const std::vector<uint32_t>& counts) {
  Draw(Figures(pts, counts, true), true, true, false);
}

void Device::Rectangle(const QRectF& box) {
  QPainterPath path;
  path.addRect(box.normalized());
  Draw(path, true, true, false);
}

void Device::RoundRect(const QRectF& box, const QSizeF& corner) {
  const QRectF r = box.normalized();
  const double rx = std::min(std::abs(corner.width()) / 2, r.width() / 2);
  const double ry = std::min(std::abs(corner.height()) / 2, r.height() / 2);
  QPainterPath path;
  path.addRoundedRect(r, rx, ry);
  Draw(path, true, true, false);
}

void Device::Ellipse(const QRectF& box) {
  QPainterPath path;
  path.addEllipse(box.normalized());
  Draw(path, true, true, false);
}

QPainterPath Device::ArcPath(const QRectF& box, const QPointF& start, const QPointF& end, ArcKind kind) const {
  const QRectF r = box.normalized();
  QPainterPath path;
  if (r.width() <= 0 || r.height() <= 0) return path;
  const QPointF c = r.center();
  // Angles as the painter counts them (counter-clockwise on screen for an upright mapping).
  auto angleOf = [&](const QPointF& p) {
    return std::atan2(-(p.y() - c.y()) / r.height(), (p.x() - c.x()) / r.width()) * 180 / M_PI;
  };
  const double a0 = angleOf(start), a1 = angleOf(end);
  // The direction is the one seen in the picture: a mirroring mapping turns it round.
  const bool positive = (s_.arcDirection != gdi::kArcClockwise) == (Full().determinant() > 0);
  double sweep = std::fmod(a1 - a0, 360.0);
  if (positive && sweep <= 0) sweep += 360;
  if (!positive && sweep >= 0) sweep -= 360;
  switch (kind) {
    case ArcKind::Arc:
    case ArcKind::Chord: path.arcMoveTo(r, a0); break;
    case ArcKind::Pie: path.moveTo(c); break;
    case ArcKind::ArcTo: path.moveTo(s_.cur); break;
  }
  path.arcTo(r, a0, sweep);
  if (kind == ArcKind::Chord || kind == ArcKind::Pie) path.closeSubpath();
  return path;
}

void Device::Arc(const QRectF& box, const QPointF& start, const QPointF& end, ArcKind kind) {
  const QPainterPath path = ArcPath(box, start, end, kind);
  if (kind == ArcKind::ArcTo) {
    if (path.isEmpty()) return;
    Draw(path, false, true, true);
    s_.cur = path.currentPosition();
    return;
  }
  Draw(path, kind != ArcKind::Arc, true, false);
}

void Device::AngleArc(const QPointF& center, double radius, double startDeg, double sweepDeg) {
  if (!std::isfinite(startDeg) || !std::isfinite(sweepDeg) || radius < 0) throw BadRecord{};
  const double sign = Full().determinant() > 0 ? 1 : -1;
  const QRectF r(center.x() - radius, center.y() - radius, 2 * radius, 2 * radius);
  QPainterPath path(s_.cur);
  path.arcTo(r, sign * std::fmod(startDeg, 360.0), sign * std::clamp(sweepDeg, -3600.0, 3600.0));
  Draw(path, false, true, true);
  s_.cur = path.currentPosition();
}

// --- Regions

void Device::FillRegion(const QRegion& logical, const Brush& brush) {
  QPainterPath path;
  path.addRegion(logical);
  QPainterPath picture = Map(path);
  const QRectF vis = Visible(picture.controlPointRect());
  if (vis.isEmpty()) return;
  Charge(vis.width() * vis.height());
  UseClip();
  FillWith(picture, brush);
}

void Device::FillGradient(const QPainterPath& logical, QBrush brush) {
  const QPainterPath picture = Map(logical);
  const QRectF vis = Visible(picture.controlPointRect());
  if (vis.isEmpty()) return;
  Charge(vis.width() * vis.height());
  UseClip();
  brush.setTransform(Full());
  p_.fillPath(picture, brush);
}

void Device::FrameRegion(const QRegion& logical, const Brush& brush, const QSizeF& size) {
  const int w = ClampInt(std::abs(size.width())), h = ClampInt(std::abs(size.height()));
  const QRegion inner = logical & logical.translated(w, 0) & logical.translated(-w, 0) &
                        logical.translated(0, h) & logical.translated(0, -h);
  FillRegion(logical - inner, brush);
}

void Device::PaintRegion(const QRegion& logical) { FillRegion(logical, s_.brush); }

void Device::InvertRegion(const QRegion& logical) {
  p_.setCompositionMode(QPainter::RasterOp_NotDestination);
  p_.setRenderHint(QPainter::Antialiasing, false);
  FillRegion(logical, Brush{gdi::kBsSolid, 0, 0, {}});
  p_.setCompositionMode(QPainter::CompositionMode_SourceOver);
  p_.setRenderHint(QPainter::Antialiasing);
}

// --- Paths

void Device::BeginPath() {
  inPath_ = true;
  figureOpen_ = false;
  path_ = QPainterPath();
}

void Device::EndPath() { inPath_ = false; }

void Device::AbortPath() {
  inPath_ = false;
  path_ = QPainterPath();
}

void Device::CloseFigure() {
  if (!inPath_ || path_.isEmpty()) return;
  path_.closeSubpath();
  figureOpen_ = false;
}

void Device::FillPath() {
  inPath_ = false;
  path_.setFillRule(s_.polyFillMode == gdi::kWinding ? Qt::WindingFill : Qt::OddEvenFill);
  Paint(path_, true, false);
  path_ = QPainterPath();
}

void Device::StrokePath() {
  inPath_ = false;
  Paint(path_, false, true);
  path_ = QPainterPath();
}

void Device::StrokeAndFillPath() {
  inPath_ = false;
  path_.setFillRule(s_.polyFillMode == gdi::kWinding ? Qt::WindingFill : Qt::OddEvenFill);
  Paint(path_, true, true);
  path_ = QPainterPath();
}

void Device::WidenPath() {
  const QPen pen = DevicePen();
  if (pen.style() == Qt::NoPen || path_.isEmpty()) return;
  if (!Drawable(path_.controlPointRect())) throw BadRecord{};
  QPen q = pen;
  // Only the outline's part near the picture can show, filled, stroked again with the widest
  // pen or made the clip: a path reaching far off is cut first, its dashes followed from its
  // start. Qt's stroker would make every piece of it, millions along an enormous path.
  const double reach = q.widthF() + WidestPen() + 8;
  const QRectF box = QRectF(target_.rect()).adjusted(-reach, -reach, reach, reach);
  const bool far = !box.contains(path_.controlPointRect());
  QPainterPath line = far ? CutLineToBox(path_, box) : path_;
  // Qt draws a pattern repeated more than 10000 times solid when it strokes; so does widening.
  if (q.style() != Qt::SolidLine && line.length() / q.widthF() > 2e4) q.setStyle(Qt::SolidLine);
  if (far && q.style() != Qt::SolidLine) {
    line = DashesInBox(path_, DashPixels(q), box);
    q.setStyle(Qt::SolidLine);
  }
  path_ = QPainterPathStroker(q).createStroke(line);
}

void Device::SelectClipPath(uint32_t mode) {
  inPath_ = false;
  if (!Drawable(path_.controlPointRect())) {
    path_ = QPainterPath();
    throw BadRecord{};
  }
  // Qt builds a polygon's region row by row: one reaching millions of pixels beyond the
  // picture would take minutes. Only its part near the picture can matter.
  const QRectF nearby = QRectF(target_.rect()).adjusted(-kClipReach, -kClipReach, kClipReach, kClipReach);
  QPolygon poly;
  for (const QPointF& p : ClipToBox(path_.toFillPolygon(), nearby)) poly << QPoint(ClampInt(p.x()), ClampInt(p.y()));
  const QRegion r(poly, s_.polyFillMode == gdi::kWinding ? Qt::WindingFill : Qt::OddEvenFill);
  path_ = QPainterPath();
  CombineClip(r, mode);
}

// --- Text

void Device::Text(const QPointF& ref, const QString& text, const std::vector<double>& dx, uint32_t options,
                  const std::optional<QRectF>& rect) {
  const QTransform t = Full();
  if (!Usable(t)) throw BadRecord{};
  UseClip();
  p_.setCompositionMode(QPainter::CompositionMode_SourceOver);
  if ((options & gdi::kEtoOpaque) && rect) {
    QPainterPath box;
    box.addRect(rect->normalized());
    const QPainterPath picture = t.map(box);
    const QRectF vis = Visible(picture.controlPointRect());
    if (!vis.isEmpty()) {
      Charge(vis.width() * vis.height());
      p_.fillPath(picture, Color(s_.bkColor));
    }
  }
  if (text.isEmpty()) return;
  Charge(4096.0 * double(text.size()));  // each character is drawn on its own

  const bool updateCp = (s_.textAlign & gdi::kTaUpdateCp) != 0;
  const QPointF at = t.map(updateCp ? s_.cur : ref);
  const double sx = std::hypot(t.m11(), t.m12()), sy = std::hypot(t.m21(), t.m22());
  // The text runs along the world's x axis as the page shows it; a mirroring page does
  // not mirror the letters.
  const QTransform page = Page() * output_;
  const QPointF wx(s_.world.m11(), s_.world.m12());
  const double dirX = wx.x() * std::abs(page.m11()), dirY = wx.y() * page.m22();
  const double angle = std::atan2(dirY, dirX) * 180 / M_PI - s_.font.escapement / 10.0;

  const Font& f = s_.font;
  double em = f.height < 0 ? -double(f.height) * sy : f.height > 0 ? f.height * EmPerCell(f) * sy : 12 * sy;
  if (!(em >= 0.5) || em > 32767) return;
  const int size = std::max(1, int(std::lround(em)));
  const double k = em / size;  // the font's own size to the wanted one
  const QFont font = MakeFont(f, size, f.width ? std::abs(f.width) * sx / k : 0);
  const QFontMetricsF fm(font);

  // Advances along the baseline in picture pixels.
  std::vector<double> adv;
  double total = 0;
  const double extra = s_.charExtra * sx;
  if (!dx.empty()) {
    for (double d : dx) {
      adv.push_back(d * sx);
      total += d * sx;
    }
  } else {
    total = fm.horizontalAdvance(text) * k + extra * text.size();
  }
  double x0 = 0;
  if ((s_.textAlign & gdi::kTaCenter) == gdi::kTaCenter) x0 = -total / 2;
  else if (s_.textAlign & gdi::kTaRight) x0 = -total;
  double base = fm.ascent() * k;
  if ((s_.textAlign & gdi::kTaBaseline) == gdi::kTaBaseline) base = 0;
  else if (s_.textAlign & gdi::kTaBottom) base = -fm.descent() * k;

  QTransform glyphs;
  glyphs.translate(at.x(), at.y());
  glyphs.rotate(angle);
  const QRectF cell(x0, base - fm.ascent() * k, total, (fm.ascent() + fm.descent()) * k);
  const QRectF vis = Visible(glyphs.mapRect(cell.normalized()));
  if (!Finite(vis)) throw BadRecord{};
  if (!vis.isEmpty()) {
    Charge(vis.width() * vis.height());
    p_.save();
    if ((options & gdi::kEtoClipped) && rect) {
      QPainterPath box;
      box.addRect(rect->normalized());
      p_.setClipPath(t.map(box), Qt::IntersectClip);
    }
    p_.setTransform(glyphs);
    if (s_.bkMode == gdi::kOpaque && !((options & gdi::kEtoOpaque) && rect)) p_.fillRect(cell, Color(s_.bkColor));
    p_.scale(k, k);
    p_.setPen(Color(s_.textColor));
    p_.setFont(font);
    // Qt caches glyphs of up to 64 pixels as pictures, judged by the height alone: a widened
    // font's glyphs can be far wider, and Qt's cache fails on them. Those are drawn as outlines,
    // as Qt draws any larger glyph.
    const bool outlines = size * k * std::max(1.0, font.stretch() / 100.0) > 64;
    const auto drawText = [&](const QPointF& pos, const QString& s) {
      if (!outlines) return p_.drawText(pos, s);
      QPainterPath outline;
      outline.addText(pos, font, s);
      p_.fillPath(outline, Color(s_.textColor));
    };
    if (adv.empty() && extra == 0) {
      drawText(QPointF(x0 / k, base / k), text);
    } else {
      double x = x0;
      for (qsizetype i = 0; i < text.size();) {
        const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
        const QString ch = text.mid(i, n);
        drawText(QPointF(x / k, base / k), ch);
        if (adv.empty()) x += fm.horizontalAdvance(ch) * k + extra;
        for (qsizetype j = i; j < i + n && size_t(j) < adv.size(); ++j) x += adv[size_t(j)];
        i += n;
      }
    }
    p_.restore();
    clipApplied_ = false;
  }
  if (updateCp) {
    const double logical = sx > 0 ? total / sx : 0;
    if ((s_.textAlign & gdi::kTaCenter) == gdi::kTaCenter) return;
    s_.cur.rx() += (s_.textAlign & gdi::kTaRight) ? -logical : logical;
  }
}

// --- Pictures

void Device::DrawImage(const QRectF& dest, const QRectF& src, const QImage& image, uint32_t rop, double opacity) {
  if (image.isNull() || src.width() == 0 || src.height() == 0) return;
  const QTransform t = Full();
  if (!Usable(t)) throw BadRecord{};
  const double sx = dest.width() / src.width(), sy = dest.height() / src.height();
  if (!std::isfinite(sx) || !std::isfinite(sy) || sx == 0 || sy == 0) return;
  const QRectF part = src.normalized().intersected(QRectF(image.rect()));
  if (part.isEmpty()) return;
  const QTransform m = QTransform(sx, 0, 0, sy, dest.x() - src.x() * sx, dest.y() - src.y() * sy) * t;
  if (!Usable(m)) throw BadRecord{};
  const QRectF vis = Visible(m.mapRect(part));
  if (vis.isEmpty()) return;
  Charge(vis.width() * vis.height());
  UseClip();
  const QPainter::CompositionMode mode = SourceRopMode(rop);
  const bool plain = mode == QPainter::CompositionMode_SourceOver;
  p_.save();
  p_.setCompositionMode(mode);
  p_.setRenderHint(QPainter::Antialiasing, plain);
  p_.setRenderHint(QPainter::SmoothPixmapTransform, plain && s_.stretchMode == gdi::kHalftone);
  p_.setOpacity(std::clamp(opacity, 0.0, 1.0));
  p_.setTransform(m);
  p_.drawImage(part, image, part);
  p_.restore();
  clipApplied_ = false;
}

void Device::PatBlt(const QRectF& dest, uint32_t rop) {
  QPainterPath box;
  box.addRect(dest.normalized());
  const QPainterPath picture = Map(box);
  const QRectF vis = Visible(picture.controlPointRect());
  if (vis.isEmpty() || rop == 0x00AA0029) return;  // DSTCOPY leaves the picture
  Charge(vis.width() * vis.height());
  UseClip();
  p_.save();
  p_.setRenderHint(QPainter::Antialiasing, false);
  switch (rop) {
    case 0x00000042: p_.fillPath(picture, Qt::black); break;  // BLACKNESS
    case 0x00FF0062: p_.fillPath(picture, Qt::white); break;  // WHITENESS
    case 0x00550009:                                           // DSTINVERT
      p_.setCompositionMode(QPainter::RasterOp_NotDestination);
      p_.fillPath(picture, Qt::black);
      break;
    case 0x005A0049:  // PATINVERT
      p_.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
      p_.fillPath(picture, DeviceBrush(s_.brush));
      break;
    default: FillWith(picture, s_.brush); break;  // PATCOPY and the rest
  }
  p_.restore();
  clipApplied_ = false;
}

}  // namespace metafile::detail
