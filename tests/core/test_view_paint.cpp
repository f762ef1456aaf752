// The layer view: what it paints at several scales, its mapping, its signals.
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <cmath>
#include <set>

#include "core/ImageView.h"
#include "test_view_reference.h"

using namespace core;
using namespace view_reference;

namespace {

constexpr uint32_t kGrey = 0xFF808080u;
constexpr uint32_t kBlue = 0xFF0000FFu;
constexpr uint32_t kGreen = 0xFF00FF00u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
// Red at alpha 128 over blue: R = (255·128 + 127) / 255 = 128, B = (255·127 + 127) / 255 = 127.
constexpr uint32_t kRedOverBlue = 0xFF80007Fu;
// ... and over white: R = 255, G = B = (255·127 + 127) / 255 = 127.
constexpr uint32_t kRedOverWhite = 0xFFFF7F7Fu;

// A 4 × 3 picture: blue except a white right column; a 2 × 2 half-transparent red layer
// over picture pixels (1..3, 1..2), reaching past the right edge.
struct Scene {
  gfx::Bitmap32 base{4, 3};
  LayerList layers;
  Scene() {
    base.Fill(kBlue);
    for (int y = 0; y < 3; ++y) base.SetPixel(3, y, kWhite);
    auto layer = std::make_unique<gfx::BitmapLayer>();
    layer->bitmap.SetSize(2, 2);
    layer->bitmap.Fill(0x80FF0000u);
    layer->location = gfx::FloatRect{2.0f, 1.0f, 4.0f, 3.0f};
    layers.push_back(std::move(layer));
  }
  // The expected colour of picture pixel (x, y) with the layer blended.
  uint32_t Expected(int x, int y) const {
    const bool covered = x >= 2 && y >= 1;
    if (x == 3) return covered ? kRedOverWhite : kWhite;
    return covered ? kRedOverBlue : kBlue;
  }
};

// Shown (offscreen) so that the viewport has its real size before anything is measured.
void Place(LayerView& view, int w, int h) {
  view.resize(w, h);
  view.show();
}

// The scene in a 40 × 30 view at a scale.
void ShowScene(LayerView& view, const Scene& scene, float scale) {
  Place(view, 40, 30);
  view.SetSource(&scene.base, &scene.layers);
  view.SetScale(scale);
}

QImage Grab(LayerView& view) { return view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32); }

uint32_t At(const QImage& img, int x, int y) { return img.pixel(x, y); }

}  // namespace

TEST(ViewPaint, SmallPictureIsCentredAtScalesOneAndTwo) {
  Scene scene;
  for (const float s : {1.0f, 2.0f, 3.0f}) {
    SCOPED_TRACE(s);
    LayerView view;
    ShowScene(view, scene, s);
    const int k = static_cast<int>(s);
    const int ox = (40 - 4 * k) / 2, oy = (30 - 3 * k) / 2;
    EXPECT_EQ(view.Origin(), QPointF(ox, oy));
    const QImage img = Grab(view);
    ASSERT_EQ(img.size(), QSize(40, 30));
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 4; ++x)
        for (int d = 0; d < k * k; ++d)
          ASSERT_EQ(At(img, ox + x * k + d % k, oy + y * k + d / k), scene.Expected(x, y)) << x << "," << y;
    // Background round the picture, right up to its edges.
    EXPECT_EQ(At(img, ox - 1, oy), kGrey);
    EXPECT_EQ(At(img, ox + 4 * k, oy + 3 * k - 1), kGrey);
    EXPECT_EQ(At(img, ox, oy + 3 * k), kGrey);
    EXPECT_EQ(At(img, 0, 0), kGrey);
  }
}

TEST(ViewPaint, HalfScaleSamplesPixelCentres) {
  Scene scene;
  LayerView view;
  ShowScene(view, scene, 0.5f);
  // 4 × 3 at 0.5 takes 2 × 2 pixels at (19, 14); their centres fall on picture
  // columns 1 and 3, rows 1 and 3 (outside).
  const QImage img = Grab(view);
  EXPECT_EQ(At(img, 19, 14), scene.Expected(1, 1));
  EXPECT_EQ(At(img, 20, 14), scene.Expected(3, 1));
  EXPECT_EQ(At(img, 19, 15), kGrey);
  EXPECT_EQ(At(img, 18, 14), kGrey);
  EXPECT_EQ(At(img, 21, 14), kGrey);
}

