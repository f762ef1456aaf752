// The Изображение commands that change the picture's geometry: size, crop, turns, flips.
#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "core/Forms.h"
#include "core/ImageStrip.h"
#include "core/MainForm.h"
#include "dialogs/Controls.h"
#include "dialogs/CropDialog.h"
#include "dialogs/ResizeDialog.h"
#include "editor/Guard.h"
#include "editor/Modal.h"
#include "ops/Geometry.h"

namespace core {

using dialogs::Created;

namespace {

const QString kAskFrameRemoval = QStringLiteral("Для поворота рамка будет снята. Продолжить?");

// Turns change the base picture's size: a decoration baked into it goes first.
void Turn(TMainForm& f, const char* key) {
  if (!f.ConfirmFrameRemoval()) return;
  f.undo.UndoStep.LayerIndex = editor::kBaseLayer;
  f.SaveUndoCanvas(QString());
  f.RotateFlipByName(f.doc.Base(), QString::fromLatin1(key));
  f.doc.CurrentImage.Assign(f.doc.Base());
  f.doc.NotifyChanged();
  f.RecordAction(key);
}

// Flips keep the size, so they work on the current image, decoration and all.
void Flip(TMainForm& f, const char* key) {
  f.SaveUndoEffect();
  f.RotateFlipByName(f.doc.CurrentTarget(), QString::fromLatin1(key));
  f.doc.RefreshCurrentImage();
  f.doc.NotifyChanged();
  f.RecordAction(key);
}

}  // namespace

void TMainForm::ResizeImage(gfx::Bitmap32& bitmap, int newWidth, int newHeight, int filter) {
  doc.Flatten();
  ops::ResizeBitmap(bitmap, newWidth, newHeight, filter);
  doc.NotifyChanged();
}

bool TMainForm::RotateFlipByName(gfx::Bitmap32& bitmap, const QString& name) {
  return ops::RotateFlipByName(bitmap, name.toStdString());
}

bool TMainForm::ConfirmFrameRemoval() {
  if (doc.FrameKind.isEmpty()) return true;
  if (editor::AskYesNoCancel(kAskFrameRemoval) != QMessageBox::Yes) return false;
  N41Click();
  return true;
}

void TMainForm::N41Click() {
  doc.SetSelection(nullptr);
  doc.RemoveAllLayers();
  // With no clean copy kept there is nothing to go back to: the picture stays rather
  // than becoming empty.
  if (!doc.CurrentImage.Empty()) doc.SetBase(doc.CurrentImage);
  doc.FrameKind.clear();
  undo.ForgetAll();
}

// Изображение, Размер изображения
void TMainForm::N37Click() {
  TRasm& d = Created(Rasm);
  gfx::Bitmap32& base = doc.Base();
  d.FormActivate(base.Width(), base.Height());
  if (editor::RunModal(d) != QDialog::Accepted) return;
  const ops::ResizeSettings s = d.Settings();
  // The record scales every project file alike, so it is relative to the file's own
  // picture, which the strip holds at full size.
  const gfx::Bitmap32& own = SIMG->Picture().Empty() ? base : SIMG->Picture();
  const double scaleX = static_cast<double>(s.width) / std::max(own.Width(), 1);
  const double scaleY = static_cast<double>(s.height) / std::max(own.Height(), 1);
  if (d.SizeChanged()) {
    ResizeImage(base, s.width, s.height, s.filter);
    base.stretchFilter = gfx::sfNearest;
  }
  RecordAction("Resize", ops::ResizeFactors{scaleX, scaleY, s.filter});
  doc.CurrentImage.Assign(doc.CurrentTarget());
  SetStatus(1, QStringLiteral("%1x%2").arg(base.Width()).arg(base.Height()));
}

// Изображение, Обрезать изображение
void TMainForm::N114Click() {
  TCropLa& d = Created(CropLa);
  d.FormActivate(doc.Base());
  if (editor::RunModal(d) != QDialog::Accepted) return;
  // A frame left wholly off the picture gives no plan: nothing to cut, save or record.
  const std::optional<ops::CropPlan> plan = d.CropResult();
  if (!plan) return;
  doc.SetSelection(nullptr);
  doc.RemoveAllLayers();
  SaveUndoCanvas(QString());
  const float* f = plan->fractions;
  RecordAction("Crop", ops::CropFractions{f[0], f[1], f[2], f[3]});
  ops::ApplyCrop(doc.Base(), *plan);
  // Without this a later turn that takes a decoration off would bring back the uncropped
  // picture while the crop's record stays.
  doc.RefreshCurrentImage();
  doc.NotifyChanged();
}

// Изображение, Повернуть (the handlers keep their first names, not their items').
void TMainForm::MaskosClick() { Turn(*this, "Rot90CW"); }
void TMainForm::N903Click() { Turn(*this, "Rot90CCW"); }
void TMainForm::N1801Click() { Turn(*this, "Rot180"); }

// Изображение, Отразить
void TMainForm::N106Click() { Flip(*this, "Mirror"); }
void TMainForm::N105Click() { Flip(*this, "Flip"); }

}  // namespace core
