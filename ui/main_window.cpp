#include "ui/main_window.h"

#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLayout>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <initializer_list>

#include "engine/normalise_check.h"

namespace pekano {
namespace {

// What the user may type or paste into the line.
constexpr int kLineLimit = 32767;

// The caption each status code left by a failed check puts up on the next tick.
struct StatusMessage {
  std::u16string_view code;
  const char16_t* caption;
};
constexpr std::array<StatusMessage, 2> kStatusMessages{{
    {kStatusSequence, u"Pekano  入力した式に間違いがあります。"},
    {kStatusTrailingOperator, u"Pekano  式の最後に記号があります。"},
}};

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

// A collapsed keypad lies wholly behind the expression line. Qt would still paint all twenty
// buttons under the line at every repaint of the window, rasterising their bold captions (and
// reading those glyphs from the font file) for nothing; while the line covers the panel its
// buttons paint nothing. The panel itself keeps painting: the line's rounded corners are drawn
// over its edge.
void paintKeysOnlyWhenUncovered(const QWidget& panel, const QWidget& line) {
  const bool covered = !line.isHidden() && line.geometry().contains(panel.geometry());
  for (QWidget* key : panel.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (key->updatesEnabled() == covered) key->setUpdatesEnabled(!covered);
  }
}

}  // namespace

QFont japaneseGothic(int pixelSize, bool bold) {
  QFont font;
  font.setFamilies({QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic"),
                    QStringLiteral("Noto Sans CJK JP"), QStringLiteral("sans-serif")});
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  return font;
}

void ExpressionEdit::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  switch (event->reason()) {
    case Qt::MouseFocusReason:         // the click places the caret itself
    case Qt::ActiveWindowFocusReason:  // the window came back; the line never lost the focus
    case Qt::PopupFocusReason:
    case Qt::MenuBarFocusReason:
      return;
    default:
      selectAll();
  }
}

void ExpressionEdit::focusOutEvent(QFocusEvent* event) {
  const bool hadSelection = hasSelectedText();
  const int start = selectionStart();
  const auto length = static_cast<int>(selectedText().size());
  const bool caretAtStart = cursorPosition() == start;
  QLineEdit::focusOutEvent(event);
  if (hadSelection && !hasSelectedText()) {
    if (caretAtStart) {
      setSelection(start + length, -length);
    } else {
      setSelection(start, length);
    }
  }
}

void ExpressionEdit::keyPressEvent(QKeyEvent* event) {
  emit keyDown(event->key(), event->modifiers());
  QLineEdit::keyPressEvent(event);
}

TForm1::TForm1(std::unique_ptr<ErrorReporter> reporter, QWidget* parent)
    : QMainWindow(parent),
      reporter_(reporter ? std::move(reporter) : std::make_unique<MessageBoxReporter>(this)) {
  setWindowTitle(kApplicationTitle);
  createControls();
  createKeypad();
  createMenu();
  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("stepTimer"));
  Timer1->setInterval(kIdleInterval);
  connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
  // The window always takes the size of its visible controls plus the menu bar.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  FormCreate();
}

TForm1::~TForm1() {
  // The controls go before the fields their handlers use.
  for (QWidget* control : std::initializer_list<QWidget*>{Edit1, Memo1, Panel1}) {
    control->removeEventFilter(this);
  }
  disconnect(Edit1, nullptr, this, nullptr);
}

void TForm1::createControls() {
  auto* client = new QWidget(this);
  setCentralWidget(client);

  // Created first, so that the line and the history box lie over it.
  Panel1 = new QFrame(client);
  Panel1->setObjectName(QStringLiteral("keypadPanel"));
  Panel1->setGeometry(0, layout::kPanelTop, layout::kWidth, layout::kPanelHeight);
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
  Panel1->setLineWidth(1);
  Panel1->setAutoFillBackground(true);
  QPalette panelColours = Panel1->palette();
  panelColours.setColor(QPalette::Window, QColor(160, 160, 160));
  Panel1->setPalette(panelColours);

  Edit1 = new ExpressionEdit(client);
  Edit1->setObjectName(QStringLiteral("expressionLine"));
  Edit1->setGeometry(0, 0, layout::kWidth, layout::kEditHeight);
  Edit1->setFont(japaneseGothic(layout::kEditFontPixels));
  Edit1->setMaxLength(kLineLimit);
  // Expressions are typed in ASCII or pasted; a composing input method only gets in the way.
  Edit1->setAttribute(Qt::WA_InputMethodEnabled, false);
  connect(Edit1, &QLineEdit::textChanged, this, &TForm1::Edit1Change);
  connect(Edit1, &ExpressionEdit::keyDown, this, [this](int key) { Edit1KeyDown(key); });

  Memo1 = new QPlainTextEdit(client);
  Memo1->setObjectName(QStringLiteral("historyBox"));
  Memo1->setGeometry(0, layout::kMemoTop, layout::kWidth, layout::kMemoHeight);
  Memo1->setFont(japaneseGothic(layout::kMemoFontPixels));
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  Memo1->setTabChangesFocus(true);
  Memo1->hide();

  setTabOrder(Edit1, Memo1);
  Edit1->setFocus();
  for (QWidget* control : std::initializer_list<QWidget*>{Edit1, Memo1, Panel1}) {
    control->installEventFilter(this);
  }
}

