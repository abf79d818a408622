// The icon built into the program: every size a desktop asks a window for, the picture the
// package's SVG draws.
#include "app/program_icon.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QTest>

class ProgramIconTest : public QObject {
  Q_OBJECT

 private slots:
  void holdsEverySizeFrom16To128() {
    const QList<QSize> expected{{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}, {128, 128}};
    QCOMPARE(pekano::programIcon().availableSizes(), expected);
  }

  // At 128 pixels the picture is the SVG's own size: its places and colours can be read off it.
  void showsTheCalculatorOfTheSvg_data() {
    QTest::addColumn<QPoint>("place");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("outside the case") << QPoint(4, 64) << QColor(0, 0, 0, 0);
    QTest::newRow("the line") << QPoint(40, 30) << QColor(0xe4, 0xf2, 0xe7);
    QTest::newRow("a digit key") << QPoint(34, 60) << QColor(0xe9, 0xee, 0xf3);
    QTest::newRow("the plus key") << QPoint(90, 55) << QColor(0xf2, 0x99, 0x4a);
    QTest::newRow("the plus sign") << QPoint(94, 60) << QColor(0xff, 0xff, 0xff);
  }
  void showsTheCalculatorOfTheSvg() {
    QFETCH(QPoint, place);
    QFETCH(QColor, colour);
    const QImage image = pekano::programIcon()
                             .pixmap(QSize(128, 128))
                             .toImage()
                             .convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(image.size(), QSize(128, 128));
    QCOMPARE(image.pixelColor(place), colour);
  }
};

QTEST_MAIN(ProgramIconTest)
#include "program_icon_test.moc"
