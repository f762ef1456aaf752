/*
 * Offers thickness, inner or outer framing, margin colour and border for a relief contour, and
 * renders it. Settings() collects the values and Render() passes them with the kept picture to
 * ops::ApplyRelief, while the base class decides when to draw. UpdateMargin() ties the margin
 * controls to the choice of framing.
 */
#include "dialogs/ReliefDialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>

#include "dialogs/ColourPanel.h"
#include "dialogs/Controls.h"

TRaiser* Raiser = nullptr;

TRaiser::TRaiser(editor::Editor& editor, QWidget* parent)
    : CanvasDecorationDialog(editor, parent, QStringLiteral("Рельефный контур"), "Raiser", "Raiser",
                             QStringLiteral("FRAME")) {
  // Starting values come from a default RaiserSettings, so the window opens with the same defaults
  // as the structure.
  const ops::RaiserSettings d;
  auto* group = new QGroupBox(QStringLiteral("Параметры"), this);
  UpDown1 = dialogs::MakeSpin(ops::RaiserSettings::kDepth, d.depth, group);
  CheckBox1 = new QRadioButton(QStringLiteral("Внутреннее обрамление"), group);
  OutBor = new QRadioButton(QStringLiteral("Внешнее обрамление"), group);
  CheckBox1->setChecked(!d.outer);
  OutBor->setChecked(d.outer);
  Panel2 = new dialogs::ColourPanel(d.frameColor, group);
  Sb2 = Panel2->Button;
  Gran = dialogs::MakeSpin(ops::RaiserSettings::kGran, d.gran, group);
  auto* g = new QGridLayout(group);
  g->addWidget(new QLabel(QStringLiteral("Толщина (в %)"), group), 0, 0);
  g->addWidget(UpDown1, 0, 1);
  g->addWidget(CheckBox1, 1, 0, 1, 2);
  g->addWidget(OutBor, 2, 0, 1, 2);
  g->addWidget(new QLabel(QStringLiteral("Цвет рамки"), group), 3, 0);
  g->addWidget(Panel2, 3, 1);
  g->addWidget(new QLabel(QStringLiteral("Граница (в %)"), group), 4, 0);
  g->addWidget(Gran, 4, 1);
  // One connection serves both buttons: they exclude each other, so choosing either one toggles
  // CheckBox1. Unlike clicked, toggled also follows setChecked().
  connect(CheckBox1, &QRadioButton::toggled, this, [this] { UpdateMargin(); });
  ButtonYES = OkButton;
  Finish(group);
  UpdateMargin();
}

TRaiser::~TRaiser() {
  if (Raiser == this) Raiser = nullptr;
}

ops::RaiserSettings TRaiser::Settings() const {
  ops::RaiserSettings s;
  s.depth = UpDown1->value();
  s.outer = OutBor->isChecked();
  s.frameColor = Panel2->Value();
  s.gran = Gran->value();
  return s;
}

void TRaiser::SetSettings(const ops::RaiserSettings& s) {
  UpDown1->setValue(ops::RaiserSettings::kDepth.Clamp(s.depth));
  (s.outer ? OutBor : CheckBox1)->setChecked(true);
  Panel2->SetValue(s.frameColor);
  Gran->setValue(ops::RaiserSettings::kGran.Clamp(s.gran));
  UpdateMargin();
}

void TRaiser::FormActivate() {
  CanvasDecorationDialog::FormActivate();
  UpdateMargin();
}

// Disabled controls keep their values, and Settings() still reports the colour and border for
// inner framing.
void TRaiser::UpdateMargin() {
  const bool on = OutBor->isChecked();
  Sb2->setEnabled(on);
  Gran->setEnabled(on);
}

// Draws from Backup() rather than the picture on screen, so repeated previews do not put rings
// upon rings.
ops::DecorationResult TRaiser::Render() const { return ops::ApplyRelief(Backup(), Settings()); }
