#pragma once
// Brightness and contrast, colour balance, hue and saturation. Each dialog keeps a copy
// of the picture from its opening; a preview puts that copy back and adjusts it, and any
// closing but OK (Cancel, Esc, the title bar's close button) puts it back for good.
#include <QDialog>
#include <initializer_list>
#include <vector>

#include "gfx/Bitmap32.h"
#include "ops/Colour.h"

class QPushButton;
class QRadioButton;
class QSlider;

namespace editor {
class Editor;
}

// The brightness and balance dialogs: a copy of the current image from each opening,
// sliders that start at 0 every time, previews on the release of the mouse button over
// a slider (and after a step made with the keyboard or the wheel).
class TAdjustDialog : public QDialog {
  Q_OBJECT
 public:
  void FormActivate();  // sliders to 0, fresh copy of the current image
  void Button3Click();  // Сброс: sliders to 0, the image put back
  // OK: CurrentImage takes the image as it now is (the last preview is the result);
  // otherwise the image is put back. The copy is released either way.
  void FormClose(int result);
  void done(int result) override;
  const gfx::Bitmap32& WorkingCopy() const { return copy_; }

  QPushButton* Button1;  // OK
  QPushButton* Button2;  // Cancel
  QPushButton* Button3;  // Сброс

 protected:
  TAdjustDialog(editor::Editor& editor, QWidget* parent, const QString& caption, const char* name);
  QSlider* AddSlider(ops::Range range, const char* name, QWidget* parent);
  // Lays out the given parts above the buttons.
  void Finish(std::initializer_list<QWidget*> parts);
  // The current image, put back from the copy; false when no copy was taken.
  bool Restart();
  void PutBack();
  void Repaint();
  editor::Editor& editor_;

  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  virtual void SliderReleased(QSlider* slider) = 0;

 private:
  void ResetSliders();
  gfx::Bitmap32 copy_;
  std::vector<QSlider*> sliders_;
};

class TBrid : public TAdjustDialog {
  Q_OBJECT
 public:
  TBrid(editor::Editor& editor, QWidget* parent);
  ~TBrid() override;
  ops::BrightnessContrast Settings() const;
  void SetSettings(const ops::BrightnessContrast& s);  // sliders only, no preview

  void GaugeBar1MouseUp();  // brightness, then contrast
  void GaugeBar2MouseUp();  // contrast, then brightness

  QSlider* GaugeBar1;  // Яркость
  QSlider* GaugeBar2;  // Контраст

 protected:
  void SliderReleased(QSlider* slider) override;
};

class TGamma : public TAdjustDialog {
  Q_OBJECT
 public:
  TGamma(editor::Editor& editor, QWidget* parent);
  ~TGamma() override;
  ops::ColourBalance Settings() const;
  void SetSettings(const ops::ColourBalance& s);  // controls only, no preview

  void SetBalance();  // preview with the sliders and the chosen method
  void GaugeBar1MouseUp() { SetBalance(); }
  void GaugeBar2MouseUp() { SetBalance(); }
  void GaugeBar3MouseUp() { SetBalance(); }
  void SpeedClick() { SetBalance(); }
  void QvalClick() { SetBalance(); }

  QSlider* GaugeBar1;  // Голубой .. Красный
  QSlider* GaugeBar2;  // Пурпурный .. Зелёный
  QSlider* GaugeBar3;  // Жёлтый .. Синий
  QRadioButton* Speed;  // Высокая скорость (kept between openings)
  QRadioButton* Qval;   // Высокое качество

 protected:
  void SliderReleased(QSlider*) override { SetBalance(); }
};

// Works on the base picture only, never on a layer. The sliders keep their positions
// between openings.
class THSVD : public QDialog {
  Q_OBJECT
 public:
  THSVD(editor::Editor& editor, QWidget* parent);
  ~THSVD() override;
  ops::HueSaturation Settings() const;
  void SetSettings(const ops::HueSaturation& s);  // sliders only, no preview

  void FormActivate();  // fresh copy of the base picture
  void Button1Click();  // Просмотр: the copy, shifted by the sliders
  void OkClick();       // undo step of the picture at opening, the shift, close with OK
  void Button2Click() { reject(); }
  void Button3Click();  // Сброс: sliders only; the picture keeps the last preview
  void done(int result) override;

  QSlider* GHue;  // Оттенок
  QSlider* GSat;  // Насыщенность
  QPushButton* Button1;  // OK
  QPushButton* Button2;  // Cancel
  QPushButton* Button3;  // Сброс
  QPushButton* Button4;  // Просмотр
  const gfx::Bitmap32& WorkingCopy() const { return copy_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void PutBack();
  editor::Editor& editor_;
  gfx::Bitmap32 copy_;
};

// The windows, created at start-up (see core/Forms.cpp); null until then.
extern TBrid* Brid;
extern TGamma* Gamma;
extern THSVD* HSVD;
