/*
 * Runs three modal dialogs that preview colour changes directly on the document and undo them on
 * cancel. Each takes a copy of the picture when shown, and each preview starts again from that
 * copy, so changes do not stack. Brightness/contrast and colour balance preview when a slider
 * settles, through the shared event filter; hue/saturation waits for its preview button or OK.
 * Closing passes through done(), which keeps the preview or puts the copy back, then empties the
 * copy. An empty copy_ means that no session is open, and the preview and restore methods then do
 * nothing.
 */
#include "ops/ColourDialogs.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include "core/Guard.h"
#include "core/MainForm.h"
#include "ops/Colour.h"
#include "ops/EffectDialogs.h"

// Each destructor resets its pointer only if it still refers to the dialog being destroyed, so a
// newer instance's pointer survives.
TBrid* Brid = nullptr;
TGamma* Gamma = nullptr;
THSVD* HSVD = nullptr;

namespace {

// Blocks the slider's signals while its value is set, so a reset from code does not reach
// valueChanged listeners. The blocker lifts when the function returns.
void SetQuietly(QSlider* s, int value) {
  const QSignalBlocker block(s);
  s->setValue(value);
}

// OK, Cancel and (where given) Сброс in one row, OK the default button.
QHBoxLayout* ButtonRow(QDialog* d, QPushButton*& ok, QPushButton*& cancel, QPushButton*& reset) {
  ok = new QPushButton(QStringLiteral("OK"), d);
  cancel = new QPushButton(QStringLiteral("Cancel"), d);
  reset = new QPushButton(QStringLiteral("Сброс"), d);
  // Push buttons in a QDialog are auto-default, so a focused one would take over Enter. Switching
  // that off for the other two leaves Enter with OK. Only Cancel is connected here, because what
  // OK and reset do differs between the dialogs.
  ok->setDefault(true);
  cancel->setAutoDefault(false);
  reset->setAutoDefault(false);
  QObject::connect(cancel, &QPushButton::clicked, d, &QDialog::reject);
  auto* row = new QHBoxLayout;
  row->addWidget(reset);
  row->addStretch(1);
  row->addWidget(ok);
  row->addWidget(cancel);
  return row;
}

// Adding the slider to the box's layout makes the box its parent, whatever parent it was created
// with; the box then owns both slider and caption.
QWidget* Labelled(const QString& caption, QSlider* slider, QWidget* parent) {
  auto* box = new QWidget(parent);
  auto* v = new QVBoxLayout(box);
  v->setContentsMargins(0, 0, 0, 0);
  v->addWidget(new QLabel(caption, box));
  v->addWidget(slider);
  return box;
}

}  // namespace

// ---- Slider previews.

void TSliderPreviewDialog::WatchSlider(QSlider* slider) { slider->installEventFilter(this); }

// Watches events without consuming them: each path ends in the base class's filter, so the slider
// still handles its own mouse, key and wheel input.
bool TSliderPreviewDialog::eventFilter(QObject* watched, QEvent* event) {
  auto* slider = qobject_cast<QSlider*>(watched);
  if (!slider) return QDialog::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::MouseButtonRelease:
      // The position is final when the button comes up: a drag or a click on the groove.
      if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        core::Guarded([&] { SliderReleased(slider); });
      break;
    case QEvent::KeyPress:
    case QEvent::Wheel: {
      // The slider moves after this filter: preview once it has, if it did.
      const int before = slider->value();
      // Queued, so the lambda runs from the event loop after the slider has handled the key or
      // wheel step. A key that leaves the value alone, such as Home at the minimum, causes no
      // preview. If the dialog has closed in the meantime, copy_ is empty and the preview method
      // returns at once.
      QMetaObject::invokeMethod(
          this,
          [this, slider, before] {
            if (slider->value() != before) core::Guarded([&] { SliderReleased(slider); });
          },
          Qt::QueuedConnection);
      break;
    }
    default:
      break;
  }
  return QDialog::eventFilter(watched, event);
}

// ---- Brightness and contrast.

