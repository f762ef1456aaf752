// The replay engine: each key gives what its interactive command gave on the same picture
// and generator state, unknown names only move the bar, and record values are limited.
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QMouseEvent>
#include <QProgressBar>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTextEdit>
#include <QToolButton>

#include <set>
#include <string>

#include "core/Forms.h"
#include "core/ImageStrip.h"
#include "core/Operations.h"
#include "core/Replay.h"
#include "dialogs/ColourPanel.h"
#include "dialogs/CropDialog.h"
#include "dialogs/ResizeDialog.h"
#include "gfx/Numbers.h"
#include "ops/Colour.h"
#include "ops/EffectFrame.h"
#include "ops/Geometry.h"
#include "ops/Vortfx.h"
#include "dialogs/ColourBar.h"
#include "test_decor_fixture.h"
#include "test_effects_ui_fixture.h"
#include "tests/ops/plain_effects.h"

namespace {

using editor::ActionRecords;
using editor::TActionRec;
using efftest::Close;

// Lets go of a slider, which setValue alone does not do, for the dialogs that act on the release.
// sendEvent delivers at once, so the event may live on the stack and the effect is there when this
// returns.
void Release(QSlider* s) {
  QMouseEvent up(QEvent::MouseButtonRelease, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::NoButton,
                 Qt::NoModifier);
  QApplication::sendEvent(s, &up);
}

// A record with just its key set; its other fields keep TActionRec's defaults until the test fills
// them.
TActionRec Rec(const char* key) {
  TActionRec r;
  r.SetName(QString::fromLatin1(key));
  return r;
}

// Fixture for replays: the records come either from a command run with a scripted dialog or
// straight from Store. ExpectNext is public because the table's lambdas reach the fixture through
// a Replay reference, which gives them no access to protected members.
class Replay : public efftest::EffectsUiTest {
 public:
  // The next dialog: script, then OK.
  void ExpectNext(std::function<void(QDialog&)> script) { Expect(std::move(script), Close::Ok); }

 protected:
  static constexpr uint32_t kSeed = 0x5EED1234u;
  gfx::Bitmap32 Start() const { return Opaque(Varied(160, 120, 7)); }

