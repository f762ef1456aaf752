// Output names, the size limit, and output paths that would replace a project file.
#include <gtest/gtest.h>

#include "core/OutputNaming.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using core::PictureSize;

TEST(FilesNaming, SequenceNumbersByFileCount) {
  struct Case { int n, files; const char* shown; };
  const Case cases[] = {
      {1, 1, "1"},     {1, 8, "1"},      {8, 8, "8"},       {1, 9, "01"},     {9, 9, "09"},
      {10, 98, "10"},  {98, 98, "98"},   {1, 99, "001"},    {99, 99, "099"},  {100, 999, "100"},
      {1, 1000, "001"}, {1000, 1000, "1000"}, {12345, 20000, "12345"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(core::SequenceNumber(c.n, c.files), QString::fromLatin1(c.shown)) << c.n << " of " << c.files;
}

TEST(FilesNaming, PathsByRule) {
  const QString word = QStringLiteral("Фото №");
  struct Case { int rule, format; const char* source; QString word; int index, files; QString path; };
  const Case cases[] = {
      {0, 3, "/in/IMG_7.JPEG", word, 0, 1, "/out/IMG_7.png"},
      {0, 0, "/in/a.b.c.jpg", word, 0, 1, "/out/a.b.c.bmp"},            // two dots in the name
      {0, 1, "/in/noext", word, 0, 1, "/out/noext.jpg"},
      {1, 1, "/in/IMG_7.JPEG", word, 0, 1, QStringLiteral("/out/Фото № IMG_7.jpg")},
      {2, 2, "/in/x.y.png", word, 0, 1, QStringLiteral("/out/x.y Фото №.gif")},
      {2, 4, "/in/x.png", "v1.2", 0, 1, "/out/x v1.2.tif"},             // a dot in the word stays
      {3, 3, "/in/a.jpg", "v1.2", 0, 2, "/out/v1.2 1.png"},
      {3, 3, "/in/b.jpg", "v1.2", 1, 2, "/out/v1.2 2.png"},             // no two files share a name
      {3, 1, "/in/a.jpg", word, 7, 8, QStringLiteral("/out/Фото № 8.jpg")},
      {3, 1, "/in/a.jpg", word, 0, 9, QStringLiteral("/out/Фото № 01.jpg")},
      {3, 1, "/in/a.jpg", word, 97, 98, QStringLiteral("/out/Фото № 98.jpg")},
      {3, 1, "/in/a.jpg", word, 0, 99, QStringLiteral("/out/Фото № 001.jpg")},
      {3, 1, "/in/a.jpg", word, 999, 1000, QStringLiteral("/out/Фото № 1000.jpg")},
  };
  for (const Case& c : cases)
    EXPECT_EQ(core::OutputPath("/out", c.rule, c.format, QString::fromUtf8(c.source), c.word, c.index, c.files), c.path)
        << "rule " << c.rule << " " << c.source;
}

TEST(FilesNaming, RefusedTargets) {
  EXPECT_FALSE(core::CheckOutputTarget("", 0, "w").isEmpty());
  EXPECT_FALSE(core::CheckOutputTarget("/out", 1, "a/b").isEmpty());
  EXPECT_FALSE(core::CheckOutputTarget("/out", 3, QString::fromUtf16(u"a\u0000", 2)).isEmpty());
  EXPECT_TRUE(core::CheckOutputTarget("/out", 0, "a/b").isEmpty()) << "rule 0 does not use the word";
  EXPECT_TRUE(core::CheckOutputTarget("/out", 2, QStringLiteral("Фото №")).isEmpty());
  EXPECT_TRUE(core::CheckOutputTarget("/out", 3, "").isEmpty());
}

TEST(FilesNaming, SizeLimit) {
  struct Case { int64_t w, h; bool byW, byH; int outW, outH; PictureSize want; };
  const Case cases[] = {
      {1000, 500, true, false, 480, 320, {480, 240}},
      {300, 200, true, false, 480, 320, {480, 320}},    // small pictures are enlarged
      {1000, 500, false, true, 480, 320, {640, 320}},
      {4000, 6000, false, true, 480, 1600, {1067, 1600}},
      {2, 1, true, false, 5, 5, {5, 2}},                // 2.5 goes to the even 2
      {2, 1, true, false, 7, 5, {7, 4}},                // 3.5 goes to the even 4
      {1, 2, false, true, 5, 5, {2, 5}},                // 2.5 again, by height
      {10000, 1, true, false, 480, 320, {480, 1}},      // never below 1
      {1, 10000, false, true, 480, 5, {1, 5}},
      {1000, 500, true, true, 480, 320, {640, 320}},    // both: the height is applied last
      {1000, 500, false, false, 480, 320, {1000, 500}}, // limit on, no side chosen
  };
  for (const Case& c : cases)
    EXPECT_EQ(core::LimitedSize(c.w, c.h, true, c.byW, c.byH, c.outW, c.outH), c.want)
        << c.w << " x " << c.h << (c.byW ? " by width" : "") << (c.byH ? " by height" : "");
  EXPECT_EQ(core::LimitedSize(1000, 500, false, true, false, 480, 320), (PictureSize{1000, 500}));
  EXPECT_THROW(core::LimitedSize(0, 500, true, true, false, 480, 320), std::runtime_error);
  EXPECT_THROW(core::LimitedSize(1, 1000000, true, true, false, 10000, 320), std::runtime_error);  // 10000 x 1e10
}

TEST(FilesNaming, OutputThatWouldReplaceAProjectFile) {
  QTemporaryDir dir;
  const QString src = dir.filePath("photos");
  ASSERT_TRUE(QDir().mkpath(src));
  for (const char* name : {"a.jpg", "b.png"}) {
    QFile f(src + "/" + name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  ASSERT_TRUE(QFile::link(src, dir.filePath("link")));
  const QStringList project{src + "/a.jpg", src + "/b.png"};

  // Rule 0 into the source folder as PNG: b.png would be replaced.
  const QStringList outs{core::OutputPath(src, 0, 3, project[0], "", 0, 2),
                         core::OutputPath(src, 0, 3, project[1], "", 1, 2)};
  EXPECT_EQ(core::FindOverwrittenSource(project, outs), 1);
  // The same folder reached through a link or with a "./" in the path is the same file.
  EXPECT_EQ(core::FindOverwrittenSource(project, {dir.filePath("link") + "/a.jpg"}), 0);
  EXPECT_EQ(core::FindOverwrittenSource(project, {src + "/./b.png"}), 1);
  EXPECT_TRUE(core::SameFile(dir.filePath("link/b.png"), project[1]));
  // As JPEG into another folder nothing is replaced; a new name in the folder is not a clash.
  EXPECT_EQ(core::FindOverwrittenSource(project, {dir.filePath("out/a.jpg"), src + "/a.jpeg"}), -1);
  EXPECT_FALSE(core::SameFile(src + "/new.png", project[1]));
}