TBrid::TBrid(core::TMainForm* main) : TSliderPreviewDialog(main), main_(main) {
  setObjectName(QStringLiteral("Brid"));
  setWindowTitle(QStringLiteral("Яркость / Контраст"));
  setModal(true);
  GaugeBar1 = MakeGauge(-200, 200, 0, this);
  GaugeBar2 = MakeGauge(-200, 200, 0, this);
  GaugeBar1->setObjectName(QStringLiteral("GaugeBar1"));
  GaugeBar2->setObjectName(QStringLiteral("GaugeBar2"));
  WatchSlider(GaugeBar1);
  WatchSlider(GaugeBar2);
  auto* v = new QVBoxLayout(this);
  v->addWidget(Labelled(QStringLiteral("Яркость"), GaugeBar1, this));
  v->addWidget(Labelled(QStringLiteral("Контраст"), GaugeBar2, this));
  v->addLayout(ButtonRow(this, Button1, Button2, Button3));
  v->setSizeConstraint(QLayout::SetFixedSize);
  connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
  connect(Button3, &QPushButton::clicked, this, [this] { core::Guarded([&] { Button3Click(); }); });
}

TBrid::~TBrid() {
  if (Brid == this) Brid = nullptr;
}

void TBrid::showEvent(QShowEvent* event) {
  // Spontaneous show events come from the window system, for instance when a minimised window is
  // restored. Activating again then would zero the sliders and take the previewed picture as the
  // new original.
  if (!event->spontaneous()) core::Guarded([&] { FormActivate(); });
  TSliderPreviewDialog::showEvent(event);
}

void TBrid::SliderReleased(QSlider* slider) {
  if (slider == GaugeBar1)
    GaugeBar1MouseUp();
  else
    GaugeBar2MouseUp();
}

void TBrid::FormActivate() {
  SetQuietly(GaugeBar1, 0);
  SetQuietly(GaugeBar2, 0);
  // The copy must be taken before the first preview, since it is the source for previews, for
  // reset and for cancel.
  copy_.Assign(main_->doc.CurrentTarget());
}

void TBrid::PutBack() {
  if (copy_.Empty()) return;  // never opened: nothing to put back
  main_->doc.CurrentTarget().Assign(copy_);
  main_->doc.NotifyChanged();
}

// Applies the slider just released first and the other one second; GaugeBar2MouseUp uses the
// opposite order. The order matters because both steps truncate and contrast pivots on 127. By the
// formulas in ops, a channel of 200 at brightness -100 and contrast 100 ends at 121 here, but at
// 139 when contrast goes first.
void TBrid::GaugeBar1MouseUp() {
  if (copy_.Empty()) return;
  gfx::Bitmap32& image = main_->doc.CurrentTarget();
  image.Assign(copy_);
  main_->AdjustBrightness(image, GaugeBar1->value());
  main_->AdjustContrast(image, GaugeBar2->value());
  main_->doc.NotifyChanged();
}

void TBrid::GaugeBar2MouseUp() {
  if (copy_.Empty()) return;
  gfx::Bitmap32& image = main_->doc.CurrentTarget();
  image.Assign(copy_);
  main_->AdjustContrast(image, GaugeBar2->value());
  main_->AdjustBrightness(image, GaugeBar1->value());
  main_->doc.NotifyChanged();
}

// The sliders are zeroed without a signal and the original returns straight from the copy. The
// copy itself is kept, so the session can go on.
void TBrid::Button3Click() {
  SetQuietly(GaugeBar1, 0);
  SetQuietly(GaugeBar2, 0);
  PutBack();
}

// OK does not compute the effect again; it copies the target, as the last preview left it, into
// CurrentImage. Any other result restores the original.
void TBrid::FormClose(int result) {
  if (result == QDialog::Accepted)
    main_->doc.CurrentImage.Assign(main_->doc.CurrentTarget());  // the last preview is the result
  else
    PutBack();
  // Has to come after PutBack, which needs the copy. Clearing it also frees the pixels and
  // disables previews until the next activation.
  copy_.Clear();
}

// accept() and reject() both end here, and closing the window or pressing Escape counts as reject,
// so one override covers the ways out. The document is settled before the base class hides the
// dialog and ends its modal loop.
void TBrid::done(int result) {
  core::Guarded([&] { FormClose(result); });
  TSliderPreviewDialog::done(result);
}

