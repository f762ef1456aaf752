// The asset set the program ships: every file of the decorations' folders loads and
// decorates a picture through the replay of its record.
#include <QDir>

#include "core/Replay.h"
#include "dialogs/Assets.h"
#include "test_decor_fixture.h"

namespace {

using dialogs::AssetKind;
using editor::TActionRec;

// The tests here point the program folder at the real assets instead of files made for a test.
// That is done after the parent's SetUp so that it has the last word, and with a closing slash
// because folder and file names are simply joined.
class ShippedAssets : public efftest::EffectsUiTest {
 protected:
  void SetUp() override {
    EffectsUiTest::SetUp();
    core::SetProgramFolder(QString::fromUtf8(TARNELO_PROGRAM_DIR) + QLatin1Char('/'));
  }
};

TEST_F(ShippedAssets, EveryFileDecoratesAPicture) {
  const gfx::Bitmap32 start = decortest::Pattern(90, 60, 8);
  struct Kind {
    AssetKind kind;
    // A lower bound, so files can be added freely. It also catches an empty or wrong folder, for
    // which the loop over the files would pass without checking anything.
    int atLeast;
    // Builds the record that uses one file. A texture has no command of its own, so it is tried as
    // the fill of a mask, always with ellipse.png.
    std::function<void(TActionRec&, const QString& file)> fill;
  } kinds[] = {
      {AssetKind::Super, 6, [](TActionRec& r, const QString& f) {
         r.SetName(QStringLiteral("ClassicFrame"));
         r.SetS2(f);
         r.P1 = 10, r.P2 = 7, r.P3 = 1, r.Flag1 = 1;
       }},
      {AssetKind::Lite, 4, [](TActionRec& r, const QString& f) {
         r.SetName(QStringLiteral("LiteFrame"));
         r.SetS2(f);
         r.P1 = 3;
       }},
      {AssetKind::Masks, 8, [](TActionRec& r, const QString& f) {
         r.SetName(QStringLiteral("Mask"));
         r.SetS2(f);
         r.P1 = 1, r.C1 = 0x00FFFFFF, r.P3 = 100;
       }},
      {AssetKind::Textures, 6, [](TActionRec& r, const QString& f) {
         r.SetName(QStringLiteral("Mask"));
         r.SetS2(dialogs::AssetFolder(core::ProgramFolder(), AssetKind::Masks) + QStringLiteral("ellipse.png"));
         r.P1 = 3, r.SetS1(f), r.P2 = 1, r.P3 = 100;
       }},
  };
  for (const Kind& k : kinds) {
    const QString folder = dialogs::AssetFolder(core::ProgramFolder(), k.kind);
    const QStringList files = QDir(folder).entryList(QDir::Files, QDir::Name);
    SCOPED_TRACE(folder.toStdString());
    EXPECT_GE(files.size(), k.atLeast);
    for (const QString& name : files) {
      SCOPED_TRACE(name.toStdString());
      TActionRec r;
      k.fill(r, folder + name);
      doc().SetBase(start);
      ASSERT_TRUE(core::ReplayRecord(*form, doc().Base(), r));
      // A file that loads but has no visible effect fails here; the layer count then shows that
      // the replay merged what it made.
      EXPECT_FALSE(SamePixels(doc().Base(), start));
      EXPECT_EQ(doc().LayerCount(), 0);
    }
  }
}

}  // namespace
