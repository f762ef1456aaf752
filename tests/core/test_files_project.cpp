// Project files with their side files, output settings lines, scripts.
#include <gtest/gtest.h>

#include "core/ProjectFiles.h"
#include "core/TextFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using core::OutputSettings;
using editor::TActionRec;

namespace {

// Replaces the file's content with raw bytes, so a test can plant data that the writers would not
// produce. A failed assertion leaves this helper but not the calling test, which goes on with the
// failure recorded. The file is closed and flushed when f goes out of scope.
void Spit(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
  f.write(bytes);
}

// Builds n records that differ from each other, so one that is lost, doubled or moved shows up in
// a byte comparison. The names repeat after five (record 5 is "Gray" again), but P1 keeps growing:
// 1, 11, 21 and so on.
std::vector<TActionRec> SomeRecords(int n) {
  std::vector<TActionRec> recs(static_cast<size_t>(n));
  const char* keys[] = {"Gray", "Wave", "Text", "Mirror", "Crop"};
  for (int i = 0; i < n; ++i) {
    recs[size_t(i)].SetName(keys[i % 5]);
    recs[size_t(i)].P1 = 10 * i + 1;
    recs[size_t(i)].SetS1(QStringLiteral("Подпись %1").arg(i));
    recs[size_t(i)].Raw[1090] = uint8_t(0xA0 + i);  // padding travels too
  }
  return recs;
}

QByteArray Bytes(const std::vector<TActionRec>& recs) { return editor::SerializeActionRecords(recs); }

// The height is not chosen, so its 320 is not written to the file. After a round trip it comes
// from the settings passed to the reader, and the comparison in WritesAndReadsAllFourFiles holds
// because a default OutputSettings has the same height.
OutputSettings JpegToFolder() {
  OutputSettings s;
  s.folder = QStringLiteral("/home/ann/Вывод");
  s.format = 1;
  s.quality = 80;
  s.rule = 1;
  s.word = QStringLiteral("Фото №");
  s.limitAll = true;
  s.byWidth = true;
  s.byHeight = false;
  s.width = 800;
  s.height = 320;
  return s;
}

bool SameOutput(const OutputSettings& a, const OutputSettings& b) {
  return a.folder == b.folder && a.format == b.format && a.quality == b.quality && a.rule == b.rule &&
         a.word == b.word && a.limitAll == b.limitAll && a.byWidth == b.byWidth && a.byHeight == b.byHeight &&
         a.width == b.width && a.height == b.height;
}

// Returns the message of the std::runtime_error that f throws, or an empty string when f returns
// normally. An exception of another type passes through and fails the test.
QString ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::runtime_error& e) {
    return QString::fromUtf8(e.what());
  }
  return {};
}

}  // namespace

TEST(FilesOutputSettings, LinesOfAJpegOutputWithAWidthLimit) {
  const QStringList lines = core::OutputSettingsLines(JpegToFolder());
  EXPECT_EQ(lines, (QStringList{QStringLiteral("/home/ann/Вывод"), "1", "80", "1", QStringLiteral("Фото №"), "800",
                                "Nol", "Limit"}));
  // The text is written as UTF-8, and the last line gets its CR LF like the others.
  EXPECT_EQ(core::EncodeLines(lines),
            QByteArray("/home/ann/\xD0\x92\xD1\x8B\xD0\xB2\xD0\xBE\xD0\xB4\r\n1\r\n80\r\n1\r\n"
                       "\xD0\xA4\xD0\xBE\xD1\x82\xD0\xBE \xE2\x84\x96\r\n800\r\nNol\r\nLimit\r\n"));
  // The choice of side is saved apart from the limit switch: with the limit off, the chosen height
  // 600 is still written, and the last line turns to "Nol".
  OutputSettings off = JpegToFolder();
  off.limitAll = false;
  off.byWidth = false;
  off.byHeight = true;
  off.height = 600;
  EXPECT_EQ(core::OutputSettingsLines(off).mid(5), (QStringList{"Nol", "600", "Nol"}));
}

TEST(FilesOutputSettings, ReadsLinesWrittenOnWindows) {
  // The word is in Windows-1251 here. 0xD4 0xEE is not valid UTF-8, since 0xEE cannot continue a
  // sequence, so the decoder has to fall back to the Windows code page. EncodeLines writes UTF-8,
  // so both encodings must stay readable.
  const QStringList lines =
      core::DecodeLines("D:\\Out\r\n1\r\n80\r\n1\r\n\xD4\xEE\xF2\xEE \xB9\r\n800\r\nNol\r\nLimit\r\n");
  const OutputSettings s = core::ParseOutputSettings(lines, OutputSettings{});
  EXPECT_EQ(s.folder, "D:\\Out");
  EXPECT_EQ(s.format, 1);
  EXPECT_EQ(s.quality, 80);
  EXPECT_EQ(s.rule, 1);
  EXPECT_EQ(s.word, QStringLiteral("Фото №"));
  EXPECT_TRUE(s.limitAll);
  EXPECT_TRUE(s.byWidth);
  EXPECT_FALSE(s.byHeight);
  EXPECT_EQ(s.width, 800);
}

