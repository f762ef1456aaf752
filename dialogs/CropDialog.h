#pragma once
// "Обрезка изображения": a darkened preview of the base picture with a frame the user
// drags; the part inside the frame shows lighter. OK works out the crop; the command
// applies it to the document.
#include <QDialog>
#include <QImage>
#include <functional>
#include <optional>

#include "gfx/Bitmap32.h"
#include "ops/Geometry.h"

class QCheckBox;
class QComboBox;
class QPushButton;

// The preview with the crop frame over it: eight handles and a move area. Locations are
// in picture pixels; the view shows the picture at one fixed scale, centred.
class CropView : public QWidget {
  Q_OBJECT
 public:
  enum DragKind { dkNone = 0, dkLeft = 1, dkTop = 2, dkRight = 4, dkBottom = 8, dkMove = 16 };
  // Called with every location the drag proposes; returns the location to take.
  using ResizingHandler = std::function<gfx::FloatRect(const gfx::FloatRect& proposed, int dragKind)>;

  explicit CropView(QWidget* parent = nullptr);

  // Shows the picture at scale, darkened; nothing is kept of the picture but the
  // screen-sized sample.
  void SetPicture(const gfx::Bitmap32& picture, double scale);
  void ClearPicture();
  bool HasPicture() const { return !dark_.isNull(); }
  double Scale() const { return scale_; }
  QPointF ToScreen(float x, float y) const;

  void SetFrame(const gfx::FloatRect& frame) { frame_ = frame, frameShown_ = true, update(); }
  void HideFrame() { frameShown_ = false, drag_ = dkNone, update(); }
  bool FrameShown() const { return frameShown_; }
  gfx::FloatRect Frame() const { return frame_; }
  void SetResizingHandler(ResizingHandler h) { onResizing_ = std::move(h); }

  // The frame can't get smaller than this, in picture pixels.
  static constexpr float kMinSize = 1.0f;

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;

 private:
  QRect ScreenFrame() const;
  int HitTest(QPointF p) const;

  QImage dark_;          // the picture as shown, darkened
  QPoint origin_;        // where the picture's top-left corner is drawn
  int pictureW_ = 0, pictureH_ = 0;
  double scale_ = 1;
  gfx::FloatRect frame_;
  bool frameShown_ = false;
  int drag_ = dkNone;
  QPointF dragStart_;
  gfx::FloatRect frameAtStart_;
  ResizingHandler onResizing_;
};

class TCropLa : public QDialog {
  Q_OBJECT
 public:
  explicit TCropLa(QWidget* parent = nullptr);

  // Shows base (its layers are not part of it) and puts the frame at its opening place.
  void FormActivate(const gfx::Bitmap32& base);
  // The preset and "Портрет"; they stay between openings.
  ops::CropPreset Settings() const;
  void SetSettings(const ops::CropPreset& s);
  gfx::FloatRect FrameLocation() const { return Cropos->Frame(); }
  void SetFrameLocation(const gfx::FloatRect& r) { Cropos->SetFrame(r); }

  // The preset rule while the frame is dragged.
  gfx::FloatRect RBResizing(const gfx::FloatRect& proposed, int dragKind) const;

  // OK: works out the crop of the frame and closes the dialog.
  void Button2Click();
  // After OK: what to cut from the base picture; empty after Cancel, or when the frame
  // lies off the picture (then nothing is cropped, saved or recorded).
  const std::optional<ops::CropPlan>& CropResult() const { return result_; }
  // Empties the preview and hides the frame; runs whenever the dialog closes.
  void FormClose();

  void done(int r) override;

  CropView* Cropos;
  QComboBox* CropsP;
  QCheckBox* Obrat;
  QPushButton* Button2;
  QPushButton* Button4;

 private:
  int pictureW_ = 0, pictureH_ = 0;
  std::optional<ops::CropPlan> result_;
};
