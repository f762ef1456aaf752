// The program's own files on a full disk, on pipes and folders, and under long names: a
// failed write leaves what was there and says why in Russian; a save of several files is
// complete or leaves all of them as they were.
#include <gtest/gtest.h>

#include "../codecs/DiskTestUtil.h"
#include "core/ProjectFiles.h"
#include "core/RecentList.h"
#include "core/TextFiles.h"
#include "core/WindowSettings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <map>

using core::OutputSettings;

namespace {

// Forces writes to fail and compares the files byte for byte with what they held before. The
// pattern repeats: write an old state, take a snapshot, try a new save with little room, check the
// message and the snapshot, then allow more room until the save goes through. Errors arrive as
// exceptions, which ErrorOf turns into text, with an empty text standing for success. Tests on
// SmallDisk need a mounted tmpfs and are skipped without one, while those on FailingDisk use a
// byte budget in an ordinary temporary folder.
QString Q(const std::string& s) { return QString::fromStdString(s); }

// A file that cannot be opened gives "<missing>" instead of an empty array, so in a snapshot a
// lost file differs from an emptied one.
QByteArray Slurp(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// QFile closes and flushes in its destructor, so the bytes have been handed to the disk before the
// caller fills it or makes it fail.
void Spit(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
  f.write(bytes);
}

// Runs f and returns the message of the exception as UTF-8 text, or an empty string if nothing was
// thrown. The retry loops rely on that empty string to stop.
QString ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  }
  return {};
}

std::vector<editor::TActionRec> Records(int n, int seed) {
  std::vector<editor::TActionRec> recs(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    recs[size_t(i)].SetName(i % 2 ? "Mirror" : "Gray");
    // The seed keeps old and new records apart: seed 1 gives 100, 101 and seed 2 gives 200, 201,
    // so a mix of two saves shows up in the bytes.
    recs[size_t(i)].P1 = seed * 100 + i;
  }
  return recs;
}

// Replaces %1 in the stem by 0 to n - 1: "old %1" with 2 gives "old 0" and "old 1".
QStringList Numbered(const QString& stem, int n) {
  QStringList out;
  for (int i = 0; i < n; ++i) out << stem.arg(i);
  return out;
}

// One way of saving the program's small files, with the file it writes.
struct SmallFile {
  const char* name;
  // The path is a parameter because the same writers run on the small disk and in a temporary
  // folder.
  std::function<void(const QString& path)> write;
};

const SmallFile kSmallFiles[] = {
    {"Dirs.lst",
     [](const QString& p) {
       core::RecentList list;
       list.AddToRecent(QStringLiteral("/home/ann/Поездка.qzp"));
       core::WriteRecentFile(p, list);
     }},
    {"CForm.atp", [](const QString& p) { core::WriteWindowSettingsFile(p, core::DefaultWindowSettings(1600, 1000)); }},
    {"View.atp", [](const QString& p) { core::WriteViewFile(p); }},
    {"short.qzp", [](const QString& p) { core::WriteTextLines(p, {"/photos/a.jpg"}); }},
};

TEST(FilesOnAFullDisk, SmallFilesAreNotEmptiedAndTheFailureIsReported) {
  disktest::SmallDisk disk;
  if (!disk.Mounted()) GTEST_SKIP() << "no tmpfs can be mounted here";
  for (const SmallFile& f : kSmallFiles) {
    SCOPED_TRACE(f.name);
    const QString path = Q(disk.Path(f.name));
    const QByteArray old = "what was there before";
    Spit(path, old);
    // Filled only after the old content is in place, since writing that needs room too.
    disk.Fill(0);
    EXPECT_EQ(ErrorOf([&] { f.write(path); }).toStdString(),
              QStringLiteral("Не удаётся записать файл «%1»: на диске нет места").arg(path).toStdString());
    EXPECT_EQ(Slurp(path), old);
    disk.Unfill();
    f.write(path);  // with room it is written
    EXPECT_NE(Slurp(path), old);
    QFile::remove(path);
    // With the file itself removed the disk must list nothing, so a temporary file left behind by
    // the failed or the good write would show here.
    EXPECT_TRUE(disk.Files().empty());
  }
}

