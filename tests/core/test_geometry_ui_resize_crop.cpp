// "Размер изображения" and "Обрезать изображение" from the main window, dialogs answered.
#include <QComboBox>
#include <QSpinBox>

#include "core/ImageStrip.h"
#include "dialogs/CropDialog.h"
#include "dialogs/ResizeDialog.h"
#include "ops/Geometry.h"
#include "test_geometry_ui_fixture.h"
#include "tests/ops/plain_effects.h"

namespace {

using geomtest::GeometryUiTest;
using geomtest::WhenShown;

// ---- Resize.

// The record is relative to the project file's own picture, which the strip holds.
TEST_F(GeometryUiTest, ResizeRecordsRelativeToTheStripPicture) {
  struct Case {
    int stripW, stripH;  // 0: the strip is empty
    int baseW, baseH;
    int typedWidth;      // 0: OK without an edit
    int method;
    int newW, newH;
    // Expected new size divided by the strip's picture size, or by the base picture's size before
    // the command when the strip is empty.
    double scaleX, scaleY;
  };
  // In the first row 400 / 1600 = 0.25 although the base is only 800 wide; the second has no strip
  // picture, so 400 / 800 = 0.5. The third types nothing, yet still records 800 / 1000 = 0.8.
  const Case cases[] = {
      {1600, 1200, 800, 600, 400, 2, 400, 300, 0.25, 0.25},
      {0, 0, 800, 600, 400, 1, 400, 300, 0.5, 0.5},
      {1000, 500, 800, 400, 0, 0, 800, 400, 0.8, 0.8},
      {0, 0, 700, 300, 0, 1, 700, 300, 1.0, 1.0},
      {300, 200, 30, 20, 45, 0, 45, 30, 0.15, 0.15},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.baseW);
    // The forms live through all the rows, and LastRecord() finds its record by the list's count,
    // so records and list are emptied together. After one command the caption is list item 0 and
    // the record is ActionRecords[1].
    for (auto& r : editor::ActionRecords) r.Clear();
    form().ActList->clear();
    form().SIMG->SetPicture(k.stripW ? coretest::Solid(k.stripW, k.stripH, 0xFF000000u) : gfx::Bitmap32());
    const gfx::Bitmap32 original = geomtest::Gradient(k.baseW, k.baseH);
    doc().SetBase(original);
    // Emptied so that the later comparison with the base shows the command itself filled the clean
    // copy, even on an OK without an edit.
    doc().CurrentImage.Clear();
    // Must exist before the click: the command blocks in the modal dialog, and the helper's timer
    // answers from inside that loop. It acts once, so each row needs its own.
    WhenShown<TRasm> answer([&](TRasm& d) {
      // Set only once the dialog is open, because an opening puts the index back to 0.
      d.Resample->setCurrentIndex(k.method);
      // Only the width is typed; the height follows from the kept proportions, as in 400 / (800 /
      // 600) = 300.
      if (k.typedWidth) d.Edit1->setValue(k.typedWidth);
      geomtest::Click(d, QStringLiteral("OK"));
    });
    form().N37Click();
    ASSERT_TRUE(answer.Acted());

    EXPECT_EQ(doc().Base().Width(), k.newW);
    EXPECT_EQ(doc().Base().Height(), k.newH);
    // The gradient has no two equal neighbours, so even a resampling to the same size that shifted
    // or blended pixels would show here.
    if (!k.typedWidth) {
      EXPECT_TRUE(SamePixels(doc().Base(), original));
    }
    ASSERT_EQ(Actions(), 1);
    EXPECT_EQ(LastRecord().NameText(), QStringLiteral("Resize"));
    EXPECT_DOUBLE_EQ(LastRecord().ScaleX, k.scaleX);
    EXPECT_DOUBLE_EQ(LastRecord().ScaleY, k.scaleY);
    EXPECT_EQ(LastRecord().K0, k.method);
    EXPECT_EQ(LastCaption(), QStringLiteral("Изменение размера"));
    EXPECT_TRUE(SamePixels(doc().CurrentImage, doc().Base()));
    EXPECT_EQ(form().StatusText(1), QStringLiteral("%1x%2").arg(k.newW).arg(k.newH));
    // The command puts the filter back to nearest whatever the method was: the first row picks 2.
    // ResizeImage called directly leaves the chosen filter set, as its own test below expects.
    if (k.typedWidth) {
      EXPECT_EQ(doc().Base().stretchFilter, gfx::sfNearest);
    }
  }
}