TEST(FilesOutputSettings, LimitLinesAndRanges) {
  // These values show where a result comes from: 480 or 320 in a case means that the number was
  // kept from current, not read from the lines.
  OutputSettings current;
  current.byWidth = true;
  current.width = 480;
  current.height = 320;
  struct Case {
    QStringList tail;  // lines 5, 6, 7
    bool limitAll, byWidth, byHeight;
    int width, height;
  };
  // With the limit off, the side and both sizes stay as in current, and the size lines are not
  // checked. With "Limit" the sides are chosen anew, so two "Nol" lines clear byWidth although
  // current has it set. Sizes are clamped to 5..10000: "3" becomes 5 and "20000" becomes 10000.
  const Case cases[] = {
      {{"800", "Nol", "limit"}, false, true, false, 480, 320},   // lower case: the limit is off
      {{"800", "Nol", "Nol"}, false, true, false, 480, 320},
      {{"oops", "oops", "Nol"}, false, true, false, 480, 320},   // ignored without "Limit"
      {{"Nol", "600", "Limit"}, true, false, true, 480, 600},
      {{"700", "600", "Limit"}, true, false, true, 700, 600},    // one radio group: height last
      {{"Nol", "Nol", "Limit"}, true, false, false, 480, 320},
      {{"3", "Nol", "Limit"}, true, true, false, 5, 320},        // below the range
      {{"Nol", "20000", "Limit"}, true, false, true, 480, 10000},
  };
  for (const Case& c : cases) {
    const QStringList lines = QStringList{"", "0", "100", "0", ""} + c.tail;
    const OutputSettings s = core::ParseOutputSettings(lines, current);
    const std::string what = c.tail.join('|').toStdString();
    EXPECT_EQ(s.limitAll, c.limitAll) << what;
    EXPECT_EQ(s.byWidth, c.byWidth) << what;
    EXPECT_EQ(s.byHeight, c.byHeight) << what;
    EXPECT_EQ(s.width, c.width) << what;
    EXPECT_EQ(s.height, c.height) << what;
    EXPECT_TRUE(s.folder.isEmpty() && s.word.isEmpty()) << "blank lines are values";
  }
  // Numbers outside their range are pulled to the nearest end instead of being refused: format 9
  // becomes 4, quality 5 becomes 10 and rule -1 becomes 0.
  const OutputSettings clamped =
      core::ParseOutputSettings({"f", "9", "5", "-1", "w", "Nol", "Nol", "Nol"}, current);
  EXPECT_EQ(clamped.format, 4);
  EXPECT_EQ(clamped.quality, 10);
  EXPECT_EQ(clamped.rule, 0);
  const OutputSettings high = core::ParseOutputSettings({"f", "-3", "500", "7", "w", "Nol", "Nol", "Nol"}, current);
  EXPECT_EQ(high.format, 0);
  EXPECT_EQ(high.quality, 100);
  EXPECT_EQ(high.rule, 3);
}

TEST(FilesOutputSettings, BadLinesAreErrorsNamingTheValue) {
  struct Case { QStringList lines; const char* shown; };
  // Unlike a number out of range, text that is not a number is refused. "Nol" is case-sensitive,
  // so "NOL" is taken for a size and fails. An empty value is shown as «» to keep it visible, and
  // for a short list the message gives the line count, here 7.
  const Case cases[] = {
      {{"f", "x1", "80", "0", "w", "Nol", "Nol", "Nol"}, "x1"},
      {{"f", "1", "", "0", "w", "Nol", "Nol", "Nol"}, "«»"},
      {{"f", "1", "80", "2.5", "w", "Nol", "Nol", "Nol"}, "2.5"},
      {{"f", "1", "80", "0", "w", "8o0", "Nol", "Limit"}, "8o0"},
      {{"f", "1", "80", "0", "w", "Nol", "NOL", "Limit"}, "NOL"},
      {{"f", "1", "80", "0", "w", "Nol", "Nol"}, "7"},  // a line short
  };
  for (const Case& c : cases) {
    const QString error = ErrorOf([&] { core::ParseOutputSettings(c.lines, OutputSettings{}, "T.pos"); });
    EXPECT_TRUE(error.contains(QString::fromUtf8(c.shown)) && error.contains("T.pos")) << error.toStdString();
  }
}