TEST(ViewPaint, LayerPlacementStretchAndVisibility) {
  // Location edges round halves to even; the bitmap is stretched onto the rounded
  // rectangle; invisible layers and master alpha 0 leave the picture as it was.
  const struct {
    gfx::FloatRect location;
    int bw, bh;
    bool visible;
    uint8_t master;
    gfx::Rect covered;  // picture pixels that turn green
  } cases[] = {
      {{0, 0, 4, 3}, 1, 1, true, 255, {0, 0, 4, 3}},
      {{0.5f, 0.5f, 2.5f, 2.5f}, 1, 1, true, 255, {0, 0, 2, 2}},
      {{1.5f, 0.4f, 3.5f, 1.6f}, 2, 2, true, 255, {2, 0, 4, 2}},
      {{-5, -5, 1, 1}, 3, 3, true, 255, {0, 0, 1, 1}},
      {{0, 0, 4, 3}, 1, 1, false, 255, {0, 0, 0, 0}},
      {{0, 0, 4, 3}, 1, 1, true, 0, {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.location.left << "," << c.location.top << " vis " << c.visible);
    gfx::Bitmap32 base(4, 3);
    base.Fill(kBlue);
    LayerList layers;
    auto layer = std::make_unique<gfx::BitmapLayer>();
    layer->bitmap.SetSize(c.bw, c.bh);
    layer->bitmap.Fill(kGreen);
    layer->bitmap.masterAlpha = c.master;
    layer->location = c.location;
    layer->visible = c.visible;
    layers.push_back(std::move(layer));
    for (const float s : {1.0f, 2.0f}) {
      LayerView view;
      Place(view, 40, 30);
      view.SetSource(&base, &layers);
      view.SetScale(s);
      const QImage img = Grab(view);
      const QPointF o = view.Origin();
      for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) {
          const bool green = x >= c.covered.left && x < c.covered.right && y >= c.covered.top && y < c.covered.bottom;
          const QPointF v = view.PictureToViewport(QPointF(x + 0.5, y + 0.5));
          EXPECT_EQ(At(img, int(v.x()), int(v.y())), green ? kGreen : kBlue) << x << "," << y << " s " << s;
        }
      // A layer reaching out of the picture is cut at its edges.
      EXPECT_EQ(At(img, int(o.x()) - 1, int(o.y())), kGrey);
    }
  }
}

TEST(ViewPaint, StretchedLayerPicksNearestSourcePixels) {
  gfx::Bitmap32 base(4, 4);
  base.Fill(kBlue);
  LayerList layers;
  auto layer = std::make_unique<gfx::BitmapLayer>();
  layer->bitmap.SetSize(2, 1);
  layer->bitmap.SetPixel(0, 0, kGreen);
  layer->bitmap.SetPixel(1, 0, kWhite);
  layer->location = gfx::FloatRect{0, 0, 4, 4};
  layers.push_back(std::move(layer));
  LayerView view;
  Place(view, 40, 40);
  view.SetSource(&base, &layers);
  const QImage img = Grab(view);
  const QPointF o = view.Origin();
  const uint32_t row[4] = {kGreen, kGreen, kWhite, kWhite};
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(At(img, int(o.x()) + x, int(o.y()) + y), row[x]) << x << "," << y;
}

TEST(ViewPaint, BaseDrawModeAndBackground) {
  gfx::Bitmap32 base(2, 1);
  base.SetPixel(0, 0, 0x000000FFu);  // transparent blue
  base.SetPixel(1, 0, 0x80FFFFFFu);  // half-transparent white
  LayerView view;
  Place(view, 20, 20);
  view.SetSource(&base, nullptr);
  QPointF o = view.Origin();
  QImage img = Grab(view);
  // Drawn opaque, the colour shows whatever its alpha.
  EXPECT_EQ(At(img, int(o.x()), int(o.y())), kBlue);
  EXPECT_EQ(At(img, int(o.x()) + 1, int(o.y())), kWhite);
  // Blended, it mixes with the background: 255·128 + 128·127 + 127 = 48993 → 192.
  base.drawMode = gfx::dmBlend;
  view.SetBackground(0xFF808080u);
  view.NotifyChanged();
  img = Grab(view);
  EXPECT_EQ(At(img, int(o.x()), int(o.y())), kGrey);
  EXPECT_EQ(At(img, int(o.x()) + 1, int(o.y())), 0xFFC0C0C0u);
  view.SetBackground(0xFF000000u);
  img = Grab(view);
  EXPECT_EQ(At(img, 0, 0), 0xFF000000u);
  // Nothing to show, or an empty picture: background only.
  const gfx::Bitmap32 empty;
  for (const gfx::Bitmap32* shown : {static_cast<const gfx::Bitmap32*>(nullptr), &empty}) {
    view.SetSource(shown, nullptr);
    img = Grab(view);
    for (const QPoint p : {QPoint(0, 0), QPoint(int(o.x()), int(o.y())), QPoint(19, 19)})
      EXPECT_EQ(At(img, p.x(), p.y()), 0xFF000000u);
    EXPECT_EQ(view.PictureRectInViewport().size(), QSizeF(0, 0));
  }
}

