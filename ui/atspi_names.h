// Where Qt's AT-SPI bridge lives on the accessibility bus: the names under which the screen
// reader announcement speaks and in front of which the bridge guard stands.
#pragma once

#include <QString>

namespace pekano::atspi {

// The connection Qt's bridge opens to the accessibility bus.
inline const QString kConnectionName = QStringLiteral("a11y");

// The path under which the bridge serves every accessible object: the application's root as
// ".../root", every other object as ".../<QAccessible::Id>".
inline const QString kAccessiblePath = QStringLiteral("/org/a11y/atspi/accessible");
inline const QString kRootPath = kAccessiblePath + QStringLiteral("/root");
inline QString objectPath(unsigned id) {
  return kAccessiblePath + u'/' + QString::number(id);
}

// The object the bridge registers first, before the handler of the accessible objects.
inline const QString kDeviceEventControllerPath =
    QStringLiteral("/org/a11y/atspi/registry/deviceeventcontroller");

// The interface of the events about an object, such as a change of its description.
inline const QString kObjectEventInterface = QStringLiteral("org.a11y.atspi.Event.Object");

}  // namespace pekano::atspi
