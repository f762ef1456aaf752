#pragma once
// "Размер изображения": new width and height of the base picture, with the size in
// kilobytes and the resampling method.
#include <QDialog>

#include "ops/Geometry.h"

class QCheckBox;
class QComboBox;
class QSpinBox;

class TRasm : public QDialog {
  Q_OBJECT
 public:
  explicit TRasm(QWidget* parent = nullptr);

  // Fills the fields for a width × height base picture; sets off no proportional update.
  void FormActivate(int width, int height);

  // The size, method and "Сохранять пропорции" as the fields hold them; SetSettings sets
  // off no proportional update.
  ops::ResizeSettings Settings() const;
  void SetSettings(const ops::ResizeSettings& s);

  int NewWidth() const;
  int NewHeight() const;
  int ResampleIndex() const;  // 0 nearest, 1 bilinear, 2 spline
  // True when the chosen size differs from the picture's size given at opening.
  bool SizeChanged() const;
  double AspectRatio() const { return ratio_; }

  QSpinBox* Edit1;  // width
  QSpinBox* Edit2;  // height
  QSpinBox* Edit3;  // kilobytes
  QCheckBox* Prop;
  QComboBox* Resample;

  void Edit1Change();
  void Edit2Change();
  void Edit3Change();

 private:
  void SetKilobytes(int64_t kb);

  int baseWidth_ = 0;
  int baseHeight_ = 0;
  double ratio_ = 0;  // width / height at the last opening, 0 before the first
};
