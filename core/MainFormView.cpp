// Zoom, fitting and the full-screen view. None of them changes the picture, so the
// modified flag is put back after the view reports the new scale.
#include <QLineEdit>
#include <QSignalBlocker>

#include "core/Forms.h"
#include "core/FullScreen.h"
#include "core/ImageStrip.h"
#include "core/ImageView.h"
#include "core/MainForm.h"
#include "core/ZoomMath.h"
#include "editor/Modal.h"

namespace core {

float TMainForm::Scale() const { return ImgView->Scale(); }

void TMainForm::SetViewScale(float scale) {
  doc.SavedModifiedFlag = doc.ModifiedFlag;
  ImgView->SetScale(scale);
  doc.ModifiedFlag = doc.SavedModifiedFlag;
}

void TMainForm::ZoomTo(float scale) {
  SetViewScale(scale);
  const QSignalBlocker block(ScaleCombo);
  ScaleCombo->setEditText(PercentText(scale));
}

void TMainForm::ImgViewMouseWheelDown() { ZoomTo(WheelZoomIn(Scale())); }
void TMainForm::ImgViewMouseWheelUp() { ZoomTo(WheelZoomOut(Scale())); }

void TMainForm::ScaleComboChange() {
  const ScaleTextResult r = ParseScaleText(ScaleCombo->currentText(), Scale());
  if (!r.act) return;  // emptied: the user is still typing
  if (r.accepted) SetViewScale(r.scale);
  const QSignalBlocker block(ScaleCombo);
  ScaleCombo->setEditText(r.text);
  if (QLineEdit* edit = ScaleCombo->lineEdit()) edit->setCursorPosition(r.cursor);
}

void TMainForm::N1002Click() { ZoomTo(1.0f); }

void TMainForm::N35Click() {
  float s = Scale();
  const QSize client = ImgView->ClientSize();
  if (!FitToWindowScale(doc.Base().Width(), doc.Base().Height(), client.width(), client.height(), s)) return;
  ZoomTo(s);
}

void TMainForm::SIMGResize() { SIMG->Fit(); }

void TMainForm::LimitorChange() { ShowProjectImage(); }

void TMainForm::N13Click() {
  doc.RenderComposite();
  if (Full) {
    Full->SetPicture(doc.CompositeBitmap);
    editor::RunModal(*Full);
  }
  doc.CompositeBitmap.Clear();
  ImgView->viewport()->update();
}

}  // namespace core
