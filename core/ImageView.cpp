#include "core/ImageView.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <thread>

#include "core/ViewRender.h"
#include "gfx/Draw.h"

namespace core {

namespace {

constexpr int kWheelStep = 120;
// Threads that compose one frame: enough to stay inside a frame's time on a large
// viewport, few enough not to crowd the machine. A smoothly sampled picture reads every
// source pixel under a shrunk view, so it may take twice as many.
constexpr int kComposeThreads = 4;
constexpr int kSmoothComposeThreads = 8;

const char* const kScrollBarStyle =
    "QScrollBar:horizontal { background: #a0a0a0; height: 14px; margin: 0; border: none; }"
    "QScrollBar:vertical { background: #a0a0a0; width: 14px; margin: 0; border: none; }"
    "QScrollBar::handle { background: #707070; border: none; }"
    "QScrollBar::handle:horizontal { min-width: 24px; }"
    "QScrollBar::handle:vertical { min-height: 24px; }"
    "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; border: none; background: none; }"
    "QScrollBar::add-page, QScrollBar::sub-page { background: none; }";

// For viewport pixels first..last-1 along one axis: the source index sampled at the pixel's
// centre, for a source of `size` pixels laid over picture span [lo, hi) with the picture's
// origin at `origin` and the view's scale. -1 where the pixel misses the span or the picture.
void SampleMap(std::vector<int>& map, int count, double origin, double scale, int lo, int hi, int pictureSize,
               int size) {
  map.assign(static_cast<size_t>(count), -1);
  const int a = std::max(lo, 0), b = std::min(hi, pictureSize);
  if (a >= b || size <= 0) return;
  const double span = hi - lo;
  for (int v = 0; v < count; ++v) {
    const double p = (v + 0.5 - origin) / scale;
    if (p < a || p >= b) continue;
    const auto i = static_cast<int>(std::floor((p - lo) * size / span));
    map[v] = std::clamp(i, 0, size - 1);
  }
}

// The run of non-negative entries of a map whose valid entries are contiguous.
std::pair<int, int> ValidRun(const std::vector<int>& map) {
  const auto first = std::find_if(map.begin(), map.end(), [](int i) { return i >= 0; });
  if (first == map.end()) return {0, 0};
  const auto last = std::find_if(first, map.end(), [](int i) { return i < 0; });
  return {static_cast<int>(first - map.begin()), static_cast<int>(last - map.begin())};
}

}  // namespace

LayerView::LayerView(QWidget* parent) : QAbstractScrollArea(parent) {
  setFrameShape(QFrame::NoFrame);
  setStyleSheet(kScrollBarStyle);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  viewport()->setMouseTracking(true);
  UpdateScrollBars();
}

LayerView::~LayerView() = default;

void LayerView::SetSource(const gfx::Bitmap32* base, const LayerList* layers) {
  base_ = base;
  layers_ = layers;
  NotifyChanged();
}

void LayerView::NotifyChanged() {
  dirty_ = true;
  UpdateScrollBars();
  viewport()->update();
  emit changed();
}

void LayerView::SetScale(float scale) {
  if (!(scale > 0.0f) || !std::isfinite(scale) || scale == scale_) return;
  const QPointF centre(viewport()->width() / 2.0, viewport()->height() / 2.0);
  const QPointF anchor = ViewportToPicture(centre);
  scale_ = scale;
  dirty_ = true;
  UpdateScrollBars();
  horizontalScrollBar()->setValue(static_cast<int>(std::lround(anchor.x() * scale_ - centre.x())));
  verticalScrollBar()->setValue(static_cast<int>(std::lround(anchor.y() * scale_ - centre.y())));
  viewport()->update();
  emit changed();
}

void LayerView::SetBackground(uint32_t argb) {
  if (argb == background_) return;
  background_ = argb;
  dirty_ = true;
  viewport()->update();
}

int LayerView::PictureWidth() const { return base_ ? base_->Width() : 0; }
int LayerView::PictureHeight() const { return base_ ? base_->Height() : 0; }

int LayerView::ContentWidth() const {
  return static_cast<int>(std::ceil(static_cast<double>(PictureWidth()) * scale_));
}
int LayerView::ContentHeight() const {
  return static_cast<int>(std::ceil(static_cast<double>(PictureHeight()) * scale_));
}

QPointF LayerView::Origin() const {
  const int vw = viewport()->width(), vh = viewport()->height();
  const int cw = ContentWidth(), ch = ContentHeight();
  const double ox = cw < vw ? std::floor((vw - cw) / 2.0) : -horizontalScrollBar()->value();
  const double oy = ch < vh ? std::floor((vh - ch) / 2.0) : -verticalScrollBar()->value();
  return QPointF(ox, oy);
}

QPointF LayerView::PictureToViewport(QPointF p) const { return p * scale_ + Origin(); }

QPointF LayerView::ViewportToPicture(QPointF v) const { return (v - Origin()) / scale_; }

QRectF LayerView::PictureToViewport(const QRectF& r) const {
  return QRectF(PictureToViewport(r.topLeft()), PictureToViewport(r.bottomRight()));
}

QRectF LayerView::PictureRectInViewport() const {
  return PictureToViewport(QRectF(0, 0, PictureWidth(), PictureHeight()));
}

void LayerView::SetOverlay(OverlayPainter overlay) {
  overlay_ = std::move(overlay);
  viewport()->update();
}

void LayerView::PaintOverlay(QPainter& painter) {
  if (overlay_) overlay_(painter, *this);
}

void LayerView::UpdateScrollBars() {
  const int vw = viewport()->width(), vh = viewport()->height();
  const int cw = ContentWidth(), ch = ContentHeight();
  horizontalScrollBar()->setPageStep(vw);
  verticalScrollBar()->setPageStep(vh);
  horizontalScrollBar()->setSingleStep(20);
  verticalScrollBar()->setSingleStep(20);
  horizontalScrollBar()->setRange(0, std::max(0, cw - vw));
  verticalScrollBar()->setRange(0, std::max(0, ch - vh));
}

QSize LayerView::FrameSize() const {
  const qreal dpr = viewport()->devicePixelRatioF();
  return QSize(static_cast<int>(std::ceil(viewport()->width() * dpr)),
               static_cast<int>(std::ceil(viewport()->height() * dpr)));
}

const QImage& LayerView::Frame() {
  if (dirty_ || frame_.size() != FrameSize()) Compose();
  return frame_;
}

void LayerView::Compose() {
  dirty_ = false;
  // Composed in device pixels, so that a scaled screen gets sharp picture pixels.
  const qreal dpr = viewport()->devicePixelRatioF();
  const QSize size = FrameSize();
  const int vw = size.width(), vh = size.height();
  if (frame_.size() != size) frame_ = QImage(size, QImage::Format_RGB32);
  if (frame_.isNull()) return;
  frame_.setDevicePixelRatio(dpr);
  const uint32_t bg = background_ | 0xFF000000u;
  const int w = PictureWidth(), h = PictureHeight();
  planes_.clear();
  if (w > 0 && h > 0) {
    const QPointF origin = Origin() * dpr;
    const double s = scale_ * dpr;
    auto add = [&](const gfx::Bitmap32& bm, const gfx::Rect& r) {
      ViewPlane& p = planes_.emplace_back();
      p.bitmap = &bm;
      SampleMap(p.cols, vw, origin.x(), s, r.left, r.right, w, bm.Width());
      SampleMap(p.rows, vh, origin.y(), s, r.top, r.bottom, h, bm.Height());
      std::tie(p.x0, p.x1) = ValidRun(p.cols);
      std::tie(p.y0, p.y1) = ValidRun(p.rows);
      if (p.x0 >= p.x1 || p.y0 >= p.y1) {
        planes_.pop_back();
        return;
      }
      p.opaque = bm.drawMode == gfx::dmOpaque;
      // The map is non-decreasing, so an exact span means one source pixel per column.
      p.contiguous = p.cols[p.x1 - 1] - p.cols[p.x0] == p.x1 - 1 - p.x0;
      if (bm.stretchFilter != gfx::sfNearest) {
        ViewAxisTaps tx = SmoothViewTaps(p.x0, p.x1, origin.x(), s, r.left, r.right, w, bm.Width());
        ViewAxisTaps ty = SmoothViewTaps(p.y0, p.y1, origin.y(), s, r.top, r.bottom, h, bm.Height());
        // One source pixel per viewport pixel: the nearest path gives the same, faster.
        if (!tx.Identity() || !ty.Identity()) p.smooth = std::make_unique<SmoothRows>(bm, std::move(tx), std::move(ty));
      }
      for (int a = 0; a < 256; ++a) p.alpha[a] = gfx::BlendAlpha(static_cast<uint8_t>(a), bm.masterAlpha);
    };
    add(*base_, base_->BoundsRect());
    if (layers_) {
      for (const auto& layer : *layers_) {
        if (!layer || !layer->visible || layer->bitmap.Empty()) continue;
        const gfx::Rect r = gfx::LayerPixelRect(layer->location);
        if (!r.Empty()) add(layer->bitmap, r);
      }
    }
  }
  // Zoomed in, neighbouring viewport rows often sample the same rows of every bitmap:
  // such a row is a copy of the one above.
  sameAsAbove_.assign(static_cast<size_t>(vh), 0);
  for (int y = 1; y < vh; ++y) {
    bool same = true;
    for (const ViewPlane& p : planes_) {
      if (p.smooth && p.rows[y] >= 0 && p.rows[y - 1] >= 0)
        same = same && p.smooth->SameRow(y - p.y0, y - 1 - p.y0);
      else
        same = same && p.rows[y] == p.rows[y - 1];
    }
    sameAsAbove_[y] = same;
  }
  // Bands of rows on several threads; each band starts with a row of its own. The rows
  // that show the picture are shared out evenly: the background round a small picture
  // costs next to nothing.
  uchar* bits = frame_.bits();
  const qsizetype stride = frame_.bytesPerLine();
  const bool smooth = std::any_of(planes_.begin(), planes_.end(), [](const ViewPlane& p) { return p.smooth != nullptr; });
  const int threads = smooth ? std::clamp(static_cast<int>(std::thread::hardware_concurrency()), kComposeThreads,
                                          kSmoothComposeThreads)
                             : kComposeThreads;
  const int bands = std::clamp(vh / 64, 1, threads);
  if (bands == 1 || vw * static_cast<int64_t>(vh) < 200000) {
    ComposeRows(bits, stride, 0, vh, bg);
    return;
  }
  int shownTop = 0, shownBottom = 0;
  if (!planes_.empty()) {
    shownTop = vh;
    for (const ViewPlane& p : planes_) {
      shownTop = std::min(shownTop, p.y0);
      shownBottom = std::max(shownBottom, p.y1);
    }
  }
  std::vector<int> edges(static_cast<size_t>(bands) + 1, vh);
  edges[0] = 0;
  for (int b = 1; b < bands; ++b) edges[b] = shownTop + static_cast<int>(int64_t(shownBottom - shownTop) * b / bands);
  std::vector<std::thread> workers;
  workers.reserve(bands - 1);
  for (int b = 1; b < bands; ++b)
    workers.emplace_back([=, this] { ComposeRows(bits, stride, edges[b], edges[b + 1], bg); });
  ComposeRows(bits, stride, 0, edges[1], bg);
  for (auto& t : workers) t.join();
}

void LayerView::ComposeRows(uchar* bits, qsizetype stride, int top, int bottom, uint32_t bg) const {
  const int vw = frame_.width();
  std::vector<uint32_t> smoothed;  // one smoothly sampled row of a plane
  std::vector<uint16_t> scratch;
  for (int y = top; y < bottom; ++y) {
    auto* line = reinterpret_cast<uint32_t*>(bits + stride * y);
    if (y > top && sameAsAbove_[y]) {
      std::copy_n(reinterpret_cast<const uint32_t*>(bits + stride * (y - 1)), vw, line);
      continue;
    }
    std::fill(line, line + vw, bg);
    for (size_t k = 0; k < planes_.size(); ++k) {
      const ViewPlane& p = planes_[k];
      if (y < p.y0 || y >= p.y1) continue;
      const int n = p.x1 - p.x0;
      uint32_t* out = line + p.x0;
      // The run of source colours for out[0..n), when it lies in one piece.
      const uint32_t* run = nullptr;
      const uint32_t* src = nullptr;
      if (p.smooth) {
        smoothed.resize(static_cast<size_t>(n));
        p.smooth->Row(y - p.y0, smoothed.data(), scratch);
        run = smoothed.data();
      } else {
        src = p.bitmap->ScanLine(p.rows[y]);
        if (p.contiguous) run = src + p.cols[p.x0];
      }
      // The frame's alpha stays 0xFF: RGB32 wants it, and the blend keeps it.
      if (run) {
        if (p.opaque) {
          for (int x = 0; x < n; ++x) out[x] = run[x] | 0xFF000000u;
        } else {
          for (int x = 0; x < n; ++x) out[x] = BlendWithAlpha(out[x], run[x], p.alpha[run[x] >> 24]);
        }
        continue;
      }
      const int* cols = p.cols.data() + p.x0;
      if (p.opaque) {
        for (int x = 0; x < n; ++x) out[x] = src[cols[x]] | 0xFF000000u;
      } else {
        for (int x = 0; x < n; ++x) {
          const uint32_t c = src[cols[x]];
          out[x] = BlendWithAlpha(out[x], c, p.alpha[c >> 24]);
        }
      }
    }
  }
}

void LayerView::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  painter.drawImage(0, 0, Frame());
  PaintOverlay(painter);
}

