// "CForm.atp", "View.atp", "Dirs.lst" and the recent-projects list.
#include <gtest/gtest.h>

#include "core/RecentList.h"
#include "core/TextFiles.h"
#include "core/WindowSettings.h"

#include <QFile>
#include <QTemporaryDir>

using core::RecentList;

namespace {

// A record saved maximised on a 1920 x 1080 screen, with odd padding and stale text bytes.
QByteArray MaximisedRecord() {
  // The record is 56 bytes: the state at 0 with three padding bytes, four 32-bit integers from 4,
  // three text fields of 11 bytes at 20, 31 and 42, and three padding bytes at 53.
  QByteArray b(56, '\0');
  auto put = [&b](int at, std::initializer_list<uint8_t> v) {
    int i = at;
    for (uint8_t x : v) b[i++] = char(x);
  };
  put(0, {2, 0xAA, 0xBB, 0xCC});
  // Integers are little-endian two's complement: F8 FF FF FF is -8, and the 90 07 of the width is
  // 0x0790 = 1936.
  put(4, {0xF8, 0xFF, 0xFF, 0xFF});  // Left -8
  put(8, {0xF8, 0xFF, 0xFF, 0xFF});  // Top -8
  put(12, {0x90, 0x07, 0, 0});       // Width 1936
  put(16, {0x20, 0x04, 0, 0});       // Height 1056
  // A text field starts with its length byte, with room for 10 characters after it. The reader
  // must stop at that length: 3 gives "300", not "30099Z".
  put(20, {3, '3', '0', '0', '9', '9', 'Z'});   // "300", stale "99Z" after it
  put(31, {4, 'L', 'e', 'f', 't', 'x'});
  put(42, {1, '3', '7', '7'});                  // "3"
  put(53, {0x11, 0x22, 0x33});
  return b;
}

}  // namespace

TEST(FilesSettings, ReadsAMaximisedRecordAndWritesItBackByteForByte) {
  const QByteArray file = MaximisedRecord();
  const core::WindowSettingsRead r = core::ParseWindowSettings(file, {});
  EXPECT_TRUE(r.error.isEmpty()) << r.error.toStdString();
  EXPECT_EQ(r.values.windowState, 2);
  EXPECT_EQ(r.values.left, -8);
  EXPECT_EQ(r.values.top, -8);
  EXPECT_EQ(r.values.width, 1936);
  EXPECT_EQ(r.values.height, 1056);
  EXPECT_EQ(r.values.previewHeight, 300);
  EXPECT_TRUE(r.values.listView);
  EXPECT_EQ(r.values.limitIndex, 3);
  // The parsed record keeps every byte of the file, including the stale ones that no value shows.
  EXPECT_EQ(r.record.ToBytes(), file);

  // Writing the same values from the window keeps the padding of the record read.
  const core::TWindowSettings again = core::MakeWindowSettings(r.values, &r.record);
  const QByteArray out = again.ToBytes();
  EXPECT_EQ(out.mid(0, 20), file.mid(0, 20));
  EXPECT_EQ(out.mid(53, 3), file.mid(53, 3));
  // From here on just the length and the characters are compared; this test does not fix the bytes
  // behind a text.
  EXPECT_EQ(out.mid(20, 4), QByteArray("\x03" "300"));
  EXPECT_EQ(out.mid(31, 5), QByteArray("\x04Left"));
  EXPECT_EQ(out.mid(42, 2), QByteArray("\x01" "3"));
}

TEST(FilesSettings, FirstStartRecord) {
  const QByteArray b = core::DefaultWindowSettings(1920, 1080).ToBytes();
  const QByteArray want = QByteArray::fromHex(
      "00000000"           // normal, padding
      "f9010000" "e8000000"  // centred: (1920-909)/2 = 505, (1080-616)/2 = 232
      "8d030000" "68020000"  // 909 x 616
      "03323537" "00000000000000"    // "257"
      "05526967687400000000" "00"    // "Right"
      "0130000000000000000000"       // "0"
      "000000");
  ASSERT_EQ(want.size(), 56);
  EXPECT_EQ(b.toHex(), want.toHex());
  // On a screen smaller than the window the corner stays on screen.
  const core::WindowSettingsRead r = core::ParseWindowSettings(core::DefaultWindowSettings(800, 600).ToBytes(), {});
  // (800-909)/2 and (600-616)/2 are both negative, so the corner is held at 0 instead.
  EXPECT_EQ(r.values.left, 0);
  EXPECT_EQ(r.values.top, 0);
  EXPECT_FALSE(r.values.listView);
}

