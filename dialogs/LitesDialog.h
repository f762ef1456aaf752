#pragma once
// Light frames "Лёгкие рамки": a whole frame picture from "Lite" stretched over the
// picture (and an optional white margin), the colour at its centre cut out, merged at
// once. Every rendering starts from the picture of the dialog's opening; Cancel gives
// that picture and the layers of the opening back.
#include "dialogs/DecorDialog.h"
#include "ops/LiteFrame.h"

class QLineEdit;
class QSpinBox;

class TLites : public TDecorDialog {
  Q_OBJECT
 public:
  TLites(editor::Editor& editor, QWidget* parent);
  ~TLites() override;

  ops::LiteFrameSettings Settings() const;
  void SetSettings(const ops::LiteFrameSettings& s);  // Dal limited to its range

  void FormActivate() override;  // PictureCopy and the layers kept
  void FormClose() override;
  // `TLites.LiteFrame`: the frame of LName over PictureCopy, merged into the base picture
  // (no layer remains, both undo kinds "none"), then the view fitted. Loads and renders
  // before changing anything: a frame that cannot be read throws, and nothing changes.
  void LiteFrame();
  // The replay: the copy taken from the base picture as an opening takes it (no layers
  // kept), LiteFrame, the copy freed.
  void ReplayFrame();
  void Button3Click() { PreviewClick(); }  // Просмотр
  void Button4Click() { OkClick(); }       // OK
  void Button2Click() { reject(); }        // Cancel

  const gfx::Bitmap32& PictureCopy() const { return opening_.Picture(); }

  thumbs::TTHumbview* FView;
  QSpinBox* Dal;    // Отдалить (в %)
  QLineEdit* LName; // hidden: the frame picture in use
  QPushButton* Button2;
  QPushButton* Button3;
  QPushButton* Button4;

 protected:
  void Preview() override;
  bool Confirm() override;
  void Restore() override;

 private:
  dialogs::Opening opening_;  // PictureCopy and LayerCopy
};

// The window, created at start-up (see core/Forms.cpp); null until then.
extern TLites* Lites;