TEST(ViewPaint, LargePictureStartsTopLeftAndScrolls) {
  gfx::Bitmap32 base(300, 200);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 300; ++x) base.SetPixel(x, y, 0xFF000000u | uint32_t(x) << 8 | uint32_t(y));
  LayerView view;
  Place(view, 100, 80);
  view.SetSource(&base, nullptr);
  QImage img = Grab(view);
  EXPECT_EQ(view.Origin(), QPointF(0, 0));
  EXPECT_EQ(At(img, 0, 0), base.Pixel(0, 0));
  EXPECT_EQ(At(img, 37, 21), base.Pixel(37, 21));
  ASSERT_GT(view.horizontalScrollBar()->maximum(), 0);
  view.horizontalScrollBar()->setValue(50);
  view.verticalScrollBar()->setValue(20);
  img = Grab(view);
  EXPECT_EQ(At(img, 0, 0), base.Pixel(50, 20));
  EXPECT_EQ(At(img, 10, 5), base.Pixel(60, 25));
  // The mapping agrees with what is painted, both ways.
  EXPECT_EQ(view.PictureToViewport(QPointF(60, 25)), QPointF(10, 5));
  EXPECT_EQ(view.ViewportToPicture(QPointF(10, 5)), QPointF(60, 25));
  // At 2000% the scroll range is the scaled picture less the viewport.
  view.SetScale(20.0f);
  EXPECT_EQ(view.horizontalScrollBar()->maximum(), 300 * 20 - view.viewport()->width());
  img = Grab(view);
  const QPointF p = view.ViewportToPicture(QPointF(30.5, 30.5));
  EXPECT_EQ(At(img, 30, 30), base.Pixel(int(p.x()), int(p.y())));
}

TEST(ViewPaint, ZoomKeepsTheCentrePoint) {
  gfx::Bitmap32 base(1000, 1000);
  LayerView view;
  Place(view, 200, 200);
  view.SetSource(&base, nullptr);
  view.horizontalScrollBar()->setValue(300);
  view.verticalScrollBar()->setValue(100);
  const QPointF centre(view.viewport()->width() / 2.0, view.viewport()->height() / 2.0);
  const QPointF before = view.ViewportToPicture(centre);
  view.SetScale(2.0f);
  const QPointF after = view.ViewportToPicture(centre);
  EXPECT_NEAR(after.x(), before.x(), 0.5);
  EXPECT_NEAR(after.y(), before.y(), 0.5);
}

TEST(ViewPaint, OverlayDrawsOverThePicture) {
  Scene scene;
  LayerView view;
  ShowScene(view, scene, 2.0f);
  view.SetOverlay([](QPainter& p, const LayerView& v) {
    const QPointF corner = v.PictureToViewport(QPointF(1, 1));
    p.fillRect(QRectF(corner, QSizeF(2, 2)), QColor(0, 255, 0));
  });
  const QImage img = Grab(view);
  const QPointF o = view.Origin();
  EXPECT_EQ(At(img, int(o.x()) + 2, int(o.y()) + 2), kGreen);
  EXPECT_EQ(At(img, int(o.x()) + 3, int(o.y()) + 3), kGreen);
  EXPECT_EQ(At(img, int(o.x()) + 4, int(o.y()) + 2), scene.Expected(2, 1));
}

