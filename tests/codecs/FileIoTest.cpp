// Reading and writing whole files: what is refused before it is opened, long names, file
// modes, full disks and the Russian texts of the failures.
#include <sys/stat.h>

#include <cstring>

#include "DiskTestUtil.h"
#include "Fixtures.h"

namespace {

using namespace codectest;

class WholeFiles : public ScratchDir {};

// Catches CodecError alone; an exception of another type leaves the helper and fails the test that
// called it.
std::string ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const codecs::CodecError& e) {
    return e.what();
  }
  return {};
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A picture that does not compress: its PNG is about 3 bytes a pixel.
gfx::Bitmap32 Noise(int w, int h) {
  gfx::Bitmap32 b(w, h);
  // A fixed seed gives the same picture on each run, so the size of its PNG does not vary between
  // runs.
  uint32_t s = 12345;
  for (size_t i = 0; i < b.PixelCount(); ++i) {
    s = s * 1103515245u + 12345u;
    // The shift drops the low bits, which repeat quickly in this kind of generator, and leaves 24
    // bits of colour under an alpha of 255.
    b.Bits()[i] = 0xFF000000u | (s >> 8);
  }
  return b;
}

TEST_F(WholeFiles, AnythingButARegularFileIsRefusedWithoutBlocking) {
  // The pipe has no writer, so a plain open for reading would wait forever.
  ASSERT_EQ(::mkfifo(Path("pipe.jpg").c_str(), 0600), 0);
  ASSERT_EQ(::symlink(Path("pipe.jpg").c_str(), Path("link-to-pipe.png").c_str()), 0);
  std::filesystem::create_directory(Path("folder.png"));
  // Has to come after mkfifo, as the watchdog opens this path. Its non-blocking open for writing
  // succeeds only while somebody holds the pipe for reading, so Fired() means a loader was stuck
  // there after the limit.
  disktest::PipeWatchdog guard(Path("pipe.jpg"));
  using Load = std::function<void(const std::string&)>;
  const std::vector<std::pair<const char*, Load>> loaders = {
      {"whole", [](const std::string& p) { codecs::LoadPicture(p); }},
      {"into", [](const std::string& p) { gfx::Bitmap32 b; codecs::LoadPicture(p, b); }},
      {"scaled", [](const std::string& p) { codecs::LoadPictureScaled(p, 64, 64); }},
      {"bytes", [](const std::string& p) { codecs::ReadWholeFile(p); }},
  };
  // The symlink shows that the kind is judged after following links. /dev/zero would never reach
  // an end if it were read.
  const std::pair<std::string, const char*> cases[] = {
      {Path("pipe.jpg"), "это не обычный файл"}, {Path("link-to-pipe.png"), "это не обычный файл"},
      {Path("folder.png"), "это папка"},         {"/dev/null", "это не обычный файл"},
      {"/dev/zero", "это не обычный файл"},      {Path("missing.png"), "файл не найден"},
  };
  for (const auto& [path, reason] : cases) {
    for (const auto& [name, load] : loaders) {
      SCOPED_TRACE(path + " " + name);
      EXPECT_EQ(ErrorOf([&] { load(path); }), "Не удаётся открыть файл «" + path + "»: " + reason);
    }
  }
  EXPECT_FALSE(guard.Fired()) << "a read blocked on the pipe";
}

TEST_F(WholeFiles, NamesUpToTheSystemLimitCanBeWritten) {
  const gfx::Bitmap32 p = Pattern(5, 4);
  // Cyrillic letters take two bytes each: 118 of them and ".png" already need 240.
  for (size_t bytes : {249u, 252u, 255u}) {
    // For 249 bytes the loop stops at 244, one 'x' fills the odd byte and ".png" makes 249. For
    // 252 it stops at 248 and no 'x' is needed.
    std::string name;
    while (name.size() + 2 + 4 <= bytes) name += "ж";
    name.append(bytes - 4 - name.size(), 'x');
    name += ".png";
    ASSERT_EQ(name.size(), bytes);
    SCOPED_TRACE(bytes);
    // At 255 bytes there is no room for a suffix, so a writer that made its temporary name by
    // lengthening the target's would fail here.
    codecs::SavePng(p, Path(name));
    EXPECT_EQ(MaxDiff(codecs::LoadPicture(Path(name)), p), 0);
    codecs::SavePng(p, Path(name));  // and replaced
    // Removed in each round, because the last check expects an empty folder.
    std::filesystem::remove(Path(name));
  }
  // One byte more is refused with a reason in Russian.
  const std::string tooLong = Path(std::string(252, 'y') + ".png");
  const std::string error = ErrorOf([&] { codecs::SavePng(p, tooLong); });
  EXPECT_TRUE(Contains(error, "Не удаётся записать файл «" + tooLong + "»: слишком длинное имя файла")) << error;
  EXPECT_TRUE(Files().empty());
}

