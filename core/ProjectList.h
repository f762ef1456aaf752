#pragma once
// The arithmetic and file rules of the project list page, apart from its widgets.
#include <QString>
#include <QStringList>

#include <vector>

#include "gfx/Bitmap32.h"

namespace core {

// The picture-open dialog of "Добавить файлы".
QString AddBatchFilter();
// The pictures a folder contributes, by name (sub-folders are not searched).
QStringList ListFolderPictures(const QString& folder);

// The walk that removes selected lines: for each line in order, the position looked at is
// its index minus the lines removed so far. Returns the positions removed, in order, to be
// applied one after another to the list and the thumbnails alike.
std::vector<int> RemovalWalk(const std::vector<bool>& selected);
// The list's selection made from the thumbnails': line k selected iff k is the current
// thumbnail or one of the selected ones.
std::vector<bool> SelectionFromThumbs(int count, int current, const std::vector<int>& selected);

// One resize of the editor's copy of a project picture.
struct ResizeStep {
  int width = 0, height = 0;
  friend bool operator==(const ResizeStep&, const ResizeStep&) = default;
};
// The working-size choice ("Предварительно обрабатывать") and the output size limit.
struct WorkingSize {
  int item = 0;  // Limitor's item index; -1 for none
  bool limitAll = false, byWidth = false, byHeight = false;
  int outW = 0, outH = 0;
};
// The resizes applied to a width × height picture (none: it stays as read).
std::vector<ResizeStep> WorkingSizeSteps(const WorkingSize& choice, int width, int height);

// Status panel 1 for a shown project file: its name without the folder, " - ", W " x " H.
QString PictureStatusText(const QString& path, int width, int height);

// Reads a project file as the strip shows it (full size); throws with the loader's text.
gfx::Bitmap32 ReadProjectPicture(const QString& path);

}  // namespace core