  // Replays records as the list's slots 1..n.
  void Store(const std::vector<TActionRec>& recs) {
    // Slots count from 1, so recs[0] goes to slot 1, and ReplayActions(Base(), 1, n) runs them all
    // in order.
    for (size_t i = 0; i < recs.size(); ++i) ActionRecords[i + 1] = recs[i];
  }
  gfx::Bitmap32& Base() { return doc().Base(); }
};

// One operation done twice: command runs it by hand and leaves a record; scramble then spoils the
// dialog's settings, so that the replay can match only by taking them from the record. A null
// scramble is skipped.
struct KeyCase {
  const char* key;
  std::function<void(Replay&, core::TMainForm&)> command;  // the interactive command
  std::function<void(core::TMainForm&)> scramble;          // dialog settings replay must overwrite
};

// A geometry window for one command, as start-up would have made it.
template <class D>
struct ForOneCommand {
  D*& global;
  D dialog;
  ForOneCommand(D*& g, QWidget* parent) : global(g), dialog(parent) { global = &dialog; }
  // The global is cleared here before the dialog member is destroyed, so it does not point at a
  // dead window. It goes to null and not to its former value.
  ~ForOneCommand() { global = nullptr; }
};

// For each key: run the command with a fixed seed, keep its picture, put the start picture back,
// spoil the settings, seed again and replay slot 1. Both pictures must agree pixel for pixel. The
// dialogs read their assets from one temporary folder, which lives until the table is done.
TEST_F(Replay, EveryKeyGivesWhatItsCommandGave) {
  using decortest::AssetKind;
  const decortest::AssetDir dir;
  const decortest::SmallAssets small(dir);
  // The decoration dialogs' catalogues hold the small assets; the one named is chosen.
  auto pick = [&dir](thumbs::TTHumbview* grid, AssetKind kind, const char* name) {
    decortest::Scan(grid, dir.Folder(kind));
    ASSERT_TRUE(decortest::SelectFile(grid, QString::fromLatin1(name)));
  };
  const std::vector<KeyCase> cases = {
      {"Contrast",
       [](Replay& t, core::TMainForm& f) {
         // The brightness slider's release applies brightness, then contrast, as the
         // replay does (the contrast slider's release applies them the other way round).
         t.ExpectNext([](QDialog&) {
           Brid->GaugeBar2->setValue(-70);
           Release(Brid->GaugeBar2);
           Brid->GaugeBar1->setValue(40);
           Release(Brid->GaugeBar1);
         });
         f.N38Click();
       },
       nullptr},
      {"Balance",
       [](Replay& t, core::TMainForm& f) {
         t.ExpectNext([](QDialog&) {
           // Qval here and Speed in the next case choose two ways of working, so the record has to
           // carry that choice beside the three values.
           Gamma->Qval->setChecked(true);
           Gamma->GaugeBar1->setValue(20);
           Gamma->GaugeBar2->setValue(-10);
           Gamma->GaugeBar3->setValue(35);
           // Only the last slider is let go, after all three are set, so the effect is applied to
           // the full set of values.
           Release(Gamma->GaugeBar3);
         });
         f.N39Click();
       },
       nullptr},
      {"Balance",
       [](Replay& t, core::TMainForm& f) {
         t.ExpectNext([](QDialog&) {
           Gamma->Speed->setChecked(true);
           Gamma->GaugeBar1->setValue(-45);
           Gamma->GaugeBar3->setValue(12);
           Release(Gamma->GaugeBar3);
         });
         f.N39Click();
       },
       nullptr},
      {"Hue&Sat",
       [](Replay& t, core::TMainForm& f) {
         t.ExpectNext([](QDialog&) {
           HSVD->GHue->setValue(60);
           HSVD->GSat->setValue(-30);
         });
         f.N51Click();
       },
       nullptr},
      {"Resize",
       [](Replay& t, core::TMainForm& f) {
         // The window exists while the command runs and is gone before the replay, which must work
         // from the record's ScaleX, ScaleY and K0 alone.
         ForOneCommand<TRasm> rasm(core::Rasm, &f);
         t.ExpectNext([](QDialog& d) {
           auto& r = static_cast<TRasm&>(d);
           r.Resample->setCurrentIndex(2);
           r.Prop->setChecked(false);
           // Two sides that differ in scale, so a replay that swapped the factors would give
           // another size.
           r.Edit1->setValue(100);
           r.Edit2->setValue(45);
         });
         f.N37Click();
       },
       nullptr},
      {"Crop",
       [](Replay& t, core::TMainForm& f) {
         // As with Resize, the global is null again by the time the record is replayed, so the cut
         // must come from the record's fractions.
         ForOneCommand<TCropLa> crop(core::CropLa, &f);
         t.ExpectNext([](QDialog& d) { static_cast<TCropLa&>(d).SetFrameLocation({20, 10, 120, 90}); });
         f.N114Click();
       },
       nullptr},
      {"Rot90CW", [](Replay&, core::TMainForm& f) { f.MaskosClick(); }, nullptr},
      {"Rot90CCW", [](Replay&, core::TMainForm& f) { f.N903Click(); }, nullptr},
      {"Rot180", [](Replay&, core::TMainForm& f) { f.N1801Click(); }, nullptr},
      {"Mirror", [](Replay&, core::TMainForm& f) { f.N106Click(); }, nullptr},
      {"Flip", [](Replay&, core::TMainForm& f) { f.N105Click(); }, nullptr},
      {"Mosaic", [](Replay&, core::TMainForm& f) { f.N85Click(); }, nullptr},
      {"Sepia", [](Replay&, core::TMainForm& f) { f.N111Click(); },
       [](core::TMainForm& f) { f.AllColor.value = 0x00123456u; }},
      {"Gray", [](Replay&, core::TMainForm& f) { f.N77Click(); }, nullptr},
      {"Negativ", [](Replay&, core::TMainForm& f) { f.N84Click(); }, nullptr},
      {"Emboss", [](Replay&, core::TMainForm& f) { f.N46Click(); }, nullptr},
      {"Spray",
       [](Replay& t, core::TMainForm& f) {
         // The scramble sets 1, so a replay that did not take 37 from the record would give
         // another spray.
         t.ExpectNext([](QDialog&) { SprayWin->Value->setValue(37); });
         f.N50Click();
       },
       [](core::TMainForm&) { SprayWin->Value->setValue(1); }},
      {"Blur",
       [](Replay& t, core::TMainForm& f) {
         t.ExpectNext([](QDialog&) {
           DeFoc->Value->setValue(4);
           DeFoc->Ras->setChecked(true);
         });
         f.N75Click();
       },
       [](core::TMainForm&) {
         // Both the strength and the Ras switch are turned round; the next case does the same from
         // the other side, so neither state can pass by luck.
         DeFoc->Value->setValue(1);
         DeFoc->Ras->setChecked(false);
       }},
      {"Blur",
       [](Replay& t, core::TMainForm& f) {
         t.ExpectNext([](QDialog&) {
           DeFoc->Value->setValue(3);
           DeFoc->Ras->setChecked(false);
         });
         f.N75Click();
       },
       [](core::TMainForm&) {
         DeFoc->Value->setValue(9);
         DeFoc->Ras->setChecked(true);
       }},
      {"Wave",
       [](Replay& t, core::TMainForm& f) {
         t.ExpectNext([](QDialog&) {
           // Three different values for P1, P2 and P3, so that fields taken in the wrong order
           // show.
           Waves->Value->setValue(27);
           Waves->Interf->setValue(9);
           Waves->Nu->setCurrentIndex(2);
         });
         f.N86Click();
       },
       [](core::TMainForm&) {
         Waves->Value->setValue(1);
         Waves->Interf->setValue(1);
         Waves->Nu->setCurrentIndex(0);
       }},
      {"Colorise",
       [](Replay& t, core::TMainForm& f) {
         // The cast relies on this command opening a QColorDialog, unlike the others, which use
         // the program's own windows.
         t.ExpectNext([](QDialog& d) { static_cast<QColorDialog&>(d).setCurrentColor(QColor(10, 200, 30)); });
         f.N49Click();
       },
       [](core::TMainForm& f) { f.AllColor.value = 0; }},
      {"ClassicFrame",
       [&](Replay& t, core::TMainForm& f) {
         t.ExpectNext([&](QDialog&) {
           pick(Super->FView, AssetKind::Super, "tile.png");
           Super->Dal->setValue(12);
           // The frame's shadow is set in the separate Shadow window, so its settings have to go
           // into the frame's record as well.
           Shadow->SetSettings({true, 9, 2, 0x00336699});
         });
         f.N48Click();
       },
       [](core::TMainForm&) {
         Super->Dal->setValue(30);
         // An empty file name and a switched-off shadow: the replay has to restore the frame file
         // and the shadow from the record.
         Super->FRN->clear();
         Shadow->SetSettings({false, 1, 1, 0x00FFFFFF});
       }},
      {"Mask",
       [&](Replay& t, core::TMainForm& f) {
         t.ExpectNext([&](QDialog&) {
           pick(Maski->View, AssetKind::Masks, "oval.png");
           Maski->GradientC->setChecked(true);
           Maski->GK1->SetColour(0x00102030);
           Maski->GK2->SetColour(0x00C0B0A0);
           Maski->Opina->setValue(60);
           Maski->MEFECTS->setCurrentIndex(1);
           Maski->MCont->setChecked(true);
           Maski->MC->setValue(3);
           Maski->MasColor->SetColour(0x000000FF);
         });
         f.N74Click();
       },
       [](core::TMainForm&) {
         // The fill is moved to plain colour and the mask name is emptied, so the gradient and the
         // mask file must both come from the record.
         Maski->ColorC->setChecked(true);
         Maski->GK1->SetColour(0);
         Maski->Opina->setValue(100);
         Maski->MEFECTS->setCurrentIndex(0);
         Maski->MCont->setChecked(false);
         Maski->MaskName->clear();
       }},
      {"Mask",  // a texture, and the spray: a random effect with the same generator state
       [&](Replay& t, core::TMainForm& f) {
         t.ExpectNext([&](QDialog&) {
           pick(Maski->View, AssetKind::Masks, "oval.png");
           Maski->TexturkaC->setChecked(true);
           // The texture's path lives in the Textur window, not in Maski, so the mask's record has
           // to carry it.
           Textur->SetSettings({small.texture.toStdString(), 1});
           Maski->MEFECTS->setCurrentIndex(4);
         });
         f.N74Click();
       },
       [](core::TMainForm&) {
         Maski->ColorC->setChecked(true);
         Textur->SetSettings({"", 2});
         Maski->MEFECTS->setCurrentIndex(0);
       }},
      {"LiteFrame",
       [&](Replay& t, core::TMainForm& f) {
         t.ExpectNext([&](QDialog&) {
           pick(Lites->FView, AssetKind::Lite, "frame.png");
           Lites->Dal->setValue(5);
         });
         f.N76Click();
       },
       [](core::TMainForm&) {
         Lites->Dal->setValue(0);
         Lites->LName->clear();
       }},
      {"Borders",
       [](Replay& t, core::TMainForm& f) {
         t.ExpectNext([](QDialog&) {
           Sbor->Wd->setValue(30);
           Sbor->Cont->setValue(25);
           Sbor->Panel1->SetValue(0x00102030u);
           Sbor->k1->SetValue(0x00FF0000u);
           Sbor->k2->SetValue(0x0000FF00u);
         });
         f.N79Click();
       },
       [](core::TMainForm&) {
         // The scramble leaves another width and the pattern choice, so the replay must set the
         // fill kind as well as the width.
         Sbor->Wd->setValue(3);
         Sbor->Relief->setChecked(false);
         Sbor->CheckBox1->setChecked(true);
       }},
      {"Raiser",
       [](Replay& t, core::TMainForm& f) {
         t.ExpectNext([](QDialog&) {
           Raiser->UpDown1->setValue(4);
           Raiser->OutBor->setChecked(true);
           Raiser->Gran->setValue(30);
           Raiser->Panel2->SetValue(0x00336699u);
         });
         f.N90Click();
       },
       [](core::TMainForm&) {
         Raiser->UpDown1->setValue(1);
         Raiser->CheckBox1->setChecked(true);
         Raiser->Gran->setValue(0);
       }},
      {"Shadow",
       [](Replay& t, core::TMainForm& f) {
         t.ExpectNext([](QDialog&) {
           Shadow->Shada->setValue(11);
           Shadow->Rasm->setValue(3);
           Shadow->ColBar->SetColour(0x00204080);
         });
         f.N80Click();
       },
       [](core::TMainForm&) { Shadow->SetSettings({true, 1, 1, 0}); }},
      {"Decorate",
       [&](Replay& t, core::TMainForm& f) {
         // One clip-art: a square on a flat key colour.
         QDir().mkpath(dir.Folder(AssetKind::Decor));
         gfx::Bitmap32 art(40, 30);
         art.Fill(0xFF00FF00u);
         art.FillRect(5, 5, 35, 25, 0xFFC02030u);
         dir.Put(AssetKind::Decor, "square.png", art);
         // The order matters: the picture must be on disk and the program folder set before
         // FormCreate looks for the decorations.
         core::SetProgramFolder(dir.program);
         Decora->FormCreate();
         t.ExpectNext([](QDialog&) {
           Decora->LocBox->setCurrentIndex(4);
           Decora->DeSize->setValue(50);
           Decora->OpsCh->setValue(30);
         });
         f.N45Click();
       },
       [](core::TMainForm&) {
         Decora->LocBox->setCurrentIndex(0);
         Decora->DeSize->setValue(1);
         // Without DecFile the replay cannot reuse the dialog's last choice and has to take the
         // clip-art from the record.
         Decora->DecFile.clear();
       }},
      {"Text",
       [](Replay& t, core::TMainForm& f) {
         t.ExpectNext([](QDialog&) {
           // Cyrillic letters, a line break and a tab must all survive the way into the record and
           // back.
           Texter->Rtf->setPlainText(QStringLiteral("Привет\n\tмир"));
           Texter->FoSize->setCurrentText(QStringLiteral("18"));
           Texter->FoColo->SetValue(0x000000FFu);
           Texter->Alpha->setChecked(false);
           Texter->TexOp->setValue(20);
           // TLClick takes a column and a row to place the text: (1, 1) here, moved to (0, 0) by
           // the scramble, and (0, 2) for bottom left in a later case.
           Texter->TLClick(1, 1);
         });
         f.N44Click();
       },
       [](core::TMainForm&) {
         Texter->Rtf->setPlainText(QStringLiteral("other"));
         Texter->FoSize->setCurrentText(QStringLiteral("8"));
         Texter->Alpha->setChecked(true);
         Texter->TLClick(0, 0);
       }},
      // The other way of each decoration's main switches, so no branch of a record is left
      // to the dialog's own state.
      {"ClassicFrame",  // no shadow: the replay turns the switch off
       [&](Replay& t, core::TMainForm& f) {
         t.ExpectNext([&](QDialog&) {
           pick(Super->FView, AssetKind::Super, "tile.png");
           Super->Dal->setValue(20);
           // The reverse of the first ClassicFrame case: recorded off and scrambled on, so the
           // replay must write the switch even when it is false.
           Shadow->SetSettings({false, 7, 5, 0x00FFFFFF});
         });
         f.N48Click();
       },
       [](core::TMainForm&) {
         Super->Dal->setValue(3);
         Shadow->SetSettings({true, 12, 4, 0x00102030});
       }},
      {"Mask",  // a colour, the inner contour, an effect that is not random
       [&](Replay& t, core::TMainForm& f) {
         t.ExpectNext([&](QDialog&) {
           pick(Maski->View, AssetKind::Masks, "oval.png");
           Maski->ColorC->setChecked(true);
           Maski->SolC->SetColour(0x0000C0FF);
           Maski->Opina->setValue(40);
           Maski->MEFECTS->setCurrentIndex(5);
           Maski->MCont->setChecked(true);
           Maski->MC->setValue(2);
           Maski->MasColor->SetColour(0x00FF00FF);
         });
         f.N74Click();
       },
       [](core::TMainForm&) {
         Maski->GradientC->setChecked(true);
         Maski->SolC->SetColour(0);
         Maski->Opina->setValue(100);
         Maski->MEFECTS->setCurrentIndex(0);
         Maski->MCont->setChecked(false);
         Maski->MC->setValue(9);
       }},
      {"LiteFrame",  // no margin
       [&](Replay& t, core::TMainForm& f) {
         t.ExpectNext([&](QDialog&) {
           pick(Lites->FView, AssetKind::Lite, "frame.png");
           // Zero is a setting like any other: the replay has to write it over the 12 left by the
           // scramble and not take it for unset.
           Lites->Dal->setValue(0);
         });
         f.N76Click();
       },
       [](core::TMainForm&) { Lites->Dal->setValue(12); }},
      {"Borders",  // a texture with the bevelled edge
       [&](Replay& t, core::TMainForm& f) {
         t.ExpectNext([&](QDialog&) {
           Sbor->Texturka->setChecked(true);
           Textur->SetSettings({small.texture.toStdString(), 3});
           Sbor->Relief->setChecked(true);
           Sbor->Wd->setValue(15);
           Sbor->Cont->setValue(5);
         });
         f.N79Click();
       },
       [](core::TMainForm&) {
         Sbor->Gradient->setChecked(true);
         Sbor->Relief->setChecked(false);
         Textur->SetSettings({"", 3});  // the size entry is the window's own, not the record's
       }},
      {"Borders",  // a pattern
       [&](Replay& t, core::TMainForm& f) {
         QDir().mkpath(dir.Folder(AssetKind::Patterns));
         // The file is stored under the name for pattern 6 to match row 6 picked below; the two
         // numbers must be changed together.
         dir.Put(AssetKind::Patterns, QString::fromStdString(ops::PatternFileName(6)), decortest::Pattern(8, 8, 21));
         core::SetProgramFolder(dir.program);
         t.ExpectNext([](QDialog&) {
           Sbor->CheckBox1->setChecked(true);
           Sbor->ListView1->setCurrentRow(6);
           Sbor->Relief->setChecked(false);
           Sbor->Wd->setValue(10);
         });
         f.N79Click();
       },
       [](core::TMainForm&) {
         Sbor->Texturka->setChecked(true);
         Sbor->ListView1->setCurrentRow(0);
         Sbor->Relief->setChecked(true);
       }},
      {"Raiser",  // inside the picture
       [](Replay& t, core::TMainForm& f) {
         t.ExpectNext([](QDialog&) {
           Raiser->CheckBox1->setChecked(true);
           Raiser->UpDown1->setValue(6);
           Raiser->Panel2->SetValue(0x0000A0FFu);
         });
         f.N90Click();
       },
       [](core::TMainForm&) {
         Raiser->OutBor->setChecked(true);
         Raiser->UpDown1->setValue(2);
         Raiser->Gran->setValue(50);
       }},
      {"Text",  // three lines, right, on an opaque background, no wrap, bottom left
       [](Replay& t, core::TMainForm& f) {
         t.ExpectNext([](QDialog&) {
           Texter->Rtf->setPlainText(QStringLiteral("Один\nдва\nC"));
           // An alignment button works on the paragraphs in the selection, so all the text is
           // selected first; otherwise just the cursor's line would move right.
           Texter->Rtf->selectAll();
           Texter->ToolButton14->click();
           Texter->FoSize->setCurrentText(QStringLiteral("12"));
           Texter->BcColo->SetValue(0x0000FFFFu);
           Texter->Alpha->setChecked(false);
           Texter->Peren->setChecked(false);
           Texter->TexOp->setValue(30);
           Texter->TLClick(0, 2);
         });
         f.N44Click();
       },
       [](core::TMainForm&) {
         Texter->Rtf->setPlainText(QStringLiteral("x"));
         Texter->Alpha->setChecked(true);
         Texter->Peren->setChecked(true);
         Texter->TexOp->setValue(0);
         Texter->TLClick(2, 0);
       }},
      {"Text",  // an empty second line: the record keeps three, the replay draws two
       [](Replay& t, core::TMainForm& f) {
         t.ExpectNext([](QDialog&) {
           Texter->Rtf->setPlainText(QStringLiteral("Один\n\nC"));
           Texter->FoSize->setCurrentText(QStringLiteral("16"));
           Texter->Alpha->setChecked(true);
           Texter->TLClick(1, 1);
         });
         f.N44Click();
       },
       [](core::TMainForm&) { Texter->Rtf->setPlainText(QStringLiteral("x\ny\nz")); }},
  };
  // Every entry of the table has its case here (the noise keys, which no command records,
  // are checked against the plain noise below).
  std::set<std::string> covered{"MonoNoise", "ColorNoise"};
  for (const KeyCase& c : cases) covered.insert(c.key);
  // A new entry in core::Operations() fails here until it gets a case above or a name in the set.
  for (const core::Operation& op : core::Operations()) EXPECT_TRUE(covered.count(op.key)) << op.key;
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.key);
    // Each case starts with no records, so Recorded() must be exactly 1 after the command and the
    // replay finds the record in slot 1.
    Reset();
    const gfx::Bitmap32 start = Start();
    doc().SetBase(start);
    // The spray, and the mask that uses it, draw from the generator; the same seed before the
    // command and before the replay makes both draw the same numbers.
    gfx::SetRandomSeed(kSeed);
    c.command(*this, *form);
    ASSERT_EQ(Recorded(), 1);
    ASSERT_EQ(LastRecord().NameText(), QString::fromLatin1(c.key));
    const gfx::Bitmap32 byCommand = Base();
    ASSERT_FALSE(SamePixels(byCommand, start)) << "the command changed nothing: the case proves nothing";

