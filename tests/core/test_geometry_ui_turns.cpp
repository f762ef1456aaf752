// Turns and flips from the Изображение menu: mapping, decoration removal, undo, layers.
#include <QEventLoop>
#include <vector>

#include "dialogs/ColourDialogs.h"
#include "dialogs/CropDialog.h"
#include "dialogs/EffectDialogs.h"
#include "dialogs/GeometryWindowsDialogs.h"
#include "dialogs/ResizeDialog.h"
#include "ops/Geometry.h"
#include "test_geometry_ui_fixture.h"
#include "tests/ops/plain_effects.h"

namespace {

using geomtest::GeometryUiTest;

// a b c / d e f, each with its own alpha.
constexpr uint32_t a = 0x10A00001, b = 0x20B00002, c = 0x30C00003, d = 0x40D00004, e = 0x50E00005, f = 0x60F00006;

// Pixels are given row by row: (x, y) reads index y * w + x, so in a picture 3 wide (1, 1) is
// index 4. The vector must hold at least w * h values, as the lookup is unchecked.
gfx::Bitmap32 Picture(int w, int h, std::vector<uint32_t> pixels) {
  gfx::Bitmap32 p(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) p.SetPixel(x, y, pixels[static_cast<size_t>(y * w + x)]);
  return p;
}

// All six values differ, so each wrong placement shows, and the unequal sides make a quarter turn
// change the size as well.
gfx::Bitmap32 Abcdef() { return Picture(3, 2, {a, b, c, d, e, f}); }

using plain::Turned;

// An ASSERT here ends only this helper, so after a missing item is reported the calling test
// carries on.
void Trigger(core::TMainForm& form, const char* item) {
  QAction* action = form.findChild<QAction*>(QLatin1String(item));
  ASSERT_NE(action, nullptr) << item;
  action->trigger();
}

// The menu items reach the handlers whose names do not match them; each result pixel is
// checked against the mapping written out by hand.
TEST_F(GeometryUiTest, MenuItemsTurnAndFlipByTheirMapping) {
  struct Case {
    const char* item;
    const char* text;  // the menu item's own caption
    const char* key;
    const char* caption;
    gfx::Bitmap32 expected;
    // The undo kind follows the command, not the size of the result: turns expect the canvas kind,
    // Rot180 included though it stays 3 x 2, while flips expect the effect kind.
    const QString& undoKind;
  };
  // Right turn: new (x, y) is old (y, h - 1 - x). With h = 2, new (0, 0) is old (0, 1) = d and new
  // (1, 0) is old (0, 0) = a. Left turn: new (x, y) is old (w - 1 - y, x), so with w = 3 new (0,
  // 0) is old (2, 0) = c.
  const Case cases[] = {
      {"N903", "На 90° вправо", "Rot90CW", "Поворот на 90° вправо", Picture(2, 3, {d, a, e, b, f, c}),
       editor::kStepCanvas},
      {"N908", "На 90° влево", "Rot90CCW", "Поворот на 90° влево", Picture(2, 3, {c, f, b, e, a, d}),
       editor::kStepCanvas},
      {"N1801", "На 180°", "Rot180", "Поворот на 180°", Picture(3, 2, {f, e, d, c, b, a}), editor::kStepCanvas},
      {"N131", "Зеркально", "Mirror", "Зеркальное отражение", Picture(3, 2, {c, b, a, f, e, d}), editor::kStepEffect},
      {"N132", "Вертикально", "Flip", "Отражение по вертикали", Picture(3, 2, {d, e, f, a, b, c}),
       editor::kStepEffect},
  };
  int n = 0;
  for (const Case& k : cases) {
    Show(Abcdef());
    const QAction* action = form().findChild<QAction*>(QLatin1String(k.item));
    ASSERT_NE(action, nullptr) << k.item;
    EXPECT_EQ(action->text(), QString::fromUtf8(k.text));
    Trigger(form(), k.item);
    EXPECT_TRUE(SamePixels(doc().Base(), k.expected)) << k.item;
    EXPECT_TRUE(SamePixels(doc().CurrentImage, k.expected)) << k.item;
    ASSERT_EQ(Actions(), ++n) << k.item;
    EXPECT_EQ(LastRecord().NameText(), QLatin1String(k.key));
    EXPECT_EQ(LastCaption(), QString::fromUtf8(k.caption));
    EXPECT_EQ(undo().UndoStep.Kind, k.undoKind) << k.item;
    EXPECT_EQ(undo().UndoStep.LayerIndex, editor::kBaseLayer) << k.item;
    // The step keeps the picture from before the command, still 3 x 2 even where the result is 2 x
    // 3.
    EXPECT_TRUE(SamePixels(undo().UndoStep.Bitmap, Abcdef())) << k.item;
  }
  EXPECT_TRUE(boxes.texts.isEmpty());
}

// A decoration baked into the picture goes before a turn, or the turn does not happen.
TEST_F(GeometryUiTest, TurnOfADecoratedPictureAsksFirst) {
  struct Case {
    const char* frameKind;
    QMessageBox::StandardButton answer;
    void (core::TMainForm::*command)();
    const char* key;  // nullptr: the turn stops
  };
  // The answer matters only when a decoration is on: the first row says No and still expects the
  // turn. With a decoration, No and Cancel both stop it.
  const Case cases[] = {
      {"", QMessageBox::No, &core::TMainForm::MaskosClick, "Rot90CW"},  // no question at all
      {"mon", QMessageBox::Yes, &core::TMainForm::MaskosClick, "Rot90CW"},
      {"MASK", QMessageBox::Yes, &core::TMainForm::N1801Click, "Rot180"},
      {"mon", QMessageBox::No, &core::TMainForm::N903Click, nullptr},
      {"MASK", QMessageBox::No, &core::TMainForm::MaskosClick, nullptr},
      {"mon", QMessageBox::Cancel, &core::TMainForm::N1801Click, nullptr},
  };
  // The two pictures differ in size, 3 x 2 and 5 x 4, so the result shows which one was turned.
  const gfx::Bitmap32 clean = Abcdef();
  const gfx::Bitmap32 decorated = geomtest::Gradient(5, 4);
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.frameKind) + " " + std::to_string(k.answer));
    for (auto& r : editor::ActionRecords) r.Clear();
    form().ActList->clear();
    boxes.texts.clear();
    boxes.answer = k.answer;
    doc().RemoveAllLayers();
    // This stands for a baked-in decoration: the base has it, CurrentImage is the picture without
    // it, and FrameKind tells whether one is on.
    doc().SetBase(decorated);
    doc().CurrentImage.Assign(clean);
    doc().FrameKind = QLatin1String(k.frameKind);
    auto& mask = doc().AddLayer(coretest::MakeLayer(5, 4, 0x80FFFFFFu, {0, 0, 5, 4}));
    form().SetSelection(&mask);
    form().SaveUndoEffect();  // an earlier step of the layer
    // Copied before the command, so a stopped turn can be shown to leave the step alone; a
    // finished turn must replace it.
    const QString earlierKind = undo().UndoStep.Kind;

    (form().*k.command)();

    // For "" the first character is the closing zero, so asked is false for the undecorated row
    // alone.
    const bool asked = *k.frameKind != 0;
    ASSERT_EQ(boxes.texts.size(), asked ? 1 : 0);
    if (asked) {
      EXPECT_EQ(boxes.texts[0], QStringLiteral("Для поворота рамка будет снята. Продолжить?"));
      EXPECT_EQ(boxes.kinds.back(), editor::BoxKind::Question);
    }
    if (!k.key) {
      EXPECT_TRUE(SamePixels(doc().Base(), decorated));
      EXPECT_EQ(doc().LayerCount(), 1);
      EXPECT_EQ(doc().FrameKind, QLatin1String(k.frameKind));
      EXPECT_EQ(undo().UndoStep.Kind, earlierKind);
      EXPECT_EQ(Actions(), 0);
      continue;
    }
    ASSERT_EQ(Actions(), 1);
    EXPECT_EQ(LastRecord().NameText(), QLatin1String(k.key));
    EXPECT_EQ(undo().UndoStep.Kind, editor::kStepCanvas);
    // A layer is selected, yet the step belongs to the base, because a turn works on the base and
    // not on the selection.
    EXPECT_EQ(undo().UndoStep.LayerIndex, editor::kBaseLayer);
    EXPECT_TRUE(doc().FrameKind.isEmpty());
    if (asked) {
      // The picture as it was before the decoration, turned; the decoration can't come back.
      EXPECT_TRUE(SamePixels(doc().Base(), Turned(clean, k.key)));
      EXPECT_TRUE(SamePixels(undo().UndoStep.Bitmap, clean));
      EXPECT_EQ(doc().LayerCount(), 0);
      // The selected mask layer is removed by the turn, so the selection must be dropped too or it
      // would point at a layer that is gone.
      EXPECT_EQ(doc().SelectedLayer(), nullptr);
      EXPECT_TRUE(undo().RedoStep.Empty());
    } else {
      // Layers are not turned; the base is.
      EXPECT_TRUE(SamePixels(doc().Base(), Turned(decorated, k.key)));
      EXPECT_EQ(doc().LayerCount(), 1);
    }
    EXPECT_TRUE(SamePixels(doc().CurrentImage, doc().Base()));
  }
}

