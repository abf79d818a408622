#include "ui/calculator_window.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLayout>
#include <QMenuBar>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <initializer_list>
#include <utility>

#include "ui/check_messages.h"
#include "ui/command_menu_bar.h"
#include "ui/expression_line.h"
#include "ui/history_box.h"
#include "ui/japanese_font.h"
#include "ui/keypad_panel.h"
#include "ui/menu_commands.h"
#include "ui/screen_reader_announcement.h"
#include "ui/texts.h"

namespace pekano {
namespace {

bool changesGeometryOrVisibility(QEvent::Type type) {
  switch (type) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
      return true;
    default:
      return false;
  }
}

}  // namespace

CalculatorWindow::CalculatorWindow(std::unique_ptr<ErrorReporter> reporter, QWidget* parent)
    : QMainWindow(parent),
      reporter_(reporter ? std::move(reporter) : std::make_unique<MessageBoxReporter>(this)) {
  createControls();
  createMenu();
  statusTimer_ = new QTimer(this);
  statusTimer_->setObjectName(QStringLiteral("statusTimer"));
  statusTimer_->setSingleShot(true);
  statusTimer_->setInterval(kStatusDelay);
  connect(statusTimer_, &QTimer::timeout, this, &CalculatorWindow::showPendingStatus);
  // The window always takes the size of its visible controls plus the menu bar.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  setStartUpState();
}

CalculatorWindow::~CalculatorWindow() {
  // The controls go before the state their handlers use.
  for (QWidget* control : std::initializer_list<QWidget*>{line_, history_, keypad_}) {
    control->removeEventFilter(this);
  }
  disconnect(line_, nullptr, this, nullptr);
  disconnect(keypad_, nullptr, this, nullptr);
}

void CalculatorWindow::createControls() {
  auto* client = new QWidget(this);
  setCentralWidget(client);

  line_ = new ExpressionLine(client);
  line_->setObjectName(QStringLiteral("expressionLine"));
  line_->setAccessibleName(texts::kLineName);
  line_->setGeometry(0, 0, layout::kWidth, layout::kLineHeight);
  line_->setFont(japaneseGothic(layout::kLineFontPixels));
  connect(line_, &ExpressionLine::answerRequested, this, &CalculatorWindow::answer);
  connect(line_, &ExpressionLine::pasteRefused, this,
          [this] { showStatusMessage(texts::kPasteTooLongMessage); });

  history_ = new HistoryBox(layout::kWidth, *line_, client);
  history_->setObjectName(QStringLiteral("historyBox"));
  history_->setAccessibleName(texts::kHistoryName);
  history_->verticalScrollBar()->setAccessibleName(texts::kHistoryScrollBarName);
  history_->horizontalScrollBar()->setAccessibleName(texts::kHistoryHorizontalScrollBarName);
  // The first edit of an answer line moves it into the history; what the user clears from the
  // history, Up no longer brings back.
  connect(line_, &ExpressionLine::answerLeft, history_, &HistoryBox::record);
  connect(history_, &HistoryBox::cleared, line_, &ExpressionLine::forgetAnswered);

  keypad_ = new KeypadPanel(layout::kWidth, *line_, *history_, client);
  keypad_->setObjectName(QStringLiteral("keypadPanel"));
  keypad_->setAccessibleName(texts::kKeypadName);
  connectKeypad();

  setTabOrder(line_, history_);
  line_->setFocus();
  for (QWidget* control : std::initializer_list<QWidget*>{line_, history_, keypad_}) {
    control->installEventFilter(this);
  }
}

void CalculatorWindow::connectKeypad() {
  // A key that edits the line withdraws a status message still to come, before its edit; AC
  // leaves the message.
  connect(keypad_, &KeypadPanel::insertRequested, this, &CalculatorWindow::withdrawPendingStatus);
  connect(keypad_, &KeypadPanel::deleteBeforeRequested, this,
          &CalculatorWindow::withdrawPendingStatus);
  connect(keypad_, &KeypadPanel::insertRequested, line_, &ExpressionLine::insertAtCaret);
  connect(keypad_, &KeypadPanel::deleteBeforeRequested, line_, &ExpressionLine::deleteBeforeCaret);
  connect(keypad_, &KeypadPanel::clearRequested, line_, &ExpressionLine::clearFromKeypad);
  connect(keypad_, &KeypadPanel::evaluateRequested, this, &CalculatorWindow::answerFromKeypad);
}

void CalculatorWindow::createMenu() {
  auto* bar = new CommandMenuBar(this);
  setMenuBar(bar);
  const auto addCommand = [this, bar](MenuCommandId id, auto handler) {
    const MenuCommand& command = menuCommand(id);
    QAction* action = bar->addCommand(*command.caption, shortcutsOf(command));
    action->setObjectName(objectNameOf(command));
    connect(action, &QAction::triggered, this, handler);
    return action;
  };
  menuBar()->setFont(japaneseGothic(layout::kMenuFontPixels));
  menuBar()->setAccessibleName(texts::kMenuBarName);
  addCommand(MenuCommandId::Close, &CalculatorWindow::close);
  addCommand(MenuCommandId::ClearLine, &CalculatorWindow::clearLine);
  addCommand(MenuCommandId::Paste, &CalculatorWindow::pasteExpression);
  addCommand(MenuCommandId::CopyAnswer, &CalculatorWindow::copyAnswer);
  addCommand(MenuCommandId::ClearHistory, &CalculatorWindow::clearHistory);
  toggleKeypadAction_ = addCommand(MenuCommandId::ToggleKeypad, &CalculatorWindow::toggleKeypad);
}