// Saves an old project, then tries a larger new one with less and less room: every try
// leaves either all four old files or all four new ones.
TEST(FilesOnAFullDisk, AProjectIsSavedWholeOrNotAtAll) {
  disktest::SmallDisk disk;
  if (!disk.Mounted()) GTEST_SKIP() << "no tmpfs can be mounted here";
  const QString program = Q(disk.Path("prog"));
  const QString project = Q(disk.Path("work/Trip.qzp"));
  ASSERT_TRUE(QDir().mkpath(Q(disk.Path("work"))));
  const core::ProjectSideFiles side = core::ProjectSideFilesFor(program, project);
  const QString all[] = {project, side.records, side.captions, side.output};
  // Snapshots the project and its three side files together, so one comparison tells whether the
  // set is still entirely the old one.
  auto contents = [&] {
    std::map<QString, QByteArray> m;
    for (const QString& f : all) m[f] = Slurp(f);
    return m;
  };
  OutputSettings out;
  out.folder = QStringLiteral("/старый");
  core::WriteProject(program, project, Numbered("/old/%1.jpg", 3), Numbered("old %1", 2), Records(2, 1), out);
  const auto old = contents();
  const auto names = disk.Files();

  out.folder = QStringLiteral("/новый");
  int failures = 0;
  bool saved = false;
  // Each try leaves a little more room. The new records alone take 5 × 1120 = 5600 bytes against
  // 2240 for the old ones, so the first tries should fail, some of them part way through the set.
  for (size_t pages = 0; pages <= 8 && !saved; ++pages) {
    SCOPED_TRACE(pages);
    disk.Fill(pages);
    const QString error = ErrorOf([&] {
      core::WriteProject(program, project, Numbered("/new/%1.jpg", 40), Numbered("new %1", 5), Records(5, 2), out);
    });
    if (error.isEmpty()) {
      saved = true;
      break;
    }
    ++failures;
    EXPECT_TRUE(error.contains(QStringLiteral("на диске нет места"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("Проект не сохранён"))) << error.toStdString();
    EXPECT_TRUE(contents() == old) << "a file was changed";
    // The directory listing is compared as well, because a leftover temporary file would not
    // appear in the contents of the four known files.
    EXPECT_EQ(disk.Files(), names) << "a temporary file was left";
  }
  ASSERT_TRUE(saved);
  // If the very first try had succeeded, none of the failure checks would have run.
  EXPECT_GT(failures, 0);
  // Default settings are passed in rather than out, so the new folder found below has to come from
  // the saved file.
  const core::ProjectData back = core::ReadProject(program, project, OutputSettings{});
  EXPECT_EQ(back.files, Numbered("/new/%1.jpg", 40));
  EXPECT_EQ(back.actions.captions, Numbered("new %1", 5));
  EXPECT_EQ(back.output.folder, QStringLiteral("/новый"));
}

TEST(FilesOnAFullDisk, AScriptIsSavedWholeOrNotAtAll) {
  disktest::SmallDisk disk;
  if (!disk.Mounted()) GTEST_SKIP() << "no tmpfs can be mounted here";
  const QString program = Q(disk.Dir());
  core::WriteScript(program, "Portrait", Numbered("old %1", 2), Records(2, 1));
  const QString qzs = program + "/Scripts/Portrait.qzs";
  // A script is two files, the records and a caption list with ".lst" added to the same name; both
  // are remembered, as a failed save must leave them matching.
  const QByteArray oldRecords = Slurp(qzs), oldCaptions = Slurp(qzs + ".lst");
  bool saved = false;
  for (size_t pages = 0; pages <= 4 && !saved; ++pages) {
    SCOPED_TRACE(pages);
    disk.Fill(pages);
    const QString error = ErrorOf([&] { core::WriteScript(program, "Portrait", Numbered("new %1", 4), Records(4, 2)); });
    saved = error.isEmpty();
    if (saved) break;
    EXPECT_TRUE(error.contains(QStringLiteral("Скрипт не сохранён"))) << error.toStdString();
    EXPECT_EQ(Slurp(qzs), oldRecords);
    EXPECT_EQ(Slurp(qzs + ".lst"), oldCaptions);
  }
  ASSERT_TRUE(saved);
  EXPECT_EQ(core::ReadScript(qzs).captions, Numbered("new %1", 4));
}

// The same anywhere, with a disk that fails after so many bytes.
TEST(FilesOnAFailingDisk, SmallFilesKeepTheirContent) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  for (const SmallFile& f : kSmallFiles) {
    // A budget of 0 fails at the first byte, 3 fails after a few bytes have already gone out; the
    // old text must survive both.
    for (size_t budget : {0u, 3u}) {
      SCOPED_TRACE(std::string(f.name) + " " + std::to_string(budget));
      const QString path = dir.filePath(f.name);
      Spit(path, "what was there before");
      {
        // The inner block ends the failing disk before the file is read back and before the next
        // round writes its old content.
        disktest::FailingDisk disk(budget);
        EXPECT_EQ(ErrorOf([&] { f.write(path); }).toStdString(),
                  QStringLiteral("Не удаётся записать файл «%1»: на диске нет места").arg(path).toStdString());
      }
      EXPECT_EQ(Slurp(path), QByteArray("what was there before"));
      // Hidden files are listed too, so a temporary file with a leading dot would be caught.
      EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{f.name});
      QFile::remove(path);
    }
  }
}

