#include "ui/screen_reader_announcement.h"

#include <QAccessible>
#include <QApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QWidget>

#include "ui/atspi_names.h"

namespace pekano {
namespace {

AnnouncementListener announcementListener = nullptr;

// object:property-change:accessible-description as the toolkits of other programs send it: the
// event's detail, two unused numbers, the new description, and the application it belongs to.
void sendDescriptionChange(QWidget* widget, const QString& description) {
  if (announcementListener != nullptr) announcementListener(widget, description);
  if (!QAccessible::isActive()) return;
  QDBusConnection bus(atspi::kConnectionName);
  if (!bus.isConnected()) return;
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
  if (!accessible || !accessible->isValid()) return;

  QDBusArgument application;
  application.beginStructure();
  application << bus.baseService() << QDBusObjectPath(atspi::kRootPath);
  application.endStructure();
  QDBusMessage signal =
      QDBusMessage::createSignal(atspi::objectPath(QAccessible::uniqueId(accessible)),
                                 atspi::kObjectEventInterface, QStringLiteral("PropertyChange"));
  signal << QStringLiteral("accessible-description") << 0 << 0
         << QVariant::fromValue(QDBusVariant(description)) << QVariant::fromValue(application);
  bus.send(signal);
}

}  // namespace

void listenToAnnouncements(AnnouncementListener listener) {
  announcementListener = listener;
}

void announceToScreenReader(QWidget* source, const QString& text) {
  QWidget* followed = QApplication::focusWidget();
  if (!followed || followed->window() != source->window()) followed = source;
  // A screen reader skips a description equal to the last one it had for the object; an empty one
  // first, which it does not say, has the same message said twice in a row.
  sendDescriptionChange(followed, QString());
  sendDescriptionChange(followed, text);
}

void returnScreenReaderToFocus(QWidget* source) {
  if (!QAccessible::isActive()) return;
  QWidget* followed = QApplication::focusWidget();
  if (followed == nullptr || followed->window() != source->window()) return;
  QAccessibleEvent focus(followed, QAccessible::Focus);
  QAccessible::updateAccessibility(&focus);
}

}  // namespace pekano
