// A batch over two pictures with every decoration key, through the start button: each
// output is what the replay of the same records gives on the same size-limited picture in
// a window of its own, whatever the dialogs held before the run and whatever the earlier
// file left in them; a record the replay refuses ends the run at its file.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextEdit>

#include <tuple>
#include <vector>

#include "codecs/Codecs.h"
#include "core/Batch.h"
#include "core/OutputNaming.h"
#include "core/Replay.h"
#include "dialogs/ColourBar.h"
#include "dialogs/ColourPanel.h"
#include "gfx/Numbers.h"
#include "ops/Colour.h"
#include "ops/Geometry.h"
#include "test_decor_fixture.h"

namespace {

using decortest::AssetKind;
using editor::TActionRec;

constexpr int kLimitWidth = 80;
constexpr uint32_t kSeed = 0x5EED2468u;

class DecorBatch : public decortest::DecorTest {
 protected:
  void SetUp() override {
    DecorTest::SetUp();
    ASSERT_TRUE(work.isValid());
    src = work.filePath(QStringLiteral("src"));
    out = work.filePath(QStringLiteral("out"));
    ASSERT_TRUE(QDir().mkpath(src) && QDir().mkpath(out));
    for (AssetKind k : {AssetKind::Decor, AssetKind::Patterns}) ASSERT_TRUE(QDir().mkpath(assets.Folder(k)));
    gfx::Bitmap32 art(40, 30);  // a square on a flat key colour
    art.Fill(0xFF00FF00u);
    art.FillRect(5, 5, 35, 25, 0xFFC02030u);
    clipArt = assets.Put(AssetKind::Decor, QStringLiteral("square.png"), art);
    assets.Put(AssetKind::Patterns, QString::fromStdString(ops::PatternFileName(4)), decortest::Pattern(8, 8, 31));

    form->SettingsWriter = nullptr;
    form->RecentListWriter = nullptr;
    form->OutFold->setText(out);
    form->Typos->setCurrentIndex(3);  // PNG: the outputs read back exactly
    form->LimitAll->setChecked(true);
    form->WCheck->setChecked(true);
    form->OutW->setValue(kLimitWidth);
    // Landscape and portrait, so the light frame is turned for one of them.
    for (const auto& [name, w, h, salt] : {std::tuple{"wide.png", 90, 60, 1}, std::tuple{"tall.png", 60, 90, 2}}) {
      const QString path = src + u'/' + QString::fromLatin1(name);
      codecs::SavePng(decortest::Pattern(w, h, salt), path.toStdString());
      sources << path;
      form->BList->addItem(path);
    }
  }

  // Every decoration key, between a contrast and a spray, recorded as their commands record
  // them; the mask's spray and the spray draw from the generator.
  void RecordAll(core::TMainForm& f) {
    ops::RaiserSettings raiser;
    raiser.depth = 4, raiser.outer = true, raiser.gran = 20, raiser.frameColor = 0x00336699;
    ops::DecorationSettings clip;
    clip.file = clipArt.toStdString(), clip.position = 4, clip.size = 40, clip.transparency = 30;
    ops::CaptionSettings caption;
    caption.paragraphs = {{QStringLiteral("Летний"), ops::kAlignCenter}, {QStringLiteral("вечер"), ops::kAlignCenter}};
    caption.size = 10, caption.fontColor = 0x000000FF, caption.transparentBack = false, caption.transparency = 20;
    caption.markerLeft = ops::kCaptionColumnLeft[0], caption.markerTop = ops::kCaptionRowTop[2];
    ops::MaskSettings mask;
    mask.MaskName = small.mask.toStdString(), mask.fill = 3, mask.texture = {small.texture.toStdString(), 1};
    mask.Opina = 70, mask.MEFECTS = 4, mask.MCont = true, mask.MC = 2, mask.MasColor = 0x0000FF00;
    ops::BorderSettings borders;
    borders.Wd = 12, borders.Cont = 4, borders.fill = ops::kFillPattern, borders.pattern = 4, borders.Relief = true;
    ops::ClassicFrameSettings frame;
    frame.FRN = small.tile.toStdString(), frame.Dal = 8, frame.shadow = {true, 4, 2, 0x00E0E0E0};
    const std::pair<const char*, std::any> records[] = {
        {"Contrast", ops::BrightnessContrast{15, 20}},
        {"Raiser", raiser},
        {"Decorate", clip},
        {"Text", caption},
        {"Mask", mask},
        {"Borders", borders},
        // A script written elsewhere: the frame is found in our folder by its name.
        {"LiteFrame", ops::LiteFrameSettings{"C:\\Program Files\\Old\\Lite\\frame.png", 4}},
        {"ClassicFrame", frame},
        {"Shadow", ops::ShadowSettings{true, 3, 3, 0x00FFFFFF}},
        {"Spray", ops::SpraySettings{6}},
    };
    for (const auto& [key, settings] : records) ASSERT_TRUE(f.RecordAction(key, settings)) << key;
  }

