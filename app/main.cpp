#include <QApplication>
#include <QIcon>
#include <QTimer>

#include "core/AboutBox.h"
#include "core/Forms.h"
#include "core/MainForm.h"
#include "metafile/Metafile.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  app.setWindowIcon(QIcon(core::ProgramIcon(32)));
  metafile::InstallDecoder();
  core::SetProgramFolder(QCoreApplication::applicationDirPath() + QLatin1Char('/'));
  core::CreateForms();
  core::MainForm->show();
  // The first activation runs once every window exists and the main window is up.
  QTimer::singleShot(0, core::MainForm, [] { core::MainForm->FormActivate(); });
  const int rc = app.exec();
  core::DestroyForms();
  return rc;
}