TEST(ViewSignals, ChangedFiresOnScaleAndOnNotify) {
  Scene scene;
  LayerView view;
  int changes = 0;
  QObject::connect(&view, &LayerView::changed, [&] { ++changes; });
  view.SetSource(&scene.base, &scene.layers);
  EXPECT_EQ(changes, 1);
  view.SetScale(2.0f);
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(view.Scale(), 2.0f);
  view.SetScale(2.0f);  // the same scale is no change
  EXPECT_EQ(changes, 2);
  for (const float bad : {0.0f, -1.0f, NAN, INFINITY}) view.SetScale(bad);
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(view.Scale(), 2.0f);
  view.NotifyChanged();
  EXPECT_EQ(changes, 3);
  // The change is seen at once: a layer recoloured and notified paints anew.
  scene.layers[0]->bitmap.Fill(kGreen);
  Place(view, 40, 30);
  view.NotifyChanged();
  const QImage img = Grab(view);
  const QPointF v = view.PictureToViewport(QPointF(2.5, 1.5));
  EXPECT_EQ(At(img, int(v.x()), int(v.y())), kGreen);
}

TEST(ViewSignals, WheelStepsAreCountedNotApplied) {
  const struct {
    std::vector<int> deltas;
    int towards, away;
  } cases[] = {
      {{-120}, 1, 0},        {{120}, 0, 1},          {{-240}, 2, 0},
      {{-40, -40, -40}, 1, 0}, {{30, 30, 30, 29}, 0, 0}, {{60, 60, 60, 60}, 0, 2},
      {{-60, 60, -60}, 0, 0},  // a turn back drops what was gathered
  };
  for (const auto& c : cases) {
    LayerView view;
    Place(view, 50, 50);
    int towards = 0, away = 0;
    QObject::connect(&view, &LayerView::wheelTowardsUser, [&] { ++towards; });
    QObject::connect(&view, &LayerView::wheelAwayFromUser, [&] { ++away; });
    for (int d : c.deltas) {
      QWheelEvent ev(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, d), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
      QApplication::sendEvent(view.viewport(), &ev);
    }
    EXPECT_EQ(towards, c.towards) << c.deltas.size();
    EXPECT_EQ(away, c.away) << c.deltas.size();
    EXPECT_EQ(view.Scale(), 1.0f);
  }
}

TEST(ViewSignals, ContextMenuReportsTheGlobalPosition) {
  LayerView view;
  Place(view, 50, 50);
  QPoint got(-1, -1);
  QObject::connect(&view, &LayerView::contextMenu, [&](QPoint p) { got = p; });
  QContextMenuEvent ev(QContextMenuEvent::Mouse, QPoint(5, 6), QPoint(305, 406));
  QApplication::sendEvent(view.viewport(), &ev);
  EXPECT_EQ(got, QPoint(305, 406));
}

TEST(ViewPaint, EveryPixelIsTheCompositeSampledAtItsCentre) {
  // Random picture and two half-transparent layers, one partly outside; small and large
  // viewports (a large one is composed in bands on several threads), centred and scrolled.
  const struct {
    float scale;
    int w, h, vw, vh;
  } cases[] = {{1.0f, 37, 23, 80, 60},   {1.0f, 500, 350, 620, 440}, {2.0f, 500, 350, 620, 440},
               {3.0f, 97, 61, 640, 420}, {0.5f, 900, 700, 620, 440}, {0.37f, 1000, 800, 600, 420}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.scale << " " << c.w << "x" << c.h << " in " << c.vw << "x" << c.vh);
    gfx::SetRandomSeed(7);
    gfx::Bitmap32 base(c.w, c.h);
    for (size_t i = 0; i < base.PixelCount(); ++i) base.Bits()[i] = gfx::Random(0xFFFFFFFFu) | 0xFF000000u;
    LayerList layers;
    const gfx::FloatRect where[2] = {{3.0f, 2.0f, c.w * 0.6f, c.h * 0.7f}, {c.w * 0.5f, c.h * 0.4f, c.w * 1.2f, c.h * 1.3f}};
    for (const auto& loc : where) {
      auto layer = std::make_unique<gfx::BitmapLayer>();
      const gfx::Rect r = gfx::LayerPixelRect(loc);
      layer->bitmap.SetSize(r.Width(), r.Height());
      for (size_t i = 0; i < layer->bitmap.PixelCount(); ++i) layer->bitmap.Bits()[i] = gfx::Random(0xFFFFFFFFu);
      layer->bitmap.masterAlpha = 200;
      layer->location = loc;
      layers.push_back(std::move(layer));
    }
    gfx::Bitmap32 composite;
    gfx::RenderComposite(composite, base, layers);
    LayerView view;
    Place(view, c.vw, c.vh);
    view.SetSource(&base, &layers);
    view.SetScale(c.scale);
    QApplication::processEvents();
    view.horizontalScrollBar()->setValue(view.horizontalScrollBar()->maximum() / 3);
    view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum() / 3);
    const QImage img = Grab(view);
    int inside = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) {
        const QPointF p = view.ViewportToPicture(QPointF(x + 0.5, y + 0.5));
        const bool in = p.x() >= 0 && p.y() >= 0 && p.x() < c.w && p.y() < c.h;
        const uint32_t want = in ? composite.Pixel(int(p.x()), int(p.y())) | 0xFF000000u : kGrey;
        inside += in;
        ASSERT_EQ(At(img, x, y), want) << x << "," << y;
      }
    EXPECT_GT(inside, 500);  // the picture is really on screen
  }
}

