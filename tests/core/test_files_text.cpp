// Line lists on disk: encodings, line ends, blank lines, replacing a file whole.
#include <gtest/gtest.h>

#include "core/TextFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

QByteArray Slurp(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void Spit(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

}  // namespace

TEST(FilesText, SplitsEveryKindOfLineEnd) {
  struct Case { QByteArray bytes; QStringList lines; };
  const Case cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\n", {"a"}},
      {"a\r\nb", {"a", "b"}},
      {"a\nb\n", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\r\rb", {"a", "", "b"}},       // two CRs are two line ends
      {"a\n\r\nb", {"a", "", "b"}},
      {"\r\n", {""}},
      {"\r\n\r\n", {"", ""}},
      {"x\r\n\r\ny\r\n", {"x", "", "y"}},  // a blank line in the middle stays
      {"a\r\n\r\n", {"a", ""}},            // so does a blank last line
  };
  for (const Case& c : cases) EXPECT_EQ(core::DecodeLines(c.bytes), c.lines) << c.bytes.toHex().constData();
}

TEST(FilesText, ReadsUtf8AndFallsBackToWindows1251) {
  // "Фото №" in UTF-8, with and without a byte-order mark, and in Windows-1251.
  const QString photo = QStringLiteral("Фото №");
  EXPECT_EQ(core::DecodeLines(photo.toUtf8() + "\r\n"), QStringList{photo});
  EXPECT_EQ(core::DecodeLines("\xEF\xBB\xBF" + photo.toUtf8()), QStringList{photo});
  EXPECT_EQ(core::DecodeLines("\xD4\xEE\xF2\xEE \xB9\r\nD:\\Out\r\n"), (QStringList{photo, "D:\\Out"}));
  // One byte that breaks UTF-8 makes the whole file Windows-1251.
  EXPECT_EQ(core::DecodeLines("\xD0\x9F\r\n\xCF"), (QStringList{QStringLiteral("Рџ"), QStringLiteral("П")}));
}

TEST(FilesText, WritesUtf8WithCrLfAfterEveryLine) {
  EXPECT_EQ(core::EncodeLines({}), QByteArray());
  EXPECT_EQ(core::EncodeLines({""}), QByteArray("\r\n"));
  EXPECT_EQ(core::EncodeLines({QStringLiteral("Ж"), "", "b"}), QByteArray("\xD0\x96\r\n\r\nb\r\n"));

  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("список.lst"));
  const QStringList lines{QStringLiteral("/home/я/фото 1.jpg"), "", "last"};
  core::WriteTextLines(path, lines);
  EXPECT_EQ(core::ReadTextLines(path), lines);
  EXPECT_EQ(Slurp(path), core::EncodeLines(lines));
}

TEST(FilesText, ReplacesTheTargetWholeAndLeavesNoTemporaryFile) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath("a.qzp");
  Spit(path, QByteArray(5000, 'x'));
  core::WriteTextLines(path, {"short"});
  EXPECT_EQ(Slurp(path), QByteArray("short\r\n"));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"a.qzp"});
}

TEST(FilesText, ErrorsNameTheFile) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString missing = dir.filePath("нет.lst");
  try {
    core::ReadTextLines(missing);
    FAIL() << "no error for a missing file";
  } catch (const std::runtime_error& e) {
    EXPECT_TRUE(QString::fromUtf8(e.what()).contains(missing)) << e.what();
  }
  const QString unwritable = dir.filePath("no/such/folder/x.lst");
  try {
    core::WriteTextLines(unwritable, {"a"});
    FAIL() << "no error for a file in a missing folder";
  } catch (const std::runtime_error& e) {
    EXPECT_TRUE(QString::fromUtf8(e.what()).contains(unwritable)) << e.what();
  }
  // A directory in the target's place is refused and stays a directory.
  ASSERT_TRUE(QDir(dir.path()).mkdir("taken"));
  EXPECT_THROW(core::WriteFileAtomically(dir.filePath("taken"), "x"), std::runtime_error);
  EXPECT_TRUE(QFileInfo(dir.filePath("taken")).isDir());
}