    doc().SetBase(start);
    // Spoiling comes after the command, which has put its settings in the record, and before the
    // second seeding, so that nothing it does can move the generator on before the replay.
    if (c.scramble) c.scramble(*form);
    gfx::SetRandomSeed(kSeed);
    form->ReplayActions(Base(), 1, 1);
    EXPECT_TRUE(SamePixels(Base(), byCommand)) << Base().Width() << "x" << Base().Height();
    // The replay must leave no saved picture behind, or a dialog's later Cancel could put that
    // back; the bar is wound back to 0 once all records are done.
    EXPECT_TRUE(doc().BeforeEffectBitmap.Empty());
    EXPECT_EQ(form->PBOne->value(), 0);
    EXPECT_EQ(Recorded(), 1) << "replay records nothing";
  }
}

TEST_F(Replay, ResizeCallsTheResizeRoutineWithTheRecordedFactorsAndFilter) {
  // The resize routine leaves the picture with the filter it used.
  struct Case {
    double sx, sy;
    // K0 is the index in the dialog's filter list and is held to 0..2: 7 acts as 2 and -3 as 0.
    int32_t k0;
    // The size expected from 160 x 120: factors 1.5 and 0.25 give 240 x 30, and 0.001 gives 0.16 x
    // 0.12, which is raised to 1 x 1.
    int w, h;
    gfx::StretchFilter used;
  } cases[] = {
      {0.5, 0.5, 0, 80, 60, gfx::sfNearest}, {0.5, 0.5, 1, 80, 60, gfx::sfLinear2},
      {1.5, 0.25, 2, 240, 30, gfx::sfSpline},
      {0.5, 0.5, 7, 80, 60, gfx::sfSpline},    // index past the list: its last entry
      {0.5, 0.5, -3, 80, 60, gfx::sfNearest},  // before it: the first
      {0.001, 0.001, 1, 1, 1, gfx::sfLinear2}, // sides never below 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.sx << " " << c.sy << " K0 " << c.k0);
    Reset();
    doc().SetBase(Start());
    // A layer is added so that LayerCount can show the flattening, which the size of the base
    // alone would not reveal.
    doc().AddLayer(coretest::MakeLayer(4, 4, 0xFF00FF00u, {0, 0, 4, 4}));
    TActionRec r = Rec("Resize");
    r.ScaleX = c.sx;
    r.ScaleY = c.sy;
    r.K0 = c.k0;
    EXPECT_TRUE(core::ReplayRecord(*form, Base(), r));
    EXPECT_EQ(Base().Width(), c.w);
    EXPECT_EQ(Base().Height(), c.h);
    EXPECT_EQ(Base().stretchFilter, c.used);
    EXPECT_EQ(doc().LayerCount(), 0) << "the resize routine flattens first";
  }
  // Nearest neighbour at half size keeps every second pixel of every second row.
  Reset();
  const gfx::Bitmap32 start = Start();
  doc().SetBase(start);
  TActionRec r = Rec("Resize");
  r.ScaleX = r.ScaleY = 0.5;
  ASSERT_TRUE(core::ReplayRecord(*form, Base(), r));
  bool sampled = true;
  // At half size, target (x, y) has to be source (2x, 2y) exactly, so the check also catches a
  // picture that is sampled one pixel off.
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 80; ++x) sampled = sampled && Base().Pixel(x, y) == start.Pixel(2 * x, 2 * y);
  EXPECT_TRUE(sampled);
}

