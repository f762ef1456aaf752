// The effect frame on the current image and the Эффекты commands without a dialog.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QSlider>

#include "gfx/Numbers.h"
#include "ops/Colour.h"
#include "ops/EffectFrame.h"
#include "ops/Vortfx.h"
#include "test_effects_ui_fixture.h"
#include "tests/ops/plain_effects.h"

using efftest::Close;

namespace {

// Tests the effect commands that work on the current target, which is the selected layer or else
// the base picture. The frame tests call the effect functions directly and look at alpha handling
// and the kept copies. The command tests go through the main window's handlers, including the
// colour dialog, and check pixels, undo step, record and stored tint colour together. Expected
// pixels are computed by the separate plain implementations, so a fault in the real effects cannot
// hide in both. The last tests cover the creation order of the dialogs and the wiring of the menu
// items.
const QKeySequence kUndo(Qt::CTRL | Qt::Key_Z);

// What an effect gives on its own: 24-bit copy, effect, opaque write-back.
using plain::Through;

class EffectFrame : public efftest::EffectsUiTest {};

TEST_F(EffectFrame, BaseComesBackOpaqueLayerKeepsItsAlpha) {
  for (const bool onLayer : {false, true}) {
    SCOPED_TRACE(onLayer ? "layer" : "base picture");
    Reset();
    doc().SetBase(Varied(7, 5));
    const gfx::Bitmap32 base = doc().Base();
    if (onLayer) {
      auto& l = doc().AddLayer(coretest::MakeLayer(5, 4, 0, {1, 1, 6, 5}));
      // Replaces the layer's bitmap with one of the same size whose alpha varies, as a uniform
      // alpha could not show that each pixel keeps its own.
      l.bitmap = Varied(5, 4, 7);
      form->SetSelection(&l);
    }
    // A copy, since the effect changes the target in place.
    const gfx::Bitmap32 before = doc().CurrentTarget();
    form->ApplyNamedEffect(QStringLiteral("invert"));
    const gfx::Bitmap32& now = doc().CurrentTarget();
    ASSERT_EQ(now.Width(), before.Width());
    ASSERT_EQ(now.Height(), before.Height());
    for (int y = 0; y < now.Height(); ++y)
      for (int x = 0; x < now.Width(); ++x) {
        const uint32_t was = before.Pixel(x, y), is = now.Pixel(x, y);
        // Inverting complements the colour bits: 0x102030 becomes 0xEFDFCF.
        ASSERT_EQ(is & 0xFFFFFFu, ~was & 0xFFFFFFu) << x << "," << y;
        ASSERT_EQ(gfx::AlphaOf(is), onLayer ? gfx::AlphaOf(was) : 255) << x << "," << y;
        if (onLayer) {
          // The layer's alpha is kept aside as an opaque grey picture: alpha 0x40 is stored as
          // 0xFF404040.
          const uint8_t a = gfx::AlphaOf(was);
          ASSERT_EQ(doc().AlphaBackup.Pixel(x, y), gfx::ARGB(255, a, a, a));
        }
      }
    EXPECT_TRUE(SamePixels(doc().BeforeEffectBitmap, before));  // alpha included
    if (onLayer) {
      EXPECT_TRUE(SamePixels(doc().Base(), base));
    }
  }
}

TEST_F(EffectFrame, UnknownNamesTouchNothingButTheCopies) {
  doc().SetBase(Varied(6, 4));
  const gfx::Bitmap32 before = doc().Base();
  // Names are matched exactly: another case or a trailing space makes them unknown.
  for (const char* name : {"Invert", "mosaic", "", "spray "}) {
    // Cleared in each round, so the copy found below must come from this call and not from the
    // previous name.
    doc().BeforeEffectBitmap.Clear();
    form->ApplyNamedEffect(QString::fromLatin1(name));
    EXPECT_TRUE(SamePixels(doc().Base(), before)) << name;
    EXPECT_TRUE(SamePixels(doc().BeforeEffectBitmap, before)) << name;
  }
  // The tint frame writes back whatever the name: the picture only becomes opaque.
  form->ApplyNoiseOrTint(QStringLiteral("other"));
  EXPECT_TRUE(SamePixels(doc().Base(), Opaque(before)));
}

TEST_F(EffectFrame, DefocusRadiusBeyondThePictureStaysInside) {
  // Every width is far below the radius of 100, so the blur reaches past both edges at every
  // pixel.
  for (const int w : {1, 3, 4}) {
    doc().SetBase(Opaque(Varied(w, 4)));
    DeFoc->Value->setValue(100);
    DeFoc->Ras->setChecked(true);
    form->ApplyBlur();  // the sanitizer build catches a read outside the picture
    EXPECT_EQ(doc().Base().Width(), w);
  }
}

class EffectCommands : public efftest::EffectsUiTest {};

TEST_F(EffectCommands, MosaicBlocksStartAtWidth150) {
  // The block size is the width divided by 100 and rounded: 149 gives 1, which changes nothing,
  // and 150 gives 2.
  for (const int w : {149, 150}) {
    SCOPED_TRACE(w);
    Reset();
    doc().SetBase(Opaque(Varied(w, 5)));
    const gfx::Bitmap32 before = doc().Base();
    form->N85Click();
    const gfx::Bitmap32& now = doc().Base();
    if (w == 149) {
      EXPECT_TRUE(SamePixels(now, before));
    } else {
      EXPECT_FALSE(SamePixels(now, before));
      // Clearing the lowest bit gives the top left pixel of the 2 by 2 block: (5, 3) takes the
      // colour of (4, 2). With 5 rows the last blocks are one row high.
      for (int y = 0; y < now.Height(); ++y)
        for (int x = 0; x < w; ++x) ASSERT_EQ(now.Pixel(x, y), before.Pixel(x & ~1, y & ~1)) << x << "," << y;
    }
    // Unchanged or not, the command saved its undo step and recorded itself.
    EXPECT_EQ(form->undo.UndoStep.Kind, editor::kStepEffect);
    EXPECT_TRUE(SamePixels(form->undo.UndoStep.Bitmap, before));
    EXPECT_EQ(LastRecord().NameText(), QStringLiteral("Mosaic"));
    EXPECT_EQ(LastCaption(), QStringLiteral("Эффект мозаики"));
  }
}

TEST_F(EffectCommands, EachCommandAppliesSavesUndoAndRecords) {
  // One row per command: the handler to call, the record key and caption it must leave, and a
  // function that computes the expected picture from the one before.
  struct Row {
    const char* what;
    void (core::TMainForm::*command)();
    const char* key;
    QString caption;
    std::function<gfx::Bitmap32(const gfx::Bitmap32&)> expected;
  };
  const Row rows[] = {
      {"mosaic at width 350", &core::TMainForm::N85Click, "Mosaic", QStringLiteral("Эффект мозаики"),
       [](const gfx::Bitmap32& b) { return Through(b, [](gfx::Dib24& d) { plain::Mosaic(d, 4); }); }},
      {"emboss", &core::TMainForm::N46Click, "Emboss", QStringLiteral("Эффект рельефа"),
       [](const gfx::Bitmap32& b) { return Through(b, plain::Emboss); }},
      {"negative", &core::TMainForm::N84Click, "Negativ", QStringLiteral("Обращение цветов (негатив)"),
       [](const gfx::Bitmap32& b) { return Through(b, plain::Invert); }},
      {"grey", &core::TMainForm::N77Click, "Gray", QStringLiteral("Перевод в оттенки серого"),
       [](const gfx::Bitmap32& b) { return Through(b, plain::Grey); }},
      {"sepia", &core::TMainForm::N111Click, "Sepia", QStringLiteral("Эффект сепии (старое фото)"),
       [](const gfx::Bitmap32& b) {
         // The tint is packed as blue, green, red from the high byte down: 0x77BFC8 is red 200,
         // green 191, blue 119. Brightness follows the tint; swapping the two steps could give
         // other pixels.
         gfx::Bitmap32 t = Through(b, [](gfx::Dib24& d) { plain::Colorize(d, 0x77BFC8u); });
         plain::Brightness(t, 150);
         return t;
       }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // A fresh state per row, so the count of one record and the undo step belong to this command.
    Reset();
    doc().SetBase(Varied(350, 6));  // alpha below 255 in places: the result is opaque
    const gfx::Bitmap32 before = doc().Base();
    // An arbitrary colour set beforehand, to see which commands overwrite it.
    form->AllColor.value = 0x00123456u;
    // Cleared so that the flag found afterwards was set by the command.
    doc().ModifiedFlag = 0;
    (form.get()->*r.command)();
    EXPECT_TRUE(SamePixels(doc().Base(), r.expected(before)));
    EXPECT_EQ(form->undo.UndoStep.Kind, editor::kStepEffect);
    EXPECT_TRUE(SamePixels(form->undo.UndoStep.Bitmap, before));
    // The working copy is released at the end, while the undo step keeps its own.
    EXPECT_TRUE(doc().BeforeEffectBitmap.Empty());
    EXPECT_TRUE(SamePixels(doc().CurrentImage, doc().Base()));  // no decoration: the copy follows
    EXPECT_EQ(doc().ModifiedFlag, editor::kModified);
    ASSERT_EQ(Recorded(), 1);
    EXPECT_EQ(LastRecord().NameText(), QString::fromLatin1(r.key));
    EXPECT_EQ(LastCaption(), r.caption);
    // Sepia stores its tint as the current colour; the other commands must leave the colour alone.
    EXPECT_EQ(form->AllColor.value, std::string(r.key) == "Sepia" ? 0x0077BFC8u : 0x00123456u);
    // Ctrl+Z gives the picture before the command back.
    EXPECT_TRUE(form->PressKey(kUndo));
    EXPECT_TRUE(SamePixels(doc().Base(), before));
  }
}

TEST_F(EffectCommands, WithADecorationTheKeptCopyStaysAsItWas) {
  doc().SetBase(Opaque(Varied(8, 4)));
  doc().FrameKind = QStringLiteral("mon");
  // Of another size than the base, so any refresh of the copy would show.
  doc().CurrentImage = coretest::Solid(2, 2, 0xFF010203u);
  const gfx::Bitmap32 kept = doc().CurrentImage;
  form->N84Click();
  EXPECT_TRUE(SamePixels(doc().CurrentImage, kept));
  // Without a decoration the next command brings the copy up to date again.
  doc().FrameKind.clear();
  form->N84Click();
  EXPECT_TRUE(SamePixels(doc().CurrentImage, doc().Base()));
}

TEST_F(EffectCommands, CommandsOnALayerLeaveTheBaseAndTheLayersAlpha) {
  doc().SetBase(Opaque(Varied(9, 6)));
  const gfx::Bitmap32 base = doc().Base();
  auto& l = doc().AddLayer(coretest::MakeLayer(6, 5, 0, {0, 0, 6, 5}));
  l.bitmap = Varied(6, 5, 3);
  form->SetSelection(&l);
  // Taken before the command as a copy, for both the alpha check and the undo check.
  const gfx::Bitmap32 layer = l.bitmap;
  form->N77Click();
  EXPECT_TRUE(SamePixels(doc().Base(), base));
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 6; ++x) ASSERT_EQ(gfx::AlphaOf(l.bitmap.Pixel(x, y)), gfx::AlphaOf(layer.Pixel(x, y)));
  // Guards the alpha check: a command that did nothing would pass it too.
  EXPECT_FALSE(SamePixels(l.bitmap, layer));
  EXPECT_TRUE(form->PressKey(kUndo));
  // Undo has to bring back the layer, not the base.
  EXPECT_TRUE(SamePixels(l.bitmap, layer));
}

// ---- The tint through the colour dialog.

TEST_F(EffectCommands, SepiaResetsTheColourTheColouriseDialogOpensWith) {
  doc().SetBase(Opaque(Varied(5, 5)));
  // Differs from the sepia tint, so the dialog can offer that tint only if the command stored it.
  form->AllColor.value = 0x00445566u;
  form->N111Click();
  const gfx::Bitmap32 afterSepia = doc().Base();
  QColor offered;
  Expect([&](QDialog& d) { offered = static_cast<QColorDialog&>(d).currentColor(); }, Close::Cancel);
  form->N49Click();
  // The stored 0x0077BFC8 unpacked: red from the low byte, 0xC8 = 200, then 0xBF = 191 and 0x77 =
  // 119.
  EXPECT_EQ(offered, QColor(200, 191, 119));
  // Cancelled: picture as it was, nothing recorded, the undo step taken before the dialog stays.
  EXPECT_TRUE(SamePixels(doc().Base(), afterSepia));
  // The one record is the sepia's.
  EXPECT_EQ(Recorded(), 1);
  EXPECT_TRUE(SamePixels(form->undo.UndoStep.Bitmap, afterSepia));
  EXPECT_TRUE(doc().BeforeEffectBitmap.Empty());
  EXPECT_EQ(form->AllColor.value, 0x0077BFC8u);
}

TEST_F(EffectCommands, ColouriseTintsWithTheChosenColourAndRecordsIt) {
  doc().SetBase(Varied(6, 4));
  const gfx::Bitmap32 before = doc().Base();
  // The handler sets the colour while the dialog is open; OK then accepts it.
  Expect([](QDialog& d) { static_cast<QColorDialog&>(d).setCurrentColor(QColor(10, 200, 30)); }, Close::Ok);
  form->N49Click();
  const uint32_t chosen = 0x001EC80Au;  // blue 30, green 200, red 10
  EXPECT_EQ(form->AllColor.value, chosen);
  gfx::Bitmap32 expected = Through(before, [&](gfx::Dib24& d) { plain::Colorize(d, chosen); });
  // Same order as for sepia, tint first and then brightness, but with 70 instead of 150.
  plain::Brightness(expected, 70);
  EXPECT_TRUE(SamePixels(doc().Base(), expected));
  ASSERT_EQ(Recorded(), 1);
  EXPECT_EQ(LastRecord().NameText(), QStringLiteral("Colorise"));
  // The record keeps the colour in the same packed form, so a replay can tint without the dialog.
  EXPECT_EQ(LastRecord().C1, chosen);
  EXPECT_EQ(LastCaption(), QStringLiteral("Перевод в оттенки одного цвета (колоризация)"));
  EXPECT_TRUE(SamePixels(form->undo.UndoStep.Bitmap, before));
  // The next opening starts from the colour chosen now.
  QColor offered;
  Expect([&](QDialog& d) { offered = static_cast<QColorDialog&>(d).currentColor(); }, Close::CloseBox);
  form->N49Click();
  EXPECT_EQ(offered, QColor(10, 200, 30));
  // Leaving by the close box counts as cancelling, so the second opening adds no record.
  EXPECT_EQ(Recorded(), 1);
}

}  // namespace

