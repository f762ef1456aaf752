// The 1120-byte action record: every field at its offset, exact round trips, text capacities.
#include <gtest/gtest.h>

#include "editor/ActionRec.h"

#include <cstring>
#include <random>

using editor::TActionRec;

namespace {

using Bytes = std::vector<uint8_t>;

// Pins the binary layout of the action record by comparing TActionRec with bytes assembled by
// hand. HandMadeRecord uses Put to place literal bytes at literal offsets, and the reading and
// writing tests check the same buffer from both sides, so a matching mistake in FromBytes and
// ToBytes cannot cancel out. The remaining tests cover length limits, leftover bytes behind
// shorter texts, whole files of records and the global store, whose slots are counted from 1.
void Put(Bytes& b, size_t at, std::initializer_list<uint8_t> v) {
  // Refuses to write past the end of the buffer. A fatal failure returns from Put alone; the
  // caller carries on with its next field.
  ASSERT_LE(at + v.size(), b.size());
  std::copy(v.begin(), v.end(), b.begin() + long(at));
}

// A record written by hand, every offset a literal: a Text action with Cyrillic lines, a
// scale pair, crop fractions and three colours.
Bytes HandMadeRecord() {
  // Starting from zeros matters: bytes that no Put touches, such as 1065 to 1071 before the first
  // double, stay 0, and the writing test expects a new record to produce the same.
  Bytes b(1120, 0);
  Put(b, 0, {4, 'T', 'e', 'x', 't'});
  Put(b, 184, {0x01, 0, 0, 0});                 // K0 = 1
  // Integers are little-endian two's complement: FE FF FF FF is 0xFFFFFFFE, which is -2.
  Put(b, 188, {0xFE, 0xFF, 0xFF, 0xFF});        // K1 = -2
  Put(b, 192, {0x10, 0x27, 0, 0});              // K2 = 10000
  Put(b, 196, {0x0C, 0, 0, 0});                 // K3 = 12
  Put(b, 200, {0xF4, 0x01, 0, 0});              // K4 = 500
  Put(b, 204, {0x38, 0xFF, 0xFF, 0xFF});        // P1 = -200
  Put(b, 208, {0xC8, 0, 0, 0});                 // P2 = 200
  Put(b, 212, {0x1B, 0, 0, 0});                 // P3 = 27
  Put(b, 216, {0x78, 0x56, 0x34, 0x12});        // P4 = 0x12345678
  // A text slot is a length byte followed by room for the capacity, in Windows-1251. With 240
  // characters S1 takes 241 bytes, and 220 + 241 = 461 is where S2 begins.
  Put(b, 220, {6, 0xCF, 0xF0, 0xE8, 0xE2, 0xE5, 0xF2});  // S1 "Привет"
  Put(b, 461, {3, 'a', '/', 'b'});              // S2 "a/b"
  Put(b, 702, {7, 0xD4, 0xEE, 0xF2, 0xEE, ' ', 0xB9, '5'});  // S3 "Фото №5"
  Put(b, 943, {5, 'A', 'r', 'i', 'a', 'l'});    // S4 "Arial"
  Put(b, 1064, {2});                            // B1 centre
  Put(b, 1072, {0, 0, 0, 0, 0, 0, 0xE0, 0x3F}); // ScaleX 0.5
  Put(b, 1080, {0, 0, 0, 0, 0, 0, 0xF4, 0x3F}); // ScaleY 1.25
  Put(b, 1088, {1, 1});                         // Flag1, Flag2
  Put(b, 1092, {0, 0, 0x80, 0x3E});             // F1 0.25
  Put(b, 1096, {0, 0, 0, 0});                   // F2 0
  Put(b, 1100, {0, 0, 0x40, 0x3F});             // F3 0.75
  Put(b, 1104, {0, 0, 0x80, 0x3F});             // F4 1
  Put(b, 1108, {0x11, 0x22, 0x33, 0x00});       // C1 0x00332211
  Put(b, 1112, {0xFF, 0xFF, 0xFF, 0x00});       // C2 white
  Put(b, 1116, {0x05, 0x00, 0x00, 0x80});       // C3 a system colour 0x80000005
  return b;
}

}  // namespace

