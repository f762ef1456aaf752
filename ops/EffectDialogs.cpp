/*
 * Builds the settings dialogs for the spray, blur and wave effects on one shared base. The base
 * constructor makes and wires the buttons, each derived constructor then makes its controls and
 * ends with Finish, which lays everything out. A preview restores the picture and calls the
 * derived Preview, which hands no values to the main window, only an effect name or nothing. Every
 * way of cancelling ends in reject, which restores the picture before the dialog closes.
 */
#include "ops/EffectDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include "core/MainForm.h"
#include "editor/Guard.h"

TSprayWin* SprayWin = nullptr;
TDeFoc* DeFoc = nullptr;
TWaves* Waves = nullptr;

// The range is set before the value because a new slider stops at 99 and would cut a larger
// position. The page step is a tenth of the range, so 1..100 gives 9 and 1..15 gives 1; the floor
// of 1 keeps paging alive on ranges narrower than 10.
QSlider* MakeGauge(int minimum, int maximum, int position, QWidget* parent) {
  auto* s = new QSlider(Qt::Horizontal, parent);
  s->setRange(minimum, maximum);
  s->setValue(position);
  s->setPageStep(std::max(1, (maximum - minimum) / 10));
  s->setMinimumWidth(220);
  return s;
}

// ---- Common shape.

TEffectDialogBase::TEffectDialogBase(core::TMainForm* main, const QString& caption) : QDialog(main), main_(main) {
  setWindowTitle(caption);
  setModal(true);
  Button3 = new QPushButton(QStringLiteral("Просмотр"), this);
  Button1 = new QPushButton(QStringLiteral("OK"), this);
  Button2 = new QPushButton(QStringLiteral("Cancel"), this);
  Button1->setDefault(true);
  // With autoDefault off, focus on either button doesn't take the default role from OK.
  Button3->setAutoDefault(false);
  Button2->setAutoDefault(false);
  // OK only closes with Accepted; the picture isn't touched here.
  connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
  connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
  connect(Button3, &QPushButton::clicked, this, [this] { editor::Guarded([&] { Button3Click(); }); });
}

// To be called once, after the controls exist: a widget takes only one top-level layout. The
// fixed-size constraint holds the window at its size hint.
void TEffectDialogBase::Finish(QWidget* controls) {
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Button3);
  buttons->addStretch(1);
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  auto* v = new QVBoxLayout(this);
  v->addWidget(controls);
  v->addLayout(buttons);
  v->setSizeConstraint(QLayout::SetFixedSize);
}

// Restoring first keeps previews from piling up: a second preview starts from the untouched
// picture, not from the first result.
void TEffectDialogBase::Button3Click() {
  main_->RestoreBeforeEffect();
  Preview();
}

void TEffectDialogBase::reject() {
  // The picture is put back before the base class closes the dialog, so whoever waits for the
  // result finds it restored.
  editor::Guarded([&] { main_->RestoreBeforeEffect(); });
  QDialog::reject();
}

// ---- Spray.

TSprayWin::TSprayWin(core::TMainForm* main) : TEffectDialogBase(main, QStringLiteral("Эффект разбрызгивания")) {
  setObjectName(QStringLiteral("SprayWin"));
  auto* box = new QWidget(this);
  auto* l = new QVBoxLayout(box);
  l->setContentsMargins(0, 0, 0, 0);
  Value = MakeGauge(1, 100, 1, box);
  Value->setObjectName(QStringLiteral("Value"));
  l->addWidget(Value);
  Finish(box);
}

TSprayWin::~TSprayWin() {
  // The global is cleared only if it points to this window, so destroying another instance leaves
  // it valid.
  if (SprayWin == this) SprayWin = nullptr;
}

void TSprayWin::Preview() { main_->ApplyNamedEffect(QStringLiteral("spray")); }

// ---- Blur.

TDeFoc::TDeFoc(core::TMainForm* main) : TEffectDialogBase(main, QStringLiteral("Размытие")) {
  setObjectName(QStringLiteral("DeFoc"));
  auto* box = new QWidget(this);
  auto* l = new QVBoxLayout(box);
  l->setContentsMargins(0, 0, 0, 0);
  Value = MakeGauge(1, 100, 1, box);
  Value->setObjectName(QStringLiteral("Value"));
  Ras = new QCheckBox(QStringLiteral("Расфокусировка"), box);
  Ras->setObjectName(QStringLiteral("Ras"));
  l->addWidget(Value);
  l->addWidget(Ras);
  Finish(box);
}

TDeFoc::~TDeFoc() {
  if (DeFoc == this) DeFoc = nullptr;
}

void TDeFoc::Preview() { main_->ApplyBlur(); }

// ---- Wave.

TWaves::TWaves(core::TMainForm* main) : TEffectDialogBase(main, QStringLiteral("Эффект волны")) {
  setObjectName(QStringLiteral("Waves"));
  auto* group = new QGroupBox(QStringLiteral("Настройки"), this);
  auto* g = new QGridLayout(group);
  Value = MakeGauge(1, 100, 1, group);
  Value->setObjectName(QStringLiteral("Value"));
  Interf = MakeGauge(1, 15, 1, group);
  Interf->setObjectName(QStringLiteral("Interf"));
  Nu = new QComboBox(group);
  Nu->setObjectName(QStringLiteral("Nu"));
  Nu->setEditable(false);
  Nu->addItems({QStringLiteral("Низкая"), QStringLiteral("Средняя"), QStringLiteral("Высокая")});
  g->addWidget(new QLabel(QStringLiteral("Амплитуда"), group), 0, 0);
  g->addWidget(Value, 0, 1);
  g->addWidget(new QLabel(QStringLiteral("Интерференция"), group), 1, 0);
  g->addWidget(Interf, 1, 1);
  g->addWidget(new QLabel(QStringLiteral("Частота"), group), 2, 0);
  g->addWidget(Nu, 2, 1);
  Finish(group);
}

TWaves::~TWaves() {
  if (Waves == this) Waves = nullptr;
}

void TWaves::FormActivate() { Nu->setCurrentIndex(0); }

void TWaves::showEvent(QShowEvent* event) {
  // Spontaneous show events come from the window system, for example after minimising; skipping
  // them keeps the frequency the user has just chosen.
  if (!event->spontaneous()) FormActivate();
  TEffectDialogBase::showEvent(event);
}

void TWaves::Preview() { main_->ApplyNamedEffect(QStringLiteral("wave")); }
