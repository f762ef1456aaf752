#pragma once
// What the borders and relief dialogs share: each draws its decoration on a copy of the
// base picture taken at every activation (the backup), so previews never stack, and
// replaces the base picture with the result.
//
// "Просмотр" hides layer 0 and draws from the backup. OK works the result out first; when
// that fails it says why and the dialog stays open with nothing changed. Otherwise the
// undo step ("holst") takes the backup, the result becomes the base picture, the status
// bar shows its size, every layer goes, the frame kind becomes "mon" and the action is
// recorded. Cancel, Esc and the title bar's close button put the backup back and show
// layer 0 again. Closing empties the backup.
//
// The replay calls FormActivate, writes the record's settings, calls Draw and FormClose;
// it saves no undo step and records nothing.
#include <any>

#include "dialogs/DecorDialog.h"
#include "gfx/Bitmap32.h"
#include "ops/Decoration.h"

namespace dialogs {

class CanvasDecorationDialog : public TDecorDialog {
  Q_OBJECT
 public:
  // Takes the backup (a fresh copy of the base picture); subclasses add their own steps.
  void FormActivate() override;
  void FormClose() override { backup_.Clear(); }
  // Base picture := the backup, then the decoration drawn from it with the current
  // controls, and the view fitted. Throws with the text of a failure (the base picture is
  // then the backup).
  void Draw();
  const gfx::Bitmap32& Backup() const { return backup_; }

  QPushButton* Button3;   // Просмотр
  QPushButton* OkButton;  // OK
  QPushButton* Button2;   // Cancel

 protected:
  // key: the record's key; undoSource: the name the backup is registered under for the
  // undo step.
  CanvasDecorationDialog(editor::Editor& editor, QWidget* parent, const QString& caption, const char* name,
                         const char* key, const QString& undoSource);
  // Lays out the controls above the buttons.
  void Finish(QWidget* controls);
  // The decoration of the backup with the current controls; changes nothing. May throw
  // (an asset that cannot be read, a refusal).
  virtual ops::DecorationResult Render() const = 0;
  // The settings struct the record is written from.
  virtual std::any RecordSettings() const = 0;

  void Preview() override { Draw(); }
  bool Confirm() override;
  void Restore() override;

 private:
  void ShowLayer0(bool visible);
  void PutBack();
  void Take(ops::DecorationResult& result);

  gfx::Bitmap32 backup_;
  const char* key_;
  QString undoSource_;
};

}  // namespace dialogs
