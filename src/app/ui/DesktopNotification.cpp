/*
 * Posts a desktop notification by calling Notify on the freedesktop notification service over the
 * session D-Bus. The product title is the application name and the icon is the information icon.
 */
#include "app/ui/DesktopNotification.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QStringList>
#include <QVariantMap>

#include "base/ProductTitle.h"

namespace qorvane::ui {

bool PostDesktopNotification(const QString& title, const QString& text, int seconds) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) {
    return false;
  }
  QDBusMessage call = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.Notifications"),
      QStringLiteral("/org/freedesktop/Notifications"),
      QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
  // app_name, replaces_id, app_icon, summary, body, actions, hints, expire_timeout (ms).
  call << QString::fromLatin1(kProductTitle) << 0U << QStringLiteral("dialog-information") << title
       << text << QStringList() << QVariantMap() << seconds * 1000;
  // send queues the call without waiting for a reply, so a desktop with no notification service
  // still returns true.
  return bus.send(call);
}

}  // namespace qorvane::ui
