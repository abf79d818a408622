// Qt's own texts in the window, the context menus of the expression line and the history box,
// are Japanese whatever the system locale asks for, and stay English (with the program working)
// when Qt's catalogue is not installed.
#include "ui/japanese_translations.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <functional>
#include <memory>

#include "tests/ui/window_fixture.h"

namespace pekano::testing {
namespace {

// The texts a context menu shows, without the separators and without the shortcuts after the
// tab: those follow the platform (redo is Ctrl+Y on one, Ctrl+Shift+Z on another).
QStringList menuTexts(const QMenu& menu) {
  QStringList texts;
  for (const QAction* action : menu.actions()) {
    if (!action->isSeparator()) texts.append(action->text().section(u'\t', 0, 0));
  }
  return texts;
}

// The standard menu of an editable line or text box with a selection, as the catalogue
// qtbase_ja.qm has it; the letters in brackets are the keys that choose the command.
const QStringList kJapaneseEditMenu = {
    QStringLiteral("元に戻す(&U)"), QStringLiteral("やり直す(&R)"), QStringLiteral("切り取り(&T)"),
    QStringLiteral("コピー(&C)"),   QStringLiteral("貼り付け(&P)"), QStringLiteral("削除"),
    QStringLiteral("すべてを選択")};
const QStringList kEnglishEditMenu = {QStringLiteral("&Undo"),     QStringLiteral("&Redo"),
                                      QStringLiteral("Cu&t"),      QStringLiteral("&Copy"),
                                      QStringLiteral("&Paste"),    QStringLiteral("Delete"),
                                      QStringLiteral("Select All")};

// The texts of a standard context menu, made while the editor it belongs to still exists.
using MenuReader = std::function<QStringList()>;

QStringList lineMenu() {
  QLineEdit line(QStringLiteral("1+2=3"));
  line.selectAll();
  const std::unique_ptr<QMenu> menu(line.createStandardContextMenu());
  return menuTexts(*menu);
}

QStringList textBoxMenu() {
  QPlainTextEdit box(QStringLiteral("1+2=3"));
  box.selectAll();
  const std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
  return menuTexts(*menu);
}

}  // namespace

class JapaneseTranslationsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // The run's environment asks for English; the catalogue must be chosen regardless.
    const QStringList wanted = QLocale::system().uiLanguages();
    QVERIFY2(!wanted.join(u' ').contains(QLatin1String("ja")), qPrintable(wanted.join(u' ')));
  }

  void cleanup() {
    if (translator_ != nullptr) {
      QCoreApplication::removeTranslator(translator_);
      delete translator_;
      translator_ = nullptr;
    }
  }

  void standardMenus_data() {
    QTest::addColumn<MenuReader>("readMenu");
    QTest::newRow("line") << MenuReader(lineMenu);
    QTest::newRow("text box") << MenuReader(textBoxMenu);
  }

  void standardMenus() {
    QFETCH(MenuReader, readMenu);
    translator_ = installJapaneseTranslations();
    QVERIFY2(translator_ != nullptr, "qtbase_ja.qm not found (scripts/setup installs it)");
    QCOMPARE(readMenu(), kJapaneseEditMenu);
  }

  void missingCatalogueKeepsQtsEnglish() {
    QTemporaryDir empty;
    QVERIFY(empty.isValid());
    translator_ = installJapaneseTranslations(empty.path());
    QCOMPARE(translator_, nullptr);
    QCOMPARE(lineMenu(), kEnglishEditMenu);
  }

  // A right click on the window's line and, once it shows, its history box opens the menu a
  // user sees.
  void rightClickInTheWindow() {
    translator_ = installJapaneseTranslations();
    QVERIFY(translator_ != nullptr);
    WindowFixture fixture;
    QVERIFY(fixture.open());
    QLineEdit* line = fixture.edit();
    QPlainTextEdit* history = fixture.history();
    QTest::keyClicks(line, QStringLiteral("1+2"));
    QTest::keyClick(line, Qt::Key_Return);
    QTest::keyClicks(line, QStringLiteral("*4"));
    QVERIFY(QTest::qWaitFor([history] { return history->isVisible(); }));

    for (QWidget* target : {static_cast<QWidget*>(line), history->viewport()}) {
      QTest::mouseClick(target, Qt::RightButton, Qt::NoModifier, target->rect().center());
      QVERIFY(QTest::qWaitFor(
          [] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; }));
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      const QStringList texts = menuTexts(*menu);
      menu->close();
      QVERIFY(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }));
      QCOMPARE(texts, kJapaneseEditMenu);
    }
  }

 private:
  QTranslator* translator_ = nullptr;
};

}  // namespace pekano::testing

QTEST_MAIN(pekano::testing::JapaneseTranslationsTest)
#include "japanese_translations_test.moc"