TEST(OperationTable, KeysInTheReplaysOrderWithTheirCaptions) {
  const std::vector<std::pair<std::string, QString>> expected = {
      {"Contrast", "Яркость и контрастность"},
      {"Balance", "Цветовой баланс"},
      {"Hue&Sat", "Оттенок и насыщенность"},
      {"Resize", "Изменение размера"},
      {"Crop", "Обрезка изображения"},
      {"Rot90CW", "Поворот на 90° вправо"},
      {"Rot90CCW", "Поворот на 90° влево"},
      {"Rot180", "Поворот на 180°"},
      {"Mirror", "Зеркальное отражение"},
      {"Flip", "Отражение по вертикали"},
      {"Mosaic", "Эффект мозаики"},
      {"Sepia", "Эффект сепии (старое фото)"},
      {"Gray", "Перевод в оттенки серого"},
      {"Negativ", "Обращение цветов (негатив)"},
      {"Emboss", "Эффект рельефа"},
      {"Spray", "Эффект разбрызгивания"},
      {"Blur", "Эффект размытия"},
      {"Wave", "Эффект волны"},
      {"Colorise", "Перевод в оттенки одного цвета (колоризация)"},
      {"MonoNoise", "Добавление чёрного шума"},
      {"ColorNoise", "Добавление цветного шума"},
      {"ClassicFrame", "Классическая рамка"},
      {"Mask", "Оформление маской"},
      {"LiteFrame", "Лёгкая рамка"},
      {"Borders", "Добавление границ"},
      {"Raiser", "Добавление рельефного контура"},
      {"Shadow", "Добавление тени"},
      {"Decorate", "Добавление украшения"},
      {"Text", "Добавление надписи \"Text...\""},
  };
  std::vector<std::pair<std::string, QString>> table;
  for (const core::Operation& op : core::Operations()) {
    // An entry whose caption follows its settings is asked with their defaults.
    std::any settings;
    // op.caption takes its settings as std::any, so the held type has to be the operation's own
    // struct; for the others an empty any will do.
    if (std::string_view(op.key) == "ClassicFrame") settings = ops::ClassicFrameSettings{};
    if (std::string_view(op.key) == "Text") settings = ops::CaptionSettings{};
    table.emplace_back(op.key, op.caption(settings));
  }
  EXPECT_EQ(table, expected);
  // The pointer goes into the table itself, and Gray is index 12 counted from 0. The search wants
  // the exact key: another case or a trailing space finds nothing.
  EXPECT_EQ(core::FindOperation("Gray"), &core::Operations()[12]);
  EXPECT_EQ(core::FindOperation("gray"), nullptr);
  EXPECT_EQ(core::FindOperation("Gray "), nullptr);
  EXPECT_EQ(core::FindOperation("Classicframe"), nullptr);
}

