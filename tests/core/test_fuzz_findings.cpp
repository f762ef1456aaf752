// Records the replay fuzz target found (fixtures/fuzz-*.bin: the minimised inputs less the
// target's two choice bytes; a record's missing bytes are zero).
#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "core/Replay.h"
#include "test_effects_ui_fixture.h"

namespace {

editor::TActionRec FixtureRecord(const std::string& name) {
  std::ifstream in(std::string(TARNELO_TEST_DATA) + "/core/fixtures/" + name, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
  EXPECT_FALSE(bytes.empty()) << name;
  std::array<uint8_t, editor::kActionRecSize> record{};
  std::copy_n(bytes.begin(), std::min(bytes.size(), record.size()), record.begin());
  return editor::TActionRec::FromBytes(record.data());
}

using ReplayFuzzFindings = efftest::EffectsUiTest;

}  // namespace

TEST_F(ReplayFuzzFindings, CaptionFarLargerThanThePictureIsLawfulUpToTheProgramsLimit) {
  // The finding: a line of 109 zero bytes at size 999 (the record asks for more, limited to
  // 999): a caption of 161 megapixels, 644 MB, within the program's limit, so lawful; the
  // fuzz target leaves out such records. At a small size the same record is an ordinary
  // caption; three full lines at size 999 would be more than the program makes, and are
  // refused from the caption's measure with the picture as it was.
  const editor::TActionRec found = FixtureRecord("fuzz-replay-caption-999.bin");
  ASSERT_EQ(found.NameText(), QStringLiteral("Text"));
  ASSERT_GT(found.K3, 999);
  ASSERT_EQ(found.S1, QByteArray(109, '\0'));
  const gfx::Bitmap32 before = Opaque(Varied(24, 18));
  struct Case {
    const char* what;
    int size;
    QByteArray line;
    bool refused;
  } cases[] = {
      {"the found line at size 12", 12, found.S1, false},
      {"three lines of 240 letters at size 999", 999, QByteArray(editor::kTextCapacity, '\xD8'), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    editor::TActionRec r = found;
    r.K3 = c.size;
    r.S1 = r.S2 = r.S3 = c.line;
    doc().SetBase(before);
    try {
      core::ReplayRecord(*form, doc().Base(), r);
      EXPECT_FALSE(c.refused) << "replayed";
    } catch (const std::runtime_error& e) {
      EXPECT_TRUE(c.refused) << e.what();
      EXPECT_NE(QString::fromUtf8(e.what()).indexOf(QStringLiteral("слишком велико")), -1) << e.what();
    }
    EXPECT_EQ(doc().LayerCount(), 0);  // flattened, or none made
    ASSERT_EQ(doc().Base().Width(), 24);
    ASSERT_EQ(doc().Base().Height(), 18);
    EXPECT_EQ(std::equal(before.Bits(), before.Bits() + before.PixelCount(), doc().Base().Bits()), c.refused);
  }
}
