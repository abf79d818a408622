// The keys that run each menu command directly, wherever the focus is in the window.
#pragma once

#include <QKeySequence>
#include <QList>
#include <array>
#include <string_view>

namespace pekano {

struct CommandShortcuts {
  std::string_view command;  // the command's object name
  // The first is the one a screen reader names; the default, Qt::Key_unknown, stands for none.
  std::array<QKeyCombination, 2> keys;
};

// What users of desktop calculators know (Escape clears, Ctrl+Q quits), and clear of every key the
// line edits with on Linux: Qt's standard keys of the X11, KDE and GNOME schemes give Ctrl+K
// (delete to the end of the line), Ctrl+D (delete), Ctrl+U (delete the line), Ctrl+C and Ctrl+V
// (the selection) and more to the line. Copy and paste of the answer and the expression therefore
// take Shift as well, as terminals do.
inline constexpr std::array<CommandShortcuts, 6> kCommandShortcuts{{
    {"closeAction", {Qt::CTRL | Qt::Key_Q, Qt::CTRL | Qt::Key_W}},
    {"clearLineAction", {QKeyCombination(Qt::Key_Escape)}},
    {"pasteAction", {Qt::CTRL | Qt::SHIFT | Qt::Key_V}},
    {"copyAnswerAction", {Qt::CTRL | Qt::SHIFT | Qt::Key_C}},
    {"clearHistoryAction", {Qt::CTRL | Qt::SHIFT | Qt::Key_D}},
    {"toggleKeypadAction", {Qt::CTRL | Qt::SHIFT | Qt::Key_K}},
}};

// The shortcuts of the command with that object name, the first one first.
inline QList<QKeySequence> commandShortcuts(std::string_view command) {
  QList<QKeySequence> shortcuts;
  for (const CommandShortcuts& entry : kCommandShortcuts) {
    if (entry.command != command) continue;
    for (const QKeyCombination keys : entry.keys) {
      if (keys.key() != Qt::Key_unknown) shortcuts.append(QKeySequence(keys));
    }
  }
  return shortcuts;
}

}  // namespace pekano
