// The Оформление commands of frames, masks and shadows. The frames and the masks only show
// their dialog, whose own buttons preview, confirm (apply and record) and cancel; the
// shadow command shows the shadow settings and applies the shadow on their OK.
#include "core/MainForm.h"
#include "dialogs/Controls.h"
#include "dialogs/DecorDialog.h"
#include "dialogs/LitesDialog.h"
#include "dialogs/MaskDialog.h"
#include "dialogs/ShadowDialog.h"
#include "dialogs/SuperDialog.h"
#include "editor/Modal.h"
#include "ops/Shadow.h"

#include <QCheckBox>

namespace core {

using dialogs::Created;

void TMainForm::N48Click() { editor::RunModal(Created(Super)); }  // Классические рамки
void TMainForm::N76Click() { editor::RunModal(Created(Lites)); }  // Лёгкие рамки
void TMainForm::N74Click() { editor::RunModal(Created(Maski)); }  // Маски

// Тень: the shadow settings with the shadow held on; on OK the shadow, an undo step of the
// picture before it, the record. The switch gets its own state back in any case.
void TMainForm::N80Click() {
  TShadow& w = Created(Shadow);
  const bool wasOn = w.CheckBox2->isChecked();
  struct GiveBack {
    TShadow& w;
    bool on;
    ~GiveBack() {
      w.CheckBox2->setChecked(on);
      w.CheckBox2Click();
      w.CheckBox2->setEnabled(true);
    }
  } giveBack{w, wasOn};
  w.CheckBox2->setChecked(true);
  w.CheckBox2Click();
  w.CheckBox2->setEnabled(false);
  if (editor::RunModal(w) != QDialog::Accepted) return;
  ApplyShadow(true);
  RecordAction("Shadow", w.Settings());
  doc.FrameKind = QStringLiteral("mon");
}

void TMainForm::ApplyShadow(bool undoStep) {
  ops::DecorationResult shadowed = ops::ApplyShadow(doc.Base(), Created(Shadow).Settings());
  dialogs::Check(shadowed);
  if (undoStep) undo.SaveUndoCanvas(QString());
  dialogs::PutBase(doc, std::move(shadowed.picture));
  N35Click();
}

}  // namespace core