TEST(FilesOnAFailingDisk, ProjectsAndScriptsAreSavedWholeOrNotAtAll) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString program = dir.filePath("prog");
  const QString project = dir.filePath(QStringLiteral("Поездка.qzp"));
  const core::ProjectSideFiles side = core::ProjectSideFilesFor(program, project);
  const core::ActionFiles script = core::ScriptFilesFor(program, "Portrait");
  // Project and script files share one snapshot, so a failed save of either is also checked for
  // damage to the other.
  const QString all[] = {project, side.records, side.captions, side.output, script.records, script.captions};
  auto contents = [&] {
    std::map<QString, QByteArray> m;
    for (const QString& f : all) m[f] = Slurp(f);
    return m;
  };
  OutputSettings out;
  core::WriteProject(program, project, Numbered("/old/%1.jpg", 3), Numbered("old %1", 2), Records(2, 1), out);
  core::WriteScript(program, "Portrait", Numbered("old %1", 2), Records(2, 1));
  // Set before the saves run: the lambda below captures out by reference and sees this folder.
  out.folder = QStringLiteral("/новый");
  struct Save {
    const char* what;
    std::function<void()> run;
  } saves[] = {
      {"Проект не сохранён",
       [&] { core::WriteProject(program, project, Numbered("/new/%1.jpg", 9), Numbered("new %1", 5), Records(5, 2), out); }},
      {"Скрипт не сохранён", [&] { core::WriteScript(program, "Portrait", Numbered("new %1", 4), Records(4, 2)); }},
  };
  for (const Save& save : saves) {
    // Taken anew for each save; by the time the script is tried, the new project is already part
    // of what must not change.
    const auto before = contents();
    int failures = 0;
    // Steps of 211 bytes move the failure through the files. The script's records are 4 × 1120 =
    // 4480 bytes, so the 22 budgets from 0 to 4431 run out before even that file is complete.
    for (size_t budget = 0;; budget += 211) {
      SCOPED_TRACE(std::string(save.what) + " " + std::to_string(budget));
      QString error;
      {
        disktest::FailingDisk disk(budget);
        error = ErrorOf(save.run);
      }
      if (error.isEmpty()) break;
      ++failures;
      EXPECT_TRUE(error.startsWith(save.what)) << error.toStdString();
      EXPECT_TRUE(error.contains(QStringLiteral("на диске нет места"))) << error.toStdString();
      EXPECT_TRUE(contents() == before) << "a file was changed";
      // Ends the otherwise unbounded loop if the save never succeeds, however large the budget.
      ASSERT_LT(budget, 100000u);
    }
    EXPECT_GT(failures, 10);
  }
  const core::ProjectData back = core::ReadProject(program, project, OutputSettings{});
  EXPECT_EQ(back.files, Numbered("/new/%1.jpg", 9));
  EXPECT_EQ(back.actions.captions, Numbered("new %1", 5));
  EXPECT_EQ(back.output.folder, QStringLiteral("/новый"));
  EXPECT_EQ(core::ReadScript(script.records).captions, Numbered("new %1", 4));
  // The records, captions and output settings of the project; the .qzp itself lies in the parent
  // folder. A larger number would mean leftovers from the many failed tries.
  EXPECT_EQ(QDir(program + "/PScripts").entryList(QDir::Files | QDir::Hidden).size(), 3);
  EXPECT_EQ(QDir(program + "/Scripts").entryList(QDir::Files | QDir::Hidden).size(), 2);
}

