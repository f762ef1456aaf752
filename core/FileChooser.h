#pragma once
// Every file and folder dialog of the project commands goes through one replaceable
// handler, so a test answers them and no modal dialog ever waits on screen.
#include <QString>
#include <QStringList>
#include <functional>

class QFileDialog;
class QWidget;

namespace core {

struct FileChooser {
  // Several existing files; empty when cancelled.
  std::function<QStringList(QWidget* parent, const QString& title, const QString& filter)> openFiles;
  // One existing file; empty when cancelled. start is the name the dialog shows first.
  std::function<QString(QWidget* parent, const QString& title, const QString& start, const QString& filter)> openFile;
  // A name to save under (it need not exist); empty when cancelled.
  std::function<QString(QWidget* parent, const QString& title, const QString& start, const QString& filter)> saveFile;
  // A folder, starting at start; empty when cancelled.
  std::function<QString(QWidget* parent, const QString& title, const QString& start)> folder;
};

// The handler in use: real dialogs unless a test installed its own. On a platform without a
// screen (offscreen) the real handler answers every dialog as cancelled, since nobody
// could answer it.
const FileChooser& Chooser();
// Installs handlers (empty members fall back to the real dialogs); returns the previous set.
FileChooser SetChooser(FileChooser chooser);

// The picture dialogs (the picture-save dialog and "Добавить файлы") show the selected file
// in a preview panel only when it is an existing file whose extension, in exact letter
// case, is none of ".zul", ".lnk", ".tif" and ".tiff".
bool PreviewShows(const QString& path);
// Adds that preview panel to a dialog that draws its own widgets (not the desktop's).
void AddPicturePreview(QFileDialog& dialog);
// The dialog's preview panel now shows path, or stays empty as the rule says (also for a
// file that cannot be read); for the dialog's selection signal and for tests.
void ShowPicturePreview(QFileDialog& dialog, const QString& path);
// Whether the panel shows a picture now.
bool PreviewShown(const QFileDialog& dialog);

}  // namespace core