TEST(FilesSettings, DamagedRecordsFallBackToDefaultsWithOneMessage) {
  // Left 11 differs from the -8 in the record, so a result shows whether it came from the file or
  // from the defaults.
  core::WindowPlacement defaults;
  defaults.left = 11;
  defaults.previewHeight = 257;
  defaults.limitIndex = 0;

  // One byte short of 56 rejects the record as a whole: even the intact fields at the front are
  // not used.
  const core::WindowSettingsRead shortFile = core::ParseWindowSettings(MaximisedRecord().left(55), defaults);
  EXPECT_FALSE(shortFile.error.isEmpty());
  EXPECT_EQ(shortFile.values.left, 11);
  EXPECT_EQ(shortFile.values.windowState, 0);

  QByteArray bad = MaximisedRecord();
  // Two text fields are broken at once. Each falls back to its own default, the single message
  // names both bad values, and the readable numbers stay in use.
  bad[20] = 3; bad[21] = 'x'; bad[22] = '1'; bad[23] = '2';  // "x12"
  bad[42] = 1; bad[43] = '9';                                 // no such item
  const core::WindowSettingsRead r = core::ParseWindowSettings(bad, defaults);
  EXPECT_TRUE(r.error.contains("x12")) << r.error.toStdString();
  EXPECT_TRUE(r.error.contains(QStringLiteral("«9»"))) << r.error.toStdString();
  EXPECT_EQ(r.values.previewHeight, 257);
  EXPECT_EQ(r.values.limitIndex, 0);
  EXPECT_EQ(r.values.width, 1936);  // what was readable is used
  EXPECT_EQ(r.values.windowState, 2);

  // "left" in lower case is not the list view.
  QByteArray lower = MaximisedRecord();
  // Byte 31 holds the length of the text, so its first letter is at 32.
  lower[32] = 'l';
  EXPECT_FALSE(core::ParseWindowSettings(lower, defaults).values.listView);

  QTemporaryDir dir;
  const QString missing = dir.filePath("CForm.atp");
  // A missing file is reported through the error field, not by an exception, and the caller still
  // gets the defaults to work with.
  const core::WindowSettingsRead none = core::ReadWindowSettingsFile(missing, defaults);
  EXPECT_TRUE(none.error.contains(missing)) << none.error.toStdString();
  EXPECT_EQ(none.values.left, 11);
}

TEST(FilesSettings, SettingsFilesOnDisk) {
  QTemporaryDir dir;
  const QString cform = dir.filePath("CForm.atp");
  core::WindowPlacement p;
  p.windowState = 2;
  p.width = 1000;
  // Nine digits, which fit in the 10 characters of the text field.
  p.previewHeight = 123456789;
  p.limitIndex = 6;
  p.listView = true;
  core::WriteWindowSettingsFile(cform, core::MakeWindowSettings(p));
  const core::WindowSettingsRead r = core::ReadWindowSettingsFile(cform, {});
  EXPECT_TRUE(r.error.isEmpty());
  EXPECT_EQ(r.values.windowState, 2);
  EXPECT_EQ(r.values.width, 1000);
  EXPECT_EQ(r.values.previewHeight, 123456789);
  EXPECT_EQ(r.values.limitIndex, 6);
  EXPECT_TRUE(r.values.listView);
  EXPECT_EQ(QFileInfo(cform).size(), 56);

  const QString view = dir.filePath("View.atp");
  core::WriteViewFile(view);
  const QByteArray written = core::ReadFileBytes(view);
  EXPECT_FALSE(written.endsWith('\n'));
  EXPECT_FALSE(written.endsWith('\r'));
  EXPECT_EQ(core::ReadViewFile(view), QString::fromLatin1(written));
  QFile f(view);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // The reader takes the first line and cuts it to 30 characters, so 50 become 30 and "second" is
  // ignored.
  f.write(QByteArray(50, 'v') + "\r\nsecond");
  // Closing flushes the buffered bytes; without it the reader could see an empty file.
  f.close();
  EXPECT_EQ(core::ReadViewFile(view), QString(30, 'v'));
}

