// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "remote/PropertiesChanged.h"

#include <QDBusMessage>
#include <QStringList>

namespace remote {

// Builds one signal message per call and queues it on the connection without waiting for a reply.
void announceChanged(const QDBusConnection& connection, const QString& path,
                     const QString& interface, const QVariantMap& changed) {
    QDBusMessage signal =
        QDBusMessage::createSignal(path, QStringLiteral("org.freedesktop.DBus.Properties"),
                                   QStringLiteral("PropertiesChanged"));
    // The argument order is fixed by the signal's signature; the empty list means no property is
    // invalidated without its new value.
    signal << interface << changed << QStringList();
    connection.send(signal);
}

} // namespace remote
