#include "ui/fitting_paste_edit.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

#include "ui/deferred_text.h"

namespace pekano {
namespace {

// Its length is all that is read of a deferred text, a copy or a drag of the history.
const DeferredText* deferred(const QMimeData* data) {
  return dynamic_cast<const DeferredText*>(data);
}

qsizetype clipboardTextLength(QClipboard::Mode mode) {
  const QClipboard* clipboard = QGuiApplication::clipboard();
  const DeferredText* text = deferred(clipboard->mimeData(mode));
  return text != nullptr ? text->textLength() : clipboard->text(mode).size();
}

qsizetype droppedTextLength(const QMimeData& data) {
  const DeferredText* text = deferred(&data);
  return text != nullptr ? text->textLength() : data.text().size();
}

}  // namespace

FittingPasteEdit::PasteOutcome FittingPasteEdit::pasteIfItFits() {
  if (isReadOnly()) return PasteOutcome::NothingToPaste;
  const qsizetype length = clipboardTextLength(QClipboard::Clipboard);
  if (!fitsOrRefuse(length, selectedText().size())) return PasteOutcome::TooLong;
  paste();
  return length > 0 ? PasteOutcome::Pasted : PasteOutcome::NothingToPaste;
}

bool FittingPasteEdit::fitsOrRefuse(qsizetype length, qsizetype replaced) {
  if (fits(length, replaced)) return true;
  emit pasteRefused();
  return false;
}

void FittingPasteEdit::keyPressEvent(QKeyEvent* event) {
  if (event != QKeySequence::Paste) {
    SelectionKeepingEdit::keyPressEvent(event);
    return;
  }
  pasteIfItFits();
  event->accept();
}

bool FittingPasteEdit::pastesSelection(const QMouseEvent& event) const {
  return event.button() == Qt::MiddleButton && !isReadOnly() &&
         QGuiApplication::clipboard()->supportsSelection();
}

void FittingPasteEdit::mousePressEvent(QMouseEvent* event) {
  if (!pastesSelection(*event)) {
    SelectionKeepingEdit::mousePressEvent(event);
    return;
  }
  middlePress_ = event->position().toPoint();
  event->accept();
}

void FittingPasteEdit::mouseReleaseEvent(QMouseEvent* event) {
  // QLineEdit pastes at the place the press put the caret, the selection dropped.
  if (pastesSelection(*event)) {
    if (!fitsOrRefuse(clipboardTextLength(QClipboard::Selection), 0)) {
      event->accept();
      return;
    }
    setCursorPosition(cursorPositionAt(middlePress_));
  }
  SelectionKeepingEdit::mouseReleaseEvent(event);
}

void FittingPasteEdit::dropEvent(QDropEvent* event) {
  // A drop goes in at the place it is dropped, the selection left as it is, and is cut to the
  // limit as a paste would be; one that does not fit is refused as a paste is.
  if (!isReadOnly() && event->mimeData()->hasText() &&
      !fitsOrRefuse(droppedTextLength(*event->mimeData()), 0)) {
    event->ignore();
    return;
  }
  SelectionKeepingEdit::dropEvent(event);
}

void FittingPasteEdit::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = createStandardContextMenu();
  menu->setAttribute(Qt::WA_DeleteOnClose);
  // The standard menu names its paste command by nothing but its text, which ends in the
  // shortcut.
  const QString pasteShortcut =
      u'\t' + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
  for (QAction* action : menu->actions()) {
    if (action->isSeparator()) continue;
    // Each command goes through runMenuCommand, in an action that takes the menu's own place;
    // the paste command pastes only what fits.
    const bool pastes = action->text().endsWith(pasteShortcut);
    const auto command = [this, action, pastes] {
      if (pastes) {
        pasteIfItFits();
      } else {
        action->trigger();
      }
    };
    const auto run = [this, command] { runMenuCommand(command); };
    auto* replacement = new QAction(action->icon(), action->text(), menu);
    replacement->setEnabled(action->isEnabled());
    connect(replacement, &QAction::triggered, this, run);
    menu->insertAction(action, replacement);
    menu->removeAction(action);
  }
  menu->popup(event->globalPos());
}

}  // namespace pekano