void TForm1::createMenu() {
  MainMenu1 = menuBar();
  const auto addCommand = [this](const QString& caption, void (TForm1::*handler)(),
                                 const char* name) {
    QAction* action = MainMenu1->addAction(caption);
    action->setObjectName(QLatin1String(name));
    connect(action, &QAction::triggered, this, handler);
    return action;
  };
  N1 = addCommand(QStringLiteral("閉じる"), &TForm1::N1Click, "closeAction");
  N2 = addCommand(QStringLiteral("式の消去"), &TForm1::N2Click, "clearLineAction");
  N6 = addCommand(QStringLiteral("式の貼り付け"), &TForm1::N6Click, "pasteAction");
  N3 = addCommand(QStringLiteral("答えのコピー"), &TForm1::N3Click, "copyAnswerAction");
  N4 = addCommand(QStringLiteral("履歴の消去"), &TForm1::N4Click, "clearHistoryAction");
  N5 = addCommand(kShowKeypadCaption, &TForm1::N5Click, "toggleKeypadAction");
}

void TForm1::FormCreate() {
  setWindowTitle(kStartCaption);
  // Collapse the keypad: the panel and all its buttons go up behind the expression line.
  Panel1->move(Panel1->x(), 0);
  for (int number = 1; number <= 20; ++number) Button(number)->move(Button(number)->x(), 0);
  Panel1->resize(Panel1->width(), Edit1->height());
  // Set before the window is first shown, so keeping it on top neither activates, moves nor
  // resizes it.
  setWindowFlag(Qt::WindowStaysOnTopHint, true);
  fitToControls();
}

Text TForm1::lineText() const {
  return Edit1->text().toStdU16String();
}

void TForm1::setLineText(const Text& text) {
  const QString line = QString::fromStdU16String(text);
  // Writing the same text again must not touch the caret or the selection either.
  if (line == Edit1->text()) return;
  // The limit is for typing and pasting. The answer line of an expression near the limit is
  // longer, and cutting it would lose the result, so the program's own writes widen the limit
  // as far as they need; the next shorter write narrows it again.
  const int needed = std::max(kLineLimit, static_cast<int>(line.size()));
  if (needed > Edit1->maxLength()) Edit1->setMaxLength(needed);
  Edit1->setText(line);
  if (needed < Edit1->maxLength()) Edit1->setMaxLength(needed);
}

void TForm1::setCaption(const Text& caption) {
  setWindowTitle(QString::fromStdU16String(caption));
}

void TForm1::focusLine() {
  Edit1->setFocus(Qt::OtherFocusReason);
}

void TForm1::setCaretPosition(int position) {
  // A negative position only drops the selection the line made when it got the focus.
  if (position < 0) {
    Edit1->deselect();
    return;
  }
  Edit1->setCursorPosition(std::min(position, static_cast<int>(Edit1->text().size())));
}

void TForm1::enableTimer() {
  if (!Timer1->isActive()) Timer1->start();
}

int TForm1::caretPosition() const {
  return Edit1->hasSelectedText() ? Edit1->selectionStart() : Edit1->cursorPosition();
}

void TForm1::Edit1KeyDown(int key) {
  // Return evaluates whatever modifier is held; so does the numeric keypad's Enter.
  if (key == Qt::Key_Return || key == Qt::Key_Enter) runAnswerCommand();
}

void TForm1::runAnswerCommand() {
  try {
    anser(*this, fields);
  } catch (const CalcError& error) {
    reporter_->reportFailure(QString::fromStdU16String(errorBoxText(error)));
  }
}

void TForm1::Timer1Timer() {
  switch (modeValue()) {
    case mode::kIdle:
      statusStep();
      break;
    case mode::kKeypadOpening:
      openingStep();
      break;
    case mode::kKeypadClosing:
      closingStep();
      break;
    default:  // an answer is showing: the tick has nothing to do and the timer runs on
      break;
  }
}

void TForm1::statusStep() {
  Timer1->stop();
  for (const StatusMessage& message : kStatusMessages) {
    if (fields.str == message.code) setWindowTitle(QString::fromUtf16(message.caption));
  }
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (changesGeometryOrVisibility(event->type())) fitToControls();
  return QMainWindow::eventFilter(watched, event);
}

void TForm1::showEvent(QShowEvent* event) {
  // Geometry set while the window was hidden sends no events to the controls.
  fitToControls();
  QMainWindow::showEvent(event);
}

void TForm1::fitToControls() {
  QWidget* client = centralWidget();
  if (client == nullptr || Edit1 == nullptr || Memo1 == nullptr || Panel1 == nullptr) return;
  paintKeysOnlyWhenUncovered(*Panel1, *Edit1);
  int right = 0;
  int bottom = 0;
  for (const QWidget* control : std::initializer_list<const QWidget*>{Edit1, Memo1, Panel1}) {
    if (control->isHidden()) continue;
    right = std::max(right, control->geometry().right() + 1);
    bottom = std::max(bottom, control->geometry().bottom() + 1);
  }
  if (client->size() == QSize(right, bottom)) return;
  client->setFixedSize(right, bottom);
  layout()->activate();
}

}  // namespace pekano