// ---- Colour balance.

TGamma::TGamma(core::TMainForm* main) : TSliderPreviewDialog(main), main_(main) {
  setObjectName(QStringLiteral("Gamma"));
  setWindowTitle(QStringLiteral("Цветовой баланс"));
  setModal(true);
  auto* balance = new QGroupBox(QStringLiteral("Установить баланс"), this);
  auto* g = new QGridLayout(balance);
  // Each row holds the address of a slider member, so the loop can create the slider and store it
  // in the dialog. The left caption names the negative end: -50 on the first row moves towards
  // cyan, +50 towards red.
  const struct {
    const char* left;
    const char* right;
    QSlider** slider;
    const char* name;
  } rows[] = {{"Голубой", "Красный", &GaugeBar1, "GaugeBar1"},
              {"Пурпурный", "Зелёный", &GaugeBar2, "GaugeBar2"},
              {"Жёлтый", "Синий", &GaugeBar3, "GaugeBar3"}};
  int row = 0;
  for (const auto& r : rows) {
    *r.slider = MakeGauge(-50, 50, 0, balance);
    (*r.slider)->setObjectName(QString::fromLatin1(r.name));
    WatchSlider(*r.slider);
    g->addWidget(new QLabel(QString::fromUtf8(r.left), balance), row, 0);
    g->addWidget(*r.slider, row, 1);
    g->addWidget(new QLabel(QString::fromUtf8(r.right), balance), row, 2);
    ++row;
  }
  auto* method = new QGroupBox(QStringLiteral("Скорость и качество"), this);
  auto* m = new QHBoxLayout(method);
  Speed = new QRadioButton(QStringLiteral("Высокая скорость"), method);
  Qval = new QRadioButton(QStringLiteral("Высокое качество"), method);
  Speed->setObjectName(QStringLiteral("Speed"));
  Qval->setObjectName(QStringLiteral("Qval"));
  Speed->setChecked(true);
  m->addWidget(Speed);
  m->addWidget(Qval);
  auto* v = new QVBoxLayout(this);
  v->addWidget(balance);
  v->addWidget(method);
  v->addLayout(ButtonRow(this, Button1, Button2, Button3));
  v->setSizeConstraint(QLayout::SetFixedSize);
  connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
  connect(Button3, &QPushButton::clicked, this, [this] { core::Guarded([&] { Button3Click(); }); });
  // clicked reports the user's action on one button, whereas toggled would fire for both buttons
  // whenever the choice changes.
  connect(Speed, &QRadioButton::clicked, this, [this] { core::Guarded([&] { SpeedClick(); }); });
  connect(Qval, &QRadioButton::clicked, this, [this] { core::Guarded([&] { QvalClick(); }); });
}

TGamma::~TGamma() {
  if (Gamma == this) Gamma = nullptr;
}

void TGamma::showEvent(QShowEvent* event) {
  if (!event->spontaneous()) core::Guarded([&] { FormActivate(); });
  TSliderPreviewDialog::showEvent(event);
}

// Zeroes the three deltas but leaves the speed or quality choice as the user last set it;
// Button3Click does the same.
void TGamma::FormActivate() {
  SetQuietly(GaugeBar1, 0);
  SetQuietly(GaugeBar2, 0);
  SetQuietly(GaugeBar3, 0);
  copy_.Assign(main_->doc.CurrentTarget());
}

void TGamma::PutBack() {
  if (copy_.Empty()) return;  // never opened: nothing to put back
  main_->doc.CurrentTarget().Assign(copy_);
  main_->doc.NotifyChanged();
}

// Recomputes from the copy with all three deltas at once, so the result depends on the current
// controls and not on the order in which they were moved.
void TGamma::SetBalance() {
  if (copy_.Empty()) return;
  gfx::Bitmap32& image = main_->doc.CurrentTarget();
  image.Assign(copy_);
  const int r = GaugeBar1->value(), g = GaugeBar2->value(), b = GaugeBar3->value();
  if (Speed->isChecked())
    main_->ColorBalanceFast(image, r, g, b);
  else
    main_->ColorBalanceQuality(image, r, g, b);
  main_->doc.NotifyChanged();
}

