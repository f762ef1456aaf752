#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow w;
  w.setWindowTitle("Tarnelo");
  w.resize(909, 616);
  w.show();
  return app.exec();
}