void CalculatorWindow::setStartUpState() {
  setWindowTitle(texts::kStartCaption);
  // Set before the window is first shown, so keeping it on top neither activates, moves nor
  // resizes it. The window's size is fixed, so its title bar offers minimise and close but no
  // maximise; naming the buttons it has is what keeps Qt from offering them all.
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                 Qt::WindowStaysOnTopHint);
  fitToControls();
}

void CalculatorWindow::answer() {
  // An answer line that has not changed since it was answered is answered already: answering
  // it again would only copy it into the history once more.
  if (line_->answerShowing()) return;
  applyOutcome(answerExpression(line_->text().toStdU16String()));
}

void CalculatorWindow::applyOutcome(const AnswerOutcome& outcome) {
  switch (outcome.kind) {
    case AnswerKind::Nothing:
      return;
    case AnswerKind::CheckFailed:
      scheduleStatus(checkFailureMessage(outcome));
      return;
    case AnswerKind::Answered:
    case AnswerKind::Failed:
      break;
  }
  withdrawPendingStatus();
  const QString expression = QString::fromStdU16String(outcome.expression);
  line_->writeText(expression, static_cast<int>(expression.size()));
  setWindowTitle(texts::kPromptCaption);
  line_->describeStatus({});
  if (outcome.failure) {
    reporter_->reportFailure(QString::fromStdU16String(outcome.failure->text));
    return;
  }
  line_->showAnswer(QString::fromStdU16String(outcome.answerLine));
}

void CalculatorWindow::scheduleStatus(const QString& message) {
  pendingStatus_ = message;
  // A second failed check before the message shows changes the message, not its moment.
  if (!statusTimer_->isActive()) statusTimer_->start();
}

void CalculatorWindow::withdrawPendingStatus() {
  pendingStatus_.reset();
  statusTimer_->stop();
}

void CalculatorWindow::showPendingStatus() {
  if (!pendingStatus_) return;
  showStatusMessage(*std::exchange(pendingStatus_, std::nullopt));
}

void CalculatorWindow::showStatusMessage(const QString& message) {
  setWindowTitle(texts::kStatusCaptionStart + message);
  // A screen reader does not follow the caption; the message becomes the line's description,
  // and is said at once.
  line_->describeStatus(message);
  announceToScreenReader(this, message);
}

void CalculatorWindow::answerFromKeypad() {
  answer();
  // Whatever came of it, an answer, a status message, an error box or nothing at all, the next
  // keys go into the line, at the caret as it was.
  line_->takeFocusKeepingCaret();
}

void CalculatorWindow::clearLine() {
  // The commands that act on the line leave the keyboard there, wherever it was: what the user
  // types next belongs in the line they just emptied or filled. The focus comes first, so that
  // what the command says is said on the line.
  line_->takeFocusKeepingCaret();
  line_->writeText({}, 0);
  announceToScreenReader(this, *menuCommand(MenuCommandId::ClearLine).said);
}

void CalculatorWindow::pasteExpression() {
  line_->takeFocusKeepingCaret();
  switch (line_->pasteIfItFits()) {
    case ExpressionLine::PasteOutcome::Pasted:
      announceToScreenReader(this, texts::kPastedMessage);
      return;
    case ExpressionLine::PasteOutcome::NothingToPaste:
      announceToScreenReader(this, texts::kNothingToPasteMessage);
      return;
    case ExpressionLine::PasteOutcome::TooLong:
      return;  // the status message says it
  }
}

void CalculatorWindow::copyAnswer() {
  // The line, its caret and its selection stay.
  const std::optional<QString> answer = line_->textAfterLastEquals();
  if (!answer) {
    announceToScreenReader(this, texts::kNoAnswerToCopyMessage);
    return;
  }
  QGuiApplication::clipboard()->setText(*answer);
  announceToScreenReader(this, texts::answerCopiedMessage(*answer));
}

void CalculatorWindow::clearHistory() {
  history_->clearHistory();
  announceToScreenReader(this, *menuCommand(MenuCommandId::ClearHistory).said);
}

void CalculatorWindow::toggleKeypad() {
  keypad_->toggle();
  const bool shown = keypad_->openOrOpening();
  toggleKeypadAction_->setText(shown ? texts::kHideKeypadCommand : texts::kShowKeypadCommand);
  announceToScreenReader(this, shown ? texts::kKeypadShownMessage : texts::kKeypadHiddenMessage);
}

bool CalculatorWindow::eventFilter(QObject* watched, QEvent* event) {
  if (changesGeometryOrVisibility(event->type())) fitToControls();
  return QMainWindow::eventFilter(watched, event);
}

void CalculatorWindow::showEvent(QShowEvent* event) {
  // Geometry set while the window was hidden sends no events to the controls.
  fitToControls();
  QMainWindow::showEvent(event);
}

void CalculatorWindow::fitToControls() {
  QWidget* client = centralWidget();
  if (client == nullptr || line_ == nullptr || history_ == nullptr || keypad_ == nullptr) return;
  int right = 0;
  int bottom = 0;
  for (const QWidget* control : std::initializer_list<const QWidget*>{line_, history_, keypad_}) {
    if (control->isHidden()) continue;
    right = std::max(right, control->geometry().right() + 1);
    bottom = std::max(bottom, control->geometry().bottom() + 1);
  }
  if (client->size() == QSize(right, bottom)) return;
  client->setFixedSize(right, bottom);
  layout()->activate();
}

}  // namespace pekano
