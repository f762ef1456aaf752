#include "dialogs/ColourDialogs.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSlider>
#include <QVBoxLayout>

#include "dialogs/Controls.h"
#include "editor/Document.h"
#include "editor/Editor.h"
#include "editor/Guard.h"
#include "editor/Undo.h"

TBrid* Brid = nullptr;
TGamma* Gamma = nullptr;
THSVD* HSVD = nullptr;

namespace {

using dialogs::MakeGauge;
using dialogs::SetQuietly;

// OK (the default button), Cancel and Сброс.
void MakeButtons(QDialog* d, QPushButton*& ok, QPushButton*& cancel, QPushButton*& reset) {
  ok = new QPushButton(QStringLiteral("OK"), d);
  cancel = new QPushButton(QStringLiteral("Cancel"), d);
  reset = new QPushButton(QStringLiteral("Сброс"), d);
  ok->setDefault(true);
  cancel->setAutoDefault(false);
  reset->setAutoDefault(false);
  QObject::connect(cancel, &QPushButton::clicked, d, &QDialog::reject);
}

// The left buttons, a gap, then OK and Cancel.
QHBoxLayout* ButtonRow(std::initializer_list<QPushButton*> left, QPushButton* ok, QPushButton* cancel) {
  auto* row = new QHBoxLayout;
  for (QPushButton* b : left) row->addWidget(b);
  row->addStretch(1);
  row->addWidget(ok);
  row->addWidget(cancel);
  return row;
}

QWidget* Labelled(const QString& caption, QSlider* slider, QWidget* parent) {
  auto* box = new QWidget(parent);
  auto* v = new QVBoxLayout(box);
  v->setContentsMargins(0, 0, 0, 0);
  v->addWidget(new QLabel(caption, box));
  v->addWidget(slider);
  return box;
}

}  // namespace

// ---- Brightness and balance: the common part.

TAdjustDialog::TAdjustDialog(editor::Editor& editor, QWidget* parent, const QString& caption, const char* name)
    : QDialog(parent), editor_(editor) {
  setObjectName(QString::fromLatin1(name));
  setWindowTitle(caption);
  setModal(true);
  MakeButtons(this, Button1, Button2, Button3);
  connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
  connect(Button3, &QPushButton::clicked, this, [this] { editor::Guarded([&] { Button3Click(); }); });
}

QSlider* TAdjustDialog::AddSlider(ops::Range range, const char* name, QWidget* parent) {
  QSlider* s = MakeGauge(range, 0, parent);
  s->setObjectName(QString::fromLatin1(name));
  s->installEventFilter(this);
  sliders_.push_back(s);
  return s;
}

void TAdjustDialog::Finish(std::initializer_list<QWidget*> parts) {
  auto* v = new QVBoxLayout(this);
  for (QWidget* w : parts) v->addWidget(w);
  v->addLayout(ButtonRow({Button3}, Button1, Button2));
  v->setSizeConstraint(QLayout::SetFixedSize);
}

bool TAdjustDialog::eventFilter(QObject* watched, QEvent* event) {
  auto* slider = qobject_cast<QSlider*>(watched);
  if (!slider) return QDialog::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::MouseButtonRelease:
      // The position is final when the button comes up: a drag or a click on the groove.
      if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        editor::Guarded([&] { SliderReleased(slider); });
      break;
    case QEvent::KeyPress:
    case QEvent::Wheel: {
      // The slider moves after this filter: preview once it has, if it did.
      const int before = slider->value();
      QMetaObject::invokeMethod(
          this,
          [this, slider, before] {
            if (slider->value() != before) editor::Guarded([&] { SliderReleased(slider); });
          },
          Qt::QueuedConnection);
      break;
    }
    default:
      break;
  }
  return QDialog::eventFilter(watched, event);
}

void TAdjustDialog::showEvent(QShowEvent* event) {
  if (!event->spontaneous()) editor::Guarded([&] { FormActivate(); });
  QDialog::showEvent(event);
}

void TAdjustDialog::ResetSliders() {
  for (QSlider* s : sliders_) SetQuietly(s, 0);
}

void TAdjustDialog::FormActivate() {
  ResetSliders();
  copy_.Assign(editor_.Doc().CurrentTarget());
}

bool TAdjustDialog::Restart() {
  if (copy_.Empty()) return false;  // never opened: nothing to start from
  editor_.Doc().CurrentTarget().Assign(copy_);
  return true;
}

void TAdjustDialog::Repaint() { editor_.Doc().NotifyChanged(); }

void TAdjustDialog::PutBack() {
  if (Restart()) Repaint();
}

void TAdjustDialog::Button3Click() {
  ResetSliders();
  PutBack();
}

void TAdjustDialog::FormClose(int result) {
  if (result == QDialog::Accepted)
    editor_.Doc().CurrentImage.Assign(editor_.Doc().CurrentTarget());
  else
    PutBack();
  copy_.Clear();
}

void TAdjustDialog::done(int result) {
  editor::Guarded([&] { FormClose(result); });
  QDialog::done(result);
}

// ---- Brightness and contrast.

TBrid::TBrid(editor::Editor& editor, QWidget* parent)
    : TAdjustDialog(editor, parent, QStringLiteral("Яркость / Контраст"), "Brid") {
  GaugeBar1 = AddSlider(ops::BrightnessContrast::kBrightness, "GaugeBar1", this);
  GaugeBar2 = AddSlider(ops::BrightnessContrast::kContrast, "GaugeBar2", this);
  Finish({Labelled(QStringLiteral("Яркость"), GaugeBar1, this), Labelled(QStringLiteral("Контраст"), GaugeBar2, this)});
}

