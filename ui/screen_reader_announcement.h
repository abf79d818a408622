// Messages for a screen reader: how the program's status messages, which it shows in the window
// title, reach a user who cannot see the title.
#pragma once

#include <QString>

class QWidget;

namespace pekano {

// Has a screen reader say `text` at once: a change of the accessible description of the widget
// the screen reader follows, the focused widget of `source`'s window (or `source` when the focus
// is elsewhere), is sent over AT-SPI with the text as its value. The widget's own description
// stays as it is.
//
// Why this way, with Qt 6.4 and Orca 43: Qt's own name and description events carry a
// reference to the object instead of the new text, which Orca cannot speak; Qt sends no event at
// all when a window title changes, and Qt 6.4's AT-SPI bridge drops QAccessible::Alert. Orca
// speaks the value of a description change of the focused object whenever it differs from the
// last one it saw there (so an empty one goes first: the same text twice is said twice); it
// speaks a name change of the active window only when no earlier event is still waiting in its
// queue, which after a keystroke there usually is.
void announceToScreenReader(QWidget* source, const QString& text);

// Hears every description change an announcement makes, whether or not a screen reader listens:
// the widget the reader follows and the description sent. The window's tests hear through it
// what a reader would be told, without an accessibility bus. One listener at a time; nullptr for
// none.
using AnnouncementListener = void (*)(const QWidget* followed, const QString& description);
void listenToAnnouncements(AnnouncementListener listener);

// Has a screen reader follow the keyboard focus of `source`'s window again, with a focus event
// for the focused widget, which keeps its caret and selection. A screen reader speaks only for
// the object it last saw gain the focus; Qt gives that to a menu bar's item whenever the pointer
// makes it current, without taking the keyboard focus from the line.
void returnScreenReaderToFocus(QWidget* source);

}  // namespace pekano