TEST(FilesProject, SideFileNames) {
  const core::ProjectSideFiles f = core::ProjectSideFilesFor("/opt/t", "/home/ann/Work/Trip.qzp");
  EXPECT_EQ(f.records, "/opt/t/PScripts/Trip.qzp.qzs");
  EXPECT_EQ(f.captions, "/opt/t/PScripts/Trip.qzp.qzs.lst");
  EXPECT_EQ(f.output, "/opt/t/PScripts/Trip.qzp.pos");
}

TEST(FilesProject, WritesAndReadsAllFourFiles) {
  QTemporaryDir dir;
  const QString program = dir.filePath("prog");
  ASSERT_TRUE(QDir().mkpath(program));
  const QString project = dir.filePath(QStringLiteral("Поездка.qzp"));
  const QStringList files{"/photos/a.jpg", QStringLiteral("/photos/б в.png"), "/photos/c.tif"};
  const QStringList captions{QStringLiteral("Перевод в оттенки серого"), QStringLiteral("Эффект волны"),
                             QStringLiteral("Добавление надписи \"Hi...\"")};
  const auto recs = SomeRecords(4);  // one more than captions: only three are written
  core::WriteProject(program, project, files, captions, recs, JpegToFolder());

  EXPECT_TRUE(QFileInfo(program + "/PScripts").isDir());
  const core::ProjectSideFiles side = core::ProjectSideFilesFor(program, project);
  // One record takes 1120 bytes, so three make 3360. The fourth has no caption and is left out.
  EXPECT_EQ(QFileInfo(side.records).size(), 3360);
  EXPECT_EQ(core::ReadFileBytes(side.records), Bytes(recs).left(3360));
  EXPECT_EQ(core::ReadFileBytes(project), core::EncodeLines(files));
  EXPECT_EQ(core::ReadTextLines(side.captions), captions);
  EXPECT_EQ(core::ReadTextLines(side.output).size(), 8);

  const core::ProjectData p = core::ReadProject(program, project, OutputSettings{});
  EXPECT_EQ(p.files, files);
  EXPECT_EQ(p.actions.captions, captions);
  ASSERT_EQ(p.actions.records.size(), 3u);
  EXPECT_EQ(Bytes(p.actions.records), Bytes(recs).left(3360));
  EXPECT_TRUE(SameOutput(p.output, JpegToFolder()));

  // An empty action list writes an empty record file.
  core::WriteProject(program, project, files, {}, {}, JpegToFolder());
  // The file held 3360 bytes before, so size 0 also proves that the old content is gone. No
  // captions with no records is a valid pair, and reading it back does not throw.
  EXPECT_EQ(QFileInfo(side.records).size(), 0);
  EXPECT_TRUE(core::ReadProject(program, project, OutputSettings{}).actions.records.empty());
}

TEST(FilesProject, ReadsAtMostFiftyActions) {
  QTemporaryDir dir;
  const core::ProjectSideFiles side = core::ProjectSideFilesFor(dir.path(), "/x/Big.qzp");
  ASSERT_TRUE(QDir().mkpath(dir.filePath("PScripts")));
  QStringList captions;
  for (int i = 0; i < 60; ++i) captions << QString::number(i);
  // Both files are planted directly with matching counts of 60, so the limit seen is the reader's
  // own. There is no project or output file: ReadActionList works from these two.
  Spit(side.captions, core::EncodeLines(captions));
  Spit(side.records, Bytes(SomeRecords(60)));
  const core::ActionFileData list = core::ReadActionList(side);
  EXPECT_EQ(list.captions, captions.mid(0, 50));
  EXPECT_EQ(list.records.size(), 50u);
}

