// The menu bar's commands, in the bar's order: each one's name, caption, shortcuts and what a
// screen reader is told once it has run. The window makes the menu from this table, and the
// tests take the commands from it.
#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <array>
#include <cstddef>
#include <string_view>

#include "ui/texts.h"

namespace pekano {

enum class MenuCommandId : std::size_t {
  Close,
  ClearLine,
  Paste,
  CopyAnswer,
  ClearHistory,
  ToggleKeypad,
};

struct MenuCommand {
  MenuCommandId id;
  std::string_view name;  // the action's object name
  // The caption in the menu bar; the keypad's command changes it once the keypad shows.
  const QString* caption;
  // The first is the one a screen reader names; the default, Qt::Key_unknown, stands for none.
  std::array<QKeyCombination, 2> keys;
  // What a screen reader is told once the command has run, when that is always the same;
  // nullptr where the command says what came of it (a paste, a copy, the keypad shown or
  // hidden) or, as closing, says nothing.
  const QString* said;
};

// The shortcuts are what users of desktop calculators know (Escape clears, Ctrl+Q quits), and
// clear of every key the line edits with on Linux: Qt's standard keys of the X11, KDE and GNOME
// schemes give Ctrl+K (delete to the end of the line), Ctrl+D (delete), Ctrl+U (delete the
// line), Ctrl+C and Ctrl+V (the selection) and more to the line. Copy and paste of the answer
// and the expression therefore take Shift as well, as terminals do.
inline constexpr std::array<MenuCommand, 6> kMenuCommands{{
    {MenuCommandId::Close,
     "closeAction",
     &texts::kCloseCommand,
     {Qt::CTRL | Qt::Key_Q, Qt::CTRL | Qt::Key_W},
     nullptr},
    {MenuCommandId::ClearLine,
     "clearLineAction",
     &texts::kClearLineCommand,
     {QKeyCombination(Qt::Key_Escape)},
     &texts::kLineClearedMessage},
    {MenuCommandId::Paste,
     "pasteAction",
     &texts::kPasteCommand,
     {Qt::CTRL | Qt::SHIFT | Qt::Key_V},
     nullptr},
    {MenuCommandId::CopyAnswer,
     "copyAnswerAction",
     &texts::kCopyAnswerCommand,
     {Qt::CTRL | Qt::SHIFT | Qt::Key_C},
     nullptr},
    {MenuCommandId::ClearHistory,
     "clearHistoryAction",
     &texts::kClearHistoryCommand,
     {Qt::CTRL | Qt::SHIFT | Qt::Key_D},
     &texts::kHistoryClearedMessage},
    {MenuCommandId::ToggleKeypad,
     "toggleKeypadAction",
     &texts::kShowKeypadCommand,
     {Qt::CTRL | Qt::SHIFT | Qt::Key_K},
     nullptr},
}};

// A command is found by its id, its place in the table.
constexpr bool idsAreTheirPlaces() {
  for (std::size_t index = 0; index < kMenuCommands.size(); ++index) {
    if (static_cast<std::size_t>(kMenuCommands[index].id) != index) return false;
  }
  return true;
}
static_assert(idsAreTheirPlaces());

constexpr const MenuCommand& menuCommand(MenuCommandId id) {
  return kMenuCommands[static_cast<std::size_t>(id)];
}

// The command of the given object name; a name no command has stops the program, so that a
// misspelled name cannot quietly lose a command its shortcuts.
inline const MenuCommand& menuCommand(std::string_view name) {
  for (const MenuCommand& command : kMenuCommands) {
    if (command.name == name) return command;
  }
  qFatal("no menu command named %.*s", static_cast<int>(name.size()), name.data());
}

// The command's shortcuts, the first one first.
inline QList<QKeySequence> shortcutsOf(const MenuCommand& command) {
  QList<QKeySequence> shortcuts;
  for (const QKeyCombination keys : command.keys) {
    if (keys.key() != Qt::Key_unknown) shortcuts.append(QKeySequence(keys));
  }
  return shortcuts;
}

inline QString objectNameOf(const MenuCommand& command) {
  return QString::fromLatin1(command.name.data(), static_cast<qsizetype>(command.name.size()));
}

}  // namespace pekano
