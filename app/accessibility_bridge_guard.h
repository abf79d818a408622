// A guard in front of Qt's AT-SPI bridge, so that no program on the accessibility bus can crash
// the calculator with a call the bridge mishandles, and a screen reader reads the whole line.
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
// The guard takes that path when accessibility becomes active, just before Qt registers its
// handler there (or in the handler's place, should the handler have come first), and passes every
// call on to the handler, except that it
// - answers GetAll itself, with the handler's answer to Get for each property the object's
//   interface declares;
// - answers a call with fewer arguments than its method takes, per the handler's own
//   introspection, with org.freedesktop.DBus.Error.InvalidArgs;
// - answers a call to an interface the object does not have with ...UnknownInterface;
// - answers org.a11y.atspi.Text's GetAttributeRun and GetAttributes for a line edit itself, with
//   the run Qt gets wrong (see correctedAttributeRun).
// If Qt's handler is not where Qt 6.4 keeps it, a warning says so.
//
// Remove the guard when the oldest Qt the package is built for passes
// tests/e2e/pekano_atspi_e2e.py without it. Checked so far: Qt 6.4.2 (Debian 12) dies of the
// first GetAll without the guard (SIGSEGV on GetAll(org.a11y.atspi.Accessible) at the root).
// Qt 6.8 (Debian 13) is not checked yet.
void guardAccessibilityBridge();

}  // namespace pekano