TEST(FilesOnPipes, ReadingAnythingButARegularFileIsRefusedAtOnce) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString pipe = dir.filePath("pipe");
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
  // Nobody writes to this pipe, so a plain blocking open for reading would hang the test. The
  // watchdog is asked at the end whether it had to step in.
  disktest::PipeWatchdog guard(pipe.toStdString());
  // Three kinds of non-regular file: a pipe that can block, a folder, and a device whose data
  // never ends, so reading it to the end would not finish.
  for (const QString& path : {pipe, dir.filePath("folder"), QStringLiteral("/dev/zero")}) {
    SCOPED_TRACE(path.toStdString());
    for (const auto& read : std::vector<std::function<void()>>{
             [&] { core::ReadTextLines(path); },
             [&] { core::ReadFileBytes(path); },
             [&] { core::ReadScript(path); },
             [&] { core::ReadRecentFile(path); },
         }) {
      const QString error = ErrorOf(read);
      EXPECT_TRUE(error.contains(path)) << error.toStdString();
    }
    // This reader reports its failure in the returned error field, so it is checked apart from the
    // ones that throw.
    EXPECT_TRUE(core::ReadWindowSettingsFile(path, {}).error.contains(path));
  }
  // A project whose side file is a pipe.
  const QString project = dir.filePath("P.qzp");
  core::WriteProject(dir.path(), project, {"/a.jpg"}, {}, {}, OutputSettings{});
  const core::ProjectSideFiles side = core::ProjectSideFilesFor(dir.path(), project);
  // The name must be free first, because mkfifo fails on an existing file.
  ASSERT_TRUE(QFile::remove(side.output));
  ASSERT_EQ(::mkfifo(QFile::encodeName(side.output).constData(), 0600), 0);
  disktest::PipeWatchdog guard2(side.output.toStdString());
  EXPECT_TRUE(ErrorOf([&] { core::ReadProject(dir.path(), project, OutputSettings{}); }).contains(side.output));
  EXPECT_FALSE(guard.Fired() || guard2.Fired()) << "a read blocked on a pipe";
}

TEST(FilesNames, LongNamesAndModesOfTheProgramsFiles) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // 125 Cyrillic letters, "x" and ".qzp": 255 bytes, the most a name may have.
  const QString name = QString(125, QChar(u'ж')) + QStringLiteral("x.qzp");
  ASSERT_EQ(QFile::encodeName(name).size(), 255);
  const QString path = dir.filePath(name);
  core::WriteTextLines(path, {"a"});
  // The second write replaces an existing file whose name is already at the limit, so a temporary
  // name made by appending to it would be too long to create.
  core::WriteTextLines(path, {"b"});
  EXPECT_EQ(core::ReadTextLines(path), QStringList{"b"});
  ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
  core::WriteTextLines(path, {"c"});
  // Rewriting must keep the permissions set by chmod; a replacement created with default
  // permissions would normally not have 0640.
  EXPECT_EQ(disktest::FileMode(path.toStdString()), 0640);
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{name});
}

}  // namespace