TEST_F(Replay, RecordingNeedsAKnownKeyAndItsOwnSettings) {
  // WaveSettings{7, 3, 1} is written to P1, P2 and P3 in that order, and the caption matches the
  // operation table's.
  EXPECT_TRUE(form->RecordAction("Wave", ops::WaveSettings{7, 3, 1}));
  ASSERT_EQ(Recorded(), 1);
  EXPECT_EQ(LastRecord().NameText(), QStringLiteral("Wave"));
  EXPECT_EQ(LastRecord().P1, 7);
  EXPECT_EQ(LastRecord().P2, 3);
  EXPECT_EQ(LastRecord().P3, 1);
  EXPECT_EQ(LastCaption(), QStringLiteral("Эффект волны"));
  // Three refusals, each before a record is added: settings of another operation's type, none
  // where some are needed, and a key in the wrong case.
  EXPECT_THROW(form->RecordAction("Wave", ops::SpraySettings{7}), std::logic_error);
  EXPECT_THROW(form->RecordAction("Wave"), std::logic_error);
  EXPECT_THROW(form->RecordAction("wave", ops::WaveSettings{}), std::logic_error);
  EXPECT_EQ(Recorded(), 1) << "a refused recording adds nothing";
}

TEST(ReplayArithmetic, ResizeSidesRoundHalfToEvenAndStayAtLeastOne) {
  struct Case {
    int w, h;
    double sx, sy;
    // The limit of 1 is applied after rounding, so a negative or zero factor such as -2.0 also
    // ends at 1. The sides are 64-bit, since a large factor can take one past the int range.
    int64_t ew, eh;
  } cases[] = {
      {400, 300, 0.5, 0.5, 200, 150}, {5, 3, 0.5, 0.5, 2, 2},  // 2.5 → 2, 1.5 → 2
      {7, 1, 0.5, 0.5, 4, 1},                                   // 3.5 → 4, 0.5 → 0 → 1
      {100, 100, -2.0, 0.0, 1, 1},    {640, 480, 2.0, 1.0, 1280, 480},
  };
  for (const Case& c : cases)
    EXPECT_EQ(core::ReplayResizeSize(c.w, c.h, c.sx, c.sy), (core::ReplaySize{c.ew, c.eh}))
        << c.w << "x" << c.h << " by " << c.sx << "," << c.sy;
  // NaN and infinity have no size to round to and cannot be limited to 1, so they throw instead.
  EXPECT_THROW(core::ReplayResizeSize(10, 10, std::nan(""), 1.0), std::runtime_error);
  EXPECT_THROW(core::ReplayResizeSize(10, 10, 1.0, INFINITY), std::runtime_error);
}

