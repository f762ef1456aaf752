/*
 * Shows a stored colour on a sunken swatch and lets the user replace it through a modal colour
 * dialog. The stored value stays in Windows form and is resolved only for display.
 */
#include "dialogs/ColourPanel.h"

#include <QColorDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QToolButton>

#include "editor/Guard.h"
#include "editor/Modal.h"
#include "gfx/Color.h"

namespace dialogs {

ColourPanel::ColourPanel(uint32_t value, QWidget* parent) : QWidget(parent), value_(value) {
  Swatch = new QFrame(this);
  Swatch->setFrameShape(QFrame::Panel);
  Swatch->setFrameShadow(QFrame::Sunken);
  Swatch->setFixedSize(44, 22);
  // Without this the frame would not paint the palette's Window colour, which is what Show sets.
  Swatch->setAutoFillBackground(true);
  Button = new QToolButton(this);
  Button->setText(QStringLiteral("..."));
  Button->setFixedSize(24, 22);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(4);
  row->addWidget(Swatch);
  row->addWidget(Button);
  row->addStretch(1);
  connect(Button, &QToolButton::clicked, this, [this] { editor::Guarded([&] { Choose(); }); });
  Show();
}

void ColourPanel::SetValue(uint32_t value) {
  value_ = value;
  Show();
}

// The dialog starts from the resolved colour, so confirming stores the RGB it shows, even where a
// system colour stood before. changed is emitted after the new value is in place.
bool ColourPanel::Choose() {
  QColorDialog dialog(window());
  dialog.setOption(QColorDialog::DontUseNativeDialog);
  dialog.setCurrentColor(QColor::fromRgb(gfx::WinColorToARGB(value_)));
  if (editor::RunModal(dialog) != QDialog::Accepted) return false;
  SetValue(gfx::ARGBToWinColor(dialog.selectedColor().rgb()));
  emit changed();
  return true;
}

void ColourPanel::Show() {
  QPalette p = Swatch->palette();
  p.setColor(QPalette::Window, QColor::fromRgb(gfx::WinColorToARGB(value_)));
  Swatch->setPalette(p);
}

}  // namespace dialogs