TEST_F(WholeFiles, AReplacedFileKeepsItsMode) {
  const gfx::Bitmap32 p = Pattern(5, 4);
  // 0444 comes last, so no later round has to prepare its old file over a read-only one. Saving
  // over it still works with a rename, which needs write permission on the folder and not on the
  // file.
  for (int mode : {0600, 0640, 0755, 0444}) {
    SCOPED_TRACE(mode);
    WriteBytes("out.png", Bytes{1, 2, 3});
    // Set with chmod because a mode given at creation is cut down by the umask.
    ASSERT_EQ(::chmod(Path("out.png").c_str(), mode_t(mode)), 0);
    codecs::SavePng(p, Path("out.png"));
    EXPECT_EQ(disktest::FileMode(Path("out.png")), mode);
    EXPECT_EQ(MaxDiff(codecs::LoadPicture(Path("out.png")), p), 0);
  }
  EXPECT_EQ(Files(), std::vector<std::string>{"out.png"});
}

TEST_F(WholeFiles, WritingThroughALinkReplacesWhatItPointsTo) {
  const gfx::Bitmap32 p = Pattern(5, 4);
  std::filesystem::create_directory(Path("real"));
  WriteBytes("real/pic.png", Bytes{1, 2, 3});
  // The link's text is relative, so it must be resolved from the folder holding the link and not
  // from the current directory.
  ASSERT_EQ(::symlink("real/pic.png", Path("link.png").c_str()), 0);
  codecs::SavePng(p, Path("link.png"));
  // A rename onto the link's own path would have turned it into a regular file and left
  // real/pic.png with its three old bytes.
  EXPECT_TRUE(std::filesystem::is_symlink(Path("link.png")));
  EXPECT_EQ(MaxDiff(codecs::LoadPicture(Path("real/pic.png")), p), 0);
  EXPECT_EQ(Files(), (std::vector<std::string>{"link.png", "real"}));
}

