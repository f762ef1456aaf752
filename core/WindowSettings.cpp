/*
 * Translates the window settings between a fixed binary record, its decoded fields and the
 * placement the window uses. Reading goes from file bytes through FromBytes to checked values laid
 * over the defaults; writing goes from a placement through MakeWindowSettings to ToBytes. The raw
 * bytes travel with the record so that those no field covers survive a round trip. Problems with
 * the settings record are returned as text, while the other file functions let exceptions through.
 */
#include "core/WindowSettings.h"

#include "core/TextFiles.h"
#include "editor/Cp1251.h"

#include <QDir>

#include <algorithm>
#include <bit>
#include <cstring>
#include <stdexcept>

namespace core {

namespace {

// Byte offsets in the file. The state takes one byte and 1..3 are padding; each text is a length
// byte plus 10 bytes, hence the step of 11 from 20 to 31 to 42. The last text ends at 52, leaving
// 53..55 as padding.
constexpr size_t kOfsState = 0, kOfsLeft = 4, kOfsTop = 8, kOfsWidth = 12, kOfsHeight = 16;
constexpr size_t kOfsPreview = 20, kOfsViewSide = 31, kOfsLimit = 42;
constexpr int kMaxRecent = 5;

// Lowest byte first, whatever the machine's own order: 8D 03 00 00 is 3 * 256 + 141 = 909.
int32_t GetI32(const uint8_t* p) {
  return std::bit_cast<int32_t>(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 |
                                uint32_t(p[3]) << 24);
}
void PutI32(uint8_t* p, int32_t v) {
  const auto u = std::bit_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) p[i] = uint8_t(u >> (8 * i));
}
// The length byte comes from the file, so it is capped: a value of 200 still reads 10 bytes and
// stays inside the field.
QByteArray GetText(const uint8_t* p) {
  return QByteArray(reinterpret_cast<const char*>(p + 1), std::min<int>(p[0], kSettingsTextCapacity));
}
// Bytes after the text are left untouched, so ToBytes keeps what Raw had there.
void PutText(uint8_t* p, const QByteArray& t) {
  const int len = std::min<int>(int(t.size()), kSettingsTextCapacity);
  p[0] = uint8_t(len);
  std::memcpy(p + 1, t.constData(), size_t(len));
}

// The whole text must be a decimal number; empty text or "12px" sets ok to false.
int ToInt(const QByteArray& text, bool* ok) {
  const QString s = editor::FromCp1251(text);
  return s.toInt(ok, 10);
}

}  // namespace

// The caller guarantees kWindowSettingsSize readable bytes; nothing is validated here.
TWindowSettings TWindowSettings::FromBytes(const uint8_t* b) {
  TWindowSettings r;
  std::memcpy(r.Raw.data(), b, kWindowSettingsSize);
  r.WindowState = b[kOfsState];
  r.Left = GetI32(b + kOfsLeft);
  r.Top = GetI32(b + kOfsTop);
  r.Width = GetI32(b + kOfsWidth);
  r.Height = GetI32(b + kOfsHeight);
  r.PreviewHeight = GetText(b + kOfsPreview);
  r.ViewSide = GetText(b + kOfsViewSide);
  r.LimitIndex = GetText(b + kOfsLimit);
  return r;
}

QByteArray TWindowSettings::ToBytes() const {
  QByteArray out(qsizetype(kWindowSettingsSize), '\0');
  auto* b = reinterpret_cast<uint8_t*>(out.data());
  // Raw goes first and the fields over it; the other order would undo changed fields.
  std::memcpy(b, Raw.data(), kWindowSettingsSize);
  b[kOfsState] = WindowState;
  PutI32(b + kOfsLeft, Left);
  PutI32(b + kOfsTop, Top);
  PutI32(b + kOfsWidth, Width);
  PutI32(b + kOfsHeight, Height);
  PutText(b + kOfsPreview, PreviewHeight);
  PutText(b + kOfsViewSide, ViewSide);
  PutText(b + kOfsLimit, LimitIndex);
  return out;
}

TWindowSettings MakeWindowSettings(const WindowPlacement& p, const TWindowSettings* rawFrom) {
  TWindowSettings r;
  if (rawFrom) r.Raw = rawFrom->Raw;
  r.WindowState = uint8_t(std::clamp(p.windowState, 0, 2));
  r.Left = p.left;
  r.Top = p.top;
  r.Width = p.width;
  r.Height = p.height;
  r.PreviewHeight = QByteArray::number(p.previewHeight).left(kSettingsTextCapacity);
  r.ViewSide = p.listView ? "Left" : "Right";
  r.LimitIndex = QByteArray::number(p.limitIndex).left(kSettingsTextCapacity);
  return r;
}