TBrid::~TBrid() {
  if (Brid == this) Brid = nullptr;
}

ops::BrightnessContrast TBrid::Settings() const { return {GaugeBar1->value(), GaugeBar2->value()}; }

void TBrid::SetSettings(const ops::BrightnessContrast& s) {
  SetQuietly(GaugeBar1, s.brightness);
  SetQuietly(GaugeBar2, s.contrast);
}

void TBrid::SliderReleased(QSlider* slider) {
  if (slider == GaugeBar1)
    GaugeBar1MouseUp();
  else
    GaugeBar2MouseUp();
}

void TBrid::GaugeBar1MouseUp() {
  if (!Restart()) return;
  gfx::Bitmap32& image = editor_.Doc().CurrentTarget();
  ops::AdjustBrightness(image, GaugeBar1->value());
  ops::AdjustContrast(image, GaugeBar2->value());
  Repaint();
}

void TBrid::GaugeBar2MouseUp() {
  if (!Restart()) return;
  gfx::Bitmap32& image = editor_.Doc().CurrentTarget();
  ops::AdjustContrast(image, GaugeBar2->value());
  ops::AdjustBrightness(image, GaugeBar1->value());
  Repaint();
}

// ---- Colour balance.

TGamma::TGamma(editor::Editor& editor, QWidget* parent)
    : TAdjustDialog(editor, parent, QStringLiteral("Цветовой баланс"), "Gamma") {
  auto* balance = new QGroupBox(QStringLiteral("Установить баланс"), this);
  auto* g = new QGridLayout(balance);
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
    *r.slider = AddSlider(ops::ColourBalance::kDelta, r.name, balance);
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
  Finish({balance, method});
  connect(Speed, &QRadioButton::clicked, this, [this] { editor::Guarded([&] { SpeedClick(); }); });
  connect(Qval, &QRadioButton::clicked, this, [this] { editor::Guarded([&] { QvalClick(); }); });
}

TGamma::~TGamma() {
  if (Gamma == this) Gamma = nullptr;
}

ops::ColourBalance TGamma::Settings() const {
  return {GaugeBar1->value(), GaugeBar2->value(), GaugeBar3->value(), Speed->isChecked()};
}

void TGamma::SetSettings(const ops::ColourBalance& s) {
  SetQuietly(GaugeBar1, s.red);
  SetQuietly(GaugeBar2, s.green);
  SetQuietly(GaugeBar3, s.blue);
  (s.fast ? Speed : Qval)->setChecked(true);
}

void TGamma::SetBalance() {
  if (!Restart()) return;
  ops::ApplyColourBalance(editor_.Doc().CurrentTarget(), Settings());
  Repaint();
}

// ---- Hue and saturation.

THSVD::THSVD(editor::Editor& editor, QWidget* parent) : QDialog(parent), editor_(editor) {
  setObjectName(QStringLiteral("HSVD"));
  setWindowTitle(QStringLiteral("Оттенок, насыщенность"));
  setModal(true);
  GHue = MakeGauge(ops::HueSaturation::kHue, 0, this);
  GSat = MakeGauge(ops::HueSaturation::kSaturation, 0, this);
  GHue->setObjectName(QStringLiteral("GHue"));
  GSat->setObjectName(QStringLiteral("GSat"));
  Button4 = new QPushButton(QStringLiteral("Просмотр"), this);
  Button4->setAutoDefault(false);
  auto* v = new QVBoxLayout(this);
  v->addWidget(Labelled(QStringLiteral("Оттенок"), GHue, this));
  v->addWidget(Labelled(QStringLiteral("Насыщенность"), GSat, this));
  MakeButtons(this, Button1, Button2, Button3);
  v->addLayout(ButtonRow({Button4, Button3}, Button1, Button2));
  v->setSizeConstraint(QLayout::SetFixedSize);
  connect(Button1, &QPushButton::clicked, this, [this] { editor::Guarded([&] { OkClick(); }); });
  connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
  connect(Button4, &QPushButton::clicked, this, [this] { editor::Guarded([&] { Button1Click(); }); });
}

THSVD::~THSVD() {
  if (HSVD == this) HSVD = nullptr;
}

void THSVD::showEvent(QShowEvent* event) {
  if (!event->spontaneous()) editor::Guarded([&] { FormActivate(); });
  QDialog::showEvent(event);
}

ops::HueSaturation THSVD::Settings() const { return {GHue->value(), GSat->value()}; }

void THSVD::SetSettings(const ops::HueSaturation& s) {
  SetQuietly(GHue, s.hue);
  SetQuietly(GSat, s.saturation);
}

void THSVD::FormActivate() { copy_.Assign(editor_.Doc().Base()); }

void THSVD::PutBack() {
  if (copy_.Empty()) return;  // never opened: nothing to put back
  editor_.Doc().Base().Assign(copy_);
  editor_.Doc().NotifyChanged();
}

void THSVD::Button1Click() {
  if (copy_.Empty()) return;
  editor_.Doc().Base().Assign(copy_);
  const ops::HueSaturation s = Settings();
  ops::HueSatShift(editor_.Doc().Base(), s.hue, s.saturation);
  editor_.Doc().NotifyChanged();
}

void THSVD::OkClick() {
  if (!copy_.Empty()) {
    editor_.Doc().Base().Assign(copy_);
    editor_.UndoSteps().SaveUndoBase();
    Button1Click();
  }
  accept();
}

void THSVD::Button3Click() { SetSettings({}); }

void THSVD::done(int result) {
  if (result != QDialog::Accepted) editor::Guarded([&] { PutBack(); });
  copy_.Clear();
  QDialog::done(result);
}