// Three files replaced as one set, on a disk that fails after each byte count in turn.
TEST_F(WholeFiles, AFailureAtAnyByteLeavesEveryTargetAsItWas) {
  WriteBytes("a", Bytes(10, 'a'));
  WriteBytes("b", Bytes(20, 'b'));
  // The sizes add up to 3000, 8000 and 8100, and the budgets below sit on and beside these sums.
  // "c" does not exist beforehand, so after a failure it must be absent.
  const std::vector<std::pair<std::string, Bytes>> set = {
      {"a", Bytes(3000, 'A')}, {"b", Bytes(5000, 'B')}, {"c", Bytes(100, 'C')}};
  for (size_t budget : {0u, 1u, 2999u, 3000u, 3001u, 7999u, 8000u, 8099u}) {
    SCOPED_TRACE(budget);
    std::string expected;
    size_t end = 0;
    for (const auto& [name, bytes] : set) {
      end += bytes.size();
      // The error names the first file whose running total exceeds the budget: 2999 stops in "a",
      // 3000 lets "a" through and stops in "b", 8000 stops in "c".
      if (expected.empty() && end > budget) expected = "Не удаётся записать файл «" + Path(name) + "»: на диске нет места";
    }
    {
      disktest::FailingDisk disk(budget);
      codecs::FileSetWriter writer;
      EXPECT_EQ(ErrorOf([&] {
                  for (const auto& [name, bytes] : set) writer.Add(Path(name), bytes);
                  writer.Commit();
                }),
                expected);
    }
    EXPECT_EQ(Files(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(std::filesystem::file_size(Path("a")), 10u);
    EXPECT_EQ(std::filesystem::file_size(Path("b")), 20u);
  }
  {
    // Exactly the sum of the three sizes: one byte more than the last failing budget, and the set
    // goes through.
    disktest::FailingDisk disk(8100);
    codecs::FileSetWriter writer;
    for (const auto& [name, bytes] : set) writer.Add(Path(name), bytes);
    writer.Commit();
  }
  EXPECT_EQ(Files(), (std::vector<std::string>{"a", "b", "c"}));
  for (const auto& [name, bytes] : set) EXPECT_EQ(std::filesystem::file_size(Path(name)), bytes.size());
}

TEST_F(WholeFiles, FailuresOfTheDiskAreToldInRussian) {
  const gfx::Bitmap32 p = Pattern(30, 20);
  WriteBytes("out.png", Bytes{1, 2, 3});
  struct Case {
    size_t budget;
    // One of the two is 0 in each case, so their sum in the trace below is the error under test. A
    // budget of size_t(-1) never limits a write, which leaves the flush as the only step that can
    // fail.
    int writeError, fsyncError;
    const char* reason;
  } cases[] = {
      {0, ENOSPC, 0, "на диске нет места"},
      {100, EDQUOT, 0, "превышена квота диска"},
      {100, EIO, 0, "ошибка ввода-вывода"},
      {size_t(-1), 0, EIO, "ошибка ввода-вывода"},  // the data reached the disk only in part
      {size_t(-1), 0, ENOSPC, "на диске нет места"},
      {0, EPROTO, 0, nullptr},  // one we have no text for
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.writeError + c.fsyncError);
    disktest::FailingDisk disk(c.budget, c.writeError, c.fsyncError);
    // An error without a text of its own is reported by its number.
    const std::string reason = c.reason ? c.reason : "системная ошибка " + std::to_string(EPROTO);
    EXPECT_EQ(ErrorOf([&] { codecs::SavePng(p, Path("out.png")); }),
              "Не удаётся записать файл «" + Path("out.png") + "»: " + reason);
    EXPECT_EQ(std::filesystem::file_size(Path("out.png")), 3u);
    EXPECT_EQ(Files(), std::vector<std::string>{"out.png"});
  }
}

TEST_F(WholeFiles, ARenameThatFailsPutsBackTheFilesAlreadyReplaced) {
  WriteBytes("a", Bytes{1});
  {
    codecs::FileSetWriter writer;
    writer.Add(Path("a"), Bytes{2, 2});
    writer.Add(Path("new"), Bytes{3});
    // Added while the name is still free; a folder already there would be refused before the
    // renames, and the undoing would not be tested.
    writer.Add(Path("c"), Bytes{4});
    // Something takes the last name before the set is renamed.
    std::filesystem::create_directory(Path("c"));
    WriteBytes("c/inside", Bytes{5});
    EXPECT_EQ(ErrorOf([&] { writer.Commit(); }), "Не удаётся записать файл «" + Path("c") + "»: это папка");
  }
  // "new" had no earlier version, so putting things back means removing it, while "a" returns to
  // its single byte.
  EXPECT_EQ(Files(), (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(std::filesystem::file_size(Path("a")), 1u);
  // A target that is already no regular file is refused before anything is written.
  ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0600), 0);
  EXPECT_EQ(ErrorOf([&] { codecs::SavePng(Pattern(2, 2), Path("pipe")); }),
            "Не удаётся записать файл «" + Path("pipe") + "»: это не обычный файл");
  EXPECT_EQ(ErrorOf([&] { codecs::SavePng(Pattern(2, 2), Path("c")); }),
            "Не удаётся записать файл «" + Path("c") + "»: это папка");
  EXPECT_EQ(Files(), (std::vector<std::string>{"a", "c", "pipe"}));
}

TEST(FullDisk, AFailedPictureWriteSaysWhyAndLeavesTheOldFile) {
  // The default size is 64 KiB, 16 pages of 4096 bytes.
  disktest::SmallDisk disk;
  if (!disk.Mounted()) GTEST_SKIP() << "no tmpfs can be mounted here";
  const Bytes old = codecs::EncodePng(Pattern(4, 4));
  {
    // The temporary stream closes at the end of the statement, so the old picture is on the disk
    // before Fill() takes the rest.
    std::ofstream(disk.Path("out.png"), std::ios::binary).write(reinterpret_cast<const char*>(old.data()), long(old.size()));
  }
  const gfx::Bitmap32 big = Noise(160, 160);  // about 75 kB: more than the whole disk
  // The write fails with no free page, after one, or after four (16384 bytes), each less than the
  // picture needs. Fill() drops the previous filler first, so the rounds do not add up.
  for (size_t pages : {0u, 1u, 4u}) {
    SCOPED_TRACE(pages);
    disk.Fill(pages);
    const std::string error = ErrorOf([&] { codecs::SavePng(big, disk.Path("out.png")); });
    EXPECT_EQ(error, "Не удаётся записать файл «" + disk.Path("out.png") + "»: на диске нет места");
    // A width of 4 is the old picture; the new one would give 160.
    EXPECT_EQ(codecs::LoadPicture(disk.Path("out.png")).Width(), 4);
    EXPECT_EQ(disk.Files(), std::vector<std::string>{"out.png"});
  }
}

}  // namespace
