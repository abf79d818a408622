#include "app/accessibility_bridge_guard.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QXmlStreamReader>

#include "app/text_attribute_runs.h"
#include "ui/atspi_names.h"

namespace pekano {
namespace {

const QString kPropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kTextInterface = QStringLiteral("org.a11y.atspi.Text");

// What an object's introspection declares for one D-Bus interface.
struct InterfaceShape {
  QHash<QString, int> argumentsOfMethod;  // the number of "in" arguments of each method
  QStringList properties;
};
using ObjectShape = QHash<QString, InterfaceShape>;  // by interface name

ObjectShape parseIntrospection(const QString& interfacesXml) {
  ObjectShape shape;
  QXmlStreamReader xml(QStringLiteral("<node>") + interfacesXml + QStringLiteral("</node>"));
  InterfaceShape* interface = nullptr;
  int* methodArguments = nullptr;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    const auto attributes = xml.attributes();
    const QString name = attributes.value(QStringLiteral("name")).toString();
    if (xml.name() == QStringLiteral("interface")) {
      interface = &shape[name];
      methodArguments = nullptr;
    } else if (interface && xml.name() == QStringLiteral("method")) {
      methodArguments = &interface->argumentsOfMethod[name];
    } else if (interface && xml.name() == QStringLiteral("property")) {
      interface->properties.append(name);
      methodArguments = nullptr;
    } else if (methodArguments && xml.name() == QStringLiteral("arg") &&
               attributes.value(QStringLiteral("direction")) != QStringLiteral("out")) {
      ++*methodArguments;
    }
  }
  return shape;
}

// The object the bridge serves at `path`, if it still stands: the bridge asks an object that is
// gone nothing, but its introspection would.
QAccessibleInterface* liveAccessibleAt(const QString& path) {
  QAccessibleInterface* accessible = nullptr;
  if (path == atspi::kRootPath) {
    accessible = QAccessible::queryAccessibleInterface(QCoreApplication::instance());
  } else if (path.startsWith(atspi::kAccessiblePath + u'/')) {
    bool isNumber = false;
    const QAccessible::Id id = path.sliced(atspi::kAccessiblePath.size() + 1).toUInt(&isNumber);
    if (isNumber) accessible = QAccessible::accessibleInterface(id);
  }
  return accessible && accessible->isValid() ? accessible : nullptr;
}

// Stands at the bridge's path in front of Qt's handler and passes each call on to it, or answers
// the call itself where the handler would read past the call's arguments.
class BridgeGuard final : public QDBusVirtualObject {
 public:
  // `qtHandler` may be null while Qt has yet to make it.
  BridgeGuard(QDBusVirtualObject* qtHandler, QObject* parent)
      : QDBusVirtualObject(parent), qtHandler_(qtHandler) {}

  // Qt's handler: the one QDBusVirtualObject among the children of the bridge object, which
  // registers itself as the device event controller before it makes the handler.
  QDBusVirtualObject* qtHandler() const {
    if (!qtHandler_) {
      if (QObject* owner = QDBusConnection(atspi::kConnectionName)
                               .objectRegisteredAt(atspi::kDeviceEventControllerPath)) {
        qtHandler_ = owner->findChild<QDBusVirtualObject*>(QString(), Qt::FindDirectChildrenOnly);
      }
    }
    return qtHandler_;
  }

  QString introspect(const QString& path) const override {
    QDBusVirtualObject* handler = qtHandler();
    return handler && liveAccessibleAt(path) ? handler->introspect(path) : QString();
  }

  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    QDBusVirtualObject* handler = qtHandler();
    if (!handler) return false;
    if (!liveAccessibleAt(message.path())) {
      // The bridge declines these before it reads any argument.
      return handler->handleMessage(message, connection);
    }
    const ObjectShape shape = shapeOf(*handler, message.path());
    const QString interface = message.interface();
    const QString member = message.member();
    const qsizetype argumentCount = message.arguments().size();

    if (interface == kPropertiesInterface) {
      if (member == QStringLiteral("GetAll")) return getAll(message, connection, shape);
      const qsizetype needed = member == QStringLiteral("Get")   ? 2
                               : member == QStringLiteral("Set") ? 3
                                                                 : -1;
      if (needed < 0) {
        return refuse(message, connection, QDBusError::UnknownMethod,
                      QStringLiteral("no method %1 in %2").arg(member, interface));
      }
      if (argumentCount < needed) return tooFewArguments(message, connection, needed);
      return handler->handleMessage(message, connection);
    }
    const auto declared = shape.constFind(interface);
    if (declared == shape.cend()) {
      // Introspection and the peer interface are answered by the bus library itself once the
      // bridge declines them; a method without an interface finds no handler in the bridge.
      if (interface.isEmpty() || interface.startsWith(QStringLiteral("org.freedesktop.DBus."))) {
        return handler->handleMessage(message, connection);
      }
      return unknownInterface(message, connection, interface);
    }
    const int needed = declared->argumentsOfMethod.value(member, 0);
    if (argumentCount < needed) return tooFewArguments(message, connection, needed);
    if (interface == kTextInterface && answerAttributeRun(message, connection)) return true;
    return handler->handleMessage(message, connection);
  }

 private:
  // The shape of the object at `path`; objects with the same interfaces share one parse. A copy
  // (a shared one): GetAll's calls come back here and may add to the cache while it holds one.
  ObjectShape shapeOf(QDBusVirtualObject& handler, const QString& path) {
    const QString xml = handler.introspect(path);
    auto known = shapes_.find(xml);
    if (known == shapes_.end()) known = shapes_.insert(xml, parseIntrospection(xml));
    return *known;
  }