namespace {

// The dialogs are created once at start-up, in their place among the other windows,
// and go with the main window.
TEST(EffectWindows, CreatedAtStartUpInOrderAndGoneAtTheEnd) {
  coretest::BoxRecorder boxes;
  ASSERT_EQ(core::MainForm, nullptr);
  core::CreateForms();
  ASSERT_NE(core::MainForm, nullptr);
  // Listed in the required creation order. The vector can be filled only now, because the globals
  // are set by CreateForms.
  const std::vector<QObject*> expected{Gamma, Brid, core::Full, DeFoc, SprayWin, Waves, HSVD};
  std::vector<QObject*> created;
  // Keeps just the listed windows, in the order the main window holds them, so other children in
  // between do not disturb the comparison.
  for (QObject* child : core::MainForm->children())
    if (std::find(expected.begin(), expected.end(), child) != expected.end()) created.push_back(child);
  EXPECT_EQ(created, expected);
  // A window that was not created would be a null entry; counting them states that cause directly.
  EXPECT_EQ(std::count(expected.begin(), expected.end(), nullptr), 0);
  core::DestroyForms();
  // Pointers to deleted windows must be reset, because the next CreateForms and later tests look
  // at the same globals.
  EXPECT_EQ(SprayWin, nullptr);
  EXPECT_EQ(DeFoc, nullptr);
  EXPECT_EQ(Waves, nullptr);
  EXPECT_EQ(Brid, nullptr);
  EXPECT_EQ(Gamma, nullptr);
  EXPECT_EQ(HSVD, nullptr);
}

}  // namespace

