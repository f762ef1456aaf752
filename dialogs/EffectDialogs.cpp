/*
 * Builds the settings dialogs for spray, blur and wave and runs their effects on the document's
 * current image. Each Apply reads the controls through Settings and hands RunEffect a lambda, and
 * RunEffect refills the document's side copies before the effect works. Preview and Cancel depend
 * on those copies, since both go back through RestoreBeforeEffect. OK only accepts the dialog: it
 * neither restores nor applies anything itself.
 */
#include "dialogs/EffectDialogs.h"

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

#include "dialogs/Controls.h"
#include "editor/Document.h"
#include "editor/Editor.h"
#include "editor/Guard.h"
#include "ops/EffectFrame.h"

TSprayWin* SprayWin = nullptr;
TDeFoc* DeFoc = nullptr;
TWaves* Waves = nullptr;

namespace dialogs {

// The lambda stores the effect's answer and returns it in one expression: the frame uses it to
// decide whether the image takes the result, and changed keeps it for the notification afterwards.
// An effect that returns false therefore sends no change notification.
void RunEffect(editor::Document& doc, const std::function<bool(gfx::Dib24&)>& effect) {
  const bool isLayer = doc.SelectedLayer() != nullptr;
  bool changed = false;
  ops::RunEffectFrameIf(
      doc.CurrentTarget(), isLayer, [&](gfx::Dib24& work) { return changed = effect(work); },
      ops::FrameCopies{&doc.BeforeEffectBitmap, &doc.AlphaBackup});
  if (changed) doc.NotifyChanged();
}

}  // namespace dialogs

using dialogs::MakeGauge;

// ---- Common shape.

TEffectDialogBase::TEffectDialogBase(editor::Editor& editor, QWidget* parent, const QString& caption)
    : QDialog(parent), editor_(editor) {
  setWindowTitle(caption);
  setModal(true);
  Button3 = new QPushButton(QStringLiteral("Просмотр"), this);
  Button1 = new QPushButton(QStringLiteral("OK"), this);
  Button2 = new QPushButton(QStringLiteral("Cancel"), this);
  // Enter has to mean OK. Push buttons in a dialog are auto-default, so without the two calls
  // below a focused Просмотр or Cancel would take Enter instead.
  Button1->setDefault(true);
  Button3->setAutoDefault(false);
  Button2->setAutoDefault(false);
  connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
  connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
  connect(Button3, &QPushButton::clicked, this, [this] { editor::Guarded([&] { Button3Click(); }); });
}

// Call once, as the last step of a derived constructor: it installs the dialog's top-level layout,
// and a widget accepts only one.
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

// The restore must come first. Apply refills the side copies from the current image, so without it
// a second preview would be laid over the first, and Cancel would then return to the first preview
// instead of the untouched picture.
void TEffectDialogBase::Button3Click() {
  editor_.Doc().RestoreBeforeEffect();
  Apply();
}

// Closing stands outside the guarded call, as a step separate from the restore.
void TEffectDialogBase::reject() {
  editor::Guarded([&] { editor_.Doc().RestoreBeforeEffect(); });
  QDialog::reject();
}

// ---- Spray.

TSprayWin::TSprayWin(editor::Editor& editor, QWidget* parent)
    : TEffectDialogBase(editor, parent, QStringLiteral("Эффект разбрызгивания")) {
  setObjectName(QStringLiteral("SprayWin"));
  auto* box = new QWidget(this);
  auto* l = new QVBoxLayout(box);
  l->setContentsMargins(0, 0, 0, 0);
  Value = MakeGauge(ops::SpraySettings::kAmount, 1, box);
  Value->setObjectName(QStringLiteral("Value"));
  l->addWidget(Value);
  Finish(box);
}

TSprayWin::~TSprayWin() {
  // Clears the global only when it points to this object, so destroying another instance leaves it
  // intact.
  if (SprayWin == this) SprayWin = nullptr;
}

ops::SpraySettings TSprayWin::Settings() const { return {Value->value()}; }

// The slider limits the value to its own range, so Settings can return a different amount from the
// one passed in.
void TSprayWin::SetSettings(const ops::SpraySettings& s) { Value->setValue(s.amount); }

void TSprayWin::Apply() {
  const ops::SpraySettings s = Settings();
  dialogs::RunEffect(editor_.Doc(), [&](gfx::Dib24& work) {
    ops::Spray(work, s.amount);
    return true;
  });
}

// ---- Blur.

TDeFoc::TDeFoc(editor::Editor& editor, QWidget* parent) : TEffectDialogBase(editor, parent, QStringLiteral("Размытие")) {
  setObjectName(QStringLiteral("DeFoc"));
  auto* box = new QWidget(this);
  auto* l = new QVBoxLayout(box);
  l->setContentsMargins(0, 0, 0, 0);
  Value = MakeGauge(ops::BlurSettings::kStrength, 1, box);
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

ops::BlurSettings TDeFoc::Settings() const { return {Value->value(), Ras->isChecked()}; }

void TDeFoc::SetSettings(const ops::BlurSettings& s) {
  Value->setValue(s.strength);
  Ras->setChecked(s.defocus);
}

void TDeFoc::Apply() {
  const ops::BlurSettings s = Settings();
  dialogs::RunEffect(editor_.Doc(), [&](gfx::Dib24& work) {
    ops::Blur(work, s);
    return true;
  });
}

// ---- Wave.

TWaves::TWaves(editor::Editor& editor, QWidget* parent)
    : TEffectDialogBase(editor, parent, QStringLiteral("Эффект волны")) {
  setObjectName(QStringLiteral("Waves"));
  auto* group = new QGroupBox(QStringLiteral("Настройки"), this);
  auto* g = new QGridLayout(group);
  Value = MakeGauge(ops::WaveSettings::kAmplitude, 1, group);
  Value->setObjectName(QStringLiteral("Value"));
  Interf = MakeGauge(ops::WaveSettings::kInterference, 1, group);
  Interf->setObjectName(QStringLiteral("Interf"));
  Nu = new QComboBox(group);
  Nu->setObjectName(QStringLiteral("Nu"));
  Nu->setEditable(false);
  // The order of the items is the wave style itself, because Settings returns the list index:
  // Низкая is 0, Средняя 1, Высокая 2. Reordering them would change what existing settings mean.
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

ops::WaveSettings TWaves::Settings() const { return {Value->value(), Interf->value(), Nu->currentIndex()}; }

void TWaves::SetSettings(const ops::WaveSettings& s) {
  Value->setValue(s.amplitude);
  Interf->setValue(s.interference);
  // A list has no position outside its items: the style is limited as the sliders are.
  Nu->setCurrentIndex(ops::WaveSettings::kStyle.Clamp(s.style));
}

void TWaves::Apply() {
  const ops::WaveSettings s = Settings();
  dialogs::RunEffect(editor_.Doc(), [&](gfx::Dib24& work) {
    ops::Wave(work, s.amplitude, s.interference, s.style);
    return true;
  });
}

// Only the frequency is reset; amplitude and interference keep their last values.
void TWaves::FormActivate() { Nu->setCurrentIndex(0); }

void TWaves::showEvent(QShowEvent* event) {
  // Spontaneous show events come from the window system, for example when a minimised window is
  // restored, and must not reset a frequency already chosen. A style written by SetSettings
  // survives as long as the dialog is not shown afterwards.
  if (!event->spontaneous()) FormActivate();
  TEffectDialogBase::showEvent(event);
}