  // Settings unlike the records' in every dialog, and a layer above the picture.
  void Scramble() {
    Super->FRN->setText(QStringLiteral("/nowhere/tile.png"));
    Super->Dal->setValue(30);
    Shadow->SetSettings({false, 20, 9, 0x00102030});
    Maski->GradientC->setChecked(true);
    Maski->MEFECTS->setCurrentIndex(0);
    Maski->MCont->setChecked(false);
    Textur->SetSettings({"", 3});
    Lites->Dal->setValue(25);
    Sbor->Gradient->setChecked(true);
    Sbor->Relief->setChecked(false);
    Sbor->ListView1->setCurrentRow(0);
    Raiser->CheckBox1->setChecked(true);
    Raiser->UpDown1->setValue(1);
    Decora->LocBox->setCurrentIndex(0);
    Decora->OpsCh->setValue(90);
    Texter->Rtf->setPlainText(QStringLiteral("другое"));
    Texter->Alpha->setChecked(true);
    SprayWin->Value->setValue(90);
    doc().SetBase(decortest::Pattern(30, 20, 9));
    doc().AddLayer(coretest::MakeLayer(10, 10, 0x80FF0000u, {0, 0, 10, 10}));
  }

  // Source i limited as the output page says, then the records replayed on it in a fresh
  // window, the generator at seed.
  gfx::Bitmap32 Replayed(int i, uint32_t seed) {
    ResetAll();
    RecordAll(*form);
    gfx::Bitmap32 picture = codecs::LoadPicture(sources[i].toStdString());
    const core::PictureSize s =
        core::LimitedSize(picture.Width(), picture.Height(), true, true, false, kLimitWidth, 0);
    ops::ResizeBitmap(picture, int(s.width), int(s.height), 1);
    doc().SetBase(picture);
    gfx::SetRandomSeed(seed);
    form->ReplayActions(doc().Base(), 1, Recorded());
    doc().RenderComposite();
    return doc().CompositeBitmap;
  }

  gfx::Bitmap32 Output(const char* name) const { return codecs::LoadPicture((out + u'/' + name).toStdString()); }
  QStringList Written() const { return QDir(out).entryList(QDir::Files, QDir::Name); }

  decortest::SmallAssets small{assets};
  QString clipArt;
  QTemporaryDir work;
  QString src, out;
  QStringList sources;
};

TEST_F(DecorBatch, EachOutputIsTheReplayOfTheRecordsOnItsLimitedPicture) {
  RecordAll(*form);
  ASSERT_EQ(Recorded(), 10);
  Scramble();
  std::vector<uint32_t> seeds;
  form->batchRun->fileStarted = [&](int) { seeds.push_back(gfx::RandomSeed()); };
  gfx::SetRandomSeed(kSeed);
  form->Button20->click();
  EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'|').toStdString();
  ASSERT_EQ(Written(), (QStringList{"tall.png", "wide.png"}));
  ASSERT_EQ(seeds.size(), 2u);
  EXPECT_EQ(seeds[0], kSeed);
  EXPECT_NE(seeds[1], kSeed) << "the random effects drew nothing: the case proves less than it says";

  const gfx::Bitmap32 wide = Output("wide.png"), tall = Output("tall.png");
  const gfx::Bitmap32 wideReplayed = Replayed(0, seeds[0]), tallReplayed = Replayed(1, seeds[1]);
  EXPECT_TRUE(SamePixels(wide, wideReplayed)) << wide.Width() << "x" << wide.Height() << " against "
                                              << wideReplayed.Width() << "x" << wideReplayed.Height();
  EXPECT_TRUE(SamePixels(tall, tallReplayed)) << tall.Width() << "x" << tall.Height() << " against "
                                              << tallReplayed.Width() << "x" << tallReplayed.Height();
  // The frames grew the limited pictures (80 × 53 and 80 × 120) on every side.
  EXPECT_GT(wide.Width(), 100);
  EXPECT_GT(wide.Height(), 53 + 20);
  EXPECT_GT(tall.Height(), 140);
  EXPECT_GT(tall.Height(), tall.Width());
}

TEST_F(DecorBatch, ARecordTheReplayRefusesEndsTheRunAtTheFirstFile) {
  form->RecordAction("Mirror");
  form->actions->Record(QStringLiteral("Mask"), [&](TActionRec& r) {
    r.SetS2(small.mask);
    r.P1 = 1, r.P3 = 100, r.K4 = 10;
    r.K3 = 8;  // "Эффекты маски" has eight entries, 0 to 7
  }, QStringLiteral("Оформление маской"));
  form->Button20->click();
  EXPECT_TRUE(Written().isEmpty());
  ASSERT_EQ(boxes.texts.size(), 1);
  EXPECT_TRUE(boxes.texts[0].contains(QStringLiteral("«Mask»")) && boxes.texts[0].contains(QStringLiteral("пункта 8")))
      << boxes.texts[0].toStdString();
  EXPECT_EQ(form->Button20->text(), core::kRunIdle);
  EXPECT_EQ(doc().LayerCount(), 0);
}

}  // namespace