// Resampling merges the decorations first and leaves nothing to undo; OK without an
// edit touches neither the layers nor the undo step.
TEST_F(GeometryUiTest, ResizeFlattensOnlyWhenItResamples) {
  for (const int typed : {8, 0}) {
    SCOPED_TRACE(typed);
    doc().RemoveAllLayers();
    Show(coretest::Solid(4, 4, 0xFFFF0000u));
    doc().AddLayer(coretest::MakeLayer(2, 2, 0xFF0000FFu, {0, 0, 2, 2}));
    // Gives the command an undo step to drop or keep, so both outcomes can be told apart.
    form().SaveUndoEffect();
    WhenShown<TRasm> answer([&](TRasm& d) {
      if (typed) d.Edit1->setValue(typed);
      geomtest::Click(d, QStringLiteral("OK"));
    });
    form().N37Click();
    ASSERT_TRUE(answer.Acted());
    if (typed) {
      EXPECT_EQ(doc().LayerCount(), 0);
      ASSERT_EQ(doc().Base().Width(), 8);
      // The layer covers 0 to 2 of the 4 pixels, so 0 to 4 after doubling: (3, 3) is still the
      // layer's colour and (7, 7) is the picture's.
      EXPECT_EQ(doc().Base().Pixel(0, 0), 0xFF0000FFu);  // the layer, resampled with the picture
      EXPECT_EQ(doc().Base().Pixel(3, 3), 0xFF0000FFu);
      EXPECT_EQ(doc().Base().Pixel(7, 7), 0xFFFF0000u);
      EXPECT_FALSE(undo().CanUndo());
      EXPECT_FALSE(Press(Qt::CTRL | Qt::Key_Z));
      EXPECT_EQ(doc().Base().Width(), 8);
    } else {
      EXPECT_EQ(doc().LayerCount(), 1);
      // The base under the layer keeps its own red, so the layer was not merged into it.
      EXPECT_EQ(doc().Base().Pixel(0, 0), 0xFFFF0000u);
      EXPECT_TRUE(undo().CanUndo());
    }
  }
}

TEST_F(GeometryUiTest, ResizeCancelChangesNothing) {
  const gfx::Bitmap32 original = geomtest::Gradient(40, 30);
  Show(original);
  form().SetStatus(1, QStringLiteral("before"));
  WhenShown<TRasm> answer([](TRasm& d) {
    // A real edit before Cancel, so the test would notice typed values being taken up anyway.
    d.Edit1->setValue(20);
    geomtest::Click(d, QStringLiteral("Cancel"));
  });
  form().N37Click();
  ASSERT_TRUE(answer.Acted());
  EXPECT_TRUE(SamePixels(doc().Base(), original));
  EXPECT_EQ(Actions(), 0);
  EXPECT_EQ(form().StatusText(1), QStringLiteral("before"));
}

// The routine the replay and the batch run call: layers first, sides at least 1, and an
// unknown filter keeps the picture's own.
TEST_F(GeometryUiTest, ResizeImageRoutine) {
  struct Case {
    int w, h, filter;
    int expectW, expectH;
    gfx::StretchFilter expectFilter;
  };
  // A side of 0 or -3 becomes 1. The third row expects sfLinear although the row before left
  // sfSpline, since Show puts in a new picture with its own filter.
  const Case cases[] = {{0, 5, 1, 1, 5, gfx::sfLinear2},
                        {6, -3, 2, 6, 1, gfx::sfSpline},
                        {2, 2, 7, 2, 2, gfx::sfLinear},
                        {9, 9, 0, 9, 9, gfx::sfNearest}};
  for (const Case& k : cases) {
    Show(coretest::Solid(3, 3, 0xFF00FF00u));
    doc().AddLayer(coretest::MakeLayer(3, 3, 0xFF102030u, {0, 0, 3, 3}));
    form().ResizeImage(doc().Base(), k.w, k.h, k.filter);
    EXPECT_EQ(doc().LayerCount(), 0) << k.w;
    EXPECT_EQ(doc().Base().Width(), k.expectW) << k.w;
    EXPECT_EQ(doc().Base().Height(), k.expectH) << k.w;
    EXPECT_EQ(doc().Base().stretchFilter, k.expectFilter) << k.w;
    // The opaque layer covers the whole picture, so its colour is found here only if it was merged
    // rather than dropped, whichever filter ran.
    EXPECT_EQ(doc().Base().Pixel(0, 0), 0xFF102030u) << k.w;
  }
}

