#pragma once
// The recent-projects submenu as a model: up to five captions, newest first, item 0 being
// the designed item whose caption is "Empty" while no project is listed. The main window's
// submenu mirrors Captions() and IconIndex().
#include <QString>
#include <QStringList>

namespace core {

class RecentList {
 public:
  static constexpr int kMaxItems = 5;
  static QString Placeholder() { return QStringLiteral("Empty"); }

  RecentList() = default;
  // From the lines of "Dirs.lst" ("Clear", no line: the placeholder alone; more than five:
  // the first five).
  static RecentList FromDirsLines(const QStringList& lines);

  const QStringList& Captions() const { return captions_; }
  int Count() const { return int(captions_.size()); }
  // The item carrying the icon of the project last added or opened; -1 for none.
  int IconIndex() const { return icon_; }
  bool IsPlaceholder(int index) const;

  // True iff no item has exactly this caption (case-sensitive).
  bool IsNotInRecent(const QString& name) const { return !captions_.contains(name); }
  // Puts name on top; does not look for it among the items (callers ask IsNotInRecent).
  void AddToRecent(const QString& name);
  // A click on an item moves the icon there.
  void MarkOpened(int index);

  // The lines "Dirs.lst" gets: every caption in order.
  QStringList DirsLines() const { return captions_; }

 private:
  QStringList captions_{Placeholder()};
  int icon_ = -1;
};

// "Dirs.lst" on disk. Reading a missing or unreadable file throws (the caller reports it once
// and keeps the placeholder).
RecentList ReadRecentFile(const QString& path);
void WriteRecentFile(const QString& path, const RecentList& list);

}  // namespace core
