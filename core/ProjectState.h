#pragma once
// What the project commands keep between calls beside the main window's widgets: the
// file names of the project open and save dialogs (together they name the save target),
// the recent-projects model with the submenu items made for it, and the window record read
// at start (its padding is written back at closing).
#include <QAction>
#include <QString>

#include <array>

#include "core/RecentList.h"
#include "core/WindowSettings.h"

namespace core {

class ProjectState {
 public:
  // OpenPictureDialog1's file name: the project last opened, full name.
  QString openName;
  // SavePictureDialog1's file name: the name last chosen in "Сохранить как...".
  QString saveName;
  // The project file a Save writes: the open name, else the save name with ".qzp" added
  // when it lacks it. Empty when neither is set.
  QString SaveTarget() const;

  RecentList recent;
  // The four further items of the recent submenu (N15 is the first item).
  std::array<QAction*, RecentList::kMaxItems - 1> created{};
  TWindowSettings windowRecord;
  bool haveWindowRecord = false;
};

// The name Save As writes for a chosen name: ".qzp" appended unless it already ends in it.
QString ProjectFileName(const QString& chosen);

}  // namespace core
