#pragma once
// "Украшения": a picture of the clip-art folder placed in a corner or the centre of the
// photograph as a layer, one colour keyed out. The catalogue is read once, at start-up.
// "Просмотр" and OK place the chosen picture (replacing every layer); OK then records the
// action and flattens the layer into the picture. Nothing is chosen: both are disabled.
// Cancel, Esc and the title bar's close button delete the layers.
#include <QStringList>

#include "dialogs/DecorDialog.h"
#include "ops/ClipArt.h"

class QComboBox;
class QListWidget;
class QSpinBox;

namespace thumbs {
class ThumbGrid;
}

class TDecora : public TDecorDialog {
  Q_OBJECT
 public:
  TDecora(editor::Editor& editor, QWidget* parent);
  ~TDecora() override;

  ops::DecorationSettings Settings() const;
  // DecFile and the controls; the position must be one of LocBox's entries (the replay
  // checks it), the size and transparency are limited to their ranges.
  void SetSettings(const ops::DecorationSettings& s);

  // Fills the catalogue with every picture of the program folder's "Decor" (a file that
  // cannot be read keeps a blank entry and is refused when chosen) and selects entry 0.
  void FormCreate();
  // Loads DecFile (a recorded path that is elsewhere is looked up by its name in "Decor")
  // and, once it is placed, replaces every layer by the decoration's layer and selects it.
  // Throws std::runtime_error with the loader's text; nothing changes then.
  void PlaceDecoration();
  void Button3Click() { PreviewClick(); }  // Просмотр
  void Button4Click() { OkClick(); }       // OK
  // No copies: this window takes none when it is activated.
  void FormActivate() override {}
  void FormClose() override {}

  // The files of the catalogue, in its order (entry i of DAVIS is file i).
  const QStringList& Files() const { return files_; }
  QString DecFile;  // the clip-art to place

  QListWidget* DAVIS;
  thumbs::ThumbGrid* grid;
  QComboBox* LocBox;  // Положение
  QSpinBox* DeSize;   // Размер
  QSpinBox* OpsCh;    // Прозрачность
  QPushButton* Button3;  // Просмотр
  QPushButton* Button4;  // OK
  QPushButton* Button2;  // Cancel

 protected:
  void Preview() override;
  bool Confirm() override;
  void Restore() override;  // every layer goes

 private:
  bool TakeChosen();  // DecFile := the chosen entry's file; false when none is chosen
  void UpdateButtons();
  QStringList files_;
};

// The window, created at start-up (see core/Forms.cpp); null until then.
extern TDecora* Decora;
