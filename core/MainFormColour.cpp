// The colour commands of the Изображение menu and the colour routines they share with
// the effects and the replay.
#include "core/MainForm.h"
#include "dialogs/ColourDialogs.h"
#include "dialogs/Controls.h"
#include "editor/Modal.h"
#include "ops/Colour.h"

namespace core {

using dialogs::Created;

void TMainForm::AdjustBrightness(gfx::Bitmap32& bitmap, int amount) { ops::AdjustBrightness(bitmap, amount); }
void TMainForm::AdjustContrast(gfx::Bitmap32& bitmap, int amount) { ops::AdjustContrast(bitmap, amount); }
void TMainForm::ColorBalanceQuality(gfx::Bitmap32& bitmap, int dRed, int dGreen, int dBlue) {
  ops::ColorBalanceQuality(bitmap, dRed, dGreen, dBlue);
}
void TMainForm::ColorBalanceFast(gfx::Bitmap32& bitmap, int dRed, int dGreen, int dBlue) {
  ops::ColorBalanceFast(bitmap, dRed, dGreen, dBlue);
}

// Изображение, Яркость / контраст. The undo step is saved before the dialog, so it holds
// the picture as it was whether or not the user confirms.
void TMainForm::N38Click() {
  TBrid& d = Created(Brid);
  SaveUndoEffect();
  if (editor::RunModal(d) != QDialog::Accepted) return;
  RecordAction("Contrast", d.Settings());
}

// Изображение, Цветовой баланс
void TMainForm::N39Click() {
  TGamma& d = Created(Gamma);
  SaveUndoEffect();
  if (editor::RunModal(d) != QDialog::Accepted) return;
  RecordAction("Balance", d.Settings());
}

// Изображение, Оттенок / насыщенность. The dialog's OK saves the undo step and shifts.
void TMainForm::N51Click() {
  THSVD& d = Created(HSVD);
  if (editor::RunModal(d) != QDialog::Accepted) return;
  // The shift changed the base picture, whichever layer is selected.
  if (doc.FrameKind.isEmpty()) doc.CurrentImage.Assign(doc.Base());
  RecordAction("Hue&Sat", d.Settings());
}

}  // namespace core