// ---- Crop.

struct Frame {
  // Edges in picture pixels, right and bottom exclusive: 10 to 110 is 100 pixels wide.
  float l, t, r, b;
};

// Puts the frame where the user would have dragged it, then OK.
WhenShown<TCropLa> CropWith(std::optional<Frame> frame) {
  // The helper is built directly in the caller's variable, which its timer callback needs because
  // it holds the object's address. The frame is captured by value since the parameter is gone when
  // the dialog opens; without one the dialog's opening frame stays.
  return WhenShown<TCropLa>([frame](TCropLa& d) {
    if (frame) d.SetFrameLocation({frame->l, frame->t, frame->r, frame->b});
    d.Button2->click();
  });
}

TEST_F(GeometryUiTest, CropOkRightAwayRecordsTheFrameAndCuts) {
  const gfx::Bitmap32 original = geomtest::Gradient(1700, 1000);
  Show(original);
  // White over the whole picture: had the crop merged it, the pixel comparisons with the original
  // below would fail.
  doc().AddLayer(coretest::MakeLayer(1700, 1000, 0xFFFFFFFFu, {0, 0, 1700, 1000}));
  {
    auto answer = CropWith(std::nullopt);
    form().N114Click();
    ASSERT_TRUE(answer.Acted());
  }
  ASSERT_EQ(doc().Base().Width(), 1500);
  ASSERT_EQ(doc().Base().Height(), 882);
  // The opening frame is (100, 59, 1600, 941), which gives 1500 × 882, and the last pixel comes
  // from 1499 + 100 and 881 + 59.
  EXPECT_EQ(doc().Base().Pixel(0, 0), original.Pixel(100, 59));
  EXPECT_EQ(doc().Base().Pixel(1499, 881), original.Pixel(1599, 940));
  // Layers go, unmerged.
  EXPECT_EQ(doc().LayerCount(), 0);
  ASSERT_EQ(Actions(), 1);
  const editor::TActionRec& r = LastRecord();
  EXPECT_EQ(r.NameText(), QStringLiteral("Crop"));
  // F1 to F4 hold left, top, right and bottom as fractions of the picture's size before the cut.
  EXPECT_FLOAT_EQ(r.F1, 100.0f / 1700);
  EXPECT_FLOAT_EQ(r.F2, 59.0f / 1000);
  EXPECT_FLOAT_EQ(r.F3, 1600.0f / 1700);
  EXPECT_FLOAT_EQ(r.F4, 941.0f / 1000);
  EXPECT_EQ(LastCaption(), QStringLiteral("Обрезка изображения"));
  EXPECT_TRUE(SamePixels(doc().CurrentImage, doc().Base()));
  EXPECT_EQ(undo().UndoStep.Kind, editor::kStepCanvas);

  EXPECT_TRUE(Press(Qt::CTRL | Qt::Key_Z));
  EXPECT_TRUE(SamePixels(doc().Base(), original));
}

// Frames beyond the edges crop up to them; a frame that ends up empty does nothing.
TEST_F(GeometryUiTest, CropFrameLimitedToThePicture) {
  struct Case {
    Frame frame;
    int w, h;  // 0: nothing happens
    float f1, f2, f3, f4;
  };
  // The first frame is limited to 1700 and 1000, leaving 700 × 500 and fractions of 1 for the far
  // edges. The recorded fractions are those of the limited frame, not of the dragged one.
  const Case cases[] = {
      {{1000, 500, 2000, 1500}, 700, 500, 1000.0f / 1700, 0.5f, 1.0f, 1.0f},
      {{-50, -20, 300, 200}, 300, 200, 0.0f, 0.0f, 300.0f / 1700, 0.2f},
      {{1800, 50, 1900, 900}, 0, 0, 0, 0, 0, 0},   // wholly off to the right
      {{100, 1200, 500, 1400}, 0, 0, 0, 0, 0, 0},  // wholly below
      {{-300, -300, -10, 400}, 0, 0, 0, 0, 0, 0},  // off to the left
  };
  const gfx::Bitmap32 original = geomtest::Gradient(1700, 1000);
  for (const Case& k : cases) {
    SCOPED_TRACE(k.frame.l);
    for (auto& rec : editor::ActionRecords) rec.Clear();
    form().ActList->clear();
    doc().RemoveAllLayers();
    Show(original);
    doc().AddLayer(coretest::MakeLayer(2, 2, 0xFFFFFFFFu, {0, 0, 2, 2}));
    // An effect step beforehand shows whether the crop touched undo: an empty frame must leave it,
    // a real cut replaces it with a canvas step.
    form().SaveUndoEffect();
    auto answer = CropWith(k.frame);
    form().N114Click();
    ASSERT_TRUE(answer.Acted());
    if (!k.w) {
      EXPECT_TRUE(SamePixels(doc().Base(), original));
      EXPECT_EQ(doc().LayerCount(), 1);
      EXPECT_EQ(undo().UndoStep.Kind, editor::kStepEffect);
      EXPECT_EQ(Actions(), 0);
      continue;
    }
    EXPECT_EQ(doc().Base().Width(), k.w);
    EXPECT_EQ(doc().Base().Height(), k.h);
    ASSERT_EQ(Actions(), 1);
    EXPECT_FLOAT_EQ(LastRecord().F1, k.f1);
    EXPECT_FLOAT_EQ(LastRecord().F2, k.f2);
    EXPECT_FLOAT_EQ(LastRecord().F3, k.f3);
    EXPECT_FLOAT_EQ(LastRecord().F4, k.f4);
    EXPECT_EQ(undo().UndoStep.Kind, editor::kStepCanvas);
    // The step holds the picture without the white layer at its corner, so it was saved unmerged.
    EXPECT_TRUE(SamePixels(undo().UndoStep.Bitmap, original));
  }
}

