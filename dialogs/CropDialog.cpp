/*
 * Shows a shrunken, darkened picture with a crop frame over it and turns that frame into a crop
 * plan on OK. Activation fits the picture and places the frame; from then on the view holds the
 * frame in picture pixels and converts it to screen pixels for painting and hit testing. While an
 * edge or corner is dragged, the view passes each proposed frame to the dialog, which applies the
 * chosen proportions. Closing empties the view, so the plan has to be worked out before that.
 */
#include "dialogs/CropDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <vector>

#include "gfx/Numbers.h"
#include "ops/Colour.h"

namespace {

constexpr int kDarken = -130;   // the whole preview
constexpr int kLighten = 190;   // on top of that, inside the frame
constexpr int kHandleSize = 7;
constexpr int kHandleReach = 4;  // how far from a handle's centre a press still takes it

int RoundToInt(long double v) { return static_cast<int>(gfx::Round(v)); }

}  // namespace

// ---- CropView ----

CropView::CropView(QWidget* parent) : QWidget(parent) {
  // Move events are needed with no button down too, to change the cursor over the handles.
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void CropView::SetPicture(const gfx::Bitmap32& picture, double scale) {
  pictureW_ = picture.Width();
  pictureH_ = picture.Height();
  scale_ = scale;
  // Written as !(scale > 0) so that NaN is caught as well, which scale <= 0 would let through.
  if (picture.Empty() || !(scale > 0)) {
    ClearPicture();
    return;
  }
  // Darkening is per pixel, so sampling the screen-sized picture first shows exactly
  // what darkening the whole picture would; a photo is sampled in a few milliseconds.
  const int dw = std::max(1, RoundToInt(static_cast<long double>(pictureW_) * scale));
  const int dh = std::max(1, RoundToInt(static_cast<long double>(pictureH_) * scale));
  std::vector<int> column(static_cast<size_t>(dw));
  // Samples at pixel centres: at scale 0.5, x = 0 gives 0.5 / 0.5 = 1 and x = 1 gives 3. The limit
  // matters where dw was raised to 1: a width of 3 at scale 0.1 gives 0.5 / 0.1 = 5, held to 2.
  for (int x = 0; x < dw; ++x) column[x] = std::min(pictureW_ - 1, static_cast<int>((x + 0.5) / scale));
  gfx::Bitmap32 shown(dw, dh);
  for (int y = 0; y < dh; ++y) {
    const uint32_t* src = picture.ScanLine(std::min(pictureH_ - 1, static_cast<int>((y + 0.5) / scale)));
    uint32_t* dst = shown.ScanLine(y);
    for (int x = 0; x < dw; ++x) dst[x] = src[column[x]] | 0xFF000000u;
  }
  ops::AdjustBrightness(shown, kDarken);
  dark_ = QImage(dw, dh, QImage::Format_RGB32);
  for (int y = 0; y < dh; ++y) std::copy_n(shown.ScanLine(y), dw, reinterpret_cast<uint32_t*>(dark_.scanLine(y)));
  // Worked out only here, which holds because the dialog gives the view a fixed size.
  origin_ = QPoint((width() - dw) / 2, (height() - dh) / 2);
  update();
}

void CropView::ClearPicture() {
  dark_ = QImage();
  update();
}

QPointF CropView::ToScreen(float x, float y) const {
  return QPointF(origin_.x() + x * scale_, origin_.y() + y * scale_);
}

// QRect's right and bottom are inclusive, hence the -1: edges at 10 and 20 cover pixels 10 to 19.
// Taking min and max keeps the corners in order even if the frame's edges are crossed.
QRect CropView::ScreenFrame() const {
  const QPointF a = ToScreen(frame_.left, frame_.top), b = ToScreen(frame_.right, frame_.bottom);
  const int l = RoundToInt(a.x()), t = RoundToInt(a.y()), r = RoundToInt(b.x()), btm = RoundToInt(b.y());
  return QRect(QPoint(std::min(l, r), std::min(t, btm)), QPoint(std::max(l, r) - 1, std::max(t, btm) - 1));
}

void CropView::paintEvent(QPaintEvent*) {
  QImage canvas(size(), QImage::Format_RGB32);
  canvas.fill(palette().color(QPalette::Window));
  {
    // The inner scope ends this painter before the canvas's pixels are read and rewritten directly
    // below.
    QPainter p(&canvas);
    if (!dark_.isNull()) p.drawImage(origin_, dark_);
  }
  QPainter p(this);
  if (frameShown_) {
    // Lighten what is under the frame, background included.
    const QRect r = ScreenFrame().intersected(canvas.rect());
    // The frame can be dragged past the view; the intersection keeps the row copies inside the
    // canvas.
    if (!r.isEmpty()) {
      gfx::Bitmap32 under(r.width(), r.height());
      for (int y = 0; y < r.height(); ++y)
        std::copy_n(reinterpret_cast<const uint32_t*>(canvas.constScanLine(r.top() + y)) + r.left(), r.width(),
                    under.ScanLine(y));
      ops::AdjustBrightness(under, kLighten);
      for (int y = 0; y < r.height(); ++y)
        std::copy_n(under.ScanLine(y), r.width(), reinterpret_cast<uint32_t*>(canvas.scanLine(r.top() + y)) + r.left());
    }
    p.drawImage(0, 0, canvas);
    const QRect f = ScreenFrame();
    p.setPen(QPen(Qt::white, 1, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(f);
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    const int xs[3] = {f.left(), f.center().x(), f.right()};
    const int ys[3] = {f.top(), f.center().y(), f.bottom()};
    // drawRect with a 1-pixel pen covers one pixel more than the size given, so 6 makes a 7-pixel
    // handle.
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j)
        if (i != 1 || j != 1)
          p.drawRect(xs[i] - kHandleSize / 2, ys[j] - kHandleSize / 2, kHandleSize - 1, kHandleSize - 1);
  } else {
    p.drawImage(0, 0, canvas);
  }
}

// Handles are tested before the interior, so a press on one resizes instead of moving. The column
// and row flags are combined: the top-left handle gives dkLeft | dkTop = 3, the middle of the
// right edge dkRight | 0 = 4. On a frame so small that handles overlap, the left column is tried
// first, and the upper one within a column.
int CropView::HitTest(QPointF p) const {
  if (!frameShown_) return dkNone;
  const QRect f = ScreenFrame();
  const int xs[3] = {f.left(), f.center().x(), f.right()};
  const int ys[3] = {f.top(), f.center().y(), f.bottom()};
  const int xKind[3] = {dkLeft, 0, dkRight};
  const int yKind[3] = {dkTop, 0, dkBottom};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      if (i == 1 && j == 1) continue;
      if (std::abs(p.x() - xs[i]) <= kHandleReach && std::abs(p.y() - ys[j]) <= kHandleReach)
        return xKind[i] | yKind[j];
    }
  return f.contains(p.toPoint()) ? dkMove : dkNone;
}

void CropView::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  drag_ = HitTest(e->position());
  dragStart_ = e->position();
  frameAtStart_ = frame_;
}

