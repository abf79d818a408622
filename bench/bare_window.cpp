// The yardstick for start-up time and memory: the least a Qt Widgets program can show, a main
// window holding one empty line edit, with nothing of the calculator in it.
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setCentralWidget(new QLineEdit(&window));
  window.show();
  return app.exec();
}
