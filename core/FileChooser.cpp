#include "core/FileChooser.h"

#include <QFileDialog>
#include <QGuiApplication>

namespace core {

namespace {

bool Headless() { return QGuiApplication::platformName() == QLatin1String("offscreen"); }

FileChooser RealChooser() {
  FileChooser c;
  c.openFiles = [](QWidget* parent, const QString& title, const QString& filter) {
    if (Headless()) return QStringList();
    return QFileDialog::getOpenFileNames(parent, title, QString(), filter);
  };
  c.openFile = [](QWidget* parent, const QString& title, const QString& start, const QString& filter) {
    if (Headless()) return QString();
    return QFileDialog::getOpenFileName(parent, title, start, filter);
  };
  c.saveFile = [](QWidget* parent, const QString& title, const QString& start, const QString& filter) {
    if (Headless()) return QString();
    // The dialog must not add an extension or ask about replacing: the caller decides both.
    return QFileDialog::getSaveFileName(parent, title, start, filter, nullptr, QFileDialog::DontConfirmOverwrite);
  };
  c.folder = [](QWidget* parent, const QString& title, const QString& start) {
    if (Headless()) return QString();
    return QFileDialog::getExistingDirectory(parent, title, start);
  };
  return c;
}

FileChooser& Current() {
  static FileChooser current = RealChooser();
  return current;
}

}  // namespace

const FileChooser& Chooser() { return Current(); }

FileChooser SetChooser(FileChooser chooser) {
  const FileChooser real = RealChooser();
  if (!chooser.openFiles) chooser.openFiles = real.openFiles;
  if (!chooser.openFile) chooser.openFile = real.openFile;
  if (!chooser.saveFile) chooser.saveFile = real.saveFile;
  if (!chooser.folder) chooser.folder = real.folder;
  FileChooser previous = Current();
  Current() = std::move(chooser);
  return previous;
}

}  // namespace core
