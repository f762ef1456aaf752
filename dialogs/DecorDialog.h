#pragma once
// What the decoration dialogs share: a refusal told as a message, the layers kept from an
// opening, the catalogue grid over an asset folder, and the shape of a catalogue
// decoration (a copy of the picture from each opening, "Просмотр", "OK", "Cancel").
#include <QDialog>
#include <QString>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "gfx/Bitmap32.h"
#include "gfx/Layer.h"
#include "ops/Decoration.h"
#include "thumbs/ThumbnailView.h"

class QHBoxLayout;
class QPushButton;
class QShowEvent;
class QSpinBox;

namespace editor {
class Document;
class Editor;
}  // namespace editor

namespace dialogs {

// A decoration refused before anything changed, with the program's request to the user
// ("Пожалуйста, выберите маску из каталога"): shown as a message, not as an error.
struct Refusal : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Shows what stopped a decoration: a refusal as a message, anything else as an error.
void ShowFailure(const std::exception& e);
// Runs work; what stops it is shown (ShowFailure) and the result is false.
bool TryShown(const std::function<void()>& work);

// The result's error as an exception (std::runtime_error); nothing when it succeeded.
void Check(const ops::DecorationResult& result);

// The base picture takes picture's pixels (moved, no copy); the base keeps its own draw
// mode, master alpha and stretch filter. Tells the view.
void PutBase(editor::Document& doc, gfx::Bitmap32&& picture);

// The picture, the layer stack with its selection, and the frame kind of a dialog's
// opening, to be given back exactly.
class Opening {
 public:
  // withLayers false keeps no layer (a replay's opening: the picture has none).
  void Take(const editor::Document& doc, bool withLayers = true);
  // The base picture, every layer (copies, with the kept selection) and the frame kind
  // as they were; the kept picture is handed over, so only Clear may follow.
  void GiveBack(editor::Document& doc);
  void Clear();
  const gfx::Bitmap32& Picture() const { return picture_; }

 private:
  gfx::Bitmap32 picture_;
  std::vector<gfx::BitmapLayer> layers_;
  int selected_ = -1;
  QString frameKind_;
};

// An up-down with its edit over the setting's range, starting at value.
QSpinBox* MakeUpDown(ops::Range range, int value, QWidget* parent);

// A catalogue grid over folder (read on its first paint): white, cells at most 200 × 200
// scaled to size %, gaps of 4, sorted, cells as buttons, titles below.
thumbs::TTHumbview* MakeCatalogue(QWidget* parent, const QString& folder, int size, thumbs::TScrollMode mode,
                                  bool minMemory);

}  // namespace dialogs

// The catalogue decorations: each opening keeps what it needs to give the picture back;
// "Просмотр" renders from that copy; OK renders, records and closes; Cancel, Esc and the
// title bar's close button all give back the picture (and the layers) of the opening. An
// OK that cannot render shows why, leaves the picture and the layers as they are, records
// nothing and keeps the dialog open.
class TDecorDialog : public QDialog {
  Q_OBJECT
 public:
  // The copies of an opening (the replay takes them too, without showing the dialog).
  virtual void FormActivate() = 0;
  // The copies released, whatever closed the dialog (also after a replay).
  virtual void FormClose() = 0;
  void done(int result) override;

 protected:
  TDecorDialog(editor::Editor& editor, QWidget* parent, const QString& caption, const char* name);
  // The work of the three buttons. Confirm returns false when the dialog is to stay open.
  virtual void Preview() = 0;
  virtual bool Confirm() = 0;
  virtual void Restore() = 0;

  void PreviewClick();  // Просмотр
  void OkClick();       // OK
  // "Просмотр" on the left, "OK" and "Cancel" on the right, left above them.
  QHBoxLayout* ButtonRow(QWidget* left = nullptr);
  void showEvent(QShowEvent* event) override;

  editor::Editor& editor_;
  QPushButton* previewButton_;
  QPushButton* okButton_;
  QPushButton* cancelButton_;
  bool open_ = false;  // from an opening to the closing
};
