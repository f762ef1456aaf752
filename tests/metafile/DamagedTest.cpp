// Damaged, lying and hostile metafiles: a clear error naming the file, or the picture
// with the senseless records skipped; never a crash, a hang or another exception.
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <random>

#include <QImage>

#include "MetafileTestUtil.h"
#include "metafile/Device.h"

namespace {

using namespace mftest;

constexpr uint32_t kGreen = Px(0, 160, 0);

// Draws; returns the error text, empty when a picture came out.
std::string Attempt(const Bytes& data, const std::string& name, gfx::Bitmap32* out = nullptr) {
  try {
    gfx::Bitmap32 pic = Draw(data, name);
    EXPECT_GT(pic.Width(), 0) << name;
    EXPECT_LE(pic.Width(), 32767) << name;
    // Multiplied in 64 bits, so that a large size cannot overflow before it is compared.
    EXPECT_LE(int64_t(pic.Width()) * pic.Height(), gfx::kMaxPixels) << name;
    if (out) *out = std::move(pic);
    return {};
  } catch (const codecs::CodecError& e) {
    const std::string text = e.what();
    EXPECT_NE(text.find(name), std::string::npos) << text;
    // An empty string means success to the callers, so an error without text still has to return
    // something.
    return text.empty() ? "?" : text;
  }
}

// Damaged copies of a good file, each with the text its error must hold.
class Mutations {
 public:
  explicit Mutations(Bytes good) : good_(std::move(good)) {}
  template <class Change>
  void Add(const char* name, const char* text, Change change) {
    // Each change works on a fresh copy, so damage does not add up from case to case.
    Bytes b = good_;
    change(b);
    // For an argument of type Bytes the plain overload wins over the template, so this call stores
    // the case and does not recurse.
    Add(name, text, std::move(b));
  }
  void Add(const char* name, const char* text, Bytes bytes) { cases_.push_back({name, std::move(bytes), text}); }
  void ExpectErrors() const {
    for (const Case& c : cases_) {
      // The case name doubles as the file name, which Attempt then looks for in the error text.
      const std::string text = Attempt(c.bytes, c.name);
      EXPECT_NE(text.find(c.text), std::string::npos) << c.name << ": " << (text.empty() ? "drawn" : text);
    }
  }