TEST_F(GeometryUiTest, TurnUndoneAndRedoneWithItsSize) {
  const gfx::Bitmap32 original = geomtest::Gradient(5, 3);
  Show(original);
  form().MaskosClick();
  ASSERT_EQ(doc().Base().Width(), 3);
  ASSERT_EQ(doc().Base().Height(), 5);
  const gfx::Bitmap32 turned = doc().Base();

  EXPECT_TRUE(Press(Qt::CTRL | Qt::Key_Z));
  EXPECT_TRUE(SamePixels(doc().Base(), original));
  EXPECT_TRUE(SamePixels(doc().CurrentImage, original));
  EXPECT_FALSE(Press(Qt::CTRL | Qt::Key_Z));  // one step only

  EXPECT_TRUE(Press(Qt::CTRL | Qt::Key_Y));
  EXPECT_TRUE(SamePixels(doc().Base(), turned));
  EXPECT_TRUE(SamePixels(doc().CurrentImage, turned));

  // Three more quarter turns come back to the start; each is recorded.
  for (int i = 0; i < 3; ++i) form().MaskosClick();
  // The redone turn is the first of four: 4 x 90° = 360°, back to 5 x 3.
  EXPECT_TRUE(SamePixels(doc().Base(), original));
  // One click before the undo and three after the redo make four; undo and redo add no record and
  // remove none.
  ASSERT_EQ(Actions(), 4);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(editor::ActionRecords[static_cast<size_t>(i)].NameText(), QStringLiteral("Rot90CW"));
}

