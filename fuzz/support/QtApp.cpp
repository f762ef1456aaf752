#include "support/QtApp.h"

#include <QApplication>
#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

namespace fuzz {

namespace {

// Qt's warnings about what fuzzed input asks (a file name holding a zero byte, an unknown
// font) would fill the run's log; critical and fatal messages still show.
void Quiet(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type == QtDebugMsg || type == QtInfoMsg || type == QtWarningMsg) return;
  std::fprintf(stderr, "%s\n", qPrintable(text));
  if (type == QtFatalMsg) std::abort();
}

template <class App>
void Ensure() {
  if (QCoreApplication::instance()) return;
  qInstallMessageHandler(Quiet);
  if (!std::getenv("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "fuzz";
  static char* argv[] = {name, nullptr};
  new App(argc, argv);  // lives as long as the process
}

}  // namespace

void EnsureGuiApplication() { Ensure<QGuiApplication>(); }
void EnsureWidgetApplication() { Ensure<QApplication>(); }

}  // namespace fuzz
