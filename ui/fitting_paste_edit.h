// A one-line text field that takes a paste or a drop whole or not at all.
#pragma once

#include <QPoint>
#include <functional>

#include "ui/selection_keeping_edit.h"

namespace pekano {

// A text that does not fit is never cut into something that reads as another expression: a
// paste, by the keys, a middle click or the context menu, or a dropped text goes in whole when
// the line can hold it, and otherwise nothing goes in, the line, its caret, its selection and its
// undo staying as they were, and pasteRefused is sent. Its length is all that is read of a
// deferred text (ui/deferred_text.h).
class FittingPasteEdit : public SelectionKeepingEdit {
  Q_OBJECT

 public:
  explicit FittingPasteEdit(QWidget* parent = nullptr) : SelectionKeepingEdit(parent) {}

  enum class PasteOutcome { Pasted, NothingToPaste, TooLong };

  // Pastes the clipboard's text at the caret, replacing the selection, as QLineEdit::paste does,
  // when the line can hold all of it.
  virtual PasteOutcome pasteIfItFits();

 signals:
  // A paste or a drop did not fit the line, and nothing of it went in.
  void pasteRefused();

 protected:
  // Whether `length` characters fit in the line, replacing `replaced` of its characters.
  virtual bool fits(qsizetype length, qsizetype replaced) const = 0;
  // Runs one of the context menu's commands, which come from outside the line's own events.
  virtual void runMenuCommand(const std::function<void()>& command) { command(); }

  void keyPressEvent(QKeyEvent* event) override;
  // A middle click pastes the selection's text, as in QLineEdit, when it fits.
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  // Whether a paste of `length` characters fits, replacing `replaced` characters; otherwise sends
  // pasteRefused.
  bool fitsOrRefuse(qsizetype length, qsizetype replaced);
  bool pastesSelection(const QMouseEvent& event) const;

  // Where a middle click was pressed: the caret goes there only once the paste is known to fit.
  QPoint middlePress_;
};

}  // namespace pekano
