/*
 * Displays a copied picture on black and closes the dialog on request. SetPicture only stores the
 * copy and drops the scaled image; the next paint scales it again and keeps the result until the
 * picture or the size changes. Clicks arrive as a signal and keys through FormKeyDown, and both
 * end in reject().
 */
#include "core/FullScreen.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

#include "core/ViewRender.h"

namespace core {

FullImage::FullImage(QWidget* parent) : QWidget(parent) {
  // paintEvent fills the whole area itself, so Qt need not erase it first; a paint that skipped
  // pixels would leave stale ones.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);
}

void FullImage::SetPicture(const gfx::Bitmap32& picture) {
  picture_ = picture;
  cacheValid_ = false;
  cache_ = QImage();
  update();
}

// A 1440×1080 fit in a 1920×1080 area starts at x = (1920 - 1440) / 2 = 240, y = 0. An empty fit
// gives an empty rectangle, and paintEvent then stops after the black fill.
QRect FullImage::PictureRect() const {
  const QSize size = FitKeepingAspect(picture_.Width(), picture_.Height(), width(), height());
  if (size.isEmpty()) return QRect();
  return QRect((width() - size.width()) / 2, (height() - size.height()) / 2, size.width(), size.height());
}

void FullImage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::black);
  const QRect target = PictureRect();
  if (target.isEmpty()) return;
  if (!cacheValid_ || cache_.size() != target.size()) {
    cache_ = StretchSmoothOpaque(picture_, target.width(), target.height());
    cacheValid_ = true;
  }
  painter.drawImage(target.topLeft(), cache_);
}

void FullImage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  cacheValid_ = false;
}

void FullImage::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit clicked();
}

TFull::TFull(QWidget* parent) : QDialog(parent, Qt::Window | Qt::FramelessWindowHint) {
  setModal(true);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::black);
  setPalette(pal);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  Image321 = new FullImage(this);
  layout->addWidget(Image321);
  setWindowState(Qt::WindowMaximized);
  connect(Image321, &FullImage::clicked, this, &TFull::Image321Click);
}

void TFull::setVisible(bool visible) {
  // Placed only on the change from hidden to shown, and before the base call, so the window
  // already has its geometry when it appears.
  if (visible && !isVisible()) {
    QScreen* where = parentWidget() ? parentWidget()->screen() : nullptr;
    if (!where) where = QGuiApplication::primaryScreen();
    if (where) setGeometry(where->availableGeometry());
    setWindowState(windowState() | Qt::WindowMaximized);
  }
  QDialog::setVisible(visible);
}

void TFull::SetPicture(const gfx::Bitmap32& picture) { Image321->SetPicture(picture); }

void TFull::FormKeyDown(int key) {
  if (key == kKeyEscape) reject();
}

void TFull::Image321Click() { reject(); }

// Qt::Key_Escape is not 27, so it is translated here and any other key becomes 0. Accepting the
// event keeps it from travelling on to the parent.
void TFull::keyPressEvent(QKeyEvent* event) {
  // The window sees every key first; only Esc means anything here.
  FormKeyDown(event->key() == Qt::Key_Escape ? kKeyEscape : 0);
  event->accept();
}

}  // namespace core
