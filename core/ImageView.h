#pragma once
// LayerView: the scrolling view of the base picture and its layers at a zoom factor.
// It shows bitmaps it is given and owns none of them; whoever changes them calls
// NotifyChanged(). Painting composes only the visible rectangle, in our own code, into
// a cached frame that is drawn in one go.
//
// Placement: a picture smaller than the viewport is centred; a larger one starts at the
// top-left and scrolls. Layers are placed by their Location (picture pixels, edges rounded
// as the composite rounds them), scaled with the view and cut at the picture's edges.
// Each bitmap is sampled with its own stretch filter: nearest for sfNearest, else smoothly
// (an area average when shrinking, linear between pixel centres when enlarging; see
// ViewRender.h). Either way only the pixels a visible viewport pixel needs are read.
#include <QAbstractScrollArea>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <functional>
#include <memory>
#include <vector>

#include "core/ViewRender.h"
#include "gfx/Bitmap32.h"
#include "gfx/Layer.h"

class QPainter;

namespace core {

using LayerList = std::vector<std::unique_ptr<gfx::BitmapLayer>>;

class LayerView : public QAbstractScrollArea {
  Q_OBJECT

 public:
  static constexpr uint32_t kDefaultBackground = 0xFF808080u;

  explicit LayerView(QWidget* parent = nullptr);
  ~LayerView() override;

  // What to show; either may be null (nothing but the background). The pointers must stay
  // valid while set. Emits changed().
  void SetSource(const gfx::Bitmap32* base, const LayerList* layers);
  const gfx::Bitmap32* Base() const { return base_; }
  const LayerList* Layers() const { return layers_; }

  // The document calls this after every change of the picture or the layers: drops the
  // cached frame, lays out the scroll bars again and emits changed() synchronously.
  void NotifyChanged();

  // The room the picture has: the viewport plus whatever scroll bars the current scale
  // shows, so measuring it does not depend on the scale.
  QSize ClientSize() const { return maximumViewportSize(); }

  float Scale() const { return scale_; }
  // Emits changed() when the value differs. Keeps the picture point at the viewport's
  // centre where it was. Non-positive or non-finite values are ignored.
  void SetScale(float scale);

  uint32_t Background() const { return background_; }
  void SetBackground(uint32_t argb);

  // Picture pixels ↔ viewport pixels at the current scale and scroll position.
  QPointF PictureToViewport(QPointF p) const;
  QPointF ViewportToPicture(QPointF v) const;
  QRectF PictureToViewport(const QRectF& r) const;
  // Where the whole picture lies in the viewport.
  QRectF PictureRectInViewport() const;
  // Scroll offset of the picture's top-left corner: viewport = picture × scale + Origin().
  QPointF Origin() const;

  // Drawn over the picture after each paint (crop frames and the like), in viewport
  // coordinates. A subclass may override PaintOverlay instead.
  using OverlayPainter = std::function<void(QPainter&, const LayerView&)>;
  void SetOverlay(OverlayPainter overlay);

  // The frame the next paint draws: the visible part composed over the background
  // (Format_RGB32, the viewport's size in device pixels). Recomposed only when something
  // changed.
  const QImage& Frame();

 signals:
  void changed();
  void wheelTowardsUser();
  void wheelAwayFromUser();
  void contextMenu(QPoint globalPos);
  // Mouse in picture coordinates, for dialogs that draw on the view.
  void pictureMousePressed(QPointF picturePos, Qt::MouseButton button);
  void pictureMouseMoved(QPointF picturePos, Qt::MouseButtons buttons);
  void pictureMouseReleased(QPointF picturePos, Qt::MouseButton button);

 protected:
  virtual void PaintOverlay(QPainter& painter);

  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void wheelEvent(QWheelEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  int PictureWidth() const;
  int PictureHeight() const;
  // Picture size at the current scale, in viewport pixels.
  int ContentWidth() const;
  int ContentHeight() const;
  void UpdateScrollBars();
  QSize FrameSize() const;
  void Compose();
  void ComposeRows(uchar* bits, qsizetype stride, int top, int bottom, uint32_t background) const;

  // One bitmap as the frame samples it: source column and row of each viewport pixel
  // (-1 outside), the covered run, and its blend alpha per source alpha.
  struct ViewPlane {
    const gfx::Bitmap32* bitmap = nullptr;
    std::vector<int> cols, rows;
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    bool opaque = false;
    bool contiguous = false;  // one source pixel per column: no column map needed
    std::unique_ptr<SmoothRows> smooth;  // set when the bitmap's filter smooths: x0.., y0..
    uint8_t alpha[256];
  };

  const gfx::Bitmap32* base_ = nullptr;
  const LayerList* layers_ = nullptr;
  float scale_ = 1.0f;
  uint32_t background_ = kDefaultBackground;
  OverlayPainter overlay_;
  QImage frame_;
  bool dirty_ = true;
  int wheelRest_ = 0;
  std::vector<ViewPlane> planes_;  // base first, then the visible layers
  std::vector<char> sameAsAbove_;
};

}  // namespace core
