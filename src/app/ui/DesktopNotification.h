#pragma once

// A notification of the desktop itself (freedesktop org.freedesktop.Notifications on the
// session bus), for a person whose main window is hidden in the tray.

#include <QString>

namespace qorvane::ui {

// Sends the notification without waiting for the desktop; false when there is no session
// bus to send it on.
bool PostDesktopNotification(const QString& title, const QString& text, int seconds);

}  // namespace qorvane::ui
