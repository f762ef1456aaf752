// Reading and writing whole files: what is refused before it is opened, long names, file
// modes, full disks and the Russian texts of the failures.
#include <sys/stat.h>

#include <cstring>

#include "DiskTestUtil.h"
#include "Fixtures.h"

namespace {

using namespace codectest;

class WholeFiles : public ScratchDir {};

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
  uint32_t s = 12345;
  for (size_t i = 0; i < b.PixelCount(); ++i) {
    s = s * 1103515245u + 12345u;
    b.Bits()[i] = 0xFF000000u | (s >> 8);
  }
  return b;
}

TEST_F(WholeFiles, AnythingButARegularFileIsRefusedWithoutBlocking) {
  ASSERT_EQ(::mkfifo(Path("pipe.jpg").c_str(), 0600), 0);
  ASSERT_EQ(::symlink(Path("pipe.jpg").c_str(), Path("link-to-pipe.png").c_str()), 0);
  std::filesystem::create_directory(Path("folder.png"));
  disktest::PipeWatchdog guard(Path("pipe.jpg"));
  using Load = std::function<void(const std::string&)>;
  const std::vector<std::pair<const char*, Load>> loaders = {
      {"whole", [](const std::string& p) { codecs::LoadPicture(p); }},
      {"into", [](const std::string& p) { gfx::Bitmap32 b; codecs::LoadPicture(p, b); }},
      {"scaled", [](const std::string& p) { codecs::LoadPictureScaled(p, 64, 64); }},
  };
  for (const std::string& path : {Path("pipe.jpg"), Path("link-to-pipe.png"), Path("folder.png"),
                                  std::string("/dev/null"), std::string("/dev/zero")}) {
    for (const auto& [name, load] : loaders) {
      SCOPED_TRACE(path + " " + name);
      const std::string error = ErrorOf([&] { load(path); });
      EXPECT_TRUE(Contains(error, "Не удаётся открыть файл «" + path + "»")) << error;
    }
  }
  EXPECT_FALSE(guard.Fired()) << "a read blocked on the pipe";
}

TEST_F(WholeFiles, NamesUpToTheSystemLimitCanBeWritten) {
  const gfx::Bitmap32 p = Pattern(5, 4);
  // Cyrillic letters take two bytes each: 118 of them and ".png" already need 240.
  for (size_t bytes : {249u, 252u, 255u}) {
    std::string name;
    while (name.size() + 2 + 4 <= bytes) name += "ж";
    name.append(bytes - 4 - name.size(), 'x');
    name += ".png";
    ASSERT_EQ(name.size(), bytes);
    SCOPED_TRACE(bytes);
    codecs::SavePng(p, Path(name));
    EXPECT_EQ(MaxDiff(codecs::LoadPicture(Path(name)), p), 0);
    codecs::SavePng(p, Path(name));  // and replaced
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
  for (int mode : {0600, 0640, 0755, 0444}) {
    SCOPED_TRACE(mode);
    WriteBytes("out.png", Bytes{1, 2, 3});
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
  ASSERT_EQ(::symlink("real/pic.png", Path("link.png").c_str()), 0);
  codecs::SavePng(p, Path("link.png"));
  EXPECT_TRUE(std::filesystem::is_symlink(Path("link.png")));
  EXPECT_EQ(MaxDiff(codecs::LoadPicture(Path("real/pic.png")), p), 0);
  EXPECT_EQ(Files(), (std::vector<std::string>{"link.png", "real"}));
}

TEST(FullDisk, AFailedPictureWriteSaysWhyAndLeavesTheOldFile) {
  disktest::SmallDisk disk;
  if (!disk.Mounted()) GTEST_SKIP() << "no tmpfs can be mounted here";
  const Bytes old = codecs::EncodePng(Pattern(4, 4));
  {
    std::ofstream(disk.Path("out.png"), std::ios::binary).write(reinterpret_cast<const char*>(old.data()), long(old.size()));
  }
  const gfx::Bitmap32 big = Noise(160, 160);  // about 75 kB: more than the whole disk
  for (size_t pages : {0u, 1u, 4u}) {
    SCOPED_TRACE(pages);
    disk.Fill(pages);
    const std::string error = ErrorOf([&] { codecs::SavePng(big, disk.Path("out.png")); });
    EXPECT_EQ(error, "Не удаётся записать файл «" + disk.Path("out.png") + "»: на диске нет места");
    EXPECT_EQ(codecs::LoadPicture(disk.Path("out.png")).Width(), 4);
    EXPECT_EQ(disk.Files(), std::vector<std::string>{"out.png"});
  }
}

}  // namespace
