/*
 * Holds the shadow's switch, distance, blur and background colour, and moves them to and from
 * ShadowSettings. TSuper works with it through the global Shadow: it reads and writes the values
 * as part of its own settings and opens the window modally. CheckBox2Click() keeps the value
 * controls in line with the switch.
 */
#include "dialogs/ShadowDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "dialogs/ColourBar.h"
#include "dialogs/DecorDialog.h"

TShadow* Shadow = nullptr;

TShadow::TShadow(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Shadow"));
  setWindowTitle(QStringLiteral("Настройка тени"));
  setModal(true);
  CheckBox2 = new QCheckBox(QStringLiteral("Использовать тень"), this);
  CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
  Shada = dialogs::MakeUpDown(ops::ShadowSettings::kShada, 7, this);
  Shada->setObjectName(QStringLiteral("Shada"));
  Rasm = dialogs::MakeUpDown(ops::ShadowSettings::kRasm, 5, this);
  Rasm->setObjectName(QStringLiteral("Rasm"));
  ColBar = new TColourBar(0x00FFFFFF, false, this);
  ColBar->setObjectName(QStringLiteral("ColBar"));
  Button4 = new QPushButton(QStringLiteral("OK"), this);
  Button4->setDefault(true);
  connect(CheckBox2, &QCheckBox::clicked, this, [this] { CheckBox2Click(); });
  connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });

  auto* g = new QGridLayout;
  g->addWidget(CheckBox2, 0, 0, 1, 2);
  g->addWidget(new QLabel(QStringLiteral("Отдалённость тени"), this), 1, 0);
  g->addWidget(Shada, 1, 1);
  g->addWidget(new QLabel(QStringLiteral("Размытость тени"), this), 2, 0);
  g->addWidget(Rasm, 2, 1);
  g->addWidget(new QLabel(QStringLiteral("Цвет фона"), this), 3, 0);
  g->addWidget(ColBar, 3, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(Button4);
  auto* v = new QVBoxLayout(this);
  v->addLayout(g);
  v->addLayout(buttons);
  // Ties the window to its layout's size hint, so the user cannot resize it.
  v->setSizeConstraint(QLayout::SetFixedSize);
  CheckBox2Click();
}

TShadow::~TShadow() {
  // Leaves the global alone when it points to another instance.
  if (Shadow == this) Shadow = nullptr;
}

ops::ShadowSettings TShadow::Settings() const {
  // Filled by position: switch, distance, blur, colour, in the order of the structure's fields.
  return {CheckBox2->isChecked(), Shada->value(), Rasm->value(), ColBar->Colour()};
}

void TShadow::SetSettings(const ops::ShadowSettings& s) {
  CheckBox2->setChecked(s.CheckBox2);
  Shada->setValue(s.Shada);
  Rasm->setValue(s.Rasm);
  ColBar->SetColour(s.ColBar);
  // setChecked() emits no clicked signal, so the controls would otherwise keep the enabled state
  // of the old switch value.
  CheckBox2Click();
}

void TShadow::CheckBox2Click() {
  const bool on = CheckBox2->isChecked();
  // The casts give the braced list a single element type, which the loop needs to deduce it.
  for (QWidget* w : {static_cast<QWidget*>(Shada), static_cast<QWidget*>(Rasm), static_cast<QWidget*>(ColBar)})
    w->setEnabled(on);
}

// Ends the modal run with Accepted, the result on which TSuper::Button1Click() makes a new
// preview.
void TShadow::Button4Click() { accept(); }
