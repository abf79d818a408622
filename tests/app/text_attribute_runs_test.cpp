// The attribute runs the accessibility guard gives a screen reader in place of Qt's.
#include "app/text_attribute_runs.h"

#include <QAccessible>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

using pekano::AttributeRun;
using pekano::correctedAttributeRun;

class TextAttributeRunsTest : public QObject {
  Q_OBJECT

 private slots:
  void everyCharacterOfALineEditIsInTheOneRunOfTheWholeText() {
    QLineEdit line(QStringLiteral("8*3=24"));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&line);
    for (int offset = 0; offset < 6; ++offset) {
      const std::optional<AttributeRun> run = correctedAttributeRun(accessible, offset);
      QVERIFY2(run, qPrintable(QString::number(offset)));
      QCOMPARE(run->start, 0);
      QCOMPARE(run->end, 6);
    }
  }

  // Where no character stands, Qt's answer stands.
  void offsetsOutsideTheTextAreLeftToQt() {
    QLineEdit line(QStringLiteral("1/0"));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&line);
    QVERIFY(!correctedAttributeRun(accessible, 3));
    QVERIFY(!correctedAttributeRun(accessible, -1));
    QLineEdit empty;
    QVERIFY(!correctedAttributeRun(QAccessible::queryAccessibleInterface(&empty), 0));
    QVERIFY(!correctedAttributeRun(nullptr, 0));
  }

  // A text with real attributes, such as the history box, reports its runs rightly.
  void otherTextsKeepQtsRuns() {
    QPlainTextEdit box(QStringLiteral("1+2=3"));
    QVERIFY(!correctedAttributeRun(QAccessible::queryAccessibleInterface(&box), 0));
  }
};

QTEST_MAIN(TextAttributeRunsTest)
#include "text_attribute_runs_test.moc"
