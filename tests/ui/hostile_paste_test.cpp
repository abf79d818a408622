// Whatever another program leaves on the clipboard, a paste through the menu or Ctrl+V keeps at
// most the line's limit, loses nothing of it the line could hold, and Return on it still ends in
// an answer, a status message or an error box.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <algorithm>

#include "tests/ui/window_fixture.h"

namespace {

constexpr int kLineLimit = 32767;

QString withUnit(char16_t unit) {
  return QStringLiteral("1+") + QChar(unit) + QStringLiteral("2");
}

}  // namespace

class HostilePasteTest : public QObject {
  Q_OBJECT

  pekano::testing::WindowFixture f;

  void paste(const QString& how) const {
    if (how == "menu") {
      f.clickMenu("pasteAction");
    } else {
      QTest::keyClick(f.edit(), Qt::Key_V, Qt::ControlModifier);
    }
  }

 private slots:
  void init() { QVERIFY(f.open()); }
  void cleanup() { f.close(); }

  void pasteKeepsWhatTheLineCanHold_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("clipboard");
    const QList<std::pair<const char*, QString>> contents{
        {"1 MB of text", QString("12+").repeated(350'000)},
        {"NUL characters", withUnit(0)},
        {"a lone high surrogate", withUnit(0xD800)},
        {"a lone low surrogate", withUnit(0xDC00)},
        {"right-to-left marks", QStringLiteral("\u200F1+\u202E2\u202C")},
        {"emoji", QStringLiteral("1+2😀×３")},
        {"10,000 lines", QString("1\n").repeated(10'000)},
        {"nothing at all", QString()},
    };
    for (const char* how : {"menu", "Ctrl+V"}) {
      for (const auto& [name, text] : contents) {
        QTest::addRow("%s, %s", name, how) << QString(how) << text;
      }
    }
  }
  void pasteKeepsWhatTheLineCanHold() {
    QFETCH(QString, how);
    QFETCH(QString, clipboard);
    f.type("7*");
    QGuiApplication::clipboard()->setText(clipboard);
    paste(how);
    QCOMPARE(f.line(), (QStringLiteral("7*") + clipboard).left(kLineLimit));
    QVERIFY(f.line().size() <= kLineLimit);

    f.pressReturn();
    f.tick(1);
    const bool answered = f.line().contains(u'=');
    const bool statusShown = f.window->windowTitle() != pekano::testing::kStartCaption;
    QVERIFY2(answered || statusShown || !f.failures.isEmpty(), qPrintable(f.line().left(80)));
  }

  // Cut at the limit, a paste leaves out a character whose second half does not fit, instead of
  // leaving half of it in the line.
  void pasteCutAtTheLimitKeepsCharactersWhole_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("menu") << "menu";
    QTest::newRow("Ctrl+V") << "Ctrl+V";
  }
  void pasteCutAtTheLimitKeepsCharactersWhole() {
    QFETCH(QString, how);
    QGuiApplication::clipboard()->setText(QString("1").repeated(kLineLimit - 1) + "😀");
    paste(how);
    QCOMPARE(f.line(), QString("1").repeated(kLineLimit - 1));
  }

  // The context menu's paste takes the same way.
  void contextMenuPasteKeepsCharactersWhole() {
    QGuiApplication::clipboard()->setText(QString("1").repeated(kLineLimit - 1) + "😀");
    QTest::mouseClick(f.edit(), Qt::RightButton, Qt::NoModifier, f.edit()->rect().center());
    QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    const QList<QAction*> commands = menu->actions();
    const auto paste = std::find_if(commands.begin(), commands.end(), [](const QAction* command) {
      return command->text().endsWith(QStringLiteral("Ctrl+V"));
    });
    QVERIFY(paste != commands.end());
    (*paste)->trigger();
    menu->close();
    QCOMPARE(f.line(), QString("1").repeated(kLineLimit - 1));
  }

  // A paste after an answer keeps, after the expression, what the line can still hold.
  void pasteAfterAnAnswerKeepsWhatTheLineCanHold() {
    f.answer("1+2");
    QGuiApplication::clipboard()->setText(QString("+3").repeated(20'000));
    paste("Ctrl+V");
    QCOMPARE(f.line(), (QStringLiteral("1+2") + QString("+3").repeated(20'000)).left(kLineLimit));
    QCOMPARE(f.historyLines(), QStringList{"1+2=3"});
  }
};

QTEST_MAIN(HostilePasteTest)
#include "hostile_paste_test.moc"