TWindowSettings DefaultWindowSettings(int screenWidth, int screenHeight) {
  WindowPlacement p;
  // On a 1920 x 1080 screen this gives left (1920 - 909) / 2 = 505 and top (1080 - 616) / 2 = 232.
  // A screen smaller than the window, or the default size 0, gives 0.
  p.left = std::max(0, (screenWidth - p.width) / 2);
  p.top = std::max(0, (screenHeight - p.height) / 2);
  return MakeWindowSettings(p);
}

WindowSettingsRead ParseWindowSettings(const QByteArray& fileBytes, const WindowPlacement& defaults,
                                       const QString& fileName) {
  WindowSettingsRead out;
  out.values = defaults;
  out.record = MakeWindowSettings(defaults);
  // Only a short file is rejected as a whole; bytes beyond the record are ignored.
  if (size_t(fileBytes.size()) < kWindowSettingsSize) {
    out.error = QStringLiteral("Файл настроек окна %1 повреждён: в нём %2 байт, а запись занимает %3")
                    .arg(fileName).arg(fileBytes.size()).arg(kWindowSettingsSize);
    return out;
  }
  const TWindowSettings r = TWindowSettings::FromBytes(reinterpret_cast<const uint8_t*>(fileBytes.constData()));
  // The record stays as read even when a field fails below; only out.values is corrected.
  out.record = r;
  QStringList errors;
  WindowPlacement& v = out.values;

  if (r.WindowState <= 2) v.windowState = r.WindowState;
  else errors << QStringLiteral("неверное состояние окна %1").arg(r.WindowState);
  // Position and size are taken together or not at all, so a bad width also keeps the default
  // position.
  if (r.Width > 0 && r.Height > 0) {
    v.left = r.Left;
    v.top = r.Top;
    v.width = r.Width;
    v.height = r.Height;
  } else {
    errors << QStringLiteral("неверный размер окна %1 x %2").arg(r.Width).arg(r.Height);
  }
  bool ok = false;
  const int preview = ToInt(r.PreviewHeight, &ok);
  if (ok && preview >= 0) v.previewHeight = preview;
  else errors << QStringLiteral("«%1» не является допустимой высотой полосы просмотра").arg(editor::FromCp1251(r.PreviewHeight));
  // Any text other than "Left" means false and is not reported, even if the default was true.
  v.listView = r.ViewSide == "Left";
  const int limit = ToInt(r.LimitIndex, &ok);
  // Valid numbers are 0..6; for 7 the default stays and an error is added.
  if (ok && limit >= 0 && limit < kLimitorItems) v.limitIndex = limit;
  else errors << QStringLiteral("«%1» не является допустимым номером размера обработки").arg(editor::FromCp1251(r.LimitIndex));

  if (!errors.isEmpty()) out.error = QStringLiteral("Файл настроек окна %1: %2").arg(fileName, errors.join(QStringLiteral("; ")));
  return out;
}

WindowSettingsRead ReadWindowSettingsFile(const QString& path, const WindowPlacement& defaults) {
  QByteArray bytes;
  try {
    bytes = ReadFileBytes(path);
  } catch (const std::exception& e) {
    WindowSettingsRead out;
    out.values = defaults;
    out.record = MakeWindowSettings(defaults);
    out.error = QString::fromUtf8(e.what());
    return out;
  }
  // Outside the try block, since bad content comes back in the error field and not as an
  // exception.
  return ParseWindowSettings(bytes, defaults, QDir::toNativeSeparators(path));
}

void WriteWindowSettingsFile(const QString& path, const TWindowSettings& record) {
  WriteFileAtomically(path, record.ToBytes());
}

QString ReadViewFile(const QString& path) {
  const QStringList lines = ReadTextLines(path);
  return lines.isEmpty() ? QString() : lines.front().left(30);
}

// Written without a line end; ReadViewFile still gets "View", as an unfinished last line counts.
void WriteViewFile(const QString& path) { WriteFileAtomically(path, QByteArrayLiteral("View")); }

QStringList ParseDirsList(const QStringList& lines) {
  // Only the first line is compared, and exactly; "Clear" further down is kept as a path. Seven
  // paths give the first five.
  if (lines.isEmpty() || lines.front() == QLatin1String("Clear")) return {};
  return lines.mid(0, kMaxRecent);
}

}  // namespace core