TEST_F(Replay, CropKeepsTheRecordedPartLimitedAndOrdered) {
  gfx::Bitmap32 picture = Opaque(Varied(400, 300, 3));
  struct Case {
    // Left, top, right and bottom as fractions of the picture. In the last case they are 40, 60,
    // 120 and 120 of 400 x 300, so the part starts at (40, 60) and is 80 x 60.
    float f1, f2, f3, f4;
    int x, y, w, h;
  } cases[] = {
      {0.25f, 0.0f, 0.75f, 1.0f, 100, 0, 200, 300},   // the middle 200 × 300
      {0.75f, 1.0f, 0.25f, 0.0f, 100, 0, 200, 300},   // corners given the other way round
      {-1.0f, 0.0f, 2.0f, 1.0f, 0, 0, 400, 300},      // fractions beyond the picture
      {0.5f, 0.5f, 0.5f, 0.5f, 200, 150, 1, 1},       // nothing left: one pixel
      {0.1f, 0.2f, 0.3f, 0.4f, 40, 60, 80, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.f1 << " " << c.f2 << " " << c.f3 << " " << c.f4);
    doc().SetBase(picture);
    TActionRec r = Rec("Crop");
    r.F1 = c.f1, r.F2 = c.f2, r.F3 = c.f3, r.F4 = c.f4;
    ASSERT_TRUE(core::ReplayRecord(*form, Base(), r));
    ASSERT_EQ(Base().Width(), c.w);
    ASSERT_EQ(Base().Height(), c.h);
    // The size alone would not tell a cut at the wrong place, so each pixel is compared with the
    // source moved by (c.x, c.y).
    bool same = true;
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x) same = same && Base().Pixel(x, y) == picture.Pixel(c.x + x, c.y + y);
    EXPECT_TRUE(same);
  }
}

TEST_F(Replay, UnknownNamesChangeNothingButTheBarStillAdvances) {
  const gfx::Bitmap32 start = Start();
  doc().SetBase(start);
  TActionRec gray = Rec("Gray");
  TActionRec lower = Rec("contrast");
  // Strong values, so that the picture would change if "contrast" were taken for "Contrast".
  lower.P1 = 100;
  lower.P2 = 100;
  Store({lower, Rec("Gray "), Rec("Classicframe"), gray});
  std::vector<int> seen;
  QObject::connect(form->PBOne, &QProgressBar::valueChanged, [&](int v) { seen.push_back(v); });
  // Four records give a maximum of 4 - 1 = 3. The bar steps once per record, known or not: 1, 2,
  // 3, then 4, which QProgressBar ignores as out of range, and at last 0 for the reset.
  form->ReplayActions(Base(), 1, 4);
  // The last step would pass the maximum, which a bar cannot show.
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 0}));
  EXPECT_EQ(form->PBOne->maximum(), 3);

  EXPECT_TRUE(SamePixels(Base(), plain::Through(start, plain::Grey)));
}

