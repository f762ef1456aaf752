#pragma once
// Settings of the spray, blur and wave effects. Each dialog lives from start-up to the
// end, so its controls keep the last settings; the replay writes a record's settings into
// the same controls (SetSettings) and runs Apply without showing anything.
// "Просмотр" puts the picture back as it was at opening and applies the effect to it;
// Cancel, Esc and the title bar's close button all put the picture back.
#include <QDialog>
#include <functional>

#include "gfx/Dib24.h"
#include "ops/Vortfx.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QSlider;

namespace editor {
class Document;
class Editor;
}  // namespace editor

namespace dialogs {

// One run of the effect frame on the document's current image: the side copies
// (BeforeEffectBitmap, and AlphaBackup for a layer) are refilled, the effect works on a
// 24-bit copy, and the image takes the result only when effect returns true. Nothing is
// recorded.
void RunEffect(editor::Document& doc, const std::function<bool(gfx::Dib24&)>& effect);

}  // namespace dialogs

// The common shape: controls on top, then "Просмотр", "OK", "Cancel".
class TEffectDialogBase : public QDialog {
  Q_OBJECT
 public:
  void Button2Click() { reject(); }  // Cancel
  void Button3Click();               // Просмотр
  void reject() override;            // restores, then closes with Cancel
  // The effect with the dialog's settings on the current image, as OK has it applied;
  // works whether or not the dialog is shown.
  virtual void Apply() = 0;

  QPushButton* Button1;  // OK
  QPushButton* Button2;  // Cancel
  QPushButton* Button3;  // Просмотр

 protected:
  TEffectDialogBase(editor::Editor& editor, QWidget* parent, const QString& caption);
  // Lays out the controls above the buttons and fixes the size.
  void Finish(QWidget* controls);
  editor::Editor& editor_;
};

class TSprayWin : public TEffectDialogBase {
  Q_OBJECT
 public:
  TSprayWin(editor::Editor& editor, QWidget* parent);
  ~TSprayWin() override;
  ops::SpraySettings Settings() const;
  void SetSettings(const ops::SpraySettings& s);
  void Apply() override;

  QSlider* Value;  // spray amount
};

class TDeFoc : public TEffectDialogBase {
  Q_OBJECT
 public:
  TDeFoc(editor::Editor& editor, QWidget* parent);
  ~TDeFoc() override;
  ops::BlurSettings Settings() const;
  void SetSettings(const ops::BlurSettings& s);
  void Apply() override;

  QSlider* Value;  // blur strength
  QCheckBox* Ras;  // Расфокусировка
};

class TWaves : public TEffectDialogBase {
  Q_OBJECT
 public:
  TWaves(editor::Editor& editor, QWidget* parent);
  ~TWaves() override;
  ops::WaveSettings Settings() const;
  void SetSettings(const ops::WaveSettings& s);
  void Apply() override;
  void FormActivate();  // the frequency starts at "Низкая" at every opening

  QSlider* Value;   // Амплитуда
  QSlider* Interf;  // Интерференция
  QComboBox* Nu;    // Частота: the wave style

 protected:
  void showEvent(QShowEvent* event) override;
};

// The windows, created at start-up (see core/Forms.cpp); null until then.
extern TSprayWin* SprayWin;
extern TDeFoc* DeFoc;
extern TWaves* Waves;