void CropView::mouseMoveEvent(QMouseEvent* e) {
  if (drag_ == dkNone) {
    const int kind = HitTest(e->position());
    Qt::CursorShape shape = Qt::ArrowCursor;
    if (kind == dkMove) shape = Qt::SizeAllCursor;
    else if (kind == (dkLeft | dkTop) || kind == (dkRight | dkBottom)) shape = Qt::SizeFDiagCursor;
    else if (kind == (dkRight | dkTop) || kind == (dkLeft | dkBottom)) shape = Qt::SizeBDiagCursor;
    else if (kind & (dkLeft | dkRight)) shape = Qt::SizeHorCursor;
    else if (kind & (dkTop | dkBottom)) shape = Qt::SizeVerCursor;
    setCursor(shape);
    return;
  }
  const float dx = static_cast<float>((e->position().x() - dragStart_.x()) / scale_);
  const float dy = static_cast<float>((e->position().y() - dragStart_.y()) / scale_);
  // Starting again from the frame at the press keeps the size limit and the proportion rule from
  // adding up from one move to the next.
  gfx::FloatRect r = frameAtStart_;
  if (drag_ == dkMove) {
    r.left += dx, r.right += dx, r.top += dy, r.bottom += dy;
  } else {
    if (drag_ & dkLeft) r.left += dx;
    if (drag_ & dkRight) r.right += dx;
    if (drag_ & dkTop) r.top += dy;
    if (drag_ & dkBottom) r.bottom += dy;
    // The dragged edge gives way and the opposite one stays: with edges at 10 and 50, moving the
    // left by 60 gives 70, which is put back to 50 - 1 = 49. This also keeps the frame from
    // turning inside out.
    if (r.right - r.left < kMinSize) {
      if (drag_ & dkLeft) r.left = r.right - kMinSize;
      else r.right = r.left + kMinSize;
    }
    if (r.bottom - r.top < kMinSize) {
      if (drag_ & dkTop) r.top = r.bottom - kMinSize;
      else r.bottom = r.top + kMinSize;
    }
  }
  frame_ = onResizing_ ? onResizing_(r, drag_) : r;
  update();
}

