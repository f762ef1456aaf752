#pragma once
// The two record players and what they share: the target picture and its scale.
#include <QImage>
#include <string>

#include "gfx/Bitmap32.h"
#include "metafile/Record.h"

namespace metafile::detail {

gfx::Bitmap32 PlayEmf(Bytes data, const std::string& name, int maxW, int maxH);
gfx::Bitmap32 PlayWmf(Bytes data, const std::string& name, int maxW, int maxH);

// The scale a picture of w × h is drawn at for a request of maxW × maxH (0: its own size):
// that of its fit into the box, never above 1.
double DrawScale(double w, double h, int maxW, int maxH);
// Side of the drawing at scale s, at least one pixel.
int ScaledSide(double side, double s);

// A white picture and a QImage over its pixels; Finish makes it opaque and hands it over.
class Canvas {
 public:
  Canvas(const std::string& name, int w, int h);
  QImage& Image() { return image_; }
  gfx::Bitmap32 Finish();

 private:
  gfx::Bitmap32 bitmap_;
  QImage image_;
};

}  // namespace metafile::detail
