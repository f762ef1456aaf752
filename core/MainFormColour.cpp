// The colour commands of the Изображение menu and the colour routines they share with
// the effects and the replay.
#include <QRadioButton>
#include <QSlider>

#include "core/MainForm.h"
#include "ops/Colour.h"
#include "ops/ColourDialogs.h"
#include "ops/EffectDialogs.h"

namespace core {


void TMainForm::AdjustBrightness(gfx::Bitmap32& bitmap, int amount) { ops::AdjustBrightness(bitmap, amount); }
void TMainForm::AdjustContrast(gfx::Bitmap32& bitmap, int amount) { ops::AdjustContrast(bitmap, amount); }
void TMainForm::ColorBalanceQuality(gfx::Bitmap32& bitmap, int dRed, int dGreen, int dBlue) {
  ops::ColorBalanceQuality(bitmap, dRed, dGreen, dBlue);
}
void TMainForm::ColorBalanceFast(gfx::Bitmap32& bitmap, int dRed, int dGreen, int dBlue) {
  ops::ColorBalanceFast(bitmap, dRed, dGreen, dBlue);
}

void TMainForm::SaveUndoBase() {
  undo.UndoStep.Kind = editor::kStepEffect;
  undo.UndoStep.LayerIndex = editor::kBaseLayer;
  undo.UndoStep.Bitmap.Assign(doc.Base());
}

// Изображение, Яркость / контраст. The undo step is saved before the dialog, so it holds
// the picture as it was whether or not the user confirms.
void TMainForm::N38Click() {
  TBrid& d = Created(Brid);
  SaveUndoEffect();
  if (editor::RunModal(d) != QDialog::Accepted) return;
  const int brightness = d.GaugeBar1->value(), contrast = d.GaugeBar2->value();
  actions->Record(
      QStringLiteral("Contrast"),
      [&](editor::TActionRec& r) {
        r.P1 = brightness;
        r.P2 = contrast;
      },
      QStringLiteral("Яркость и контрастность"));
}

// Изображение, Цветовой баланс
void TMainForm::N39Click() {
  TGamma& d = Created(Gamma);
  SaveUndoEffect();
  if (editor::RunModal(d) != QDialog::Accepted) return;
  const int r = d.GaugeBar1->value(), g = d.GaugeBar2->value(), b = d.GaugeBar3->value();
  const uint8_t fast = d.Speed->isChecked() ? 1 : 0;
  actions->Record(
      QStringLiteral("Balance"),
      [&](editor::TActionRec& rec) {
        rec.P1 = r;
        rec.P2 = g;
        rec.P3 = b;
        rec.Flag1 = fast;
      },
      QStringLiteral("Цветовой баланс"));
}

// Изображение, Оттенок / насыщенность. The dialog's OK saves the undo step and shifts.
void TMainForm::N51Click() {
  THSVD& d = Created(HSVD);
  if (editor::RunModal(d) != QDialog::Accepted) return;
  // The shift changed the base picture, whichever layer is selected.
  if (doc.FrameKind.isEmpty()) doc.CurrentImage.Assign(doc.Base());
  const int hue = d.GHue->value(), sat = d.GSat->value();
  actions->Record(
      QStringLiteral("Hue&Sat"),
      [&](editor::TActionRec& r) {
        r.P1 = hue;
        r.P2 = sat;
      },
      QStringLiteral("Оттенок и насыщенность"));
}

}  // namespace core