// A flip works on the selected layer only, never asks, and keeps the clean copy while a
// decoration is on.
TEST_F(GeometryUiTest, FlipsWorkOnTheSelectedLayer) {
  struct Case {
    void (core::TMainForm::*command)();
    const char* key;
    const char* frameKind;
  };
  const Case cases[] = {{&core::TMainForm::N106Click, "Mirror", ""},
                        {&core::TMainForm::N105Click, "Flip", ""},
                        {&core::TMainForm::N106Click, "Mirror", "mon"},
                        {&core::TMainForm::N105Click, "Flip", "MASK"}};
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.key) + " " + k.frameKind);
    doc().RemoveAllLayers();
    const gfx::Bitmap32 base = geomtest::Gradient(6, 6);
    Show(base);
    doc().FrameKind = QLatin1String(k.frameKind);
    // This extra layer puts the tested one at index 1, so the LayerIndex check below cannot pass
    // on a plain 0.
    doc().AddLayer(coretest::MakeLayer(1, 1, 0xFF000000u, {0, 0, 1, 1}));
    auto& layer = doc().AddLayer(coretest::MakeLayer(3, 2, 0, {1.5f, 2, 4.5f, 4}));
    layer.bitmap.Assign(Abcdef());
    form().SetSelection(&layer);
    const int records = Actions();

    (form().*k.command)();

    EXPECT_TRUE(SamePixels(layer.bitmap, Turned(Abcdef(), k.key)));
    EXPECT_EQ(layer.location, (gfx::FloatRect{1.5f, 2, 4.5f, 4}));
    EXPECT_TRUE(SamePixels(doc().Base(), base));
    EXPECT_EQ(undo().UndoStep.Kind, editor::kStepEffect);
    EXPECT_EQ(undo().UndoStep.LayerIndex, 1);
    // Without a decoration CurrentImage takes the flipped 3 x 2 layer; with one it has to remain
    // the 6 x 6 base.
    EXPECT_TRUE(SamePixels(doc().CurrentImage, *k.frameKind ? base : layer.bitmap));
    EXPECT_EQ(doc().FrameKind, QLatin1String(k.frameKind));
    ASSERT_EQ(Actions(), records + 1);
    EXPECT_EQ(LastRecord().NameText(), QLatin1String(k.key));

    EXPECT_TRUE(Press(Qt::CTRL | Qt::Key_Z));
    EXPECT_TRUE(SamePixels(layer.bitmap, Abcdef()));
    EXPECT_TRUE(SamePixels(doc().Base(), base));
  }
  EXPECT_TRUE(boxes.texts.isEmpty());
}

