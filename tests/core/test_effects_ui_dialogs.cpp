// The spray, blur and wave dialogs and their commands.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QSlider>

#include "gfx/Numbers.h"
#include "ops/EffectFrame.h"
#include "ops/Vortfx.h"
#include "test_effects_ui_fixture.h"
#include "tests/ops/plain_effects.h"

using efftest::Close;

namespace {

// Runs the spray, blur and wave commands on the main form and compares the pixels with reference
// effects from plain::. Each case queues a script with Expect and then calls the command; the
// fixture's modal runner shows the dialog, runs the script on it and closes it in the requested
// way. Expect therefore has to come before the command it answers. The dialogs are reached through
// global pointers that Reset points at new objects, and the document and the random generator are
// shared state too, so looped cases call Reset first and spray comparisons set the seed again.
const QKeySequence kUndo(Qt::CTRL | Qt::Key_Z);

enum class Kind { Spray, Blur, Defocus, Wave };

const char* KindName(Kind k) {
  switch (k) {
    case Kind::Spray: return "spray";
    case Kind::Blur: return "blur";
    case Kind::Defocus: return "defocus";
    case Kind::Wave: return "wave";
  }
  return "?";
}

// Configure and AppliedOnce hold the same numbers twice: spray 4, blur and defocus 2, wave 2, 3
// and frequency index 2. Change one and the other has to follow, or the comparison after OK fails.
class EffectDialogs : public efftest::EffectsUiTest {
 protected:
  // Settings that change a 12 × 10 picture visibly.
  void Configure(Kind k) {
    switch (k) {
      case Kind::Spray:
        SprayWin->Value->setValue(4);
        break;
      case Kind::Blur:
      case Kind::Defocus:
        DeFoc->Value->setValue(2);
        // Blur and Defocus share one dialog and one command; this box alone tells them apart. It
        // is set in both directions, so an earlier state of the box does not matter.
        DeFoc->Ras->setChecked(k == Kind::Defocus);
        break;
      case Kind::Wave:
        Waves->Value->setValue(2);
        Waves->Interf->setValue(3);
        Waves->Nu->setCurrentIndex(2);
        break;
    }
  }
  void RunCommand(Kind k) {
    switch (k) {
      case Kind::Spray: form->N50Click(); break;
      case Kind::Blur:
      case Kind::Defocus: form->N75Click(); break;
      case Kind::Wave: form->N86Click(); break;
    }
  }
  QPushButton* PreviewButton(Kind k) {
    switch (k) {
      case Kind::Spray: return SprayWin->Button3;
      case Kind::Blur:
      case Kind::Defocus: return DeFoc->Button3;
      case Kind::Wave: return Waves->Button3;
    }
    return nullptr;
  }
  // The effect applied once to picture, drawing from the generator at seed.
  gfx::Bitmap32 AppliedOnce(Kind k, const gfx::Bitmap32& picture, uint32_t seed) {
    // Seeding comes right before the effect because spray draws from this global generator. The
    // call also moves the program's own random sequence, so a test uses it after the command has
    // run, not before.
    gfx::SetRandomSeed(seed);
    return plain::Through(picture, [k](gfx::Dib24& d) {
      switch (k) {
        case Kind::Spray: plain::Spray(d, 4); break;
        // A value of 2 means different things for the two blurs: without the box the reference is
        // RepeatBlur with 2, with the box it is a single Blur with 2.
        case Kind::Blur: plain::RepeatBlur(d, 2); break;
        case Kind::Defocus: plain::Blur(d, 2); break;
        case Kind::Wave: plain::Wave(d, 2, 3, 2); break;
      }
    });
  }
};

TEST_F(EffectDialogs, CaptionsControlsAndStartingValues) {
  EXPECT_EQ(SprayWin->windowTitle(), QStringLiteral("Эффект разбрызгивания"));
  EXPECT_EQ(DeFoc->windowTitle(), QStringLiteral("Размытие"));
  EXPECT_EQ(Waves->windowTitle(), QStringLiteral("Эффект волны"));
  struct Gauge {
    QSlider* slider;
    int min, max, start;
  };
  for (const Gauge& g : {Gauge{SprayWin->Value, 1, 100, 1}, Gauge{DeFoc->Value, 1, 100, 1},
                         Gauge{Waves->Value, 1, 100, 1}, Gauge{Waves->Interf, 1, 15, 1}}) {
    EXPECT_EQ(g.slider->minimum(), g.min);
    EXPECT_EQ(g.slider->maximum(), g.max);
    EXPECT_EQ(g.slider->value(), g.start);
  }
  EXPECT_EQ(DeFoc->Ras->text(), QStringLiteral("Расфокусировка"));
  EXPECT_FALSE(DeFoc->Ras->isChecked());
  // Fatal, since the item texts below are read by index and mean nothing if the count is wrong.
  ASSERT_EQ(Waves->Nu->count(), 3);
  EXPECT_FALSE(Waves->Nu->isEditable());
  EXPECT_EQ(Waves->Nu->itemText(0), QStringLiteral("Низкая"));
  EXPECT_EQ(Waves->Nu->itemText(1), QStringLiteral("Средняя"));
  EXPECT_EQ(Waves->Nu->itemText(2), QStringLiteral("Высокая"));
  ASSERT_NE(Waves->findChild<QGroupBox*>(), nullptr);
  EXPECT_EQ(Waves->findChild<QGroupBox*>()->title(), QStringLiteral("Настройки"));
  QStringList labels;
  for (QLabel* l : Waves->findChildren<QLabel*>()) labels << l->text();
  // findChildren returns the labels in child order, so this checks their order as well as their
  // texts.
  EXPECT_EQ(labels, (QStringList{QStringLiteral("Амплитуда"), QStringLiteral("Интерференция"), QStringLiteral("Частота")}));
  for (TEffectDialogBase* d : std::initializer_list<TEffectDialogBase*>{SprayWin, DeFoc, Waves}) {
    EXPECT_EQ(d->Button1->text(), QStringLiteral("OK"));
    EXPECT_EQ(d->Button2->text(), QStringLiteral("Cancel"));
    EXPECT_EQ(d->Button3->text(), QStringLiteral("Просмотр"));
  }
}

// Preview twice, then leave any way but OK: the picture is exactly as at opening.
TEST_F(EffectDialogs, EveryWayOutButOkPutsThePictureBack) {
  for (const bool onLayer : {false, true})
    for (const Kind k : {Kind::Spray, Kind::Blur, Kind::Defocus, Kind::Wave})
      for (const Close how : {Close::Cancel, Close::CloseBox, Close::Escape}) {
        SCOPED_TRACE(std::string(KindName(k)) + " / " + efftest::CloseName(how) + (onLayer ? " / layer" : ""));
        // A new window for each of the 2 × 4 × 3 = 24 cases; otherwise the empty record list and
        // the empty undo checked at the end could be spoiled by an earlier case.
        Reset();
        doc().SetBase(Varied(12, 10));  // alpha below 255 in places
        if (onLayer) {
          auto& l = doc().AddLayer(coretest::MakeLayer(12, 10, 0, {0, 0, 12, 10}));
          l.bitmap = Varied(12, 10, 5);
          // With the layer selected the effect should work on it. The base is compared separately
          // below, so a preview that touched the base instead would be noticed.
          form->SetSelection(&l);
        }
        const gfx::Bitmap32 base = doc().Base();
        const gfx::Bitmap32 before = doc().CurrentTarget();
        bool previewChanged = false;
        Expect(
            [&](QDialog&) {
              Configure(k);  // inside: opening the wave dialog resets its frequency
              PreviewButton(k)->click();
              PreviewButton(k)->click();
              // Guards against an empty success: if the previews did nothing, the picture would
              // trivially match its old state after closing.
              previewChanged = !SamePixels(doc().CurrentTarget(), before);
            },
            how);
        RunCommand(k);
        EXPECT_TRUE(previewChanged);
        EXPECT_TRUE(SamePixels(doc().CurrentTarget(), before));
        EXPECT_TRUE(SamePixels(doc().Base(), base));
        EXPECT_EQ(Recorded(), 0);
        EXPECT_TRUE(doc().BeforeEffectBitmap.Empty());
        EXPECT_FALSE(form->undo.CanUndo());
      }
}

TEST_F(EffectDialogs, OkAppliesOnceToThePictureAtOpeningAndRecords) {
  for (const Kind k : {Kind::Spray, Kind::Blur, Kind::Defocus, Kind::Wave})
    for (const int previews : {0, 2}) {
      SCOPED_TRACE(std::string(KindName(k)) + " after " + std::to_string(previews) + " previews");
      Reset();
      // Unlike the cancel test this one starts from an opaque picture, alpha 255 throughout.
      doc().SetBase(Opaque(Varied(12, 10)));
      const gfx::Bitmap32 before = doc().Base();
      uint32_t seedAtOk = 0;
      gfx::Bitmap32 previewed;
      Expect(
          [&](QDialog&) {
            Configure(k);
            for (int i = 0; i < previews; ++i) PreviewButton(k)->click();
            previewed = doc().Base();
            // Read as the last step of the script, after the previews have used up random numbers
            // and just before OK is clicked. Seeding the reference with it makes spray draw the
            // same numbers that OK drew.
            seedAtOk = gfx::RandomSeed();
          },
          Close::Ok);
      RunCommand(k);
      const gfx::Bitmap32 now = doc().Base();
      // The reference starts from the picture at opening. Had OK worked on top of the two
      // previews, the effect would have been applied three times and the pixels would differ.
      EXPECT_TRUE(SamePixels(now, AppliedOnce(k, before, seedAtOk)));
      // Spray is the one effect here that uses random numbers, so only it must differ from its
      // last preview. Without previews there is nothing to compare.
      if (previews && k == Kind::Spray) {
        EXPECT_FALSE(SamePixels(now, previewed));  // fresh random values
      }
      EXPECT_TRUE(doc().BeforeEffectBitmap.Empty());
      EXPECT_TRUE(SamePixels(doc().CurrentImage, now));
      // Fatal, because LastRecord indexes the store by this count: record 1 sits in slot 1, and
      // with a count of 0 it would read slot 0.
      ASSERT_EQ(Recorded(), 1);
      const editor::TActionRec& r = LastRecord();
      switch (k) {
        case Kind::Spray:
          EXPECT_EQ(r.NameText(), QStringLiteral("Spray"));
          EXPECT_EQ(r.P1, 4);
          EXPECT_EQ(LastCaption(), QStringLiteral("Эффект разбрызгивания"));
          break;
        case Kind::Blur:
        case Kind::Defocus:
          EXPECT_EQ(r.NameText(), QStringLiteral("Blur"));
          EXPECT_EQ(r.P1, 2);
          EXPECT_EQ(r.Flag1, k == Kind::Defocus ? 1 : 0);
          EXPECT_EQ(LastCaption(), QStringLiteral("Эффект размытия"));
          break;
        case Kind::Wave:
          EXPECT_EQ(r.NameText(), QStringLiteral("Wave"));
          EXPECT_EQ(r.P1, 2);
          EXPECT_EQ(r.P2, 3);
          EXPECT_EQ(r.P3, 2);
          EXPECT_EQ(LastCaption(), QStringLiteral("Эффект волны"));
          break;
      }
    }
}

// The dialog commands save their own undo step, so Ctrl+Z undoes them and nothing older.
TEST_F(EffectDialogs, UndoRightAfterTheDialogCommandUndoesJustIt) {
  // Defocus is left out; it runs the same command as Blur.
  for (const Kind k : {Kind::Spray, Kind::Blur, Kind::Wave}) {
    SCOPED_TRACE(KindName(k));
    Reset();
    doc().SetBase(Opaque(Varied(12, 10)));
    form->N84Click();  // an older command with its own undo step
    const gfx::Bitmap32 negative = doc().Base();
    Expect([&](QDialog&) { Configure(k); }, Close::Ok);
    RunCommand(k);
    // Makes sure the dialog command changed something, so that the undo below has a visible effect
    // to take back.
    ASSERT_FALSE(SamePixels(doc().Base(), negative));
    EXPECT_TRUE(form->PressKey(kUndo));
    // One undo must land on the state after N84Click, not on the picture set before it.
    EXPECT_TRUE(SamePixels(doc().Base(), negative));
  }
}

TEST_F(EffectDialogs, WaveFrequencyStartsLowAtEveryOpeningSlidersKeepTheirPlace) {
  doc().SetBase(Opaque(Varied(12, 20)));
  Expect(
      [](QDialog&) {
        EXPECT_EQ(Waves->Nu->currentIndex(), 0);
        Waves->Value->setValue(4);
        Waves->Interf->setValue(5);
        Waves->Nu->setCurrentIndex(2);
      },
      Close::Ok);
  form->N86Click();
  ASSERT_EQ(Recorded(), 1);
  EXPECT_EQ(LastRecord().P3, 2);
  // These starting values differ from the expected 0, 4 and 5, so a script that never ran cannot
  // pass.
  int style = -1, amplitude = 0, interference = 0;
  Expect(
      [&](QDialog&) {
        style = Waves->Nu->currentIndex();
        amplitude = Waves->Value->value();
        interference = Waves->Interf->value();
      },
      Close::Ok);
  form->N86Click();
  EXPECT_EQ(style, 0);
  EXPECT_EQ(amplitude, 4);
  EXPECT_EQ(interference, 5);
  ASSERT_EQ(Recorded(), 2);
  EXPECT_EQ(LastRecord().P1, 4);
  // The second OK left the controls alone: the amplitude 4 carried over into the record, while the
  // frequency went from 2 back to 0.
  EXPECT_EQ(LastRecord().P3, 0);
}

// The replay writes record values into the controls and calls the frame, no dialog shown;
// the same spray twice differs because the generator runs on.
TEST_F(EffectDialogs, FrameRoutinesReadTheControlsWithoutShowingAnything) {
  doc().SetBase(Opaque(Varied(12, 10)));
  const gfx::Bitmap32 before = doc().Base();
  SprayWin->Value->setValue(7);
  gfx::SetRandomSeed(0);
  form->ApplyNamedEffect(QStringLiteral("spray"));
  const gfx::Bitmap32 first = doc().Base();
  // The picture is put back but the generator is not seeded again, so this second run differs from
  // the first through its random numbers alone.
  doc().SetBase(before);
  form->ApplyNamedEffect(QStringLiteral("spray"));
  EXPECT_FALSE(SamePixels(doc().Base(), first));
  doc().SetBase(before);
  gfx::SetRandomSeed(0);
  form->ApplyNamedEffect(QStringLiteral("spray"));
  EXPECT_TRUE(SamePixels(doc().Base(), first));  // a fresh run repeats
  gfx::SetRandomSeed(0);
  const gfx::Bitmap32 expected = plain::Through(before, [](gfx::Dib24& d) { plain::Spray(d, 7); });
  EXPECT_TRUE(SamePixels(first, expected));
  // The fixture counts each modal run in opened; zero proves that no dialog went through the
  // runner.
  EXPECT_EQ(opened, 0);
}

}  // namespace