namespace {

class EffectMenus : public efftest::EffectsUiTest {};

// Each menu item reaches its command: the dialog ones open their dialog (cancelled
// here), the others record their key.
TEST_F(EffectMenus, ItemsRunTheirCommands) {
  struct Row {
    const char* item;
    const char* key;  // nullptr: a dialog opens
  } rows[] = {{"N50", nullptr},     {"N75", nullptr},    {"N85", "Mosaic"}, {"N46", "Emboss"},
              {"N86", nullptr},     {"N111", "Sepia"},   {"N84", "Negativ"}, {"N77", "Gray"},
              {"N49", nullptr},     {"N38", nullptr},    {"N39", nullptr},  {"N51", nullptr}};
  // Set once: the effects pile up across the rows, but only counts and keys are compared.
  doc().SetBase(Opaque(Varied(20, 12)));
  for (const Row& r : rows) {
    SCOPED_TRACE(r.item);
    QAction* a = form->findChild<QAction*>(QString::fromLatin1(r.item));
    ASSERT_NE(a, nullptr);
    // Both counters run on through the rows, so each row looks at the difference.
    const int openedBefore = opened, recordedBefore = Recorded();
    // A handler is registered only where a dialog is due, and Cancel keeps that row from
    // recording.
    if (!r.key) Expect(nullptr, Close::Cancel);
    // Triggering a disabled action does nothing, so the item is enabled whatever state the window
    // gave it.
    a->setEnabled(true);
    a->trigger();
    EXPECT_EQ(opened - openedBefore, r.key ? 0 : 1);
    EXPECT_EQ(Recorded() - recordedBefore, r.key ? 1 : 0);
    if (r.key) {
      EXPECT_EQ(LastRecord().NameText(), QString::fromLatin1(r.key));
    }
  }
  // Any message box along the way would mean that a command refused or failed.
  EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join('\n').toStdString();
}

}  // namespace