// The replay's entry: exact, case-sensitive names only.
TEST_F(GeometryUiTest, RotateFlipByNameTakesOnlyTheFiveNames) {
  const struct {
    const char* name;
    bool known;
  } cases[] = {{"Rot90CCW", true}, {"Flip", true}, {"rot90cw", false}, {"Mirror ", false}, {"", false}};
  for (const auto& k : cases) {
    gfx::Bitmap32 p = Abcdef();
    EXPECT_EQ(form().RotateFlipByName(p, QLatin1String(k.name)), k.known) << k.name;
    // None of the five mappings leaves Abcdef as it is, so a known name must change the picture
    // and an unknown one must not touch a pixel.
    EXPECT_EQ(SamePixels(p, Abcdef()), !k.known) << k.name;
  }
  // Turning by name records nothing, so a replay can use it without adding new actions.
  EXPECT_EQ(Actions(), 0);
}

// The five geometry windows exist from start-up, hidden, in their places among the
// others, and the idle hook runs from then on.
TEST_F(GeometryUiTest, StartUpCreatesTheGeometryWindowsInOrder) {
  // Qt adds a new child at the end of this list, so the index stands for the order of creation.
  const QObjectList& children = form().children();
  // In start-up order, the other windows made so far among them.
  const std::vector<QObject*> order = {::Gamma,   core::Povor, ::Brid,    core::Rasm,   core::Holst, core::Full,
                                       ::DeFoc,   ::SprayWin,  ::Waves,   core::CropLa, core::ProGeomo, ::HSVD};
  // indexOf gives -1 for a window that is not a child of the form, and -1 is not greater than any
  // value previous can have, so that fails too.
  int previous = -1;
  for (size_t i = 0; i < order.size(); ++i) {
    ASSERT_NE(order[i], nullptr) << i;
    const int place = static_cast<int>(children.indexOf(order[i]));
    EXPECT_GT(place, previous) << i;
    previous = place;
  }
  for (QWidget* w : std::initializer_list<QWidget*>{core::Povor, core::Rasm, core::Holst, core::CropLa, core::ProGeomo})
    EXPECT_FALSE(w->isVisible());

  const int before = core::ProGeomo->IdlePasses();
  QEventLoop loop;
  QTimer::singleShot(100, &loop, &QEventLoop::quit);
  loop.exec();
  EXPECT_GT(core::ProGeomo->IdlePasses(), before);
  // Fewer than 50 passes in 100 ms, less than one per 2 ms on average, shows that the hook does
  // not spin.
  EXPECT_LT(core::ProGeomo->IdlePasses() - before, 50);
}

}  // namespace
