#include "app/command_line.h"

#include <QByteArray>
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <cstdio>

namespace pekano {
namespace {

// What the terminal is told, in the two languages a reader may have asked for.
struct TerminalTexts {
  const char* help;
  const char* leftoverArgument;  // %1: the argument
};

constexpr TerminalTexts kEnglish = {
    R"(Usage: pekano [options]
A small desktop calculator with a Japanese interface that stays above other
windows. Type or paste an expression (full-width Japanese digits and signs are
welcome) and press Return: the line is rewritten as the expression, "=" and
the result.

Options:
  -h, --help     Show this help and exit.
  -v, --version  Show the version and exit.

Qt's own options, such as -platform xcb, are accepted too. See pekano(1).
)",
    "pekano: unknown argument: %1\nTry 'pekano --help'.\n",
};

constexpr TerminalTexts kJapanese = {
    R"(使い方: pekano [オプション]
いつも手前に表示される小さな電卓です。式を入力するか貼り付けてリターンキーを
押すと、その行が式、「=」、答えに書き換わります。全角の数字や記号もそのまま
計算できます。

オプション:
  -h, --help     この説明を表示して終了します。
  -v, --version  バージョンを表示して終了します。

-platform xcb のような Qt 自身のオプションも使えます。詳しくは pekano(1) を
ご覧ください。
)",
    "pekano: 使えない引数です: %1\n'pekano --help' で使い方を表示します。\n",
};

// The window is Japanese whatever the locale; the terminal's texts follow the messages locale,
// the same choice man makes between the two manual pages.
const TerminalTexts& terminalTexts() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const QByteArray value = qgetenv(name);
    if (!value.isEmpty()) return value.startsWith("ja") ? kJapanese : kEnglish;
  }
  return kEnglish;
}

void print(std::FILE* stream, const QString& text) {
  std::fputs(text.toUtf8().constData(), stream);
}

}  // namespace

std::optional<int> answerInformationRequest(int argc, char* argv[]) {
  // A start from the launcher has no arguments: nothing to read.
  if (argc < 2) return std::nullopt;
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments.append(QString::fromLocal8Bit(argv[i]));

  QCommandLineParser parser;
  // Qt's own options are words after a single dash; read as letters, -reverse would hold a -v.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
  const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
  parser.addOption(help);
  parser.addOption(version);
  // Qt's options are unknown to this parser and are left for the application object to take, so
  // the parse's own verdict does not count here; rejectLeftoverArguments judges what remains.
  parser.parse(arguments);

  if (parser.isSet(help)) {
    print(stdout, QString::fromUtf8(terminalTexts().help));
    return 0;
  }
  if (parser.isSet(version)) {
    print(stdout, QStringLiteral("pekano " PEKANO_VERSION "\n"));
    return 0;
  }
  return std::nullopt;
}

std::optional<int> rejectLeftoverArguments() {
  const QStringList arguments = QCoreApplication::arguments();
  if (arguments.size() < 2) return std::nullopt;
  print(stderr, QString::fromUtf8(terminalTexts().leftoverArgument).arg(arguments.at(1)));
  return 1;
}

}  // namespace pekano
