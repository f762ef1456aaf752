// Choosing the reader (content first, extension as a hint), error texts, and what a
// failed write leaves behind.
#include <sys/stat.h>

#include <cstring>
#include <functional>

#include "Fixtures.h"

namespace {

using namespace codectest;

// Encodes small test patterns in memory, writes the bytes to a scratch folder under fitting,
// misleading or missing extensions, and checks that loading goes by content. Loads that fail must
// throw CodecError with the expected text and the path. The saving tests drive six writers through
// the same failures and compare the folder's listing afterwards, then replace a file and check its
// size, pixels and mode. The last test decodes into one reused bitmap and compares it with a fresh
// decode.
class Loading : public ScratchDir {};

TEST_F(Loading, ContentDecidesWhateverTheExtensionSays) {
  const gfx::Bitmap32 p = Pattern(9, 7);
  const Bytes png = codecs::EncodePng(p), bmp = codecs::EncodeBmp32(p), tif = codecs::EncodeTiff(p);
  // 9 x 7 is 63 pixels, so at most 63 colours: a GIF palette holds them all, and the GIF cases can
  // demand an exact match like the other lossless ones.
  const Bytes gif = codecs::EncodeGif(p, codecs::GifColors::Auto, false), jpg = codecs::EncodeJpeg(p, 95);
  struct Case {
    const char* file;
    const Bytes* bytes;
    bool lossy;
  } cases[] = {
      {"upper.JPG", &jpg, true},  {"mixed.Tif", &tif, false}, {"short.jpe", &jpg, true},
      {"x.JPEG", &jpg, true},     {"x.tiff", &tif, false},    {"png-as.jpg", &png, false},
      {"jpg-as.png", &jpg, true}, {"bmp-as.tif", &bmp, false}, {"gif-as.bmp", &gif, false},
      {"no-extension", &png, false}, {"dotted.name.Gif", &gif, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    WriteBytes(c.file, *c.bytes);
    const gfx::Bitmap32 b = codecs::LoadPicture(Path(c.file));
    EXPECT_LE(MaxDiff(b, p), c.lossy ? 24 : 0);  // 4:2:0 blurs the busy pattern
  }
}

TEST_F(Loading, UnreadableFilesSayWhy) {
  Bytes emf(80, 0);
  SetLe32(emf, 0, 1);
  std::memcpy(&emf[40], " EMF", 4);
  const Bytes placeableWmf = {0xD7, 0xCD, 0xC6, 0x9A, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  // No signature fits these bytes, so the extension decides the error: junk.Emf is unsupported,
  // junk.JPG and junk.png are damaged, junk.pcx and junk are of no known format.
  const Bytes junk(64, 'z');
  std::filesystem::create_directory(Path("folder.png"));
  struct Case {
    const char* file;
    const Bytes* bytes;  // nullptr: do not create the file
    const char* text;
  } cases[] = {
      {"pic.emf", &emf, "формат EMF/WMF не поддерживается"},
      {"emf-content.bmp", &emf, "формат EMF/WMF не поддерживается"},
      {"pic.WMF", &placeableWmf, "формат EMF/WMF не поддерживается"},
      {"junk.Emf", &junk, "формат EMF/WMF не поддерживается"},
      {"junk.JPG", &junk, "повреждён"},
      {"junk.png", &junk, "повреждён"},
      {"junk.pcx", &junk, "Формат файла «"},
      {"junk", &junk, "Формат файла «"},
      {"missing.jpg", nullptr, "Не удаётся открыть файл «"},
      {"folder.png", nullptr, "Не удаётся открыть файл «"},
  };
  const Bytes empty;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // missing.jpg stays absent and folder.png stays the directory made above; both must give the
    // same text as any file that cannot be opened.
    if (c.bytes) WriteBytes(c.file, *c.bytes);
    try {
      codecs::LoadPicture(Path(c.file));
      ADD_FAILURE() << "loaded";
    } catch (const codecs::CodecError& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find(c.text), std::string::npos) << what;
      EXPECT_NE(what.find("«" + Path(c.file) + "»"), std::string::npos) << what;
    }
  }
  WriteBytes("empty.gif", empty);
  EXPECT_THROW(codecs::LoadPicture(Path("empty.gif")), codecs::CodecError);
}

TEST(Detection, SignaturesAndExtensions) {
  EXPECT_EQ(codecs::DetectFormat(codecs::EncodePng(Pattern(2, 2))), codecs::PictureFormat::Png);
  EXPECT_EQ(codecs::DetectFormat(codecs::EncodeTiff(Pattern(2, 2))), codecs::PictureFormat::Tiff);
  EXPECT_EQ(codecs::DetectFormat(MakeIco(false)), codecs::PictureFormat::Ico);
  EXPECT_EQ(codecs::DetectFormat(Bytes{'B', 'M'}), codecs::PictureFormat::Unknown);  // too short for BMP
  struct Case {
    const char* path;
    codecs::PictureFormat format;
  } cases[] = {{"/a/b.JPE", codecs::PictureFormat::Jpeg}, {"c.TiFf", codecs::PictureFormat::Tiff},
               {"/x.y/noext", codecs::PictureFormat::Unknown}, {"i.Ico", codecs::PictureFormat::Ico},
               {"m.emf", codecs::PictureFormat::Emf}, {"photo.jpg.png", codecs::PictureFormat::Png}};
  // The paths are only parsed, so no such files need exist. Case is ignored and the last dot of
  // the last component counts: /x.y/noext is Unknown, photo.jpg.png is Png.
  for (const Case& c : cases) EXPECT_EQ(codecs::FormatFromExtension(c.path), c.format) << c.path;
}

class Saving : public ScratchDir {};

TEST_F(Saving, FailedWritesLeaveNoFile) {
  const gfx::Bitmap32 p = Pattern(6, 5);
  using Save = std::function<void(const gfx::Bitmap32&, const std::string&)>;
  // The writers take different arguments; wrapping them in one signature lets each go through the
  // same three failures.
  const std::vector<std::pair<const char*, Save>> writers = {
      {"bmp32", [](auto& b, auto& f) { codecs::SaveBmp32(b, f); }},
      {"bmp24", [](auto& b, auto& f) { codecs::SaveBmp24(gfx::Dib24(b), f); }},
      {"jpeg", [](auto& b, auto& f) { codecs::SaveJpeg(b, f, 80); }},
      {"png", [](auto& b, auto& f) { codecs::SavePng(b, f); }},
      {"gif", [](auto& b, auto& f) { codecs::SaveGif(b, f, codecs::GifColors::Sixteen, true); }},
      {"tiff", [](auto& b, auto& f) { codecs::SaveTiff(b, f); }},
  };
  std::filesystem::create_directory(Path("taken"));
  WriteBytes("old.pic", Bytes{1, 2, 3});
  for (const auto& [name, save] : writers) {
    SCOPED_TRACE(name);
    // A folder that does not exist.
    const std::string missing = Path("no-such-folder/x.pic");
    try {
      save(p, missing);
      ADD_FAILURE() << "written";
    } catch (const codecs::CodecError& e) {
      EXPECT_NE(std::string(e.what()).find("Не удаётся записать файл «" + missing + "»"), std::string::npos)
          << e.what();
    }
    // A target that is a folder: the rename fails and the temporary file goes.
    EXPECT_THROW(save(p, Path("taken")), codecs::CodecError);
    // Nothing to encode: the old file stays as it was.
    EXPECT_THROW(save(gfx::Bitmap32(), Path("old.pic")), codecs::CodecError);
    // A temporary or half-written file left by any of the three attempts would add a name here.
    // The check sits inside the loop, so the trace names the writer that left it.
    EXPECT_EQ(Files(), (std::vector<std::string>{"old.pic", "taken"}));
    EXPECT_EQ(std::filesystem::file_size(Path("old.pic")), 3u);
    EXPECT_TRUE(std::filesystem::is_empty(Path("taken")));
  }
}

TEST_F(Saving, ReplacesAnExistingFileWhole) {
  // Far longer than the PNG of a 6 x 5 picture: written over in place without truncation, the old
  // tail would remain and the size check would fail.
  WriteBytes("out.png", Bytes(100000, 7));
  const gfx::Bitmap32 p = Pattern(6, 5);
  codecs::SavePng(p, Path("out.png"));
  EXPECT_EQ(std::filesystem::file_size(Path("out.png")), codecs::EncodePng(p).size());
  EXPECT_EQ(MaxDiff(codecs::LoadPicture(Path("out.png")), p), 0);
  EXPECT_EQ(Files(), std::vector<std::string>{"out.png"});
  // Readable by others as an ordinary file, not private like a temporary one.
  struct stat st {};
  ASSERT_EQ(stat(Path("out.png").c_str(), &st), 0);
  // umask can only be read by setting it, so it is set to 0 and put back at once. With a mask of
  // 022 the expected mode is 0666 & ~022 = 0644.
  const mode_t mask = umask(0);
  umask(mask);
  EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask);
}

}  // namespace

