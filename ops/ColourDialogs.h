#pragma once
// Brightness and contrast, colour balance, hue and saturation. Each dialog keeps a copy
// of the picture from its opening; a preview puts that copy back and adjusts it, and any
// closing but OK (Cancel, Esc, the title bar's close button) puts it back for good.
#include <QDialog>

#include "gfx/Bitmap32.h"

class QPushButton;
class QRadioButton;
class QSlider;

namespace core {
class TMainForm;
}

// Previews on the release of the mouse button over a slider, and after a step made
// with the keyboard or the wheel.
class TSliderPreviewDialog : public QDialog {
  Q_OBJECT
 protected:
  using QDialog::QDialog;
  void WatchSlider(QSlider* slider);
  bool eventFilter(QObject* watched, QEvent* event) override;
  // Runs when the user lets go of (or steps) that slider.
  virtual void SliderReleased(QSlider* slider) = 0;
};

class TBrid : public TSliderPreviewDialog {
  Q_OBJECT
 public:
  explicit TBrid(core::TMainForm* main);
  ~TBrid() override;

  void FormActivate();       // sliders to 0, fresh copy of the current image
  void GaugeBar1MouseUp();   // brightness, then contrast
  void GaugeBar2MouseUp();   // contrast, then brightness
  void Button3Click();       // Сброс
  void FormClose(int result);
  void done(int result) override;

  QSlider* GaugeBar1;  // Яркость −200..200
  QSlider* GaugeBar2;  // Контраст −200..200
  QPushButton* Button1;
  QPushButton* Button2;
  QPushButton* Button3;
  const gfx::Bitmap32& WorkingCopy() const { return copy_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void SliderReleased(QSlider* slider) override;

 private:
  void PutBack();
  core::TMainForm* main_;
  gfx::Bitmap32 copy_;
};

class TGamma : public TSliderPreviewDialog {
  Q_OBJECT
 public:
  explicit TGamma(core::TMainForm* main);
  ~TGamma() override;

  void FormActivate();  // sliders to 0, fresh copy; the method stays as last chosen
  void SetBalance();    // preview with the sliders and the chosen method
  void GaugeBar1MouseUp() { SetBalance(); }
  void GaugeBar2MouseUp() { SetBalance(); }
  void GaugeBar3MouseUp() { SetBalance(); }
  void SpeedClick() { SetBalance(); }
  void QvalClick() { SetBalance(); }
  void Button3Click();  // Сброс
  void FormClose(int result);
  void done(int result) override;

  QSlider* GaugeBar1;  // Голубой .. Красный, −50..50
  QSlider* GaugeBar2;  // Пурпурный .. Зелёный
  QSlider* GaugeBar3;  // Жёлтый .. Синий
  QRadioButton* Speed;  // Высокая скорость
  QRadioButton* Qval;   // Высокое качество
  QPushButton* Button1;
  QPushButton* Button2;
  QPushButton* Button3;
  const gfx::Bitmap32& WorkingCopy() const { return copy_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void SliderReleased(QSlider*) override { SetBalance(); }

 private:
  void PutBack();
  core::TMainForm* main_;
  gfx::Bitmap32 copy_;
};

// Works on the base picture only, never on a layer. The sliders keep their positions
// between openings.
class THSVD : public QDialog {
  Q_OBJECT
 public:
  explicit THSVD(core::TMainForm* main);
  ~THSVD() override;

  void FormActivate();  // fresh copy of the base picture
  void Button1Click();  // Просмотр: the copy, shifted by the sliders
  void OkClick();       // undo step of the picture at opening, the shift, close with OK
  void Button2Click() { reject(); }
  void Button3Click();  // Сброс: sliders only; the picture keeps the last preview
  void done(int result) override;

  QSlider* GHue;  // Оттенок −180..180
  QSlider* GSat;  // Насыщенность −100..100
  QPushButton* Button1;  // OK
  QPushButton* Button2;  // Cancel
  QPushButton* Button3;  // Сброс
  QPushButton* Button4;  // Просмотр
  const gfx::Bitmap32& WorkingCopy() const { return copy_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void PutBack();
  core::TMainForm* main_;
  gfx::Bitmap32 copy_;
};

// The windows, created at start-up (see core/Forms.cpp); null until then.
extern TBrid* Brid;
extern TGamma* Gamma;
extern THSVD* HSVD;
