// Asset paths as recorded (a Windows script, a moved program folder) and as chosen.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <stdexcept>

#include "codecs/Codecs.h"
#include "dialogs/Assets.h"

namespace {

using dialogs::AssetKind;

// Checks that a recorded asset path is matched to a file of the same name in the program's own
// folder for that kind, and that loading builds on that match. The fixture gives every fixture
// test a fresh temporary program folder with one picture under Super and one under Decor, so
// lookups run against real files. A path without a match must come back unchanged, which lets the
// load error name the recorded file.
struct AssetFolderFixture : ::testing::Test {
  QTemporaryDir dir;
  QString program;
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    // The trailing slash matters: folder and file names are appended directly.
    program = dir.path() + "/prog/";
    ASSERT_TRUE(QDir().mkpath(program + "Super"));
    ASSERT_TRUE(QDir().mkpath(program + "Decor"));
    // Width and height differ, so a swapped or empty result shows in the size check.
    gfx::Bitmap32 tile(3, 2);
    tile.FillRect(0, 0, 3, 2, 0xFF112233u);
    codecs::SavePng(tile, QFile::encodeName(program + "Super/gold.png").toStdString());
    codecs::SavePng(tile, QFile::encodeName(program + "Decor/Star.png").toStdString());
  }
};

TEST_F(AssetFolderFixture, RecordedPathsFindTheAssetByItsName) {
  const QString gold = program + "Super/gold.png";
  struct Case {
    AssetKind kind;
    QString recorded, expected;
  } cases[] = {
      {AssetKind::Super, gold, gold},                                          // as chosen here
      {AssetKind::Super, "C:\\Program Files\\X\\Super\\gold.png", gold},      // made on Windows
      {AssetKind::Super, "/old/place/Super/gold.png", gold},                  // moved program folder
      {AssetKind::Super, "C:\\X\\Super\\GOLD.PNG", gold},                     // Windows names ignore case
      {AssetKind::Decor, "D:\\art\\star.png", program + "Decor/Star.png"},
      {AssetKind::Decor, "C:\\X\\Super\\gold.png", "C:\\X\\Super\\gold.png"},  // another kind's folder
      {AssetKind::Super, "C:\\X\\Super\\missing.png", "C:\\X\\Super\\missing.png"},
      {AssetKind::Super, "C:\\X\\Super\\", "C:\\X\\Super\\"},
      {AssetKind::Super, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.recorded.toStdString());
    // Compares the whole string, so a match must return the spelling on disk: star.png becomes
    // Star.png.
    EXPECT_EQ(dialogs::ResolveAssetPath(program, c.kind, c.recorded), c.expected);
  }
}

TEST_F(AssetFolderFixture, LoadingNamesTheFileThatCannotBeRead) {
  const gfx::Bitmap32 b = dialogs::LoadAsset(program, AssetKind::Super, "C:\\X\\Super\\gold.png");
  EXPECT_EQ(b.Width(), 3);
  // (2, 1) is the last pixel of the 3 by 2 tile.
  EXPECT_EQ(b.Pixel(2, 1), 0xFF112233u);
  try {
    dialogs::LoadAsset(program, AssetKind::Super, "C:\\X\\Super\\missing.png");
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("missing.png"), std::string::npos) << e.what();
  }
  // An empty path resolves to itself without error, but loading it must throw.
  EXPECT_THROW(dialogs::LoadAsset(program, AssetKind::Super, ""), std::runtime_error);
}

TEST(AssetNames, FolderAndFileNames) {
  EXPECT_EQ(dialogs::AssetFolder("/p/", AssetKind::Patterns), "/p/Patterns/");
  EXPECT_EQ(dialogs::AssetFileName("C:\\a\\b.bmp"), "b.bmp");
  // With mixed separators the last one of either kind ends the folder part.
  EXPECT_EQ(dialogs::AssetFileName("/a/b\\c.bmp"), "c.bmp");
  EXPECT_EQ(dialogs::AssetFileName("plain.bmp"), "plain.bmp");
}

}  // namespace
