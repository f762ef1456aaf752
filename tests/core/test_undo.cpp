// One undo step and one redo step, reached through Ctrl+Z and Ctrl+Y of the hidden
// edit menu.
#include <gtest/gtest.h>

#include "test_mainform_fixture.h"

using coretest::MakeLayer;
using coretest::Solid;

namespace {

const QKeySequence kUndo(Qt::CTRL | Qt::Key_Z);
const QKeySequence kRedo(Qt::CTRL | Qt::Key_Y);

class UndoTest : public coretest::MainFormTest {
 protected:
  // An "effect": the current image's pixels change, the size stays.
  void Effect(uint32_t c) {
    form->SaveUndoEffect();
    doc().CurrentTarget().Fill(c);
    doc().NotifyChanged();
  }
  // A quarter turn: the base picture gets a new size.
  void Turn() {
    form->SaveUndoCanvas(QString());
    const gfx::Bitmap32& b = doc().Base();
    gfx::Bitmap32 t(b.Height(), b.Width());
    for (int y = 0; y < b.Height(); ++y)
      for (int x = 0; x < b.Width(); ++x) t.SetPixel(b.Height() - 1 - y, x, b.Pixel(x, y));
    doc().SetBase(t);
  }
  uint32_t BaseColor() { return doc().Base().Pixel(0, 0); }
};

TEST_F(UndoTest, EffectUndoRedoThenNothing) {
  ShowPicture(4, 3, 0xFF111111u);
  Effect(0xFF222222u);
  EXPECT_TRUE(form->PressKey(kUndo));
  EXPECT_EQ(BaseColor(), 0xFF111111u);
  EXPECT_EQ(doc().CurrentImage.Pixel(0, 0), 0xFF111111u);  // the copy follows the undo
  EXPECT_FALSE(form->N17->isEnabled());
  EXPECT_TRUE(form->N18->isEnabled());
  EXPECT_TRUE(form->PressKey(kRedo));
  EXPECT_EQ(BaseColor(), 0xFF222222u);
  EXPECT_EQ(doc().CurrentImage.Pixel(0, 0), 0xFF222222u);
  // The second Ctrl+Y finds an empty step: its item is disabled first.
  EXPECT_FALSE(form->PressKey(kRedo));
  EXPECT_EQ(BaseColor(), 0xFF222222u);
  // Undo is full again after the redo.
  EXPECT_TRUE(form->PressKey(kUndo));
  EXPECT_EQ(BaseColor(), 0xFF111111u);
}

TEST_F(UndoTest, UndoTwiceRestoresOnce) {
  ShowPicture(2, 2, 0xFF000001u);
  Effect(0xFF000002u);
  Effect(0xFF000003u);
  EXPECT_TRUE(form->PressKey(kUndo));
  EXPECT_EQ(BaseColor(), 0xFF000002u);
  EXPECT_FALSE(form->PressKey(kUndo));
  EXPECT_EQ(BaseColor(), 0xFF000002u);
}

TEST_F(UndoTest, CanvasStepRestoresTheSize) {
  ShowPicture(300, 200);
  doc().Base().SetPixel(299, 0, 0xFFABCDEFu);
  Turn();
  ASSERT_EQ(doc().Base().Width(), 200);
  EXPECT_TRUE(form->PressKey(kUndo));
  EXPECT_EQ(doc().Base().Width(), 300);
  EXPECT_EQ(doc().Base().Height(), 200);
  EXPECT_EQ(doc().Base().Pixel(299, 0), 0xFFABCDEFu);
  EXPECT_EQ(form->undo.RedoStep.Kind, editor::kStepCanvas);
  EXPECT_TRUE(form->PressKey(kRedo));
  EXPECT_EQ(doc().Base().Width(), 200);
  EXPECT_EQ(doc().Base().Height(), 300);
  EXPECT_EQ(doc().Base().Pixel(199, 299), 0xFFABCDEFu);
  EXPECT_EQ(doc().CurrentImage.Width(), 200);
  // The redo of a canvas step leaves a canvas undo step behind.
  EXPECT_EQ(form->undo.UndoStep.Kind, editor::kStepCanvas);
  EXPECT_TRUE(form->PressKey(kUndo));
  EXPECT_EQ(doc().Base().Width(), 300);
}

TEST_F(UndoTest, EffectOnALayerRestoresThatLayerOnly) {
  ShowPicture(4, 4, 0xFF101010u);
  gfx::BitmapLayer& l0 = doc().AddLayer(MakeLayer(2, 2, 0xFF000000u, {0, 0, 2, 2}));
  gfx::BitmapLayer& l1 = doc().AddLayer(MakeLayer(2, 2, 0xFF0000AAu, {2, 2, 4, 4}));
  doc().SetSelection(&l1);
  Effect(0xFF0000BBu);
  EXPECT_EQ(form->undo.UndoStep.LayerIndex, 1);
  doc().Base().Fill(0xFF202020u);  // untouched by the step
  EXPECT_TRUE(form->PressKey(kUndo));
  EXPECT_EQ(l1.bitmap.Pixel(0, 0), 0xFF0000AAu);
  EXPECT_EQ(l0.bitmap.Pixel(0, 0), 0xFF000000u);
  EXPECT_EQ(BaseColor(), 0xFF202020u);
  EXPECT_EQ(doc().CurrentImage.Pixel(0, 0), 0xFF0000AAu);
  EXPECT_EQ(l1.bitmap.drawMode, gfx::dmBlend);  // a layer stays a layer
}

TEST_F(UndoTest, NewStepLeavesRedoAlone) {
  ShowPicture(2, 2, 0xFF000001u);
  Effect(0xFF000002u);
  ASSERT_TRUE(form->PressKey(kUndo));  // redo holds ...02
  Effect(0xFF000003u);                 // undo holds ...01
  EXPECT_TRUE(form->PressKey(kRedo));
  EXPECT_EQ(BaseColor(), 0xFF000002u);
  EXPECT_TRUE(form->PressKey(kUndo));
  EXPECT_EQ(BaseColor(), 0xFF000003u);
}

TEST_F(UndoTest, CanvasSourcesByName) {
  ShowPicture(5, 5, 0xFF000001u);
  const gfx::Bitmap32 backup = Solid(7, 6, 0xFF0000EEu);
  form->undo.SetCanvasSource(QStringLiteral("BORD"), [&]() -> const gfx::Bitmap32& { return backup; });
  form->SaveUndoCanvas(QStringLiteral("BORD"));
  EXPECT_EQ(form->undo.UndoStep.Kind, editor::kStepCanvas);
  EXPECT_EQ(form->undo.UndoStep.Bitmap.Width(), 7);
  // An unknown source changes only the kind.
  form->undo.UndoStep.Kind = editor::kStepEffect;
  form->SaveUndoCanvas(QStringLiteral("XYZ"));
  EXPECT_EQ(form->undo.UndoStep.Kind, editor::kStepCanvas);
  EXPECT_EQ(form->undo.UndoStep.Bitmap.Width(), 7);
  EXPECT_TRUE(form->PressKey(kUndo));
  EXPECT_EQ(doc().Base().Width(), 7);
  EXPECT_EQ(BaseColor(), 0xFF0000EEu);
}

TEST_F(UndoTest, UndoMarksModifiedAndLeavesTheActionList) {
  ShowPicture(2, 2, 0xFF000001u);
  ASSERT_TRUE(form->actions->Record(QStringLiteral("Gray"), nullptr, QStringLiteral("Перевод в оттенки серого")));
  Effect(0xFF000002u);
  doc().ModifiedFlag = editor::kSaved;
  EXPECT_TRUE(form->PressKey(kUndo));
  EXPECT_EQ(doc().ModifiedFlag, editor::kModified);
  EXPECT_EQ(form->ActList->count(), 1);
}

}  // namespace