TEST(FilesProject, DamagedOrMissingFilesAreRefusedWhole) {
  QTemporaryDir dir;
  const QString program = dir.path();
  const QString project = dir.filePath("P.qzp");
  const core::ProjectSideFiles side = core::ProjectSideFilesFor(program, project);
  const QStringList captions{"a", "b", "c"};
  const QByteArray goodPos = core::EncodeLines(core::OutputSettingsLines(JpegToFolder()));

  struct Case {
    const char* what;
    QString damaged;  // the file the message must name
    std::function<void()> spoil;
  };
  // Each step breaks one file of a good set. 3359 bytes are one short of three records, and two
  // whole records are refused because there are three captions. The search text for the bad number
  // includes the line ends, so it matches the 80 of the quality line and not the 800 of the width
  // line.
  const Case cases[] = {
      {"no project file", project, [&] { QFile::remove(project); }},
      {"no caption file", side.captions, [&] { QFile::remove(side.captions); }},
      {"no record file", side.records, [&] { QFile::remove(side.records); }},
      {"no output file", side.output, [&] { QFile::remove(side.output); }},
      {"records not whole", side.records, [&] { Spit(side.records, Bytes(SomeRecords(3)).left(3359)); }},
      {"fewer records than captions", side.records, [&] { Spit(side.records, Bytes(SomeRecords(2))); }},
      {"output file short", side.output, [&] { Spit(side.output, "/out\r\n1\r\n80\r\n"); }},
      {"output number bad", side.output,
       [&] { Spit(side.output, QByteArray(goodPos).replace("\r\n80\r\n", "\r\nhigh\r\n")); }},
  };
  for (const Case& c : cases) {
    // Writing the whole set again undoes the damage of the previous case, and the read that must
    // succeed shows that a later error comes from spoil() alone.
    core::WriteProject(program, project, {"/a.jpg"}, captions, SomeRecords(3), JpegToFolder());
    ASSERT_NO_THROW(core::ReadProject(program, project, OutputSettings{})) << c.what;
    c.spoil();
    const QString error = ErrorOf([&] { core::ReadProject(program, project, OutputSettings{}); });
    EXPECT_FALSE(error.isEmpty()) << c.what;
    EXPECT_TRUE(error.contains(QDir::toNativeSeparators(c.damaged))) << c.what << ": " << error.toStdString();
  }
}

TEST(FilesProject, NoSideFolderNoProjectFile) {
  // When "PScripts" cannot be made, not even the project file is touched.
  QTemporaryDir dir;
  // The program path is a plain file, so no folder can be made below it. WriteProject must find
  // this out before it opens the project file for writing, or the old list would be lost.
  const QString program = dir.filePath("prog");
  Spit(program, "a file where the folder should be");
  const QString project = dir.filePath("P.qzp");
  Spit(project, "old\r\n");
  EXPECT_THROW(core::WriteProject(program, project, {"/new.jpg"}, {}, {}, OutputSettings{}), std::runtime_error);
  EXPECT_EQ(core::ReadFileBytes(project), QByteArray("old\r\n"));
}

TEST(FilesScripts, NamesThatAreRefused) {
  // The explicit length 3 keeps the zero character inside the string; without it the conversion
  // would stop there. Dots are refused just as whole names: "." and ".." fail, while "a.b" and
  // "..." pass.
  for (const QString& bad : {QString(), QString("."), QString(".."), QString("../x"), QString("a/b"),
                             QString("a\\b"), QString::fromUtf16(u"a\u0000b", 3)})
    EXPECT_FALSE(core::CheckScriptName(bad).isEmpty()) << bad.toStdString();
  for (const QString& good : {QString("Portrait"), QStringLiteral("Мой скрипт №2"), QString("a.b"), QString("...")})
    EXPECT_TRUE(core::CheckScriptName(good).isEmpty()) << good.toStdString();

  QTemporaryDir dir;
  const QString program = dir.filePath("prog");
  ASSERT_TRUE(QDir().mkpath(program));
  for (const QString& bad : {QString(), QString("."), QString("../x")}) {
    const QString error = ErrorOf([&] { core::WriteScript(program, bad, {"a"}, SomeRecords(1)); });
    EXPECT_EQ(error, core::CheckScriptName(bad));
  }
  // Joined to the "Scripts" folder, "../x" would put its files in the program folder itself, so
  // that is where to look for them.
  EXPECT_FALSE(QFileInfo::exists(program + "/x.qzs"));
  EXPECT_FALSE(QFileInfo::exists(program + "/x.qzs.lst"));
  EXPECT_FALSE(QFileInfo::exists(program + "/Scripts")) << "nothing is made for a refused name";
}

TEST(FilesScripts, PortraitWithFourActions) {
  QTemporaryDir dir;
  const QString program = dir.path();
  const QStringList captions{"1", "2", "3", "4"};
  const auto recs = SomeRecords(4);
  core::WriteScript(program, "Portrait", captions, recs);
  const QString qzs = program + "/Scripts/Portrait.qzs";
  EXPECT_EQ(QFileInfo(qzs).size(), 4480);
  EXPECT_EQ(core::ReadTextLines(qzs + ".lst"), captions);
  EXPECT_EQ(QDir(program + "/Scripts").entryList({"*.qzs"}), QStringList{"Portrait.qzs"});

  const core::ActionFileData back = core::ReadScript(qzs);
  EXPECT_EQ(back.captions, captions);
  EXPECT_EQ(Bytes(back.records), Bytes(recs));

  // The caption file gone: the load is refused.
  ASSERT_TRUE(QFile::remove(qzs + ".lst"));
  // The caller passes the .qzs path and the caption path is derived from it, so the message has to
  // name the file that is really absent.
  const QString error = ErrorOf([&] { core::ReadScript(qzs); });
  EXPECT_TRUE(error.contains(qzs + ".lst")) << error.toStdString();
}
