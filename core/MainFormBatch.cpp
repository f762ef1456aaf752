// The output page: the batch run's start button and the enabling and handlers of the
// output settings.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

#include "core/Batch.h"
#include "core/MainForm.h"

namespace core {

// Начать обработку (button and Проект menu item)
void TMainForm::Button20Click() { batchRun->Click(); }

// Changes only what is enabled, never a value, so a greyed setting returns as it was.
void TMainForm::UpdateOutputControls() {
  const bool jpeg = Typos->currentIndex() == 1;
  JPLevel->setEnabled(jpeg);
  CompOut->setEnabled(jpeg);
  OutWord->setEnabled(NameRules->currentIndex() != 0);
  const bool limit = LimitAll->isChecked();
  WCheck->setEnabled(limit);
  HCheck->setEnabled(limit);
  // A size field needs both switches: with LimitAll off, a checked WCheck still leaves Edit13 and
  // OutW disabled.
  const bool width = limit && WCheck->isChecked(), height = limit && HCheck->isChecked();
  Edit13->setEnabled(width);
  OutW->setEnabled(width);
  Edit14->setEnabled(height);
  OutH->setEnabled(height);
}

namespace {
// Pass true for update when other controls depend on the changed setting; the project is marked
// modified either way.
void Changed(TMainForm& f, bool update) {
  if (update) f.UpdateOutputControls();
  f.doc.ModifiedFlag = editor::kModified;
}
}  // namespace

void TMainForm::TyposChange() { Changed(*this, true); }
void TMainForm::NameRulesChange() { Changed(*this, true); }
void TMainForm::LimitAllClick() { Changed(*this, true); }
void TMainForm::WCheckClick() { Changed(*this, true); }
void TMainForm::HCheckClick() { Changed(*this, true); }
// No control's enabling depends on this setting or the ones below, so they skip the refresh.
void TMainForm::JPLevelChange() { Changed(*this, false); }
void TMainForm::OutWordChange() { Changed(*this, false); }
void TMainForm::Edit13Change() { Changed(*this, false); }
void TMainForm::Edit14Change() { Changed(*this, false); }
// Reached from eventFilter on a mouse press in OutFold, so the press alone marks the project
// modified.
void TMainForm::OutFoldClick() { Changed(*this, false); }

}  // namespace core
