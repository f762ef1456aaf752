#pragma once
// The shadow settings "Настройка тени", used by the shadow command and by the classic
// frames' optional shadow. The window has only OK; its title bar's close button cancels.
// It lives from start-up to the end, so its controls keep the last settings.
#include <QDialog>

#include "ops/Shadow.h"

class QCheckBox;
class QPushButton;
class QSpinBox;
class TColourBar;

class TShadow : public QDialog {
  Q_OBJECT
 public:
  explicit TShadow(QWidget* parent);
  ~TShadow() override;

  ops::ShadowSettings Settings() const;
  // The replay writes a record's values here (limited to the controls' ranges); the
  // value controls follow the switch.
  void SetSettings(const ops::ShadowSettings& s);

  void CheckBox2Click();  // the value controls enabled iff the shadow is on
  void Button4Click();    // OK

  QCheckBox* CheckBox2;  // Использовать тень
  QSpinBox* Shada;       // Отдалённость тени
  QSpinBox* Rasm;        // Размытость тени
  TColourBar* ColBar;    // Цвет фона
  QPushButton* Button4;  // OK
};

// The window, created at start-up (see core/Forms.cpp); null until then.
extern TShadow* Shadow;
