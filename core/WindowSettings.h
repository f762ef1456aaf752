#pragma once
// The main window's settings files in the program folder: "CForm.atp" (placement and two
// view choices, one 56-byte record), "View.atp" (read and written, content unused) and
// "Dirs.lst" (recent projects, one path per line).
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <cstddef>
#include <cstdint>

namespace core {

constexpr size_t kWindowSettingsSize = 56;
constexpr int kSettingsTextCapacity = 10;

// Designed values used at a first start and for whatever a settings file fails to give.
constexpr int kDesignedClientWidth = 909;
constexpr int kDesignedClientHeight = 616;
constexpr int kDesignedPreviewHeight = 257;
constexpr int kLimitorItems = 7;

struct TWindowSettings {
  uint8_t WindowState = 0;  // 0 normal, 1 minimised, 2 maximised
  int32_t Left = 0, Top = 0, Width = 0, Height = 0;
  // Windows-1251 bytes, at most 10.
  QByteArray PreviewHeight, ViewSide, LimitIndex;
  // Bytes as read; padding and the bytes after each text's length are written back from here.
  std::array<uint8_t, kWindowSettingsSize> Raw{};

  static TWindowSettings FromBytes(const uint8_t* bytes);
  QByteArray ToBytes() const;
};

// The record of a first start: the designed client size as the outer size, centred on a
// screen of the given size, strip 257 high, thumbnails, first size-limit item.
TWindowSettings DefaultWindowSettings(int screenWidth = 0, int screenHeight = 0);

// What the main window applies.
struct WindowPlacement {
  int windowState = 0;
  int left = 0, top = 0, width = kDesignedClientWidth, height = kDesignedClientHeight;
  int previewHeight = kDesignedPreviewHeight;
  bool listView = false;  // ViewSide exactly "Left"
  int limitIndex = 0;
};

struct WindowSettingsRead {
  WindowPlacement values;  // the defaults given, overlaid with every field that was readable
  TWindowSettings record;  // the record as read (the defaults' record when none could be read)
  QString error;           // empty when everything was read; else one text for one error box
};

// Builds the record to write at closing (texts cut to 10 characters). rawFrom, when given,
// supplies the padding bytes of the record read at start.
TWindowSettings MakeWindowSettings(const WindowPlacement& p, const TWindowSettings* rawFrom = nullptr);

WindowSettingsRead ParseWindowSettings(const QByteArray& fileBytes, const WindowPlacement& defaults,
                                       const QString& fileName = QStringLiteral("CForm.atp"));
// Reads "CForm.atp"; a missing or unreadable file gives the defaults and the error text.
WindowSettingsRead ReadWindowSettingsFile(const QString& path, const WindowPlacement& defaults);
void WriteWindowSettingsFile(const QString& path, const TWindowSettings& record);

// "View.atp": the first 30 characters of its first line (unused by the program).
QString ReadViewFile(const QString& path);
void WriteViewFile(const QString& path);

// The recent-project paths that "Dirs.lst" names, newest first: none when the file is empty
// or starts with "Clear", at most the first five.
QStringList ParseDirsList(const QStringList& lines);

}  // namespace core
