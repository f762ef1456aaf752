// GUI tests need one QApplication for the whole program (offscreen platform).
#include <gtest/gtest.h>

#include <QApplication>

#include "metafile/Metafile.h"

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
  QApplication app(argc, argv);
  metafile::InstallDecoder();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