void CropView::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) drag_ = dkNone;
}

// ---- TCropLa ----

TCropLa::TCropLa(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Обрезка изображения"));
  Cropos = new CropView(this);
  Cropos->setObjectName(QStringLiteral("Cropos"));
  Cropos->setFixedSize(550, 440);
  Cropos->SetResizingHandler([this](const gfx::FloatRect& r, int kind) { return RBResizing(r, kind); });

  CropsP = new QComboBox(this);
  CropsP->setObjectName(QStringLiteral("CropsP"));
  CropsP->addItems({QStringLiteral("Любые"), QStringLiteral("Равные стороны"), QStringLiteral("Пропорции 2:3"),
                    QStringLiteral("Монитор 4:3"), QStringLiteral("Фото 9:13"), QStringLiteral("Фото 10:15"),
                    QStringLiteral("Фото 15:21"), QStringLiteral("Фото 20:30"), QStringLiteral("Видео 720:576"),
                    QStringLiteral("Золотое сечение"), QStringLiteral(" ")});
  CropsP->setCurrentIndex(0);
  Obrat = new QCheckBox(QStringLiteral("Портрет"), this);
  Obrat->setObjectName(QStringLiteral("Obrat"));
  Button2 = new QPushButton(QStringLiteral("OK"), this);
  Button2->setObjectName(QStringLiteral("Button2"));
  Button2->setDefault(true);
  Button4 = new QPushButton(QStringLiteral("Cancel"), this);
  Button4->setObjectName(QStringLiteral("Button4"));
  connect(Button2, &QPushButton::clicked, this, &TCropLa::Button2Click);
  connect(Button4, &QPushButton::clicked, this, &QDialog::reject);

  auto* side = new QVBoxLayout;
  side->addWidget(new QLabel(QStringLiteral("Пропорции обрезки"), this));
  side->addWidget(CropsP);
  side->addWidget(Obrat);
  side->addStretch(1);
  side->addWidget(Button2);
  side->addWidget(Button4);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(Cropos);
  layout->addLayout(side);
}

void TCropLa::FormActivate(const gfx::Bitmap32& base) {
  // Drops the plan of an earlier opening first, so the early return for an empty picture leaves
  // none either.
  result_.reset();
  pictureW_ = base.Width();
  pictureH_ = base.Height();
  if (base.Empty()) {
    Cropos->ClearPicture();
    Cropos->HideFrame();
    return;
  }
  const long double cw = Cropos->width(), ch = Cropos->height();
  // The tighter side sets the scale, and 1.1 leaves a margin. A 1100 x 440 picture in the 550 x
  // 440 view: 2.5 >= 1.25, so 550 / 1100 = 0.5, then about 0.4545, which shows it 500 wide with 25
  // free on each side.
  long double scale = static_cast<long double>(pictureW_) / pictureH_ >= cw / ch ? cw / pictureW_ : ch / pictureH_;
  scale /= 1.1L;
  Cropos->SetPicture(base, static_cast<double>(scale));
  Cropos->SetFrame(ops::InitialCropFrame(pictureW_, pictureH_));
}

ops::CropPreset TCropLa::Settings() const { return {CropsP->currentIndex(), Obrat->isChecked()}; }

void TCropLa::SetSettings(const ops::CropPreset& s) {
  CropsP->setCurrentIndex(ops::CropPreset::kPreset.Clamp(s.preset));
  Obrat->setChecked(s.portrait);
}

gfx::FloatRect TCropLa::RBResizing(const gfx::FloatRect& proposed, int dragKind) const {
  // Moving changes no side length, so only edge and corner drags go through the proportion rule.
  if (dragKind == CropView::dkNone || (dragKind & CropView::dkMove)) return proposed;
  const ops::CropPreset s = Settings();
  return ops::ApplyCropPreset(proposed, s.preset, s.portrait);
}

void TCropLa::Button2Click() {
  // Must come before accept(), which runs done() and so hides the frame this test looks at.
  result_ = Cropos->FrameShown() ? ops::PlanCrop(FrameLocation(), pictureW_, pictureH_) : std::nullopt;
  accept();
}

void TCropLa::FormClose() {
  Cropos->ClearPicture();
  Cropos->HideFrame();
}

void TCropLa::done(int r) {
  // FormClose leaves result_ alone, so any closing but OK has to clear it here; after OK it stays
  // readable.
  if (r != QDialog::Accepted) result_.reset();
  FormClose();
  QDialog::done(r);
}
