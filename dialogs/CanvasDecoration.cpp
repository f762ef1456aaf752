#include "dialogs/CanvasDecoration.h"

#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <stdexcept>

#include "dialogs/Controls.h"
#include "editor/Document.h"
#include "editor/Editor.h"
#include "editor/Guard.h"
#include "editor/Undo.h"

namespace dialogs {

void PutBase(editor::Editor& editor, const gfx::Bitmap32& picture) {
  if (picture.Empty()) return;  // never an empty picture in place of the photograph
  editor.Doc().SetBase(picture);
}

CanvasDecorationDialog::CanvasDecorationDialog(editor::Editor& editor, QWidget* parent, const QString& caption,
                                               const char* key, const QString& undoSource)
    : QDialog(parent), editor_(editor), key_(key), undoSource_(undoSource) {
  setWindowTitle(caption);
  setModal(true);
  const PreviewButtons b = MakePreviewButtons(this);
  Button3 = b.preview, OkButton = b.ok, Button2 = b.cancel, buttonRow_ = b.row;
  connect(Button3, &QPushButton::clicked, this, [this] { editor::Guarded([&] { Button3Click(); }); });
  connect(OkButton, &QPushButton::clicked, this, [this] { editor::Guarded([&] { OkClick(); }); });
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
  // The undo step of OK holds the picture before the decoration: the backup.
  QPointer<CanvasDecorationDialog> self(this);
  editor_.UndoSteps().SetCanvasSource(undoSource_, [self]() -> const gfx::Bitmap32& {
    static const gfx::Bitmap32 none;
    return self ? self->backup_ : none;
  });
}

void CanvasDecorationDialog::Finish(QWidget* controls) { StackAboveButtons(this, controls, buttonRow_); }

void CanvasDecorationDialog::showEvent(QShowEvent* event) {
  if (!event->spontaneous()) editor::Guarded([&] { FormActivate(); });
  QDialog::showEvent(event);
}

void CanvasDecorationDialog::FormActivate() { backup_.Assign(editor_.Doc().Base()); }

ops::DecorationResult CanvasDecorationDialog::RenderChecked() const {
  try {
    return Render();
  } catch (const std::runtime_error& e) {
    return ops::DecorationResult::Failure(e.what());
  }
}

void CanvasDecorationDialog::ShowLayer0(bool visible) {
  editor::Document& doc = editor_.Doc();
  if (doc.LayerCount() == 0) return;
  doc.Layer(0).visible = visible;
  doc.NotifyChanged();
}

void CanvasDecorationDialog::PutBack() { PutBase(editor_, backup_); }

void CanvasDecorationDialog::Take(ops::DecorationResult& result) {
  if (result.hasPicture) PutBase(editor_, result.picture);
  editor_.FitView();
}

void CanvasDecorationDialog::Draw() {
  ShowLayer0(false);
  PutBack();
  ops::DecorationResult r = RenderChecked();
  if (!r.ok()) throw std::runtime_error(r.error);
  Take(r);
}

void CanvasDecorationDialog::Button3Click() { Draw(); }

void CanvasDecorationDialog::OkClick() {
  ops::DecorationResult r = RenderChecked();
  if (!r.ok()) {
    editor::ShowError(QString::fromStdString(r.error));
    return;  // the dialog stays open, nothing changed
  }
  editor_.UndoSteps().SaveUndoCanvas(undoSource_);
  Take(r);
  editor_.SetStatus(1, QString::fromStdString(r.status));
  editor::Document& doc = editor_.Doc();
  doc.SetSelection(nullptr);
  doc.RemoveAllLayers();
  doc.FrameKind = QStringLiteral("mon");
  editor_.RecordAction(key_, RecordSettings());
  accept();
}

void CanvasDecorationDialog::reject() {
  editor::Guarded([&] {
    PutBack();
    ShowLayer0(true);
    editor_.RefreshView();
  });
  QDialog::reject();
}

void CanvasDecorationDialog::done(int result) {
  QDialog::done(result);
  FreeBackup();
}

}  // namespace dialogs
