// A guard in front of Qt's AT-SPI bridge, so that no program on the accessibility bus can crash
// the calculator with a call the bridge mishandles.
#pragma once

namespace pekano {

// Call once, after the application object exists and before the event loop runs.
//
// Qt 6.4's bridge serves every accessible object through one D-Bus handler registered at
// /org/a11y/atspi/accessible on the "a11y" connection. That handler reads the arguments of a
// call by position without counting them first: org.freedesktop.DBus.Properties.GetAll (one
// argument, read as if it were Get's two), Get with one argument, and any method given fewer
// arguments than it takes read past the end of the argument list and crash the program.
//
// Whenever accessibility becomes active, the guard takes the bridge's place at that path and
// passes every call on to it, except that it
// - answers GetAll itself, with the bridge's answer to Get for each property the object's
//   interface declares;
// - answers a call with fewer arguments than its method takes, per the bridge's own
//   introspection, with org.freedesktop.DBus.Error.InvalidArgs;
// - answers a call to an interface the object does not have with ...UnknownInterface.
// Where the bridge is not where Qt 6.4 puts it, nothing is changed.
void guardAccessibilityBridge();

}  // namespace pekano
