#pragma once
// TFull: the full-screen view of the composed picture. A frameless, maximised, black
// dialog whose one image area Image321 fills it; the picture is centred and scaled to fit
// keeping its proportions, drawn smoothly as the view draws a smooth bitmap (ViewRender.h).
// Esc or a click on the picture closes it.
#include <QDialog>
#include <QImage>
#include <QWidget>

#include "gfx/Bitmap32.h"

namespace core {

// The image area: paints the picture fitted and centred on black; reports clicks.
class FullImage : public QWidget {
  Q_OBJECT

 public:
  explicit FullImage(QWidget* parent = nullptr);
  void SetPicture(const gfx::Bitmap32& picture);
  const gfx::Bitmap32& Picture() const { return picture_; }
  // Where the picture lies in the area at its size now.
  QRect PictureRect() const;

 signals:
  void clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  gfx::Bitmap32 picture_;
  QImage cache_;
  bool cacheValid_ = false;
};

class TFull : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kKeyEscape = 27;

  explicit TFull(QWidget* parent = nullptr);

  // The picture kept until the next call (a copy).
  void SetPicture(const gfx::Bitmap32& picture);
  const gfx::Bitmap32& Picture() const { return Image321->Picture(); }

  // Key handler with Windows key codes: 27 (Esc) closes, every other key does nothing.
  void FormKeyDown(int key);
  // Click on the picture: closes.
  void Image321Click();

  FullImage* Image321;

  // Showing covers the screen the main window is on, also where no window manager
  // carries out the maximised state.
  void setVisible(bool visible) override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace core