  static bool refuse(const QDBusMessage& message, const QDBusConnection& connection,
                     QDBusError::ErrorType error, const QString& text) {
    connection.send(message.createErrorReply(error, text));
    return true;
  }
  static bool tooFewArguments(const QDBusMessage& message, const QDBusConnection& connection,
                              qsizetype needed) {
    return refuse(message, connection, QDBusError::InvalidArgs,
                  QStringLiteral("%1.%2 takes %3 arguments, not %4")
                      .arg(message.interface(), message.member())
                      .arg(needed)
                      .arg(message.arguments().size()));
  }
  static bool unknownInterface(const QDBusMessage& message, const QDBusConnection& connection,
                               const QString& interface) {
    return refuse(message, connection, QDBusError::UnknownInterface,
                  QStringLiteral("%1 has no interface %2").arg(message.path(), interface));
  }

  // GetAttributeRun and GetAttributes, for a text whose runs the bridge would give wrongly (see
  // correctedAttributeRun): no attributes, and the run around the offset. Returns false to leave
  // the call to the bridge.
  static bool answerAttributeRun(const QDBusMessage& message, const QDBusConnection& connection) {
    const QString member = message.member();
    if (member != QStringLiteral("GetAttributeRun") && member != QStringLiteral("GetAttributes")) {
      return false;
    }
    const QVariant offset = message.arguments().constFirst();
    if (offset.metaType() != QMetaType::fromType<int>()) return false;
    const std::optional<AttributeRun> run =
        correctedAttributeRun(liveAccessibleAt(message.path()), offset.toInt());
    if (!run) return false;
    QDBusArgument noAttributes;
    noAttributes.beginMap(QMetaType::fromType<QString>(), QMetaType::fromType<QString>());
    noAttributes.endMap();
    QDBusMessage reply = message.createReply();
    reply << QVariant::fromValue(noAttributes) << run->start << run->end;
    connection.send(reply);
    return true;
  }

  // GetAll, as the bridge's Get of each declared property. The Get calls go to this process's
  // own name, which QtDBus delivers through its local loop, straight back into handleMessage:
  // nothing crosses the bus, and the values are exactly what a Get from outside would read.
  bool getAll(const QDBusMessage& message, const QDBusConnection& connection,
              const ObjectShape& shape) {
    const QList<QVariant> arguments = message.arguments();
    if (arguments.size() != 1 ||
        arguments.constFirst().metaType() != QMetaType::fromType<QString>()) {
      return refuse(message, connection, QDBusError::InvalidArgs,
                    QStringLiteral("GetAll takes one string, an interface name"));
    }
    const QString wanted = arguments.constFirst().toString();
    QStringList interfaces;
    if (wanted.isEmpty()) {
      interfaces = shape.keys();  // an empty name asks for every interface's properties
    } else if (shape.contains(wanted)) {
      interfaces.append(wanted);
    } else {
      return unknownInterface(message, connection, wanted);
    }

    QVariantMap values;
    for (const QString& interface : interfaces) {
      for (const QString& property : shape.value(interface).properties) {
        QDBusMessage get = QDBusMessage::createMethodCall(
            connection.baseService(), message.path(), kPropertiesInterface, QStringLiteral("Get"));
        get << interface << property;
        const QDBusMessage reply = connection.call(get, QDBus::Block);
        if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()) {
          values.insert(property, reply.arguments().constFirst().value<QDBusVariant>().variant());
        }
      }
    }
    connection.send(message.createReply(QVariant::fromValue(values)));
    return true;
  }

  mutable QPointer<QDBusVirtualObject> qtHandler_;
  QHash<QString, ObjectShape> shapes_;  // by introspection text
};

// Keeps the guard at the bridge's path whenever accessibility is active.
class GuardInstaller final : public QAccessible::ActivationObserver {
 public:
  GuardInstaller() { QAccessible::installActivationObserver(this); }
  ~GuardInstaller() override { QAccessible::removeActivationObserver(this); }

  // The bridge announces itself active just after it has connected to the accessibility bus
  // and just before it makes and registers its handler. Taking the path now leaves no moment in
  // which a call could reach the handler unguarded: the bridge's own registration then fails,
  // and the guard finds the handler as the bridge's child once it exists.
  void accessibilityActiveChanged(bool active) override {
    if (active) install();
  }

  void install() {
    QDBusConnection connection(atspi::kConnectionName);
    if (!connection.isConnected()) return;
    QObject* registered = connection.objectRegisteredAt(atspi::kAccessiblePath);
    if (guard_ && registered == guard_) return;
    auto* qtHandler = qobject_cast<QDBusVirtualObject*>(registered);
    if (registered && !qtHandler) return;  // not the handler we know: leave it be
    // Registered already (the guard comes late): the guard takes its place.
    if (qtHandler) connection.unregisterObject(atspi::kAccessiblePath);
    auto* guard = new BridgeGuard(qtHandler, QCoreApplication::instance());
    if (!connection.registerVirtualObject(atspi::kAccessiblePath, guard,
                                          QDBusConnection::SubPath)) {
      delete guard;
      if (qtHandler) {
        connection.registerVirtualObject(atspi::kAccessiblePath, qtHandler,
                                         QDBusConnection::SubPath);
      }
      return;
    }
    delete guard_;
    guard_ = guard;
    if (!qtHandler) {
      QMetaObject::invokeMethod(
          guard,
          [guard] {
            if (!guard->qtHandler()) {
              qWarning(
                  "Qt's AT-SPI handler is not where the accessibility guard expects it: "
                  "the program is not accessible");
            }
          },
          Qt::QueuedConnection);
    }
  }

 private:
  QPointer<BridgeGuard> guard_;
};

}  // namespace

void guardAccessibilityBridge() {
  static GuardInstaller installer;
  installer.install();  // in case the bridge is active already
}

}  // namespace pekano
