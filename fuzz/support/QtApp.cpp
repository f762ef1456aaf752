#include "support/QtApp.h"

#include <QApplication>
#include <QGuiApplication>

#include <cstdlib>

namespace fuzz {

namespace {

template <class App>
void Ensure() {
  if (QCoreApplication::instance()) return;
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
