#pragma once
// "Рельефный контур": nested bevel rings on the picture's own edge, or on a margin of a
// chosen colour added around it (CanvasDecorationDialog says how the buttons work).
#include "dialogs/CanvasDecoration.h"
#include "ops/Relief.h"

class QLabel;
class QRadioButton;
class QSpinBox;
class QToolButton;

namespace dialogs {
class ColourPanel;
}

class TRaiser : public dialogs::CanvasDecorationDialog {
  Q_OBJECT
 public:
  TRaiser(editor::Editor& editor, QWidget* parent);
  ~TRaiser() override;

  ops::RaiserSettings Settings() const;
  // Each value limited to its control's range; the margin controls follow OutBor.
  void SetSettings(const ops::RaiserSettings& s);

  void FormActivate() override;  // the backup; the margin controls enabled iff OutBor
  void ButtonYESClick() { Draw(); }  // the drawing that preview, OK and the replay use
  void OKIt() { OkClick(); }  // OK
  void UpdateMargin();  // CheckBox1Click, OutBorClick

  QSpinBox* UpDown1;  // Толщина (в %)
  QRadioButton* CheckBox1;  // Внутреннее обрамление
  QRadioButton* OutBor;     // Внешнее обрамление
  dialogs::ColourPanel* Panel2;  // Цвет рамки
  QToolButton* Sb2;
  QSpinBox* Gran;  // Граница (в %)
  QPushButton* ButtonYES;  // OK

 protected:
  ops::DecorationResult Render() const override;
  std::any RecordSettings() const override { return Settings(); }
};

// The window, created at start-up (see core/Forms.cpp); null until then.
extern TRaiser* Raiser;
