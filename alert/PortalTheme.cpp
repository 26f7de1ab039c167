// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "alert/PortalTheme.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QObject>
#include <QVariant>

#include <optional>
#include <utility>

namespace alert {

namespace {

// A portal that has to be started first is given a moment, not the bus's default of 25 s.
constexpr int portalTimeoutMs = 1000;

// Read wraps the value in one variant more than the setting's own; unwrap whatever comes.
QVariant unwrapped(QVariant value) {
    while (value.userType() == qMetaTypeId<QDBusVariant>()) {
        value = qvariant_cast<QDBusVariant>(value).variant();
    }
    return value;
}

std::optional<std::string> themeIn(const QDBusMessage& reply) {
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        return std::nullopt;
    }
    const QVariant theme = unwrapped(reply.arguments().constFirst());
    if (theme.userType() != QMetaType::QString || theme.toString().isEmpty()) {
        return std::nullopt;
    }
    return theme.toString().toStdString();
}

} // namespace

void askPortal(QObject& context, std::function<void(std::string theme)> answered) {
    QDBusMessage read = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.portal.Desktop"),
        QStringLiteral("/org/freedesktop/portal/desktop"),
        QStringLiteral("org.freedesktop.portal.Settings"), QStringLiteral("Read"));
    read << QStringLiteral("org.gnome.desktop.sound") << QStringLiteral("theme-name");
    auto* answer = new QDBusPendingCallWatcher(
        QDBusConnection::sessionBus().asyncCall(read, portalTimeoutMs), &context);
    QObject::connect(answer, &QDBusPendingCallWatcher::finished, &context,
                     [answer, answered = std::move(answered)] {
                         if (std::optional<std::string> named = themeIn(answer->reply())) {
                             answered(std::move(*named));
                         }
                         answer->deleteLater();
                     });
}

} // namespace alert