TEST(FilesActionRec, ReadsEveryFieldAtItsOffset) {
  const Bytes b = HandMadeRecord();
  const TActionRec r = TActionRec::FromBytes(b.data());
  EXPECT_EQ(r.NameText(), "Text");
  EXPECT_EQ(r.K0, 1);
  EXPECT_EQ(r.K1, -2);
  EXPECT_EQ(r.K2, 10000);
  EXPECT_EQ(r.K3, 12);
  EXPECT_EQ(r.K4, 500);
  EXPECT_EQ(r.P1, -200);
  EXPECT_EQ(r.P2, 200);
  EXPECT_EQ(r.P3, 27);
  EXPECT_EQ(r.P4, 0x12345678);
  EXPECT_EQ(r.S1Text(), QStringLiteral("Привет"));
  EXPECT_EQ(r.S2Text(), "a/b");
  EXPECT_EQ(r.S3Text(), QStringLiteral("Фото №5"));
  EXPECT_EQ(r.S4Text(), "Arial");
  EXPECT_EQ(r.B1, 2);
  EXPECT_EQ(r.ScaleX, 0.5);
  EXPECT_EQ(r.ScaleY, 1.25);
  EXPECT_EQ(r.Flag1, 1);
  EXPECT_EQ(r.Flag2, 1);
  // Exact comparison is fine here, as 0.25, 0.75, 0.5 and 1.25 have exact binary forms.
  EXPECT_EQ(r.F1, 0.25f);
  EXPECT_EQ(r.F2, 0.0f);
  EXPECT_EQ(r.F3, 0.75f);
  EXPECT_EQ(r.F4, 1.0f);
  EXPECT_EQ(r.C1, 0x00332211u);
  EXPECT_EQ(r.C2, 0x00FFFFFFu);
  EXPECT_EQ(r.C3, 0x80000005u);
}

TEST(FilesActionRec, WritesEveryFieldAtItsOffset) {
  TActionRec r;
  r.SetName("Text");
  r.K0 = 1; r.K1 = -2; r.K2 = 10000; r.K3 = 12; r.K4 = 500;
  r.P1 = -200; r.P2 = 200; r.P3 = 27; r.P4 = 0x12345678;
  r.SetS1(QStringLiteral("Привет"));
  r.SetS2("a/b");
  r.SetS3(QStringLiteral("Фото №5"));
  r.SetS4("Arial");
  r.B1 = 2;
  r.ScaleX = 0.5; r.ScaleY = 1.25;
  r.Flag1 = 1; r.Flag2 = 1;
  r.F1 = 0.25f; r.F2 = 0.0f; r.F3 = 0.75f; r.F4 = 1.0f;
  r.C1 = 0x00332211; r.C2 = 0x00FFFFFF; r.C3 = 0x80000005;
  const QByteArray out = r.ToBytes();
  ASSERT_EQ(out.size(), 1120);
  const Bytes want = HandMadeRecord();
  // Goes byte by byte, so a failure names the first offset that is wrong.
  for (size_t i = 0; i < want.size(); ++i)
    ASSERT_EQ(uint8_t(out[qsizetype(i)]), want[i]) << "byte " << i;
}

TEST(FilesActionRec, ArbitraryBytesRoundTripExactly) {
  // Padding, P4, stale bytes after every text and raw text bytes that decode to nothing
  // (0x98) all come back unchanged.
  std::mt19937 gen(7);
  for (int round = 0; round < 20; ++round) {
    Bytes b(1120);
    for (auto& x : b) x = uint8_t(gen());
    // The length bytes are kept within capacity, 0 to 183 here and 0 to 240 or 120 below. A larger
    // one would be clamped on reading and the round trip could not be exact.
    b[0] = uint8_t(gen() % 184);
    b[220] = uint8_t(gen() % 241);
    b[461] = uint8_t(gen() % 241);
    b[702] = uint8_t(gen() % 241);
    b[943] = uint8_t(gen() % 121);
    const QByteArray out = TActionRec::FromBytes(b.data()).ToBytes();
    ASSERT_EQ(0, std::memcmp(out.constData(), b.data(), b.size())) << "round " << round;
  }
}

TEST(FilesActionRec, LengthBytesAboveCapacityAreClamped) {
  // The pointer to member lets one loop check five different fields.
  struct Case { size_t offset; int capacity; QByteArray TActionRec::*field; };
  const Case cases[] = {{0, 183, &TActionRec::Name},
                        {220, 240, &TActionRec::S1},
                        {461, 240, &TActionRec::S2},
                        {702, 240, &TActionRec::S3},
                        {943, 120, &TActionRec::S4}};
  for (const Case& c : cases) {
    // The filler 'x' is 120, so the four length bytes not under test read as 120, which fits even
    // the smallest slot, S4. Only the one set to 255 is above its capacity.
    Bytes b(1120, 'x');
    b[c.offset] = 255;
    const TActionRec r = TActionRec::FromBytes(b.data());
    EXPECT_EQ((r.*c.field).size(), c.capacity) << "offset " << c.offset;
    const QByteArray out = r.ToBytes();
    // The clamped length is also what gets written back: for S1 the 255 becomes 240.
    EXPECT_EQ(uint8_t(out[qsizetype(c.offset)]), c.capacity) << "offset " << c.offset;
  }
}

