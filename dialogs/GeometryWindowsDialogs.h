#pragma once
// Canvas size, free rotation and perspective windows. They are created with the other
// windows but nothing opens them; only the perspective window's idle hook runs.
#include <QDialog>
#include <QImage>

#include <cstdint>

#include "ops/Range.h"

class QCheckBox;
class QFrame;
class QSlider;
class QSpinBox;

// Colours are Windows colour values 0x00BBGGRR.
struct CanvasSettings {
  static constexpr ops::Range kSide{1, 10000};
  int width = 1, height = 1;
  uint32_t extension = 0x00FFFFFF;
  bool centre = false;
};
struct RotationSettings {
  static constexpr ops::Range kAngle{-180, 180};
  int angle = 0;
  bool bilinear = false;
};
struct PerspectiveSettings {
  bool bilinear = false;
  uint32_t background = 0x00FFFFFF;
};

class THolst : public QDialog {
  Q_OBJECT
 public:
  explicit THolst(QWidget* parent = nullptr);
  CanvasSettings Settings() const;
  void SetSettings(const CanvasSettings& s);
  QSpinBox* NewWidth;
  QSpinBox* NewHeight;
  QFrame* ExtensionColor;
  QCheckBox* PlaceToCenter;
  QWidget* Preview;
};

class TPovor : public QDialog {
  Q_OBJECT
 public:
  explicit TPovor(QWidget* parent = nullptr);
  RotationSettings Settings() const;
  void SetSettings(const RotationSettings& s);
  QSlider* Angle;
  QCheckBox* Bilinear;
};

// The preview of the perspective window: a bitmap the size of the control.
class GeometryPreview : public QWidget {
  Q_OBJECT
 public:
  explicit GeometryPreview(QWidget* parent = nullptr);
  QImage bitmap;

 protected:
  void paintEvent(QPaintEvent*) override;
};

class TProGeomo : public QDialog {
  Q_OBJECT
 public:
  // Creating the window installs AppEventsIdle as the application's idle hook for the
  // rest of the run.
  explicit TProGeomo(QWidget* parent = nullptr);
  PerspectiveSettings Settings() const;
  void SetSettings(const PerspectiveSettings& s);

  // One idle pass: moves the phase of the dashed outline on and asks the hidden
  // preview to repaint.
  void AppEventsIdle();

  float StippleCounter() const { return stippleCounter_; }
  int IdlePasses() const { return idlePasses_; }

  GeometryPreview* Dst;
  QCheckBox* Bilinear;
  QFrame* BackgroundColor;

 private:
  void DoTransform();

  int draggedCorner_ = -1;
  float stippleCounter_ = 0;
  int idlePasses_ = 0;
};
