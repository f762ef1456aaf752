#pragma once
// Project commands of the main window that other commands call: opening a project file,
// the recent-projects submenu, and the output settings as one value.
#include <QString>

#include "core/ProjectFiles.h"

namespace core {

class TMainForm;

// Reads a project with its side files, then replaces the file list, the thumbnails, the
// action list and the output settings with it. A missing or damaged file throws before
// anything changes; pictures that cannot be read get blank thumbnails and are named in one
// message afterwards.
void LoadProject(TMainForm& form, const QString& fileName);
// LoadProject with the open dialog's name, then the name joins the recent list when missing.
void OpenProjectFromDialog(TMainForm& form);

// Every item of the recent submenu runs RecentFileClick.
void HookRecentItems(TMainForm& form);
bool IsNotInRecent(TMainForm& form, const QString& name);
void AddToRecent(TMainForm& form, const QString& name);
// RecentFileClick for one item of the submenu (0 is N15).
void RecentItemClick(TMainForm& form, int item);
// The submenu's items as shown: captions and which one carries the icon.
QStringList RecentCaptions(TMainForm& form);
int RecentIconItem(TMainForm& form);

// The output page's controls as settings, and back (no change handler runs).
OutputSettings OutputFromControls(const TMainForm& form);
void ApplyOutputToControls(TMainForm& form, const OutputSettings& s);

}  // namespace core
