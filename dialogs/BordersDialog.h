#pragma once
// "Простые границы": the canvas grows by a band on every side, filled with a gradient, a
// texture or one of the 38 patterns, with a coloured ring around the picture and an
// optional bevelled edge (CanvasDecorationDialog says how the buttons work). The pattern
// list always holds its 38 items; a pattern whose file is missing shows a blank icon and
// is refused when it is used.
#include "dialogs/CanvasDecoration.h"
#include "ops/Borders.h"

class QCheckBox;
class QListWidget;
class QRadioButton;
class QSpinBox;
class QToolButton;

namespace dialogs {
class ColourPanel;
}

class TSbor : public dialogs::CanvasDecorationDialog {
  Q_OBJECT
 public:
  TSbor(editor::Editor& editor, QWidget* parent);
  ~TSbor() override;

  // The controls, with the texture window's file and size entry.
  ops::BorderSettings Settings() const;
  // Each value limited to its control's range (Cont to Wd − 1); the texture's file goes
  // to the texture window, whose size entry stays as it is (records have no field for
  // it). The fill kind and the pattern must be ones the dialog has (the replay checks).
  void SetSettings(const ops::BorderSettings& s);

  // The 38 pattern icons from the program folder's "Patterns".
  void FormCreate();
  // Cont's maximum, the first pattern, the backup, the enabled controls.
  void FormActivate() override;
  // TMainForm.ApplySimpleBorder: the border drawn from the backup (Draw).
  void ApplySimpleBorder() { Draw(); }
  void Button3Click() { PreviewClick(); }  // Просмотр
  void Button1Click() { OkClick(); }       // OK
  void Button4Click();  // Выбрать: the texture window, whose OK redraws the border
  void UpdateObj();     // the controls of the chosen fill enabled, the others not
  void Edit1Change();   // Cont's maximum follows Wd

  QSpinBox* Cont;                // Толщина of the ring
  dialogs::ColourPanel* Panel1;  // Цвет of the ring
  QSpinBox* Wd;                  // Толщина of the band (its edit is Edit1)
  QCheckBox* Relief;
  QRadioButton* Gradient;
  dialogs::ColourPanel* k1;
  dialogs::ColourPanel* k2;
  QRadioButton* Texturka;
  QPushButton* Button4;  // Выбрать
  QRadioButton* CheckBox1;  // Использовать орнамент
  QListWidget* ListView1;
  QPushButton* Button1;  // OK

 protected:
  ops::DecorationResult Render() const override;
  std::any RecordSettings() const override { return Settings(); }
};

// The window, created at start-up (see core/Forms.cpp); null until then.
extern TSbor* Sbor;
