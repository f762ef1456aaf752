/*
 * Scales a stored picture into a strip and caches the visible part. Fit sets the scale,
 * PictureRect turns it into a placement, and paintEvent resamples only when that placement or the
 * picture has changed.
 */
#include "core/ImageStrip.h"

#include <QPainter>
#include <cmath>

#include "core/ViewRender.h"
#include "core/ZoomMath.h"

namespace core {

ImageStrip::ImageStrip(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMinimumHeight(1);
}

void ImageStrip::SetPicture(const gfx::Bitmap32& picture) {
  picture_ = picture;
  PictureChanged();
}

void ImageStrip::SetPicture(gfx::Bitmap32&& picture) {
  picture_ = std::move(picture);
  PictureChanged();
}

void ImageStrip::PictureChanged() {
  cacheValid_ = false;
  cache_ = QImage();
  update();
}

void ImageStrip::Fit() {
  float s = scale_;
  // s goes in as the current scale; a failed or unchanged fit leaves the cache alone and asks for
  // no repaint.
  if (!FitStripScale(picture_.Width(), picture_.Height(), width(), height(), s) || s == scale_) return;
  scale_ = s;
  cacheValid_ = false;
  update();
}

// At scale 0.25 a 1000×300 picture takes 250×75, and in a 300×100 strip it starts at (25, 12). In
// a strip 200 wide its left is -25. A side that would round to 0 is held at 1.
QRect ImageStrip::PictureRect() const {
  if (picture_.Empty()) return QRect();
  const int dw = std::max(1, static_cast<int>(std::lround(static_cast<double>(picture_.Width()) * scale_)));
  const int dh = std::max(1, static_cast<int>(std::lround(static_cast<double>(picture_.Height()) * scale_)));
  return QRect((width() - dw) / 2, (height() - dh) / 2, dw, dh);
}

void ImageStrip::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), QColor::fromRgba(kBackground));
  const QRect target = PictureRect();
  if (target.isEmpty()) return;
  // Only the part that can show is resampled: before the first fit a big picture would
  // otherwise be stretched whole.
  const QRect shown = target.intersected(rect());
  if (shown.isEmpty()) return;
  // The shown part alone would not do as a key: while the picture overflows the strip on all
  // sides, it is the whole strip whatever the scale.
  if (!cacheValid_ || cacheRect_ != shown || cacheTarget_ != target.size()) {
    // The part is passed in the scaled picture's own coordinates: with the target's left at -25,
    // strip column 0 is column 25.
    cache_ = StretchSmoothOpaque(picture_, target.width(), target.height(), shown.translated(-target.topLeft()));
    cacheRect_ = shown;
    cacheTarget_ = target.size();
    cacheValid_ = true;
  }
  if (!cache_.isNull()) painter.drawImage(shown.topLeft(), cache_);
}

void ImageStrip::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Comes before the signal, so that listeners read the new scale.
  Fit();
  emit resized();
}

}  // namespace core
