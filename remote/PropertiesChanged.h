// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDBusConnection>
#include <QString>
#include <QVariantMap>

namespace remote {

// Announces on the connection that the properties of the interface at path now hold these values,
// as org.freedesktop.DBus.Properties.PropertiesChanged does. Qt's adaptors announce nothing of
// themselves, and the desktop's clients follow a program's state only by these announcements.
void announceChanged(const QDBusConnection& connection, const QString& path,
                     const QString& interface, const QVariantMap& changed);

} // namespace remote