 private:
  // The texts are kept as pointers, so they must outlive the object; string literals do.
  struct Case {
    const char* name;
    Bytes bytes;
    const char* text;
  };
  Bytes good_;
  std::vector<Case> cases_;
};

// Damage put between a start and an end mark (green at (75, 60)) is skipped: the end is drawn.
template <class Builder>
struct SkipCase {
  const char* name;
  // Appends the damaged records to the builder it is given, after the start and before the end
  // mark.
  std::function<void(Builder&)> damage;
};
template <class Builder>
void ExpectSkipped(const std::vector<SkipCase<Builder>>& cases, Builder (*start)(), Bytes (*end)(Builder&),
                   const std::string& name) {
  for (const SkipCase<Builder>& c : cases) {
    // The trace names the case on failure. The assertion below leaves the function, so the cases
    // after a failed one are not run.
    SCOPED_TRACE(c.name);
    Builder b = start();
    c.damage(b);
    gfx::Bitmap32 pic;
    ASSERT_EQ(Attempt(end(b), name, &pic), "");
    // A picture alone is not enough: a reader that gave up quietly at the damage would also return
    // one, but without the green.
    ExpectProbes(pic, {{75, 60, kGreen, "drawn after the damage"}});
  }
}

// --- EMF

// A 100 x 80 picture; damage goes between the start and the green end mark.
EmfBuilder EmfStart() {
  EmfBuilder e(100, 80);
  e.Rec(37, {0x80000008});
  return e;
}
Bytes EmfEnd(EmfBuilder& e) {
  // Makes and selects its own object in slot 1, so the mark's fill does not depend on what the
  // damage left selected. The rectangle from (50, 40) to (100, 80) holds the probe point (75, 60).
  e.Rec(39, {1, 0, Ref(0, 160, 0), 0}).Rec(37, {1}).Rec(43, {50, 40, 100, 80});
  return e.Finish();
}

// Offset of the n-th record (0 = header) of an EMF.
size_t EmfRecordAt(const Bytes& b, int n) {
  // The header keeps its length at byte 4 like the records after it, so one step rule serves for
  // all. The lengths before record n must still be intact, so the offset is taken before the
  // damage is written.
  size_t at = 0;
  for (int i = 0; i < n; ++i) at += Le32At(b, at + 4);
  return at;
}

TEST(DamagedEmf, BrokenStructureGivesAClearError) {
  const Bytes good = [] {
    EmfBuilder e = EmfStart();
    return EmfEnd(e);
  }();
  Mutations cases(good);
  cases.Add("cut-header.emf", "заголовок обрезан", [](Bytes& b) { b.resize(60); });
  cases.Add("header-longer-than-file.emf", "заголовок обрезан", [](Bytes& b) { SetLe32(b, 4, 100000); });
  // Messages count from 1 with the header as the first, while EmfRecordAt counts from 0: index 1
  // is reported as №2.
  cases.Add("zero-length.emf", "неверная длина записи №2", [&](Bytes& b) { SetLe32(b, EmfRecordAt(b, 1) + 4, 0); });
  cases.Add("short-length.emf", "неверная длина записи №2", [&](Bytes& b) { SetLe32(b, EmfRecordAt(b, 1) + 4, 4); });
  cases.Add("length-past-end.emf", "запись №3 выходит за конец файла",
       [&](Bytes& b) { SetLe32(b, EmfRecordAt(b, 2) + 4, 0x7FFFFFF0); });
  // Record 4 is the 24-byte rectangle.
  cases.Add("cut-in-a-record.emf", "выходит за конец файла", [&](Bytes& b) { b.resize(EmfRecordAt(b, 4) + 12); });
  // A record head is 8 bytes, type and length. Only the type is left here, so there is no length
  // to judge, unlike the case above, which keeps the head and loses the fields.
  cases.Add("cut-in-a-record-head.emf", "обрезана", [&](Bytes& b) { b.resize(EmfRecordAt(b, 4) + 4); });
  cases.Add("huge-frame.emf", "слишком велико", [](Bytes& b) { SetLe32(b, 32, 0x7FFFFFFF); SetLe32(b, 36, 0x7FFFFFFF); });
  // The other side stays short: 250 against 40000 * 25 is a strip 40000 times 10. It is refused
  // for its length, not for its area.
  cases.Add("too-wide.emf", "слишком велико", [](Bytes& b) { SetLe32(b, 32, 40000 * 25); SetLe32(b, 36, 250); });
  cases.Add("empty-frame.emf", "неверные размеры рисунка", [](Bytes& b) {
    // Clears the eight fields from byte 8 to 39, so that neither box of the header can supply a
    // size, and then makes one edge negative.
    for (size_t at = 8; at < 40; at += 4) SetLe32(b, at, 0);
    SetLe32(b, 16, uint32_t(-5));
  });
  cases.Add("bad-signature.emf", "неверный заголовок", [](Bytes& b) { SetLe32(b, 40, 0x12345678); });
  cases.Add("junk.emf", "неверный заголовок", Bytes(200, 0x5A));
  cases.ExpectErrors();
}

// Records whose fields do not fit them, or make no sense, are skipped; the drawing goes on.
TEST(DamagedEmf, SenselessRecordsAreSkipped) {
  // The fields are 64-bit, so one list can hold both negative numbers and unsigned values such as
  // 0x80000063; the cast below wraps them to 32 bits. The lambda copies the list because it runs
  // later, in ExpectSkipped.
  auto raw = [](uint32_t type, std::vector<int64_t> fields) {
    return [=](EmfBuilder& e) {
      Bytes p;
      for (int64_t f : fields) Le32(p, uint32_t(f));
      e.Raw(type, p);
    };
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  uint32_t nanBits;
  // The fields are integers, so the NaN goes in as its bit pattern. Converting its value to an
  // integer would be undefined.
  std::memcpy(&nanBits, &nan, 4);
  // Offsets in these records count from the record's start, head included. A text record has 17
  // fields, so its string can begin at 8 + 17 * 4 = 76. A bitmap record has 18, which puts the
  // bitmap header at 80 and, after its 40 bytes, the bits at 120. The cases break one of these
  // numbers or a count and leave the rest believable.
  const std::vector<SkipCase<EmfBuilder>> cases = {
      {"unknown record", raw(0x7777, {1, 2, 3})},
      {"huge point count", raw(3, {0, 0, 0, 0, 0x7FFFFFFF, 1, 1})},
      {"huge 16-bit point count", raw(86, {0, 0, 0, 0, 0x7FFFFFFF, 1})},
      {"huge polygon count", raw(8, {0, 0, 0, 0, 0x7FFFFFFF, 4, 4, 0, 0, 1, 1})},
      {"counts beyond the points", raw(8, {0, 0, 0, 0, 2, 2, 2, 2, 0, 0, 10, 10})},
      {"bezier of two points", raw(2, {0, 0, 0, 0, 2, 0, 0, 10, 10})},
      {"text longer than its record", raw(84, {0, 0, 0, 0, 1, 0, 0, 10, 10, 0x7FFFFFFF, 76, 0, 0, 0, 0, 0, 0})},
      {"text string past the record", raw(84, {0, 0, 0, 0, 1, 0, 0, 10, 10, 4, 1000, 0, 0, 0, 0, 0, 0})},
      {"advances past the record", raw(84, {0, 0, 0, 0, 1, 0, 0, 10, 10, 2, 76, 0, 0, 0, 0, 0, 5000, 0x41})},
      {"bitmap header past the record", raw(81, {0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 5000, 40, 5040, 16, 0, 0xCC0020, 10, 10})},
      {"bitmap size past the record", raw(81, {0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 80, 0x7FFFFFFF, 120, 16, 0, 0xCC0020, 10, 10})},
      {"enormous bitmap with few bits", raw(81, {0, 0, 0, 0, 0, 0, 0, 0, 60000, 60000, 80, 40, 120, 4, 0, 0xCC0020,
                                                  10, 10, 40, 60000, 60000, 0x180001, 0, 0, 0, 0, 0, 0, 0})},
      {"bitmap of seven bits", raw(81, {0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 80, 40, 120, 16, 0, 0xCC0020, 10, 10, 40, 2, 2,
                                         0x70001, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})},
      {"select of a missing object", raw(37, {999})},
      {"select of an empty slot", raw(37, {7})},
      {"select of a missing stock object", raw(37, {0x80000063})},
      {"delete of a missing object", raw(40, {0xFFFF})},
      {"object into slot 0", raw(39, {0, 0, 0, 0})},
      {"object beyond any table", raw(39, {70000, 0, 0, 0})},
      {"restore beyond the saved levels", raw(34, {-1000})},
      {"restore of level 0", raw(34, {0})},
      {"restore of a level never saved", raw(34, {5})},
      {"world transform of NaN", raw(35, {nanBits, 0, 0, nanBits, 0, 0})},
      {"world transform of zeros", raw(35, {0, 0, 0, 0, 0, 0})},
      {"window extent of zero", [](EmfBuilder& e) { e.Rec(17, {8}).Rec(9, {0, 0}).Rec(17, {1}); }},
      {"scale by zero", raw(32, {1, 0, 1, 0})},
      {"clip region of huge count", raw(75, {48, 1, 32, 1, 0x7FFFFFFF, 16, 0, 0, 10, 10, 0, 0, 10, 10})},
      {"region fill with a missing brush", raw(71, {0, 0, 0, 0, 48, 99, 32, 1, 1, 16, 0, 0, 10, 10, 0, 0, 10, 10})},
      {"arc of NaN angles", raw(41, {10, 10, 5, nanBits, nanBits})},
      {"palette index without a palette", [](EmfBuilder& e) { e.Rec(39, {2, 0, 0x010000FF, 0}).Rec(37, {2}); }},
      {"enormous font", [](EmfBuilder& e) {
         Bytes font;
         for (int64_t v : {int64_t(3), int64_t(0x7FFFFFFF), int64_t(0), int64_t(0), int64_t(0), int64_t(400)}) Le32(font, uint32_t(v));
         // Fills the rest of the font record with zeros, so that only the huge second value is out
         // of order.
         font.resize(96);
         e.Raw(82, font).Rec(37, {3});
         // Draws one letter, so the font has to be used and not merely stored.
         e.Rec(84, {0, 0, 0, 0, 1, 0, 0, 10, 10, 1, 76, 0, 0, 0, 0, 0, 0, 0x41});
       }},
      {"coordinates at the ends of the range", [](EmfBuilder& e) {
         e.Rec(38, {4, 1, 1, 0, 0}).Rec(37, {4});  // dashed pen
         // The width, 2147483647 + 2147483647 = 4294967294, does not fit a signed 32-bit number,
         // so sizes cannot be taken by plain int subtraction.
         e.Rec(43, {-2147483647, -2147483647, 2147483647, 2147483647});
         e.Rec(4, {0, 0, 0, 0, 2, -2147483647, 5, 2147483647, 6});
         // Puts back the selection made by EmfStart, so that the dashed pen does not outline the
         // end mark.
         e.Rec(37, {0x80000008});
       }},
      {"a pen wider than anything", [](EmfBuilder& e) {
         e.Rec(38, {5, 0, 0x7FFFFFFF, 0, 0}).Rec(37, {5});
         e.Rec(54, {50, 50});
         // Without this the enormous pen would still be selected for the end mark and could paint
         // over the green.
         e.Rec(37, {0x80000008});
       }},
      {"thousands of saved levels", [](EmfBuilder& e) {
         for (int i = 0; i < 5000; ++i) e.Rec(33, {});
         // Goes back all 5000 levels at once; the restore after it finds none left and has to be
         // skipped.
         e.Rec(34, {-5000});
         e.Rec(34, {-1});
       }},
      {"a comment holding a whole metafile", [](EmfBuilder& e) {
         EmfBuilder inner(100, 80);
         inner.Rec(43, {0, 0, 100, 80});
         const Bytes body = inner.Finish();
         Bytes p;
         // The size covers the two identifiers after it, 4 bytes each, and the body, but not the
         // size field itself.
         Le32(p, uint32_t(body.size() + 8));
         Le32(p, 0x43494447);  // "GDIC"
         Le32(p, 0x80000001);  // a Windows metafile comment
         p.insert(p.end(), body.begin(), body.end());
         e.Raw(70, p);
       }},
  };
  ExpectSkipped(cases, &EmfStart, &EmfEnd, "skipped.emf");
}

// Every record type with nothing in it, or with noise in it, is skipped or drawn.
TEST(DamagedEmf, EveryRecordTypeEmptyOrNoisy) {
  // A fixed seed, and a generator whose sequence the C++ standard lays down: a failing type and
  // size can be repeated anywhere.
  std::mt19937 rng(16);
  for (uint32_t type = 2; type <= 122; ++type) {
    if (type == 14) continue;
    for (size_t size : {0, 4, 24, 100}) {
      // A new file for each record, so the message below names the one record that caused the
      // failure.
      EmfBuilder e = EmfStart();
      Bytes noise(size);
      // Mostly small bytes, which can pass for real counts and coordinates, with about one in
      // seven at 0xFF to make huge or negative values.
      for (uint8_t& b : noise) b = uint8_t(rng() % 7 == 0 ? 0xFF : rng() % 16);
      e.Raw(type, noise);
      const std::string text = Attempt(EmfEnd(e), "noise.emf");
      // Only the absence of an error is asked for. Noise may form a valid record that changes the
      // drawing, so the green mark is not probed here.
      EXPECT_EQ(text, "") << "type " << type << ", " << size << " bytes";
    }
  }
}

// Cut at every length and flipped at random: an error or a picture, nothing else.
TEST(DamagedEmf, CutAndFlippedFiles) {
  std::vector<Bytes> sources;
  // The fixtures are optional; without them the test runs on the file built below.
  if (!EmfFixture("x").empty())
    for (const char* name : {"shapes.emf", "text.emf", "path.emf"}) {
      std::ifstream in(EmfFixture(name), std::ios::binary);
      sources.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
  EmfBuilder e = EmfStart();
  e.Rec(44, {10, 10, 90, 70, 20, 20}).Rec(47, {0, 0, 50, 50, 50, 25, 25, 0});
  sources.push_back(EmfEnd(e));
  std::mt19937 rng(1);
  for (const Bytes& src : sources) {
    // Goes in steps of four bytes from an empty file up. The result is not compared, since an
    // error and a picture are both fine; Attempt itself checks the size, the file name in the
    // error and the exception type.
    for (size_t cut = 0; cut < src.size(); cut += 4) Attempt(Bytes(src.begin(), src.begin() + long(cut)), "cut.emf");
    for (int round = 0; round < 300; ++round) {
      Bytes b = src;
      // Flips four bits past the first 108 bytes, which needs sources longer than that. The start
      // of the file is hit only in every third round, because damage there can end the reading
      // before the records are reached.
      for (int k = 0; k < 4; ++k) b[108 + rng() % (b.size() - 108)] ^= uint8_t(1 << (rng() % 8));
      if (round % 3 == 0) b[rng() % 108] ^= uint8_t(1 << (rng() % 8));
      Attempt(b, "flipped.emf");
    }
  }
}

// --- WMF

WmfBuilder WmfStart() {
  WmfBuilder w(0, 0, 100, 80, 96);
  w.Rec(0x02FA, {5, 0, 0, 0, 0}).Rec(0x012D, {0});  // null pen in slot 0
  return w;
}
// The end mark is a bitmap, which needs no object: the damage may have filled the table.
Bytes WmfEnd(WmfBuilder& w) {
  Bytes dib;
  // The words from the fourth on give a source of 1 x 1 and then the target as height 40, width
  // 50, top 40, left 50: the same area as the EMF mark, with (75, 60) inside.
  for (int v : {0x0020, 0x00CC, 0, 1, 1, 0, 0, 40, 50, 40, 50}) Le16(dib, uint16_t(v));
  for (uint32_t v : {40u, 1u, 1u}) Le32(dib, v);
  Le16(dib, 1);
  Le16(dib, 24);
  // Six zero fields complete the 40-byte bitmap header: 12 + 4 + 24.
  for (int i = 0; i < 6; ++i) Le32(dib, 0);
  // One 24-bit pixel stored as blue, green, red, plus a byte that pads the row to four.
  for (uint8_t v : {0, 160, 0, 0}) dib.push_back(v);
  w.Raw(0x0F43, dib);
  return w.Finish();
}

TEST(DamagedWmf, BrokenStructureGivesAClearError) {
  const Bytes good = [] {
    WmfBuilder w = WmfStart();
    return WmfEnd(w);
  }();
  const size_t first = 22 + 18;  // first record after the placeable and the plain header
  Mutations cases(good);
  cases.Add("cut-placeable.wmf", "заголовок обрезан", [](Bytes& b) { b.resize(20); });
  // Leaves the 22 bytes of the placeable header and 8 of the 18 of the plain one.
  cases.Add("cut-header.wmf", "заголовок обрезан", [](Bytes& b) { b.resize(30); });
  cases.Add("bad-version.wmf", "неверный заголовок", [](Bytes& b) { b[26] = 7; });
  // Lengths count 16-bit words, and a record head alone takes three: two for the length and one
  // for the function. Smaller values cannot be stepped over. Numbering starts here with the first
  // record after the headers, unlike EMF.
  for (uint32_t words : {0u, 1u, 2u})
    cases.Add("short-length.wmf", "неверная длина записи №1", [&](Bytes& b) { SetLe32(b, first, words); });
  cases.Add("length-past-end.wmf", "запись №2 выходит за конец файла",
       [&](Bytes& b) { SetLe32(b, first + 2 * Le32At(b, first), 0x40000000); });
  // The first record is 16 bytes, a head of 6 and five words, so this cuts off its last word.
  cases.Add("cut-in-a-record.wmf", "выходит за конец файла", [&](Bytes& b) { b.resize(first + 14); });
  cases.Add("cut-in-a-record-head.wmf", "обрезана", [&](Bytes& b) { b.resize(first + 4); });
  cases.Add("huge-box.wmf", "слишком велико", [](Bytes& b) {
    // Sets the right and bottom edges to 0x7FFF and the units per inch to 1, which makes the
    // picture 32767 inches on a side.
    b[10] = 0xFF;
    b[11] = 0x7F;
    b[12] = 0xFF;
    b[13] = 0x7F;
    b[14] = 1;
    b[15] = 0;
  });
  // The left edge is 0 as well, so the box has no width.
  cases.Add("empty-box.wmf", "неверные размеры рисунка", [](Bytes& b) { b[10] = b[11] = 0; });
  {
    // Without the placeable header there is no box, and the one record added does not give a size
    // either.
    WmfBuilder plain = WmfBuilder::Plain();
    plain.Rec(0x041B, {10, 10, 0, 0});
    cases.Add("no-size.wmf", "не указан размер рисунка", plain.Finish());
  }
  cases.ExpectErrors();
}

TEST(DamagedWmf, SenselessRecordsAreSkipped) {
  auto rec = [](uint16_t f, std::vector<int32_t> p) {
    return [=](WmfBuilder& w) {
      Bytes b;
      // Parameters are 16-bit words, so -4 is written as 0xFFFC and a reader that takes counts as
      // unsigned sees 65532.
      for (int32_t v : p) Le16(b, uint16_t(v));
      w.Raw(f, b);
    };
  };
  const std::vector<SkipCase<WmfBuilder>> cases = {
      {"unknown record", rec(0x7777, {1, 2, 3})},
      {"polygon count beyond the record", rec(0x0324, {0x7FFF, 1, 2})},
      {"negative polygon count", rec(0x0324, {-1, 1, 2})},
      {"polypolygon counts beyond the record", rec(0x0538, {2, 0x7FFF, 0x7FFF, 1, 1})},
      {"text longer than its record", rec(0x0521, {0x7FFF, 0x4141})},
      {"negative text length", rec(0x0521, {-4, 0x4141, 0, 0})},
      {"extended text longer than its record", rec(0x0A32, {10, 10, 0x7FFF, 6, 0, 0, 5, 5})},
      {"select of a missing object", rec(0x012D, {0x7FFF})},
      {"delete of a missing object", rec(0x01F0, {0xFFFF})},
      {"fill of a region that is a pen", rec(0x0228, {0, 0})},
      {"region of huge scan count", rec(0x06FF, {0, 6, 0, 0, 0, 0x7FFF, 0, 0, 0, 10, 10, 0x7FFF, 0, 10})},
      {"bitmap cut short", rec(0x0F43, {0x20, 0xCC, 0, 2, 2, 0, 0, 10, 10, 0, 0, 40, 0, 2, 0, 2, 0, 1, 24})},
      {"pattern brush of a broken bitmap", rec(0x0142, {5, 0, 40, 0, 9999, 9999})},
      {"window extent of zero", rec(0x020C, {0, 0})},
      {"restore beyond the saved levels", rec(0x0127, {-30000})},
      {"an escape holding a metafile", rec(0x0626, {0x000F, 8, 0x4D57, 0x4346, 1, 0, 0, 0})},
      {"thousands of saved levels", [](WmfBuilder& w) {
         for (int i = 0; i < 3000; ++i) w.Rec(0x001E, {});
         // Returns to the first of the 3000 levels in one step, which brings back the state from
         // before the damage.
         w.Rec(0x0127, {-3000});
       }},
      {"a full object table", [](WmfBuilder& w) {
         // More objects than the 65536 that a 16-bit number can name.
         for (int i = 0; i < 70000; ++i) w.Rec(0x02FC, {1, 0, 0, 0});
         // Starts at 1, so slot 0 with the null pen from WmfStart is not the first to go.
         for (int i = 1; i < 70000; ++i) w.Rec(0x01F0, {i});
       }},
  };
  ExpectSkipped(cases, &WmfStart, &WmfEnd, "skipped.wmf");
}

TEST(DamagedWmf, EveryFunctionEmptyOrNoisyAndCutFiles) {
  std::mt19937 rng(3);
  const uint16_t functions[] = {
      0x001E, 0x0035, 0x0037, 0x00F7, 0x0102, 0x0103, 0x0104, 0x0106, 0x0107, 0x0108, 0x0127, 0x012A, 0x012B,
      0x012C, 0x012D, 0x012E, 0x0142, 0x01F0, 0x01F9, 0x0201, 0x0209, 0x020B, 0x020C, 0x020D, 0x020E, 0x020F,
      0x0211, 0x0213, 0x0214, 0x0220, 0x0228, 0x0234, 0x02FA, 0x02FB, 0x02FC, 0x0324, 0x0325, 0x0410, 0x0412,
      0x0415, 0x0416, 0x0418, 0x041B, 0x041F, 0x0429, 0x0521, 0x0538, 0x061C, 0x061D, 0x0626, 0x06FF, 0x0817,
      0x081A, 0x0830, 0x0922, 0x0940, 0x0A32, 0x0B23, 0x0B41, 0x0D33, 0x0F43};
  for (uint16_t f : functions)
    for (size_t size : {0, 2, 10, 60}) {
      WmfBuilder w = WmfStart();
      Bytes noise(size);
      for (uint8_t& b : noise) b = uint8_t(rng() % 5 == 0 ? 0xFF : rng() % 16);
      w.Raw(f, noise);
      // As in the EMF test, only an error counts as a failure; what the noise drew is not looked
      // at.
      EXPECT_EQ(Attempt(WmfEnd(w), "noise.wmf"), "") << std::hex << f << std::dec << ", " << size << " bytes";
    }
  WmfBuilder w = WmfStart();
  w.Rec(0x02FC, {0, 0xFF, 0, 0}).Rec(0x012D, {1}).Rec(0x0418, {60, 90, 10, 10});
  w.Rec(0x0817, {0, 50, 50, 100, 80, 100, 0, 0}).Rec(0x0521, {3, 0x4241, 0x43, 20, 20});
  const Bytes src = WmfEnd(w);
  // Steps of two bytes, one word, so cuts fall inside the headers, the record heads and the
  // parameters.
  for (size_t cut = 0; cut < src.size(); cut += 2) Attempt(Bytes(src.begin(), src.begin() + long(cut)), "cut.wmf");
  for (int round = 0; round < 500; ++round) {
    Bytes b = src;
    // The whole file is open to damage here, headers included, so many rounds may end in an error;
    // Attempt accepts both outcomes.
    for (int k = 0; k < 3; ++k) b[rng() % b.size()] ^= uint8_t(1 << (rng() % 8));
    Attempt(b, "flipped.wmf");
  }
}

// Drawing work is bounded: a file asking for too much stops with a clear error.
TEST(DamagedMetafile, TooMuchDrawingStops) {
  QImage image(50, 50, QImage::Format_RGB32);
  image.fill(Qt::white);
  // The device is built directly, without a file; the name passed here is the one the error has to
  // quote.
  metafile::detail::Device dev(image, "heavy.emf");
  dev.SetWorkBudget(1e6);
  try {
    // Together 1000 * 50 * 50 = 2,500,000 pixels against a budget of 1e6. No single rectangle is
    // large, so the work has to be added up over the calls.
    for (int i = 0; i < 1000; ++i) dev.Rectangle(QRectF(0, 0, 50, 50));
    // Reached only when none of the calls threw.
    ADD_FAILURE() << "no limit";
  } catch (const codecs::CodecError& e) {
    EXPECT_NE(std::string(e.what()).find("«heavy.emf»: рисунок слишком сложен"), std::string::npos) << e.what();
  }
}

}  // namespace