TEST_F(Replay, FirstEqualsLastReplaysOneRecordAndLastBeforeFirstNone) {
  const gfx::Bitmap32 start = Start();
  Store({Rec("Mirror"), Rec("Flip"), Rec("Rot180")});
  doc().SetBase(start);
  // Slots 2 to 2 hold Flip alone; Mirror and Rot180 on either side would show if the range were
  // off by one.
  form->ReplayActions(Base(), 2, 2);
  EXPECT_TRUE(SamePixels(Base(), plain::Turned(start, "Flip")));
  // One record still gets a range: 0..0 would draw a busy bar that never stops.
  EXPECT_EQ(form->PBOne->minimum(), 0);
  EXPECT_EQ(form->PBOne->maximum(), 1);
  EXPECT_EQ(form->PBOne->value(), 0);

  doc().SetBase(start);
  // A range that ends before it starts runs no record, yet the bar still gets a real range and
  // finishes at 0.
  form->ReplayActions(Base(), 3, 2);
  EXPECT_LT(form->PBOne->minimum(), form->PBOne->maximum());
  EXPECT_TRUE(SamePixels(Base(), start));
  EXPECT_EQ(form->PBOne->value(), 0);
}

TEST_F(Replay, RecordValuesAreLimitedToTheirControlsRanges) {
  struct Case {
    // wild holds values beyond the controls' ranges and tame the nearest values within them; both
    // have to give the same picture.
    TActionRec wild, tame;
  };
  auto with = [](const char* key, std::function<void(TActionRec&)> fill) {
    TActionRec r = Rec(key);
    fill(r);
    return r;
  };
  // For example, Balance with 90, -900 and 51 has to act as 50, -50 and 50, since its values run
  // from -50 to 50. Raiser comes twice to reach both ends of both its values: 39 and 0, then 1 and
  // 100.
  const Case cases[] = {
      {with("Contrast", [](TActionRec& r) { r.P1 = 5000, r.P2 = -9999; }),
       with("Contrast", [](TActionRec& r) { r.P1 = 200, r.P2 = -200; })},
      {with("Balance", [](TActionRec& r) { r.P1 = 90, r.P2 = -900, r.P3 = 51; }),
       with("Balance", [](TActionRec& r) { r.P1 = 50, r.P2 = -50, r.P3 = 50; })},
      {with("Hue&Sat", [](TActionRec& r) { r.P1 = 400, r.P2 = -101; }),
       with("Hue&Sat", [](TActionRec& r) { r.P1 = 180, r.P2 = -100; })},
      {with("Spray", [](TActionRec& r) { r.P1 = 1000; }), with("Spray", [](TActionRec& r) { r.P1 = 100; })},
      {with("Blur", [](TActionRec& r) { r.P1 = -5, r.Flag1 = 1; }),
       with("Blur", [](TActionRec& r) { r.P1 = 1, r.Flag1 = 1; })},
      {with("Wave", [](TActionRec& r) { r.P1 = 300, r.P2 = 99, r.P3 = 9; }),
       with("Wave", [](TActionRec& r) { r.P1 = 100, r.P2 = 15, r.P3 = 2; })},
      {with("Raiser", [](TActionRec& r) { r.P1 = 400, r.P2 = -7, r.Flag1 = 1; }),
       with("Raiser", [](TActionRec& r) { r.P1 = 39, r.P2 = 0, r.Flag1 = 1; })},
      {with("Raiser", [](TActionRec& r) { r.P1 = -2, r.P2 = 101, r.Flag1 = 1; }),
       with("Raiser", [](TActionRec& r) { r.P1 = 1, r.P2 = 100, r.Flag1 = 1; })},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wild.NameText().toStdString());
    doc().SetBase(Start());
    gfx::SetRandomSeed(kSeed);
    ASSERT_TRUE(core::ReplayRecord(*form, Base(), c.tame));
    const gfx::Bitmap32 expected = Base();
    doc().SetBase(Start());
    gfx::SetRandomSeed(kSeed);
    ASSERT_TRUE(core::ReplayRecord(*form, Base(), c.wild));
    EXPECT_TRUE(SamePixels(Base(), expected));
  }
  EXPECT_EQ(Waves->Nu->currentIndex(), 2);  // the replayed values stay in the controls
  EXPECT_EQ(Waves->Value->value(), 100);
}

TEST_F(Replay, NoiseKeysAddTheirNoiseAndContinueTheSequence) {
  for (const char* key : {"MonoNoise", "ColorNoise"}) {
    SCOPED_TRACE(key);
    const gfx::Bitmap32 start = Start();
    TActionRec r = Rec(key);
    r.P1 = 70;
    gfx::SetRandomSeed(kSeed);
    // The expected picture comes from the plain effect with the seed just set; the seed is set
    // again before the replay because this run has used up part of the sequence.
    const gfx::Bitmap32 expected = plain::Through(start, [&](gfx::Dib24& d) {
      if (key[0] == 'M')
        plain::MonoNoise(d, 70);
      else
        plain::ColorNoise(d, 70);
    });

    gfx::SetRandomSeed(kSeed);
    doc().SetBase(start);
    ASSERT_TRUE(core::ReplayRecord(*form, Base(), r));
    EXPECT_TRUE(SamePixels(Base(), expected));
    EXPECT_FALSE(SamePixels(Base(), start));
    // The generator is never seeded again: a second replay on the same picture differs.
    doc().SetBase(start);
    ASSERT_TRUE(core::ReplayRecord(*form, Base(), r));
    EXPECT_FALSE(SamePixels(Base(), expected));
  }
}

