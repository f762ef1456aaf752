#include "core/RecentList.h"

#include "core/TextFiles.h"
#include "core/WindowSettings.h"

namespace core {

RecentList RecentList::FromDirsLines(const QStringList& lines) {
  RecentList list;
  const QStringList paths = ParseDirsList(lines);
  if (!paths.isEmpty()) list.captions_ = paths;
  return list;
}

bool RecentList::IsPlaceholder(int index) const {
  return index >= 0 && index < Count() && captions_.at(index) == Placeholder();
}

void RecentList::AddToRecent(const QString& name) {
  const int c = Count();
  if (c >= kMaxItems) {
    // The oldest caption drops out.
    captions_.removeLast();
    captions_.prepend(name);
  } else if (c >= 2 || (c == 1 && captions_.front() != Placeholder())) {
    captions_.prepend(name);
  } else {
    captions_ = QStringList{name};
  }
  icon_ = 0;
}

void RecentList::MarkOpened(int index) {
  if (index >= 0 && index < Count()) icon_ = index;
}

RecentList ReadRecentFile(const QString& path) { return RecentList::FromDirsLines(ReadTextLines(path)); }

void WriteRecentFile(const QString& path, const RecentList& list) { WriteTextLines(path, list.DirsLines()); }

}  // namespace core