void LayerView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  dirty_ = true;
  UpdateScrollBars();
}

void LayerView::scrollContentsBy(int, int) {
  dirty_ = true;
  viewport()->update();
}

void LayerView::wheelEvent(QWheelEvent* event) {
  // Touch-pads send small deltas: one step per 120 gathered, either way.
  const int dy = event->angleDelta().y();
  if ((dy < 0 && wheelRest_ > 0) || (dy > 0 && wheelRest_ < 0)) wheelRest_ = 0;
  wheelRest_ += dy;
  while (wheelRest_ <= -kWheelStep) {
    wheelRest_ += kWheelStep;
    emit wheelTowardsUser();
  }
  while (wheelRest_ >= kWheelStep) {
    wheelRest_ -= kWheelStep;
    emit wheelAwayFromUser();
  }
  event->accept();
}

void LayerView::contextMenuEvent(QContextMenuEvent* event) {
  emit contextMenu(event->globalPos());
  event->accept();
}

void LayerView::mousePressEvent(QMouseEvent* event) {
  emit pictureMousePressed(ViewportToPicture(event->position()), event->button());
}

void LayerView::mouseMoveEvent(QMouseEvent* event) {
  emit pictureMouseMoved(ViewportToPicture(event->position()), event->buttons());
}

void LayerView::mouseReleaseEvent(QMouseEvent* event) {
  emit pictureMouseReleased(ViewportToPicture(event->position()), event->button());
}

}  // namespace core
