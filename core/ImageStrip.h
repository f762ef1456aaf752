#pragma once
// ImageStrip: the preview strip above the view. It keeps its own copy of the project
// picture at full size and its own scale, which only Fit() sets; the picture is centred
// over grey and drawn smoothly, as the view draws a smooth bitmap (ViewRender.h).
#include <QImage>
#include <QWidget>

#include "gfx/Bitmap32.h"

namespace core {

class ImageStrip : public QWidget {
  Q_OBJECT

 public:
  static constexpr uint32_t kBackground = 0xFF808080u;

  explicit ImageStrip(QWidget* parent = nullptr);

  gfx::Bitmap32& Picture() { return picture_; }
  const gfx::Bitmap32& Picture() const { return picture_; }
  // Replaces the picture (the scale stays until the next Fit()).
  void SetPicture(const gfx::Bitmap32& picture);
  void SetPicture(gfx::Bitmap32&& picture);
  // Call after changing Picture() in place.
  void PictureChanged();

  float Scale() const { return scale_; }
  // s := CW / W when W / H ≥ CW / CH, else CH / H; scale := s / 1.1. An empty picture or a
  // zero client size leaves the scale as it is.
  void Fit();
  // Where the picture is drawn in the widget at the current scale.
  QRect PictureRect() const;

 signals:
  // After every size change, once the strip has fitted itself.
  void resized();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  gfx::Bitmap32 picture_;
  float scale_ = 1.0f;
  QImage cache_;  // the shown part of the picture at the current scale
  QRect cacheRect_;
  QSize cacheTarget_;
  bool cacheValid_ = false;
};

}  // namespace core
