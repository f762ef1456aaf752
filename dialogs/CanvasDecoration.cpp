/*
 * Runs the preview, OK and cancel steps for dialogs that replace the whole base picture.
 * FormActivate must come first, because backup_ is the source for Render, for putting the picture
 * back and for the undo step. Draw and Confirm both go through Render, Check and Take.
 */
#include "dialogs/CanvasDecoration.h"

#include <QPointer>
#include <QVBoxLayout>

#include "editor/Document.h"
#include "editor/Editor.h"
#include "editor/Undo.h"

namespace dialogs {

CanvasDecorationDialog::CanvasDecorationDialog(editor::Editor& editor, QWidget* parent, const QString& caption,
                                               const char* name, const char* key, const QString& undoSource)
    : TDecorDialog(editor, parent, caption, name), key_(key), undoSource_(undoSource) {
  Button3 = previewButton_, OkButton = okButton_, Button2 = cancelButton_;
  // The undo step of OK holds the picture before the decoration: the backup.
  QPointer<CanvasDecorationDialog> self(this);
  // The registered function can be called after the dialog is gone, so it holds a QPointer; as it
  // returns a reference, the empty picture it then gives must be static.
  editor_.UndoSteps().SetCanvasSource(undoSource_, [self]() -> const gfx::Bitmap32& {
    static const gfx::Bitmap32 none;
    return self ? self->backup_ : none;
  });
}

void CanvasDecorationDialog::Finish(QWidget* controls) {
  auto* v = new QVBoxLayout(this);
  v->addWidget(controls);
  v->addLayout(ButtonRow());
  v->setSizeConstraint(QLayout::SetFixedSize);
}

void CanvasDecorationDialog::FormActivate() { backup_.Assign(editor_.Doc().Base()); }

void CanvasDecorationDialog::ShowLayer0(bool visible) {
  editor::Document& doc = editor_.Doc();
  if (doc.LayerCount() == 0) return;
  doc.Layer(0).visible = visible;
  doc.NotifyChanged();
}

// Never an empty picture in place of the photograph.
void CanvasDecorationDialog::PutBack() {
  if (!backup_.Empty()) editor_.Doc().SetBase(backup_);
}

void CanvasDecorationDialog::Take(ops::DecorationResult& result) {
  if (result.hasPicture && !result.picture.Empty()) PutBase(editor_.Doc(), std::move(result.picture));
  editor_.FitView();
}

// When Render or Check throws, layer 0 stays hidden until Restore shows it.
void CanvasDecorationDialog::Draw() {
  ShowLayer0(false);
  PutBack();
  ops::DecorationResult r = Render();
  Check(r);
  Take(r);
}

// Render uses only the backup, so OK gives the same result with or without a preview before it.
bool CanvasDecorationDialog::Confirm() {
  ops::DecorationResult r = Render();
  Check(r);  // refused: the dialog stays open, nothing changed
  editor_.UndoSteps().SaveUndoCanvas(undoSource_);
  const QString status = QString::fromStdString(r.status);
  Take(r);
  editor_.SetStatus(1, status);
  editor::Document& doc = editor_.Doc();
  // The selection is a layer pointer, so it is cleared before the layers are removed.
  doc.SetSelection(nullptr);
  doc.RemoveAllLayers();
  doc.FrameKind = QStringLiteral("mon");
  editor_.RecordAction(key_, RecordSettings());
  return true;
}

void CanvasDecorationDialog::Restore() {
  PutBack();
  ShowLayer0(true);
  editor_.RefreshView();
}

}  // namespace dialogs
