#include <QApplication>
#include <QTimer>

#include "core/Forms.h"
#include "core/MainForm.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  core::SetProgramFolder(QCoreApplication::applicationDirPath() + QLatin1Char('/'));
  core::CreateForms();
  core::MainForm->show();
  // The first activation runs once every window exists and the main window is up.
  QTimer::singleShot(0, core::MainForm, [] { core::MainForm->FormActivate(); });
  const int rc = app.exec();
  core::DestroyForms();
  return rc;
}
