// The window's menu bar, every command within reach of the keyboard.
#pragma once

#include <QKeySequence>
#include <QList>
#include <QMenuBar>
#include <QPointer>

namespace pekano {

// Each command has direct shortcuts, which its tooltip shows and a screen reader gives as its key
// binding. F10 or a lone Alt puts the focus on the bar with no command current; Right makes the
// first current and Left the last, then they move along the bar. Return or Space runs the current
// command, or with none only hands the focus back, and Escape (or F10 or Alt again) hands the
// focus back to the control that had it, with its caret and selection where they were. A command
// run from the bar runs with the focus back there, and so does a command clicked with the mouse for
// a screen reader, which followed the pointer onto the bar.
//
// Qt's own keyboard handling of a menu bar depends on the style (a lone Alt does nothing in some,
// and Return needs the same style hint); the bar does it all itself, whatever the style.
class CommandMenuBar : public QMenuBar {
  Q_OBJECT

 public:
  explicit CommandMenuBar(QWidget* parent = nullptr);

  QAction* addCommand(const QString& caption, const QList<QKeySequence>& shortcuts);

  // What the command's tooltip says: its caption and its shortcuts.
  static QString commandToolTip(const QAction& command);

  // F10 and a lone Alt: the focus onto the bar, or back from it.
  void toggleKeyboardFocus();

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  void takeKeyboardFocus();
  void returnKeyboardFocus();
  void runCurrentCommand();
  // The first command the arrows can reach, or the last.
  void makeEndCommandCurrent(bool last);
  void showToolTip(const QPoint& position, const QPoint& globalPosition);
  // Follows Alt from its press to its release; returns true once it has come up alone.
  bool altCameUpAlone(QObject* watched, QEvent* event);
  void stopFollowingAlt();

  // The control to hand the focus back to.
  QPointer<QWidget> focusBefore_;
  bool followingAlt_ = false;
  // While a click on the bar runs its command.
  bool clicking_ = false;
};

}  // namespace pekano
