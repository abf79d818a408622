#include "ui/screen_reader_announcement.h"

#include <QAccessible>
#include <QApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QWidget>

namespace pekano {
namespace {

// Qt's connection to the accessibility bus and the paths of its objects there: the application
// as ".../root", every other object as ".../<QAccessible::Id>".
const QString kConnectionName = QStringLiteral("a11y");
const QString kObjectPathPrefix = QStringLiteral("/org/a11y/atspi/accessible/");
const QString kRootPath = QStringLiteral("/org/a11y/atspi/accessible/root");

// object:property-change:accessible-description as the toolkits of other programs send it: the
// event's detail, two unused numbers, the new description, and the application it belongs to.
void sendDescriptionChange(QWidget* widget, const QString& description) {
  if (!QAccessible::isActive()) return;
  QDBusConnection bus(kConnectionName);
  if (!bus.isConnected()) return;
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
  if (!accessible || !accessible->isValid()) return;

  QDBusArgument application;
  application.beginStructure();
  application << bus.baseService() << QDBusObjectPath(kRootPath);
  application.endStructure();
  QDBusMessage signal = QDBusMessage::createSignal(
      kObjectPathPrefix + QString::number(QAccessible::uniqueId(accessible)),
      QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("PropertyChange"));
  signal << QStringLiteral("accessible-description") << 0 << 0
         << QVariant::fromValue(QDBusVariant(description)) << QVariant::fromValue(application);
  bus.send(signal);
}

}  // namespace

void announceToScreenReader(QWidget* source, const QString& text) {
  QWidget* followed = QApplication::focusWidget();
  if (!followed || followed->window() != source->window()) followed = source;
  // A screen reader skips a description equal to the last one it had for the object; an empty one
  // first, which it does not say, has the same message said twice in a row.
  sendDescriptionChange(followed, QString());
  sendDescriptionChange(followed, text);
}

}  // namespace pekano
