// The metafile player needs a QGuiApplication (fonts); offscreen, with the player
// installed into the picture loader as the program's main() installs it.
#include <gtest/gtest.h>

#include <QGuiApplication>

#include "metafile/Metafile.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  metafile::InstallDecoder();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