namespace {

TEST(LoadingInto, GivesWhatLoadingByValueGivesAndEmptiesOnFailure) {
  using namespace codectest;
  const Bytes big = codecs::EncodeJpeg(Smooth(64, 40), 90), small = codecs::EncodeJpeg(Pattern(17, 9), 90);
  const Bytes sameSize = codecs::EncodeJpeg(Pattern(64, 40), 90);  // decoded over big's pixels
  const Bytes png = codecs::EncodePng(Pattern(5, 4));
  // Larger than the pictures below and filled with one colour, so a stale size or stale pixels
  // would show in the comparison.
  gfx::Bitmap32 into(100, 100);
  into.Fill(0xFF123456u);
  // The order makes the bitmap keep its size, shrink, take another format and grow again. The name
  // "x" has no extension, so content alone picks the reader.
  for (const Bytes* b : {&big, &sameSize, &small, &png, &big}) {
    codecs::LoadPictureFromMemory(*b, "x", into);
    EXPECT_TRUE(SamePixels(into, codecs::LoadPictureFromMemory(*b, "x")));
  }
  Bytes cut(big.begin(), big.begin() + long(big.size() / 2));
  EXPECT_THROW(codecs::LoadPictureFromMemory(cut, "cut.jpg", into), codecs::CodecError);
  // The bitmap held the whole of big after the last pass, so this shows that a failed load clears
  // old pixels instead of leaving them.
  EXPECT_TRUE(into.Empty());
}

}  // namespace
