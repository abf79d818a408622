#include "ui/command_menu_bar.h"

#include <QAction>
#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QShortcut>
#include <QStringList>
#include <QToolTip>
#include <algorithm>

#include "ui/screen_reader_announcement.h"

namespace pekano {
namespace {

bool isAltAlone(const QKeyEvent& key) {
  return key.key() == Qt::Key_Alt &&
         (key.modifiers() & ~(Qt::AltModifier | Qt::KeypadModifier)) == Qt::NoModifier;
}

// The keys the bar takes for itself while it has the focus, before any shortcut sees them.
bool isBarKey(const QKeyEvent& key) {
  if ((key.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) != Qt::NoModifier) {
    return false;
  }
  switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Escape:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return true;
    default:
      return false;
  }
}

}  // namespace

CommandMenuBar::CommandMenuBar(QWidget* parent) : QMenuBar(parent) {
  auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
  connect(f10, &QShortcut::activated, this, &CommandMenuBar::toggleKeyboardFocus);
}

QAction* CommandMenuBar::addCommand(const QString& caption, const QList<QKeySequence>& shortcuts) {
  QAction* command = addAction(caption);
  command->setShortcuts(shortcuts);
  // Connected before the command's own handler, so that what the command says is said where a
  // screen reader listens.
  connect(command, &QAction::triggered, this, [this] {
    if (clicking_) returnScreenReaderToFocus(this);
  });
  // The tooltip follows the caption, which may change.
  const auto updateToolTip = [command] {
    const QString text = commandToolTip(*command);
    if (command->toolTip() != text) command->setToolTip(text);
  };
  connect(command, &QAction::changed, command, updateToolTip);
  updateToolTip();
  return command;
}

QString CommandMenuBar::commandToolTip(const QAction& command) {
  const QList<QKeySequence> shortcuts = command.shortcuts();
  if (shortcuts.isEmpty()) return command.text();
  QStringList names;
  for (const QKeySequence& shortcut : shortcuts) {
    names.append(shortcut.toString(QKeySequence::NativeText));
  }
  return command.text() + QStringLiteral(" (") + names.join(QStringLiteral(", ")) + u')';
}

void CommandMenuBar::toggleKeyboardFocus() {
  if (hasFocus()) {
    returnKeyboardFocus();
  } else {
    takeKeyboardFocus();
  }
}

void CommandMenuBar::takeKeyboardFocus() {
  if (!isVisible()) return;
  QWidget* focused = QApplication::focusWidget();
  focusBefore_ = focused != nullptr && focused->window() == window() ? focused : nullptr;
  // No command is current yet: Return right after F10 or a lone Alt runs nothing, so a user who
  // brushed Alt and then pressed Return for an answer never closes the window by it.
  setActiveAction(nullptr);
  setFocus(Qt::MenuBarFocusReason);
}

void CommandMenuBar::returnKeyboardFocus() {
  setActiveAction(nullptr);
  QWidget* target = focusBefore_;
  focusBefore_ = nullptr;
  if (target != nullptr && target->isVisible() && target->isEnabled()) {
    target->setFocus(Qt::MenuBarFocusReason);
    return;
  }
  // The control is gone: the next one that Tab would reach.
  for (QWidget* next = nextInFocusChain(); next != this; next = next->nextInFocusChain()) {
    if (next->window() == window() && next->isVisible() && next->isEnabled() &&
        (next->focusPolicy() & Qt::TabFocus) != 0) {
      next->setFocus(Qt::MenuBarFocusReason);
      return;
    }
  }
  clearFocus();
}

void CommandMenuBar::runCurrentCommand() {
  // With none chosen, the key only hands the keyboard back: nothing runs.
  QAction* command = activeAction();
  // The command finds the focus where the user was, and what it says is said there.
  returnKeyboardFocus();
  if (command != nullptr) command->trigger();
}

void CommandMenuBar::makeEndCommandCurrent(bool last) {
  QList<QAction*> commands = actions();
  if (last) std::reverse(commands.begin(), commands.end());
  for (QAction* command : commands) {
    if (command->isVisible() && command->isEnabled() && !actionGeometry(command).isEmpty()) {
      setActiveAction(command);
      return;
    }
  }
}