TEST_F(Replay, AnErrorEndsTheReplayAtItsRecordAndLeavesTheBar) {
  TActionRec bad = Rec("Resize");
  // A NaN factor makes the size calculation throw, so the second of three records fails after
  // Mirror is done and before Flip.
  bad.ScaleX = std::nan("");
  bad.ScaleY = 1.0;
  Store({Rec("Mirror"), bad, Rec("Flip")});
  const gfx::Bitmap32 start = Start();
  doc().SetBase(start);
  EXPECT_THROW(form->ReplayActions(Base(), 1, 3), std::runtime_error);
  EXPECT_TRUE(SamePixels(Base(), plain::Turned(start, "Mirror"))) << "Flip after the bad record ran";
  // The error skips the reset to 0, so the bar stays at 1, the number of records finished before
  // the bad one.
  EXPECT_EQ(form->PBOne->value(), 1);
}

TEST_F(Replay, AResizeBeyondTheReadersLimitsEndsTheReplayAtItsRecord) {
  // 23 x 15 is what a damaged record was once replayed on.
  const gfx::Bitmap32 small = Opaque(Varied(23, 15, 4));
  // Two limits are checked apart: a side of 2^20 = 1048576 passes and one more fails, while 32768
  // x 16384 has allowed sides but too many pixels.
  struct Case {
    int64_t w, h;
    bool refused;
  } cases[] = {
      {(1 << 20) + 1, 1, true},  // one past the side limit
      {1, (1 << 20) + 1, true},
      {1 << 15, 1 << 14, true},  // sides allowed, 2^29 pixels
      {1 << 20, 1, false},       // at the side limit
      {221689525, 1, true},      // beneath the pixel cap, but a side far too long
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
    TActionRec resize = Rec("Resize");
    // The factors are worked back from the wanted size: w / 23 times the width of 23 gives w again
    // after rounding.
    resize.ScaleX = double(c.w) / 23;
    resize.ScaleY = double(c.h) / 15;
    resize.K0 = 0;
    Store({Rec("Mirror"), resize, Rec("Flip")});
    doc().SetBase(small);
    // The case before may have left the bar at 1, so it is cleared for the check at the end.
    form->PBOne->setValue(0);
    if (!c.refused) {
      form->ReplayActions(Base(), 2, 2);
      EXPECT_EQ(Base().Width(), c.w);
      EXPECT_EQ(Base().Height(), c.h);
      continue;
    }
    try {
      form->ReplayActions(Base(), 1, 3);
      ADD_FAILURE() << "replayed";
    } catch (const std::runtime_error& e) {
      // The message has to name the record's key and the refused size, so a user can tell which
      // step stopped the replay.
      const QString text = QString::fromUtf8(e.what());
      EXPECT_TRUE(text.contains(QStringLiteral("«Resize»"))) << e.what();
      EXPECT_TRUE(text.contains(QStringLiteral("%1 x %2").arg(c.w).arg(c.h))) << e.what();
    }
    gfx::Bitmap32 mirrored = small;
    ops::RotateFlipByName(mirrored, "Mirror");
    EXPECT_TRUE(SamePixels(Base(), mirrored)) << "the picture changed past the bad record";
    EXPECT_EQ(form->PBOne->value(), 1);
  }
}

TEST_F(Replay, AReplayedSprayLeavesNothingForTheDialogsCancelToPutBack) {
  doc().SetBase(Start());
  TActionRec spray = Rec("Spray");
  spray.P1 = 20;
  ASSERT_TRUE(core::ReplayRecord(*form, Base(), spray));
  // The picture the dialog has to come back to. Had the replay left its own saved copy behind,
  // Cancel could restore the one from before the spray.
  const gfx::Bitmap32 replayed = Base();
  ASSERT_FALSE(SamePixels(replayed, Start()));
  Expect([](QDialog& d) { static_cast<TSprayWin&>(d).Button3Click(); }, Close::Cancel);  // a preview, then Cancel
  form->N50Click();
  EXPECT_TRUE(SamePixels(Base(), replayed));
  EXPECT_EQ(Recorded(), 0);
}

TEST_F(Replay, PreviewCommandsShowTheProjectFileAfreshThenReplay) {
  form->SIMG->SetPicture(Opaque(Varied(300, 200, 5)));
  form->ShowProjectImage();  // the file as the editor shows it, at the working size
  const gfx::Bitmap32 own = Base();
  // Mirror goes to slot 1 and Flip to slot 2, shown as rows 0 and 1 of ActList.
  form->actions->Record(QStringLiteral("Mirror"), nullptr, QStringLiteral("m"));
  form->actions->Record(QStringLiteral("Flip"), nullptr, QStringLiteral("f"));
  const gfx::Bitmap32 mirrored = plain::Turned(own, "Mirror"), flipped = plain::Turned(own, "Flip"),
                      both = plain::Turned(mirrored, "Flip");
  struct Case {
    const char* what;
    std::function<void()> command;
    const gfx::Bitmap32* expected;
  } cases[] = {
      {"Предварительный просмотр", [&] { form->Button19->click(); }, &both},
      {"Просмотр", [&] { form->Button24->click(); }, &both},
      {"the selected action", [&] {
         form->ActList->setCurrentRow(1);
         form->FitosClick();
       }, &flipped},
      {"the first selected", [&] {
         form->ActList->setCurrentRow(0);
         form->FitosClick();
       }, &mirrored},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Whatever the editor held, with a layer above it, is replaced.
    doc().SetBase(Start());
    doc().AddLayer(coretest::MakeLayer(10, 10, 0xFF00FF00u, gfx::FloatRect{0, 0, 10, 10}));
    c.command();
    EXPECT_EQ(doc().LayerCount(), 0);
    EXPECT_TRUE(SamePixels(Base(), *c.expected));
    EXPECT_EQ(Recorded(), 2);
  }
  form->actions->Clear();
  // With the list empty the command has nothing to replay, but it still has to load the project
  // file over this picture.
  doc().SetBase(Start());
  form->Button19->click();
  EXPECT_TRUE(SamePixels(Base(), own)) << "with no action the file is only shown";
}

}  // namespace