void TGamma::Button3Click() {
  SetQuietly(GaugeBar1, 0);
  SetQuietly(GaugeBar2, 0);
  SetQuietly(GaugeBar3, 0);
  PutBack();
}

void TGamma::FormClose(int result) {
  if (result == QDialog::Accepted)
    main_->doc.CurrentImage.Assign(main_->doc.CurrentTarget());
  else
    PutBack();
  copy_.Clear();
}

void TGamma::done(int result) {
  core::Guarded([&] { FormClose(result); });
  TSliderPreviewDialog::done(result);
}

// ---- Hue and saturation.

THSVD::THSVD(core::TMainForm* main) : QDialog(main), main_(main) {
  setObjectName(QStringLiteral("HSVD"));
  setWindowTitle(QStringLiteral("Оттенок, насыщенность"));
  setModal(true);
  GHue = MakeGauge(-180, 180, 0, this);
  GSat = MakeGauge(-100, 100, 0, this);
  GHue->setObjectName(QStringLiteral("GHue"));
  GSat->setObjectName(QStringLiteral("GSat"));
  Button4 = new QPushButton(QStringLiteral("Просмотр"), this);
  Button4->setAutoDefault(false);
  auto* v = new QVBoxLayout(this);
  v->addWidget(Labelled(QStringLiteral("Оттенок"), GHue, this));
  v->addWidget(Labelled(QStringLiteral("Насыщенность"), GSat, this));
  QHBoxLayout* buttons = ButtonRow(this, Button1, Button2, Button3);
  buttons->insertWidget(0, Button4);
  v->addLayout(buttons);
  v->setSizeConstraint(QLayout::SetFixedSize);
  // The handler names do not follow the buttons: OK runs OkClick, while the preview button,
  // Button4, runs Button1Click.
  connect(Button1, &QPushButton::clicked, this, [this] { core::Guarded([&] { OkClick(); }); });
  connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
  connect(Button4, &QPushButton::clicked, this, [this] { core::Guarded([&] { Button1Click(); }); });
}

THSVD::~THSVD() {
  if (HSVD == this) HSVD = nullptr;
}

void THSVD::showEvent(QShowEvent* event) {
  if (!event->spontaneous()) core::Guarded([&] { FormActivate(); });
  QDialog::showEvent(event);
}

// Takes and restores the base picture, unlike the two dialogs above, which work on CurrentTarget.
void THSVD::FormActivate() { copy_.Assign(main_->doc.Base()); }

void THSVD::PutBack() {
  if (copy_.Empty()) return;  // never opened: nothing to put back
  main_->doc.Base().Assign(copy_);
  main_->doc.NotifyChanged();
}

// Runs even with both sliders at 0, and the picture can still change then, because HueSatShift
// quantises the colours and makes them opaque.
void THSVD::Button1Click() {
  if (copy_.Empty()) return;
  main_->doc.Base().Assign(copy_);
  ops::HueSatShift(main_->doc.Base(), GHue->value(), GSat->value());
  main_->doc.NotifyChanged();
}

void THSVD::OkClick() {
  if (!copy_.Empty()) {
    // A preview may still be on the base picture. The original has to be back before SaveUndoBase,
    // or the undo step would hold the previewed colours; Button1Click then applies the final
    // values.
    main_->doc.Base().Assign(copy_);
    main_->SaveUndoBase();
    Button1Click();
  }
  accept();
}

// Resets the sliders alone. A preview already drawn stays on the picture until the next preview,
// OK or cancel.
void THSVD::Button3Click() {
  SetQuietly(GHue, 0);
  SetQuietly(GSat, 0);
}

void THSVD::done(int result) {
  // On acceptance OkClick has already written the result, so only the other outcomes restore the
  // original, and they must do so before the copy is cleared.
  if (result != QDialog::Accepted) core::Guarded([&] { PutBack(); });
  copy_.Clear();
  QDialog::done(result);
}
