// The layered document: composition, flattening, layer removal and the undo steps
// that refer to layers, the key colour.
#include <gtest/gtest.h>

#include "editor/Document.h"
#include "editor/Undo.h"
#include "test_mainform_fixture.h"

using coretest::MakeLayer;
using coretest::Solid;

namespace {

// The blend every layer uses: a = alpha × master / 255, colour = (F·a + B·(255 − a) + 127) / 255.
uint32_t Blend(uint32_t fg, uint32_t bg, uint32_t master = 255) {
  // Adding 127 rounds to nearest: alpha 128 at master 100 gives 12927 / 255 = 50, and at master
  // 255 it stays 128.
  const uint32_t a = ((fg >> 24) * master + 127) / 255;
  if (a == 0) return bg;
  // Blends one 8-bit channel and puts it back at its shift. At a = 128, foreground 0 over
  // background 255 gives 32512 / 255 = 127, and 255 over 0 gives 128.
  auto ch = [&](int shift) {
    const uint32_t f = (fg >> shift) & 0xFF, b = (bg >> shift) & 0xFF;
    return ((f * a + b * (255 - a) + 127) / 255) << shift;
  };
  // The result keeps the background's alpha; the foreground's alpha acts as weight only.
  return (bg & 0xFF000000u) | ch(16) | ch(8) | ch(0);
}

// The undo object is bound to doc when it is built, so doc must be declared first: it then exists
// earlier and outlives undo. Tests put steps into undo by hand and expect calls on doc alone to
// empty or renumber them.
struct DocFixture : ::testing::Test {
  editor::Document doc;
  editor::Undo undo{doc};
  int changes = 0;
  // Counts change signals; tests compare with a count taken beforehand, because setting up the
  // picture may signal as well.
  void SetUp() override { QObject::connect(&doc, &editor::Document::changed, [this] { ++changes; }); }
};

TEST_F(DocFixture, CompositeBlendsHalfTransparentLayerAndKeepsUncoveredPixels) {
  gfx::Bitmap32 base(3, 1);
  base.SetPixel(0, 0, 0xFFFF0000u);
  base.SetPixel(1, 0, 0xFF00FF00u);
  base.SetPixel(2, 0, 0x00102030u);  // transparent and uncovered: kept as it is
  doc.SetBase(base);
  // Covers pixels 0 and 1 with a half-transparent blue, at master alpha 200 on pixel 1's layer.
  doc.AddLayer(MakeLayer(1, 1, 0x800000FFu, {0, 0, 2, 1}));
  doc.RenderComposite();
  const gfx::Bitmap32& c = doc.CompositeBitmap;
  ASSERT_EQ(c.Width(), 3);
  ASSERT_EQ(c.Height(), 1);
  // By the formula the red pixel becomes 0xFF7F0080 and the green one 0xFF007F80.
  EXPECT_EQ(c.Pixel(0, 0), Blend(0x800000FFu, 0xFFFF0000u));
  EXPECT_EQ(c.Pixel(1, 0), Blend(0x800000FFu, 0xFF00FF00u));
  // The rectangle's right edge, 2, is exclusive, so the layer stops before this pixel.
  EXPECT_EQ(c.Pixel(2, 0), 0x00102030u);
  // The layer really mixed: neither the picture's nor the layer's colour.
  EXPECT_NE(c.Pixel(0, 0), 0xFFFF0000u);
  EXPECT_NE(c.Pixel(0, 0) & 0xFFFFFF, 0x0000FFu);

  // Master alpha scales the layer's own alpha: 128 falls to 50, and the red pixel becomes
  // 0xFFCD0032 instead of 0xFF7F0080.
  doc.Layers()[0]->bitmap.masterAlpha = 100;
  doc.RenderComposite();
  EXPECT_EQ(doc.CompositeBitmap.Pixel(0, 0), Blend(0x800000FFu, 0xFFFF0000u, 100));
}

TEST_F(DocFixture, FlattenEqualsCompositeAndEmptiesStepsAndLayers) {
  doc.SetBase(Solid(4, 3, 0xFF204060u));
  doc.AddLayer(MakeLayer(2, 2, 0x80FFFFFFu, {1, 1, 3, 3}));
  doc.AddLayer(MakeLayer(1, 1, 0xFF000000u, {3, 0, 4, 1}, 3));  // helper layer: removed first
  // Selected on purpose: flattening destroys the layer, so the selection must be dropped with it.
  doc.SetSelection(doc.Layers()[0].get());
  // Both slots start non-empty, otherwise the checks for emptied steps would prove nothing.
  undo.UndoStep.Kind = editor::kStepEffect;
  undo.RedoStep.Kind = editor::kStepCanvas;

  // What the picture looks like without the helper layer.
  editor::Document expected;
  // Must be read before Flatten, which replaces the base with the flattened picture.
  expected.SetBase(doc.Base());
  expected.AddLayer(MakeLayer(2, 2, 0x80FFFFFFu, {1, 1, 3, 3}));
  expected.RenderComposite();

  doc.Flatten();
  EXPECT_TRUE(SamePixels(doc.Base(), expected.CompositeBitmap));
  EXPECT_EQ(doc.LayerCount(), 0);
  EXPECT_EQ(doc.SelectedLayer(), nullptr);
  EXPECT_EQ(doc.Base().stretchFilter, gfx::sfLinear);
  EXPECT_EQ(undo.UndoStep.Kind, editor::kStepNone);
  EXPECT_EQ(undo.RedoStep.Kind, editor::kStepNone);
}

TEST_F(DocFixture, FlattenWithoutLayersKeepsThePicture) {
  gfx::Bitmap32 pic(2, 2);
  // A low alpha shows that flattening without layers neither blends nor makes pixels opaque.
  pic.SetPixel(0, 0, 0x11223344u);
  pic.SetPixel(1, 1, 0xFFABCDEFu);
  doc.SetBase(pic);
  undo.UndoStep.Kind = editor::kStepEffect;
  const int before = changes;
  doc.Flatten();
  EXPECT_TRUE(SamePixels(doc.Base(), pic));
  EXPECT_EQ(doc.Base().stretchFilter, gfx::sfLinear);
  EXPECT_EQ(undo.UndoStep.Kind, editor::kStepNone);
  // The signal is due even though no pixel changed.
  EXPECT_GT(changes, before);
}

// A step stores its layer as an index, so deleting a layer shifts the steps above it down by one:
// with layer 0 deleted, a step on layer 2 must point to 1. Steps on lower layers or on the base
// keep their index, and a step on the deleted layer itself is emptied.
TEST_F(DocFixture, DeletingTheSelectedLayerRenumbersOrEmptiesSteps) {
  struct Case {
    int selected;
    int stepLayer;
    QString kindAfter;
    int layerAfter;
  } cases[] = {
      {0, 2, editor::kStepEffect, 1},
      {0, editor::kBaseLayer, editor::kStepEffect, editor::kBaseLayer},
      {0, 0, editor::kStepNone, 0},
      {1, 0, editor::kStepEffect, 0},
      {1, 2, editor::kStepEffect, 1},
      {2, 2, editor::kStepNone, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "selected " << c.selected << ", step on " << c.stepLayer);
    // A new document per case, because each deletion changes the numbering.
    editor::Document d;
    editor::Undo u{d};
    d.SetBase(Solid(2, 2, 0xFF000000u));
    for (int i = 0; i < 3; ++i) d.AddLayer(MakeLayer(1, 1, 0xFF000000u + i, {0, 0, 1, 1}));
    // Picks a layer that is not deleted, to find it again afterwards: layer 1 when 0 is selected,
    // otherwise layer 0.
    gfx::BitmapLayer* keep = d.Layers()[c.selected == 0 ? 1 : 0].get();
    d.SetSelection(d.Layers()[c.selected].get());
    // Undo and redo get the same step, as the deletion has to correct both.
    for (editor::Glop* s : {&u.UndoStep, &u.RedoStep}) {
      s->Kind = editor::kStepEffect;
      s->LayerIndex = c.stepLayer;
    }
    d.DeleteSelectedLayer();
    EXPECT_EQ(d.LayerCount(), 2);
    EXPECT_EQ(d.SelectedLayer(), nullptr);
    EXPECT_GE(d.IndexOf(keep), 0);
    for (editor::Glop* s : {&u.UndoStep, &u.RedoStep}) {
      EXPECT_EQ(s->Kind, c.kindAfter);
      // An emptied step keeps its old index, so its Kind alone tells that it is empty.
      EXPECT_EQ(s->LayerIndex, c.layerAfter);
    }
  }
}

TEST_F(DocFixture, DeleteWithoutSelectionChangesNothing) {
  doc.SetBase(Solid(2, 2, 0xFF000000u));
  doc.AddLayer(MakeLayer(1, 1, 0xFF000000u, {0, 0, 1, 1}));
  undo.UndoStep = {};
  undo.UndoStep.Kind = editor::kStepEffect;
  undo.UndoStep.LayerIndex = 0;
  doc.DeleteSelectedLayer();
  EXPECT_EQ(doc.LayerCount(), 1);
  // The step names layer 0, which still exists, so it has to survive.
  EXPECT_EQ(undo.UndoStep.Kind, editor::kStepEffect);
}

// Undo points to a layer and redo to the base, so a removal that cleared both, or neither, would
// fail.
TEST_F(DocFixture, RemovingAllLayersForgetsStepsOnLayersOnly) {
  doc.SetBase(Solid(2, 2, 0xFF000000u));
  doc.AddLayer(MakeLayer(1, 1, 0xFF000000u, {0, 0, 1, 1}));
  doc.SetSelection(doc.Layers()[0].get());
  undo.UndoStep.Kind = editor::kStepEffect;
  undo.UndoStep.LayerIndex = 0;
  undo.RedoStep.Kind = editor::kStepEffect;
  undo.RedoStep.LayerIndex = editor::kBaseLayer;
  doc.RemoveAllLayers();
  EXPECT_EQ(doc.LayerCount(), 0);
  EXPECT_EQ(doc.SelectedLayer(), nullptr);
  EXPECT_EQ(undo.UndoStep.Kind, editor::kStepNone);
  EXPECT_EQ(undo.RedoStep.Kind, editor::kStepEffect);
  // Undo after that must not reach for the missing layer: the emptied step does nothing.
  doc.Base().Fill(0xFF0000AAu);
  // Taken after the fill, so the comparison below covers UndoLast alone.
  const int before = changes;
  undo.UndoLast();
  EXPECT_EQ(doc.LayerCount(), 0);
  EXPECT_EQ(doc.Base().Width(), 2);
  // The blue fill survives: undoing an emptied step restores no bitmap.
  EXPECT_EQ(doc.Base().Pixel(1, 1), 0xFF0000AAu);
  EXPECT_EQ(changes, before);
  // The redo slot is not overwritten by the undo that did nothing.
  EXPECT_EQ(undo.RedoStep.Kind, editor::kStepEffect);
}

// A non-zero tag marks a helper layer. Among the tags 0, 4, 3, 0 the first call takes the 4, so
// position in the list decides and not the smaller tag.
TEST_F(DocFixture, RemoveHelperLayerTakesTheFirstTaggedOne) {
  doc.SetBase(Solid(2, 2, 0xFF000000u));
  const int tags[] = {0, 4, 3, 0};
  for (int t : tags) doc.AddLayer(MakeLayer(1, 1, 0xFF000000u + t, {0, 0, 1, 1}, t));
  doc.SetSelection(doc.Layers()[0].get());
  doc.RemoveHelperLayer();
  ASSERT_EQ(doc.LayerCount(), 3);
  EXPECT_EQ(doc.Layers()[0]->tag, 0);
  EXPECT_EQ(doc.Layers()[1]->tag, 3);
  EXPECT_EQ(doc.Layers()[2]->tag, 0);
  // The selection is dropped although the selected layer itself was not removed.
  EXPECT_EQ(doc.SelectedLayer(), nullptr);
  // Takes the layer tagged 3, leaving the two untagged ones; the selection is then set again for
  // the last call.
  doc.RemoveHelperLayer();
  doc.SetSelection(doc.Layers()[0].get());
  doc.RemoveHelperLayer();  // none left: the selection stays
  EXPECT_EQ(doc.LayerCount(), 2);
  EXPECT_EQ(doc.SelectedLayer(), doc.Layers()[0].get());
}

TEST_F(DocFixture, ColorKeyToAlphaComparesAllFourBytes) {
  struct Case {
    uint32_t pixel, key, after;
  } cases[] = {
      {0xFF00FF00u, 0xFF00FF00u, 0x0000FF00u},  // the key: transparent, colour kept
      {0xFF00FF01u, 0xFF00FF00u, 0xFF00FF01u},  // one blue step off: opaque
      {0x8000FF00u, 0xFF00FF00u, 0xFF00FF00u},  // same colour, other alpha: opaque
      {0x12345678u, 0x12345678u, 0x00345678u},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.pixel << " key " << c.key);
    editor::Document d;
    d.SetBase(Solid(2, 2, 0xFF000000u));
    // The returned reference is the document's own layer, so pixels set through it are the ones
    // the key works on.
    gfx::BitmapLayer& l = d.AddLayer(MakeLayer(2, 1, c.pixel, {0, 0, 2, 1}));
    l.bitmap.SetPixel(1, 0, 0x00FFFFFFu);  // never the key here: becomes opaque white
    d.SetSelection(&l);
    d.ColorKeyToAlpha(c.key);
    EXPECT_EQ(l.bitmap.Pixel(0, 0), c.after);
    EXPECT_EQ(l.bitmap.Pixel(1, 0), 0xFFFFFFFFu);
  }
  // No selected layer: nothing happens.
  editor::Document d;
  d.SetBase(Solid(1, 1, 0xFF00FF00u));
  d.ColorKeyToAlpha(0xFF00FF00u);
  // The base pixel equals the key exactly and still stays opaque: the key acts on a selected layer
  // and never falls back to the base.
  EXPECT_EQ(d.Base().Pixel(0, 0), 0xFF00FF00u);
}

TEST_F(DocFixture, SelectionAndCurrentTarget) {
  doc.SetBase(Solid(3, 3, 0xFF000000u));
  // Addresses are compared, since callers edit the target in place and a copy would lose their
  // changes.
  EXPECT_EQ(&doc.CurrentTarget(), &doc.Base());
  gfx::BitmapLayer& l = doc.AddLayer(MakeLayer(1, 1, 0xFF000000u, {0, 0, 1, 1}));
  doc.SetSelection(&l);
  EXPECT_EQ(&doc.CurrentTarget(), &l.bitmap);
  EXPECT_EQ(doc.SelectedIndex(), 0);
  // One layer exists, so index 5 must throw instead of reading past the end.
  EXPECT_THROW(doc.Layer(5), std::out_of_range);
}

}  // namespace
