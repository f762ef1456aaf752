#pragma once
// What the borders and relief dialogs share: each draws its decoration on a copy of the
// base picture taken at every activation (the backup), so previews never stack, and
// replaces the base picture with the result.
//
// "Просмотр" hides layer 0 and draws from the backup. OK first works the result out; when
// that fails it shows the error and the dialog stays open with nothing changed. Otherwise
// the undo step ("holst") takes the backup, the result becomes the base picture, the
// status bar shows its size, every layer goes, the frame kind becomes "mon" and the action
// is recorded. Cancel, Esc and the title bar's close button put the backup back and show
// layer 0 again. Closing empties the backup.
//
// The replay calls FormActivate, writes the record's settings, calls Draw and frees the
// backup (FreeBackup); it saves no undo step and records nothing.
#include <QDialog>
#include <any>
#include <string>

#include "gfx/Bitmap32.h"
#include "ops/Decoration.h"

class QHBoxLayout;
class QPushButton;
class QShowEvent;

namespace editor {
class Editor;
}

namespace dialogs {

class CanvasDecorationDialog : public QDialog {
  Q_OBJECT
 public:
  // Takes the backup (a fresh copy of the base picture); subclasses add their own steps.
  virtual void FormActivate();
  // Base picture := the backup, then the decoration drawn from it with the current
  // controls, and the view fitted. Throws std::runtime_error with the text of a failure
  // (the base picture is then the backup).
  void Draw();
  void Button3Click();  // Просмотр
  void OkClick();       // OK
  void reject() override;
  void done(int result) override;
  void FreeBackup() { backup_.Clear(); }
  const gfx::Bitmap32& Backup() const { return backup_; }

  QPushButton* Button3;  // Просмотр
  QPushButton* OkButton;
  QPushButton* Button2;  // Cancel

 protected:
  // key: the record's key; undoSource: the name the backup is registered under for the
  // undo step.
  CanvasDecorationDialog(editor::Editor& editor, QWidget* parent, const QString& caption, const char* key,
                         const QString& undoSource);
  // Lays out the controls above the buttons.
  void Finish(QWidget* controls);
  // The decoration of the backup with the current controls; touches nothing.
  virtual ops::DecorationResult Render() const = 0;
  // The settings struct the record is written from.
  virtual std::any RecordSettings() const = 0;
  void showEvent(QShowEvent* event) override;

  editor::Editor& editor_;

 private:
  ops::DecorationResult RenderChecked() const;  // a loader's exception as an error result
  void PutBack();
  void ShowLayer0(bool visible);
  void Take(ops::DecorationResult& result);

  gfx::Bitmap32 backup_;
  QHBoxLayout* buttonRow_;
  const char* key_;
  QString undoSource_;
};

// Base picture := picture (nothing when picture is empty), reported to the view.
void PutBase(editor::Editor& editor, const gfx::Bitmap32& picture);

}  // namespace dialogs
