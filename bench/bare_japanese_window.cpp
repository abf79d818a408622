// The second yardstick: the bare window again, its line showing the captions the calculator's
// menu bar shows at start-up, in the IPA Gothic the calculator uses. Its cost over the bare
// window is what showing Japanese text costs any Qt program: the face's glyphs, read from a
// font file of 6 MB, and the fonts it is drawn at.
#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QFont font = QApplication::font();
  font.setFamily(QStringLiteral("IPAPGothic"));
  QApplication::setFont(font);
  QMainWindow window;
  auto* line = new QLineEdit(
      QStringLiteral("閉じる 式の消去 式の貼り付け 答えのコピー 履歴の消去 キーボードの表示"),
      &window);
  window.setCentralWidget(line);
  window.resize(550, 50);
  window.show();
  return app.exec();
}