TEST(ViewPaint, SmoothFilterAveragesWhenShrinkingAndInterpolatesWhenEnlarging) {
  // A random picture with a stretched opaque layer of its own filter over part of it, at
  // scales from a tenth to four times, scrolled; every pixel against a plain computation.
  const gfx::Bitmap32 base = [] {
    gfx::Bitmap32 b = RandomOpaque(357, 261, 11);
    b.stretchFilter = gfx::sfLinear;
    return b;
  }();
  LayerList layers;
  auto layer = std::make_unique<gfx::BitmapLayer>();
  layer->bitmap = RandomOpaque(61, 37, 12);
  layer->bitmap.drawMode = gfx::dmBlend;
  layer->bitmap.stretchFilter = gfx::sfSpline;  // any smoothing filter samples alike
  layer->location = gfx::FloatRect{-20.0f, 40.0f, 250.0f, 100.0f};  // cut at the left edge
  layers.push_back(std::move(layer));
  const gfx::BitmapLayer& top = *layers[0];
  const gfx::Rect r = gfx::LayerPixelRect(top.location);
  for (const float s : {0.1f, 0.23f, 0.5f, 0.77f, 1.0f, 1.6f, 3.0f, 4.0f}) {
    SCOPED_TRACE(s);
    LayerView view;
    Place(view, 230, 170);
    view.SetSource(&base, &layers);
    view.SetScale(s);
    QApplication::processEvents();
    view.horizontalScrollBar()->setValue(view.horizontalScrollBar()->maximum() / 3);
    view.verticalScrollBar()->setValue(int(50 * s));  // the layer's rows in sight
    const QImage img = Grab(view);
    const QPointF o = view.Origin();
    int checked = 0, onLayer = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) {
        const QPointF p = view.ViewportToPicture(QPointF(x + 0.5, y + 0.5));
        if (p.x() < 0 || p.y() < 0 || p.x() >= base.Width() || p.y() >= base.Height()) {
          ASSERT_EQ(At(img, x, y), kGrey) << x << "," << y;
          continue;
        }
        const bool covered = p.x() >= std::max(r.left, 0) && p.x() < r.right && p.y() >= r.top && p.y() < r.bottom;
        const uint32_t want =
            covered ? SmoothColour(top.bitmap, SmoothReference(x, o.x(), s, r.left, r.right, base.Width(), top.bitmap.Width()),
                                   SmoothReference(y, o.y(), s, r.top, r.bottom, base.Height(), top.bitmap.Height()))
                    : SmoothColour(base, SmoothReference(x, o.x(), s, 0, base.Width(), base.Width(), base.Width()),
                                   SmoothReference(y, o.y(), s, 0, base.Height(), base.Height(), base.Height()));
        // Integer weights round each sum once more than the plain computation.
        ASSERT_TRUE(Near(At(img, x, y), want, 1)) << x << "," << y << std::hex << " got " << At(img, x, y) << " want " << want;
        if (s == 1.0f && !covered) {
          ASSERT_EQ(At(img, x, y), base.Pixel(int(p.x()), int(p.y())));
        }
        ++checked;
        onLayer += covered;
      }
    EXPECT_GT(checked, 900);
    EXPECT_GT(onLayer, 100);
  }
}