TEST_F(GeometryUiTest, CropCancelChangesNothing) {
  const gfx::Bitmap32 original = geomtest::Gradient(170, 100);
  Show(original);
  doc().AddLayer(coretest::MakeLayer(2, 2, 0xFFFFFFFFu, {0, 0, 2, 2}));
  form().SaveUndoEffect();
  WhenShown<TCropLa> answer([](TCropLa& d) {
    d.SetFrameLocation({10, 10, 50, 50});
    d.Button4->click();
  });
  form().N114Click();
  ASSERT_TRUE(answer.Acted());
  EXPECT_TRUE(SamePixels(doc().Base(), original));
  EXPECT_EQ(doc().LayerCount(), 1);
  EXPECT_EQ(undo().UndoStep.Kind, editor::kStepEffect);
  EXPECT_EQ(Actions(), 0);
  // The dialog object outlives the command, so closing it has to empty the preview.
  EXPECT_FALSE(core::CropLa->Cropos->HasPicture());
}

// The clean copy follows the crop while no decoration is on, so a later turn that takes
// a decoration off keeps the crop it recorded.
TEST_F(GeometryUiTest, CropKeepsTheCleanCopyInStep) {
  for (const char* kind : {"", "mon"}) {
    SCOPED_TRACE(kind);
    const gfx::Bitmap32 original = geomtest::Gradient(170, 100);
    Show(original);
    doc().FrameKind = QLatin1String(kind);
    {
      auto answer = CropWith(Frame{10, 20, 110, 60});
      form().N114Click();
      ASSERT_TRUE(answer.Acted());
    }
    ASSERT_EQ(doc().Base().Width(), 100);
    // With a decoration on, the clean copy stays the whole undecorated picture and only the base
    // is cut.
    EXPECT_TRUE(SamePixels(doc().CurrentImage, *kind ? original : doc().Base()));
    EXPECT_EQ(doc().FrameKind, QLatin1String(kind));
  }

  // A decoration added after the crop, then a turn that takes it off.
  Show(geomtest::Gradient(170, 100));
  doc().FrameKind.clear();
  {
    auto answer = CropWith(Frame{10, 20, 110, 60});
    form().N114Click();
    ASSERT_TRUE(answer.Acted());
  }
  // A copy, because the base is replaced on the next line.
  const gfx::Bitmap32 cropped = doc().Base();
  // Setting the base alone leaves the clean copy at the 100 × 40 crop, as if a decoration had been
  // drawn around it.
  doc().SetBase(coretest::Solid(120, 60, 0xFF123456u));  // framed
  doc().FrameKind = QStringLiteral("mon");
  // Answers the message box the turn may show; the boxes recorder replies in place of the user.
  boxes.answer = QMessageBox::Yes;
  form().N1801Click();
  // The turn starts from the clean copy. Had the crop not updated it, the result would be the
  // whole 170 × 100 picture turned.
  EXPECT_TRUE(SamePixels(doc().Base(), plain::Turned(cropped, "Rot180")));
}

}  // namespace