TEST(FilesSettings, DirsListLines) {
  struct Case { QStringList lines; QStringList recent; };
  const QStringList six{"/p/1.qzp", "/p/2.qzp", "/p/3.qzp", "/p/4.qzp", "/p/5.qzp", "/p/6.qzp"};
  // "Clear" as the first line empties the list whatever follows, but just in this spelling:
  // "clear" counts as a path. Of six lines the first five are kept.
  const Case cases[] = {
      {{}, {}},
      {{"Clear"}, {}},
      {{"Clear", "/p/1.qzp"}, {}},
      {{"clear"}, {"clear"}},
      {{"/p/1.qzp"}, {"/p/1.qzp"}},
      {six, six.mid(0, 5)},
  };
  for (const Case& c : cases) EXPECT_EQ(core::ParseDirsList(c.lines), c.recent) << c.lines.join('|').toStdString();
}

TEST(FilesRecent, StartsFromDirsList) {
  // A list without projects still has one entry, the placeholder "Empty". The word is accepted as
  // input too, because that is what WriteRecentFile stores for such a list.
  EXPECT_EQ(RecentList::FromDirsLines({"Clear"}).Captions(), QStringList{"Empty"});
  EXPECT_EQ(RecentList::FromDirsLines({}).Captions(), QStringList{"Empty"});
  EXPECT_EQ(RecentList::FromDirsLines({"Empty"}).Captions(), QStringList{"Empty"});
  const RecentList two = RecentList::FromDirsLines({"/a.qzp", "/b.qzp"});
  EXPECT_EQ(two.Captions(), (QStringList{"/a.qzp", "/b.qzp"}));
  // -1 means that no entry carries the icon: loading the list does not mark a project as opened.
  EXPECT_EQ(two.IconIndex(), -1);
  EXPECT_FALSE(two.IsPlaceholder(0));
  EXPECT_TRUE(RecentList().IsPlaceholder(0));
}

TEST(FilesRecent, AddToRecentCases) {
  struct Case { QStringList before; QStringList after; };
  const Case cases[] = {
      {{"Empty"}, {"N"}},                                   // c = 1, the placeholder
      {{"a"}, {"N", "a"}},                                  // c = 1, a project
      {{"a", "b"}, {"N", "a", "b"}},                        // c = 2
      {{"a", "b", "c"}, {"N", "a", "b", "c"}},              // c = 3
      {{"a", "b", "c", "d"}, {"N", "a", "b", "c", "d"}},    // c = 4
      {{"a", "b", "c", "d", "e"}, {"N", "a", "b", "c", "d"}},  // c = 5: the oldest drops out
  };
  for (const Case& c : cases) {
    RecentList list = RecentList::FromDirsLines(c.before);
    // Puts the icon on the last entry, so that index 0 afterwards is the work of AddToRecent
    // wherever the list had more than one entry.
    list.MarkOpened(int(c.before.size()) - 1);
    list.AddToRecent("N");
    EXPECT_EQ(list.Captions(), c.after) << c.before.join('|').toStdString();
    EXPECT_EQ(list.IconIndex(), 0);
    EXPECT_EQ(list.DirsLines(), c.after);
  }
}

TEST(FilesRecent, SixProjectsAndTheIcon) {
  RecentList list = RecentList::FromDirsLines({"Clear"});
  // Each add goes to the front, so "6" pushes "1" out of the five places, and "1" counts as new
  // again below.
  for (const char* p : {"1", "2", "3", "4", "5", "6"})
    if (list.IsNotInRecent(p)) list.AddToRecent(p);
  EXPECT_EQ(list.Captions(), (QStringList{"6", "5", "4", "3", "2"}));
  // Opening a listed project moves only the icon.
  EXPECT_FALSE(list.IsNotInRecent("4"));
  EXPECT_TRUE(list.IsNotInRecent("1"));
  EXPECT_TRUE(list.IsNotInRecent("A")) << "comparison is case-sensitive";
  list.MarkOpened(2);
  EXPECT_EQ(list.IconIndex(), 2);
  EXPECT_EQ(list.Captions(), (QStringList{"6", "5", "4", "3", "2"}));
  list.MarkOpened(7);  // no such item: nothing moves
  EXPECT_EQ(list.IconIndex(), 2);

  QTemporaryDir dir;
  const QString path = dir.filePath("Dirs.lst");
  core::WriteRecentFile(path, list);
  // The file holds the captions from newest to oldest and nothing about the icon.
  EXPECT_EQ(core::ReadFileBytes(path), QByteArray("6\r\n5\r\n4\r\n3\r\n2\r\n"));
  EXPECT_EQ(core::ReadRecentFile(path).Captions(), list.Captions());
  core::WriteRecentFile(path, RecentList::FromDirsLines({"Clear"}));
  EXPECT_EQ(core::ReadFileBytes(path), QByteArray("Empty\r\n"));
}
