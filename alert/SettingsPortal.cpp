// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "alert/SettingsPortal.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QVariant>

namespace alert {

namespace {

// Asked off the event thread, before the first warning; a portal that has to be started first
// is given a moment, not the bus's default of 25 s.
constexpr int portalTimeoutMs = 1000;

// Read wraps the value in one variant more than the setting's own; unwrap whatever comes.
QVariant unwrapped(QVariant value) {
    while (value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>()) {
        value = qvariant_cast<QDBusVariant>(value).variant();
    }
    return value;
}

} // namespace

std::optional<std::string> portalSoundThemeName() {
    QDBusMessage read = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.portal.Desktop"),
        QStringLiteral("/org/freedesktop/portal/desktop"),
        QStringLiteral("org.freedesktop.portal.Settings"), QStringLiteral("Read"));
    read << QStringLiteral("org.gnome.desktop.sound") << QStringLiteral("theme-name");
    const QDBusMessage reply =
        QDBusConnection::sessionBus().call(read, QDBus::Block, portalTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        return std::nullopt;
    }
    const QVariant theme = unwrapped(reply.arguments().constFirst());
    if (theme.userType() != QMetaType::QString || theme.toString().isEmpty()) {
        return std::nullopt;
    }
    return theme.toString().toStdString();
}

} // namespace alert
