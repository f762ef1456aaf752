#pragma once
// Classic frames "Классические рамки": an edge tile from "Super" built into a frame
// around the picture, with the optional shadow of the shadow settings. Every rendering
// starts from ClassicFrameBackup, the picture of the dialog's opening; OK saves a "holst"
// undo step of that picture, deletes the layers unmerged, renders, records
// "ClassicFrame" and marks the picture "mon".
#include "dialogs/DecorDialog.h"
#include "ops/Frames.h"

class QCheckBox;
class QLineEdit;
class QSpinBox;

class TSuper : public TDecorDialog {
  Q_OBJECT
 public:
  TSuper(editor::Editor& editor, QWidget* parent);
  ~TSuper() override;

  // The dialog's values with the shadow window's.
  ops::ClassicFrameSettings Settings() const;
  // Writes them back, the shadow window's included (limited to the controls' ranges).
  void SetSettings(const ops::ClassicFrameSettings& s);

  // A mask on the picture is merged first; then the picture is kept.
  void FormActivate() override;
  void FormClose() override;
  // `TSuper.Framing`: the frame from FRN's tile around the kept picture becomes the base
  // picture; the bottom layer is hidden. Loads and renders before changing anything:
  // a tile that cannot be read throws, and nothing changes.
  void Framing();
  void Button3Click() { PreviewClick(); }  // Просмотр; also a double click in the catalogue
  void Button4Click() { OkClick(); }       // OK
  void Button2Click() { reject(); }        // Cancel
  void Button1Click();                     // Настройка тени: a changed shadow is previewed at once

  const gfx::Bitmap32& ClassicFrameBackup() const { return backup_; }

  thumbs::TTHumbview* FView;
  QSpinBox* Dal;         // Размер рамки (в %)
  QCheckBox* FITA;       // Умещать в окне при просмотре
  QCheckBox* CheckBox1;  // Интерполяция (hidden, on)
  QLineEdit* FRN;        // hidden: the tile in use
  QPushButton* Button1;
  QPushButton* Button2;
  QPushButton* Button3;
  QPushButton* Button4;

 protected:
  void Preview() override;
  bool Confirm() override;
  void Restore() override;

 private:
  // FRN := the selected cell's file, the first cell's when none is selected.
  void TakeSelectedTile();
  ops::DecorationResult Render() const;
  void Show(ops::DecorationResult&& frame);

  gfx::Bitmap32 backup_;
  bool bottomVisible_ = true;
};

// The window, created at start-up (see core/Forms.cpp); null until then.
extern TSuper* Super;
