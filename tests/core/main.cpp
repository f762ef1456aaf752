// GUI tests need one QApplication for the whole program (offscreen platform). A message box
// or modal dialog that no test answers fails the test that opened it and closes at once,
// instead of waiting for a click nobody can give.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>

#include "editor/Guard.h"
#include "editor/Modal.h"

#include "metafile/Metafile.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  metafile::InstallDecoder();
  ::testing::InitGoogleTest(&argc, argv);
  editor::SetMessageBoxHandler([](editor::BoxKind, const QString& text, QMessageBox::StandardButtons buttons) {
    ADD_FAILURE() << "a message box nobody answers: " << text.toStdString();
    return buttons.testFlag(QMessageBox::Cancel) ? QMessageBox::Cancel
           : buttons.testFlag(QMessageBox::No)   ? QMessageBox::No
                                                 : QMessageBox::Ok;
  });
  editor::SetModalRunner([](QDialog& dialog) {
    ADD_FAILURE() << "a dialog nobody answers: " << dialog.windowTitle().toStdString();
    return int(QDialog::Rejected);
  });
  return RUN_ALL_TESTS();
}
