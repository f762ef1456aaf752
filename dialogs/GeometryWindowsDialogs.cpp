/*
 * Builds the canvas size, rotation and perspective dialogs and copies their settings between plain
 * structs and the controls. The controls are the only storage: even a colour is kept in the
 * palette of a small panel and converted on the way in and out. The perspective window also fills
 * a preview bitmap in its constructor and counts idle passes of the event loop.
 */
#include "dialogs/GeometryWindowsDialogs.h"

#include <QAbstractEventDispatcher>
#include <QCheckBox>
#include <QFormLayout>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QSlider>
#include <QSpinBox>
#include <QThread>
#include <QVBoxLayout>

#include "gfx/Color.h"

namespace {

// Converts from the Windows byte order to Qt's: pure red is 0x000000FF in the first and 0xFFFF0000
// in the second. PanelColour is the way back, so the two must stay each other's inverse.
void SetPanelColour(QFrame* f, uint32_t winColor) {
  QPalette pal = f->palette();
  pal.setColor(QPalette::Window, QColor::fromRgb(gfx::WinColorToARGB(winColor)));
  f->setPalette(pal);
}

uint32_t PanelColour(const QFrame* f) { return gfx::ARGBToWinColor(f->palette().color(QPalette::Window).rgb()); }

QFrame* ColorPanel(QWidget* parent, uint32_t winColor) {
  auto* f = new QFrame(parent);
  f->setFrameShape(QFrame::Panel);
  f->setFrameShadow(QFrame::Sunken);
  // Without this the frame would not paint its Window colour, and the panel would not show the
  // setting.
  f->setAutoFillBackground(true);
  SetPanelColour(f, winColor);
  f->setFixedSize(40, 20);
  return f;
}

}  // namespace

THolst::THolst(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Canvas Size"));
  auto* form = new QFormLayout(this);
  NewWidth = new QSpinBox(this);
  NewHeight = new QSpinBox(this);
  // A spin box starts with the range 0 to 99, so this must precede any setValue, or 500 would be
  // cut to 99. Raising the minimum also moves the fresh value from 0 to 1, which matches the
  // defaults of CanvasSettings.
  NewWidth->setRange(CanvasSettings::kSide.min, CanvasSettings::kSide.max);
  NewHeight->setRange(CanvasSettings::kSide.min, CanvasSettings::kSide.max);
  form->addRow(QStringLiteral("Width"), NewWidth);
  form->addRow(QStringLiteral("Height"), NewHeight);
  ExtensionColor = ColorPanel(this, CanvasSettings{}.extension);
  form->addRow(QStringLiteral("Canvas Extension Color"), ExtensionColor);
  PlaceToCenter = new QCheckBox(QStringLiteral("Place to Center"), this);
  form->addRow(PlaceToCenter);
  Preview = new QWidget(this);
  Preview->setFixedSize(200, 150);
  form->addRow(Preview);
}

TPovor::TPovor(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Rotate"));
  auto* layout = new QVBoxLayout(this);
  Angle = new QSlider(Qt::Horizontal, this);
  Angle->setRange(RotationSettings::kAngle.min, RotationSettings::kAngle.max);
  Bilinear = new QCheckBox(QStringLiteral("Bilinear interpolation"), this);
  layout->addWidget(Angle);
  layout->addWidget(Bilinear);
}

CanvasSettings THolst::Settings() const {
  return {NewWidth->value(), NewHeight->value(), PanelColour(ExtensionColor), PlaceToCenter->isChecked()};
}

void THolst::SetSettings(const CanvasSettings& s) {
  NewWidth->setValue(s.width);
  NewHeight->setValue(s.height);
  SetPanelColour(ExtensionColor, s.extension);
  PlaceToCenter->setChecked(s.centre);
}

RotationSettings TPovor::Settings() const { return {Angle->value(), Bilinear->isChecked()}; }

// The slider limits the angle and does not wrap it: 190 becomes 180, not -170.
void TPovor::SetSettings(const RotationSettings& s) {
  Angle->setValue(s.angle);
  Bilinear->setChecked(s.bilinear);
}

GeometryPreview::GeometryPreview(QWidget* parent) : QWidget(parent) {}

// Draws the bitmap unscaled from the top left corner, so it has to match the size of the control.
void GeometryPreview::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, bitmap);
}

TProGeomo::TProGeomo(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Geometry"));
  auto* layout = new QVBoxLayout(this);
  Dst = new GeometryPreview(this);
  Dst->setFixedSize(528, 313);
  layout->addWidget(Dst);
  auto* bg = new QFormLayout;
  BackgroundColor = ColorPanel(this, PerspectiveSettings{}.background);
  bg->addRow(QStringLiteral("Background Color"), BackgroundColor);
  layout->addLayout(bg);
  Bilinear = new QCheckBox(QStringLiteral("Bilinear interpolation"), this);
  layout->addWidget(Bilinear);

  // Must follow setFixedSize, which gives the control the size read here. DoTransform writes whole
  // uint32_t pixels, so the format has to stay at 32 bits.
  Dst->bitmap = QImage(Dst->size(), QImage::Format_RGB32);
  DoTransform();

  // Hooked to the moment the event loop is about to wait, so it runs once per idle
  // pass and never keeps the processor busy while the program is idle.
  if (auto* dispatcher = QAbstractEventDispatcher::instance(thread()))
    connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &TProGeomo::AppEventsIdle);
}

// The source is empty at start-up, so the preview is the checkerboard alone.
void TProGeomo::DoTransform() {
  constexpr int kSquare = 16;
  QImage& b = Dst->bitmap;
  for (int y = 0; y < b.height(); ++y) {
    auto* row = reinterpret_cast<uint32_t*>(b.scanLine(y));
    // The parity of column plus row picks the colour. Pixel (20, 5) lies in square (1, 0), sum 1,
    // and is grey; (20, 20) lies in square (1, 1), sum 2, and is white. At 528 × 313 there are 33
    // full columns, and the last row of squares is 9 pixels high.
    for (int x = 0; x < b.width(); ++x) row[x] = ((x / kSquare + y / kSquare) & 1) ? 0xFFC0C0C0u : 0xFFFFFFFFu;
  }
}

PerspectiveSettings TProGeomo::Settings() const { return {Bilinear->isChecked(), PanelColour(BackgroundColor)}; }

void TProGeomo::SetSettings(const PerspectiveSettings& s) {
  Bilinear->setChecked(s.bilinear);
  SetPanelColour(BackgroundColor, s.background);
}

// Connected with the window as receiver, so the calls end when it is destroyed. Without an event
// dispatcher at construction there is no connection, and both counters stay at zero unless this is
// called directly.
void TProGeomo::AppEventsIdle() {
  ++idlePasses_;
  // Twenty passes move the phase by about -1.
  stippleCounter_ -= 0.05f;
  // A hidden widget ignores this, so no repaint event wakes the loop again.
  Dst->update();
}
