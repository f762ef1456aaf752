#pragma once
// Masks "Маски": a filled background over the whole picture with a window cut by a mask
// picture from "Masks", an optional effect on the mask, a weaker background and a band
// along the inside of the window. Each preview builds the layers anew over the picture;
// OK builds them, records "Mask" and merges them. Cancel gives back the picture, the
// layers and the frame kind of the dialog's opening.
#include "dialogs/DecorDialog.h"
#include "ops/Masks.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class TColourBar;

class TMaski : public TDecorDialog {
  Q_OBJECT
 public:
  TMaski(editor::Editor& editor, QWidget* parent);
  ~TMaski() override;

  // The dialog's values with the texture window's.
  ops::MaskSettings Settings() const;
  // Writes them back as a record holds them: the colours of the chosen fill only (the
  // gradient's two for fill 2, the plain colour for fill 1), the texture window's values
  // only for fill 3; the other fills' controls keep theirs. Values are limited to the
  // controls' ranges.
  void SetSettings(const ops::MaskSettings& s);

  void FormActivate() override;  // the picture, the layers and the frame kind kept
  void FormClose() override;
  // `TMaski.Framo`: the mask's layers built anew over the base picture (every other layer
  // goes), the frame kind "MASK", both undo kinds "none", the view fitted. Loads and
  // builds before changing anything: no mask or texture chosen throws a
  // dialogs::Refusal, a file that cannot be read std::runtime_error, and nothing changes.
  void Framo();
  void UpdateObj();     // each fill's controls enabled iff it is chosen
  void MContClick();    // the contour's controls enabled iff it is on
  void ViewClick();     // MaskName := the selected cell's file
  void ViewDblClick();  // the same, then a preview
  void CondaClick();    // Выбрать текстуру: the texture window, whose OK previews at once
  void Button3Click() { PreviewClick(); }  // Просмотр
  void Button2Click() { OkClick(); }       // OK
  void NoClick() { reject(); }             // Cancel

  QTabWidget* PageControl1;
  thumbs::TTHumbview* View;
  QLineEdit* MaskName;  // hidden: the mask picture in use
  QRadioButton* ColorC;
  TColourBar* SolC;
  QRadioButton* GradientC;
  TColourBar* GK1;
  TColourBar* GK2;
  QRadioButton* TexturkaC;
  QPushButton* Button4;  // Выбрать текстуру
  QSpinBox* Opina;       // Уровень прозрачности
  QComboBox* MEFECTS;    // Эффекты маски
  QCheckBox* MCont;      // Использовать внутренний контур
  QSpinBox* MC;          // Толщина контура, точек
  TColourBar* MasColor;  // Цвет контура
  QPushButton* Button2;  // OK
  QPushButton* Button3;  // Просмотр
  QPushButton* Conda;    // Cancel

 protected:
  void Preview() override;
  bool Confirm() override;
  void Restore() override;

 private:
  dialogs::Opening opening_;  // PictureCopy, LayerCopy and the frame kind
};

// The window, created at start-up (see core/Forms.cpp); null until then.
extern TMaski* Maski;