TEST(FilesActionRec, SettersCutToCapacityAndReplaceMissingCharacters) {
  TActionRec r;
  r.SetS1(QString(300, QChar(0x0416)));  // Ж
  EXPECT_EQ(r.S1.size(), 240);
  EXPECT_EQ(uint8_t(r.S1[0]), 0xC6);
  r.SetS2(QString(241, 'a'));
  // 241 is one character too many and 240 just fits, so the two calls test both sides of the
  // limit.
  EXPECT_EQ(r.S2.size(), 240);
  r.SetS3(QString(240, 'b'));
  EXPECT_EQ(r.S3.size(), 240);
  r.SetS4(QString(121, 'c'));
  EXPECT_EQ(r.S4.size(), 120);
  r.SetName(QString(200, 'k'));
  EXPECT_EQ(r.Name.size(), 183);
  // A character outside the code page, and one outside the basic plane, each become one '?'.
  r.SetS1(QString::fromUtf8("a\u4e2d\xF0\x9F\x98\x80z"));
  EXPECT_EQ(r.S1, QByteArray("a??z"));
  // The length counts encoded bytes: the emoji is two UTF-16 units in the QString but a single '?'
  // here, giving a, ?, ?, z.
  EXPECT_EQ(uint8_t(r.ToBytes()[220]), 4);
}

TEST(FilesActionRec, ShorterTextKeepsTheSlotsLaterBytes) {
  Bytes b = HandMadeRecord();
  TActionRec r = TActionRec::FromBytes(b.data());
  r.SetS1("Hi");
  const QByteArray out = r.ToBytes();
  // The two new letters occupy 221 and 222; the length byte alone tells a reader where the text
  // ends.
  EXPECT_EQ(uint8_t(out[220]), 2);
  EXPECT_EQ(out.mid(221, 2), QByteArray("Hi"));
  // "Привет" from offset 223 on: the old characters 3..6 stay in place.
  EXPECT_EQ(uint8_t(out[223]), 0xE8);
  EXPECT_EQ(uint8_t(out[226]), 0xF2);
}

TEST(FilesActionRec, ParsesRecordFiles) {
  std::vector<TActionRec> three(3);
  three[0].SetName("Gray");
  three[1].SetName("Wave");
  three[1].P1 = 27;
  three[2].SetName("Mirror");
  const QByteArray file = editor::SerializeActionRecords(three);
  ASSERT_EQ(file.size(), 3360);
  EXPECT_EQ(file.mid(1120, 5), QByteArray("\x04Wave"));
  // The second record starts at 1120 and P1 lies 204 bytes into it.
  EXPECT_EQ(uint8_t(file[1120 + 204]), 27);

  const auto back = editor::ParseActionRecords(file, 3);
  ASSERT_EQ(back.size(), 3u);
  EXPECT_EQ(back[2].NameText(), "Mirror");
  EXPECT_EQ(editor::ParseActionRecords(file, 2).size(), 2u);  // fewer captions than records
  EXPECT_EQ(editor::ParseActionRecords(QByteArray(), 0).size(), 0u);

  struct Bad { qsizetype size; int n; };
  // In order: room for 3 records but 4 wanted, one byte short, one byte beyond whole records
  // although 1 is wanted, a fragment with no records wanted, and an empty file with 1 wanted. The
  // size has to be a multiple of 1120 and cover the count.
  for (const Bad& bad : {Bad{3360, 4}, Bad{3359, 3}, Bad{3361, 1}, Bad{100, 0}, Bad{0, 1}})
    EXPECT_THROW(editor::ParseActionRecords(QByteArray(bad.size, '\0'), bad.n), std::runtime_error)
        << bad.size << " bytes, " << bad.n << " records";

  // At most 50 records are taken, whatever the caption count claims.
  const QByteArray sixty(60 * 1120, '\0');
  EXPECT_EQ(editor::ParseActionRecords(sixty, 60).size(), 50u);
}

TEST(FilesActionRec, StoreSlotsOneToFifty) {
  // The store is global, so its content is copied here and put back in the last line.
  const auto saved = editor::ActionRecords;
  std::vector<TActionRec> recs(2);
  recs[0].SetName("Sepia");
  recs[1].SetName("Flip");
  // Filled before storing, to show that storing two records leaves slot 3 as it was.
  editor::ActionRecords[3].SetName("Old");
  editor::StoreActionRecords(recs);
  EXPECT_EQ(editor::ActionRecords[1].NameText(), "Sepia");
  EXPECT_EQ(editor::ActionRecords[2].NameText(), "Flip");
  EXPECT_EQ(editor::ActionRecords[3].NameText(), "Old");  // beyond the count: kept, not counted
  const QByteArray two = editor::SerializeStoredActions(2);
  ASSERT_EQ(two.size(), 2240);
  EXPECT_EQ(two.left(6), QByteArray("\x05Sepia"));
  // The literal is split because F is a hex digit: written together, "\x04F" would be read as one
  // escape.
  EXPECT_EQ(two.mid(1120, 5), QByteArray("\x04" "Flip"));
  // A count above 50 is cut to the 50 slots there are.
  EXPECT_EQ(editor::SerializeStoredActions(99).size(), 50 * 1120);
  editor::ActionRecords = saved;
}