TEST(ViewPaint, ThinStrokesShrinkToGreyInsteadOfDroppingOut) {
  // One-pixel lines every 10 pixels at 10 %: each viewport pixel covers exactly one line.
  // Sampled at one point a column is black or white; averaged it is 9/10 white.
  gfx::Bitmap32 base = ThinColumns(400, 300, 10);
  for (const auto filter : {gfx::sfNearest, gfx::sfLinear, gfx::sfLinear2, gfx::sfSpline}) {
    SCOPED_TRACE(int(filter));
    base.stretchFilter = filter;
    LayerView view;
    Place(view, 60, 50);
    view.SetSource(&base, nullptr);
    view.SetScale(0.1f);
    const QImage img = Grab(view);
    const QRectF shown = view.PictureRectInViewport();
    std::set<uint32_t> seen;
    for (int y = int(shown.top()); y < int(shown.bottom()); ++y)
      for (int x = int(shown.left()); x < int(shown.right()); ++x) seen.insert(At(img, x, y));
    if (filter == gfx::sfNearest) {
      EXPECT_TRUE(seen.size() <= 2 && seen.count(kWhite)) << seen.size();
    } else {
      ASSERT_EQ(seen.size(), 1u);
      EXPECT_TRUE(Near(*seen.begin(), 0xFFE5E5E5u, 1)) << std::hex << *seen.begin();  // 255 × 9 / 10
    }
  }
}

TEST(ViewPaint, EachBitmapKeepsItsOwnFilter) {
  // The same stripes as picture and as an opaque layer over its right half: at half size the
  // nearest one stays black and white, the smooth one turns grey.
  for (const bool smoothBase : {false, true}) {
    SCOPED_TRACE(smoothBase);
    gfx::Bitmap32 base = ThinColumns(200, 100, 2);
    base.stretchFilter = smoothBase ? gfx::sfLinear : gfx::sfNearest;
    LayerList layers;
    auto layer = std::make_unique<gfx::BitmapLayer>();
    layer->bitmap = ThinColumns(100, 100, 2);
    layer->bitmap.drawMode = gfx::dmBlend;
    layer->bitmap.stretchFilter = smoothBase ? gfx::sfNearest : gfx::sfLinear;
    layer->location = gfx::FloatRect{100, 0, 200, 100};
    layers.push_back(std::move(layer));
    LayerView view;
    Place(view, 150, 80);
    view.SetSource(&base, &layers);
    view.SetScale(0.5f);
    const QImage img = Grab(view);
    const QPointF o = view.Origin();
    for (int half = 0; half < 2; ++half) {
      const bool smooth = (half == 0) == smoothBase;
      for (int x = 5; x < 45; ++x) {
        const uint32_t c = At(img, int(o.x()) + half * 50 + x, int(o.y()) + 20);
        if (smooth) {
          EXPECT_TRUE(Near(c, 0xFF808080u, 1)) << half << " " << x << std::hex << " " << c;
        } else {
          EXPECT_TRUE(c == kWhite || c == 0xFF000000u) << half << " " << x << std::hex << " " << c;
        }
      }
    }
  }
}

TEST(ViewSmoothTaps, WeightsAlwaysSumTo256WithinTheSource) {
  // The sums of a frame fit 16 bits only because every pixel's weights add up to 256.
  const struct {
    double origin, scale;
    int lo, hi, pictureSize, size;
    int maxTaps;
  } cases[] = {
      {0, 1.0, 0, 300, 300, 300, 1},           // one to one
      {-37, 1.0, 0, 300, 300, 300, 1},
      {5, 0.3, 0, 1000, 1000, 1000, 5},        // about 3.3 source pixels each
      {0, 0.01, 0, 100000, 100000, 100000, kMaxViewTaps},  // wider than the cap: evenly spaced
      {-13.5, 2.7, 0, 50, 50, 50, 2},          // enlarged
      {3, 0.5, -40, 260, 200, 37, 2},          // a layer stretched over a span, cut at the picture
      {0, 20.0, 0, 7, 7, 7, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.origin << " " << c.scale << " " << c.size);
    const int last = std::min(400, static_cast<int>(c.hi * c.scale + c.origin));
    const int first = std::max(0, static_cast<int>(std::ceil(c.lo * c.scale + c.origin)));
    const ViewAxisTaps t = SmoothViewTaps(first, last, c.origin, c.scale, c.lo, c.hi, c.pictureSize, c.size);
    ASSERT_EQ(t.Count(), last - first);
    int widest = 0;
    for (int i = 0; i < t.Count(); ++i) {
      int sum = 0;
      for (int k = t.offset[i]; k < t.offset[i + 1]; ++k) {
        ASSERT_GE(t.index[k], 0);
        ASSERT_LT(t.index[k], c.size);
        ASSERT_GT(t.weight[k], 0);
        sum += t.weight[k];
      }
      ASSERT_EQ(sum, 256) << i;
      widest = std::max(widest, t.offset[i + 1] - t.offset[i]);
    }
    EXPECT_LE(widest, c.maxTaps);
    EXPECT_EQ(t.Identity(), c.maxTaps == 1);
  }
}
