#pragma once
// Settings of the spray, blur and wave effects. Each dialog lives from start-up to the
// end, so its controls keep the last settings; the replay writes record values into the
// same controls and calls the main window's frame routines without showing anything.
// "Просмотр" puts the picture back as it was at opening and applies the effect to it;
// Cancel, Esc and the title bar's close button all put the picture back.
#include <QDialog>
#include <functional>
#include <stdexcept>

#include "editor/Modal.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QSlider;

namespace core {
class TMainForm;
}


// The window, or a clear error when start-up has not created it.
template <class D>
D& Created(D* window) {
  if (!window) throw std::logic_error("Окно настроек не создано");
  return *window;
}

// A horizontal slider with the integer range and starting position given.
QSlider* MakeGauge(int minimum, int maximum, int position, QWidget* parent);

// The common shape: controls on top, then "Просмотр", "OK", "Cancel".
class TEffectDialogBase : public QDialog {
  Q_OBJECT
 public:
  void Button2Click() { reject(); }  // Cancel
  void Button3Click();               // Просмотр
  void reject() override;            // restores, then closes with Cancel

  QPushButton* Button1;  // OK
  QPushButton* Button2;  // Cancel
  QPushButton* Button3;  // Просмотр

 protected:
  TEffectDialogBase(core::TMainForm* main, const QString& caption);
  // Lays out the controls above the buttons and fixes the size.
  void Finish(QWidget* controls);
  virtual void Preview() = 0;
  core::TMainForm* main_;
};

class TSprayWin : public TEffectDialogBase {
  Q_OBJECT
 public:
  explicit TSprayWin(core::TMainForm* main);
  ~TSprayWin() override;
  QSlider* Value;  // spray amount 1..100

 protected:
  void Preview() override;
};

class TDeFoc : public TEffectDialogBase {
  Q_OBJECT
 public:
  explicit TDeFoc(core::TMainForm* main);
  ~TDeFoc() override;
  QSlider* Value;  // blur strength 1..100
  QCheckBox* Ras;  // Расфокусировка: one blur of that radius instead of repeated small ones

 protected:
  void Preview() override;
};

class TWaves : public TEffectDialogBase {
  Q_OBJECT
 public:
  explicit TWaves(core::TMainForm* main);
  ~TWaves() override;
  void FormActivate();  // the frequency starts at "Низкая" at every opening
  QSlider* Value;       // Амплитуда 1..100
  QSlider* Interf;      // Интерференция 1..15
  QComboBox* Nu;        // Частота: the wave style 0..2

 protected:
  void Preview() override;
  void showEvent(QShowEvent* event) override;
};

// The windows, created at start-up (see core/Forms.cpp); null until then.
extern TSprayWin* SprayWin;
extern TDeFoc* DeFoc;
extern TWaves* Waves;
