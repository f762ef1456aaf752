// The thumbnail tests need one QApplication for the whole program (offscreen platform).
#include <gtest/gtest.h>

#include <QApplication>

#include "thumbs/ThumbnailView.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  // A box no test asked for fails that test instead of waiting for a click.
  thumbs::TTHumbview::SetMessageBox(
      [](QWidget*, const QString& text) { ADD_FAILURE() << "unexpected message box: " << text.toStdString(); });
  return RUN_ALL_TESTS();
}
