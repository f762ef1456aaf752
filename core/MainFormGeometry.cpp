// The Изображение commands that change the picture's geometry: size, crop, turns, flips.
#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "core/Forms.h"
#include "core/ImageStrip.h"
#include "core/MainForm.h"
#include "editor/Guard.h"
#include "ops/CropDialog.h"
#include "ops/EffectDialogs.h"
#include "ops/Geometry.h"
#include "ops/ResizeDialog.h"

namespace core {

namespace {

const QString kAskFrameRemoval = QStringLiteral("Для поворота рамка будет снята. Продолжить?");

template <class D>
D& Window(D* dialog) {
  if (!dialog) throw std::logic_error("Окно геометрии не создано");
  return *dialog;
}

const ops::TurnCommand& Command(const char* key) {
  for (const ops::TurnCommand& c : ops::kTurnCommands)
    if (std::string_view(c.key) == key) return c;
  throw std::logic_error("Неизвестный поворот");
}

void Record(TMainForm& f, const ops::TurnCommand& c) {
  f.actions->Record(QString::fromLatin1(c.key), nullptr, QString::fromUtf8(c.caption));
}

// Turns change the base picture's size: a decoration baked into it goes first.
void Turn(TMainForm& f, const char* key) {
  const ops::TurnCommand& c = Command(key);
  if (!f.ConfirmFrameRemoval()) return;
  f.undo.UndoStep.LayerIndex = editor::kBaseLayer;
  f.SaveUndoCanvas(QString());
  f.RotateFlipByName(f.doc.Base(), QString::fromLatin1(c.key));
  f.doc.CurrentImage.Assign(f.doc.Base());
  f.doc.NotifyChanged();
  Record(f, c);
}

// Flips keep the size, so they work on the current image, decoration and all.
void Flip(TMainForm& f, const char* key) {
  const ops::TurnCommand& c = Command(key);
  f.SaveUndoEffect();
  f.RotateFlipByName(f.doc.CurrentTarget(), QString::fromLatin1(c.key));
  f.RefreshCurrentImage();
  f.doc.NotifyChanged();
  Record(f, c);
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
  TRasm& d = Window(Rasm);
  gfx::Bitmap32& base = doc.Base();
  d.FormActivate(base.Width(), base.Height());
  if (editor::RunModal(d) != QDialog::Accepted) return;
  const int width = d.NewWidth(), height = d.NewHeight(), method = d.ResampleIndex();
  // The record scales every project file alike, so it is relative to the file's own
  // picture, which the strip holds at full size.
  const gfx::Bitmap32& own = SIMG->Picture().Empty() ? base : SIMG->Picture();
  const double scaleX = static_cast<double>(width) / std::max(own.Width(), 1);
  const double scaleY = static_cast<double>(height) / std::max(own.Height(), 1);
  if (d.SizeChanged()) {
    ResizeImage(base, width, height, method);
    base.stretchFilter = gfx::sfNearest;
  }
  actions->Record(
      QStringLiteral("Resize"),
      [&](editor::TActionRec& r) {
        r.ScaleX = scaleX;
        r.ScaleY = scaleY;
        r.K0 = method;
      },
      QString::fromUtf8(ops::kResizeCaption));
  doc.CurrentImage.Assign(doc.CurrentTarget());
  SetStatus(1, QStringLiteral("%1x%2").arg(base.Width()).arg(base.Height()));
}

// Изображение, Обрезать изображение
void TMainForm::N114Click() {
  TCropLa& d = Window(CropLa);
  d.FormActivate(doc.Base());
  if (editor::RunModal(d) != QDialog::Accepted) return;
  // A frame left wholly off the picture gives no plan: nothing to cut, save or record.
  const std::optional<ops::CropPlan> plan = d.CropResult();
  if (!plan) return;
  doc.SetSelection(nullptr);
  doc.RemoveAllLayers();
  SaveUndoCanvas(QString());
  actions->Record(
      QStringLiteral("Crop"),
      [&](editor::TActionRec& r) {
        r.F1 = plan->fractions[0];
        r.F2 = plan->fractions[1];
        r.F3 = plan->fractions[2];
        r.F4 = plan->fractions[3];
      },
      QString::fromUtf8(ops::kCropCaption));
  ops::ApplyCrop(doc.Base(), *plan);
  // Without this a later turn that takes a decoration off would bring back the uncropped
  // picture while the crop's record stays.
  RefreshCurrentImage();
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