bool CommandMenuBar::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::ToolTip: {
      const auto* help = static_cast<QHelpEvent*>(event);
      showToolTip(help->pos(), help->globalPos());
      return true;
    }
    case QEvent::ShortcutOverride:
      // Escape, for one, also clears the line, but on the bar it goes back to the line.
      if (hasFocus() && isBarKey(*static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
      }
      break;
    default:
      break;
  }
  return QMenuBar::event(event);
}

void CommandMenuBar::showToolTip(const QPoint& position, const QPoint& globalPosition) {
  QAction* command = actionAt(position);
  if (command == nullptr) {
    QToolTip::hideText();
    return;
  }
  QToolTip::showText(globalPosition, command->toolTip(), this, actionGeometry(command));
}

// The menu bar watches its window's events; a lone Alt is followed here, and Qt's own handling
// of Alt never sees its press.
bool CommandMenuBar::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride) {
    const auto& key = *static_cast<QKeyEvent*>(event);
    if (key.key() == Qt::Key_Alt) {
      if (!followingAlt_ && isAltAlone(key) && isVisible()) {
        followingAlt_ = true;
        // Until Alt comes up, every key and click in the program counts, wherever it goes.
        qApp->installEventFilter(this);
      }
      return false;
    }
  }
  if (followingAlt_ && altCameUpAlone(watched, event)) toggleKeyboardFocus();
  return QMenuBar::eventFilter(watched, event);
}

// Keys count as the controls get them: a key event on its way to the window (QWidgetWindow) is
// not counted until a control has it. With a screen reader listening, Qt's AT-SPI bridge holds
// every key event back at the window until the reader has seen it, then posts a copy there, late
// when the reader is busy; only the copy reaches a control. Counted at the window, Alt took the
// bar before the copies of the keys typed just before it reached the line, which then went to the
// bar and were lost, or the copies of Alt's own press and release took the bar straight back.
// Counted as the controls get them, Alt comes in its place among the keys typed, as late as they.
bool CommandMenuBar::altCameUpAlone(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
      if (!watched->isWidgetType()) return false;
      const auto& key = *static_cast<QKeyEvent*>(event);
      if (key.key() == Qt::Key_Alt && event->type() == QEvent::KeyPress) return false;
      stopFollowingAlt();
      return key.key() == Qt::Key_Alt;
    }
    case QEvent::ShortcutOverride:  // another key, with Alt held
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::Wheel:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
    case QEvent::WindowDeactivate:
      stopFollowingAlt();
      return false;
    default:
      return false;
  }
}

void CommandMenuBar::stopFollowingAlt() {
  followingAlt_ = false;
  qApp->removeEventFilter(this);
}

void CommandMenuBar::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      runCurrentCommand();
      return;
    case Qt::Key_Escape:
      returnKeyboardFocus();
      return;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      // With no command current (the bar just taken, or the pointer gone), the arrows start from
      // either end of the bar, as if from a place before its first command.
      if (activeAction() == nullptr) {
        makeEndCommandCurrent(event->key() == Qt::Key_Left || event->key() == Qt::Key_Backtab);
        return;
      }
      break;
    default:
      break;
  }
  QMenuBar::keyPressEvent(event);
}

void CommandMenuBar::mouseReleaseEvent(QMouseEvent* event) {
  // A command clicked while the bar has the keyboard runs as one chosen with Return does.
  if (hasFocus() && actionAt(event->position().toPoint()) != nullptr) returnKeyboardFocus();
  // Qt makes the clicked command current again, and a screen reader follows it there, just
  // before the command runs.
  const QScopedValueRollback clicking(clicking_, true);
  QMenuBar::mouseReleaseEvent(event);
}

void CommandMenuBar::leaveEvent(QEvent* event) {
  // While the bar has the keyboard, its current command stays when the pointer leaves.
  if (hasFocus()) return;
  QMenuBar::leaveEvent(event);
  // The pointer passing over the bar took a screen reader along.
  returnScreenReaderToFocus(this);
}

}  // namespace pekano
