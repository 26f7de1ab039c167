// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "remote/ControlledWindow.h"

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

namespace remote {

// The desktop's own interface for a program that runs once (what the launchers' actions call):
// bring the window forward, and its actions "stop", "resume" and "start-over" (always those
// buttons, since a call is deliberate), "toggle" (as PageUp), "audience-view" (as F5) and
// "full-screen" (as F11). The programs open no files, and their actions take no parameter.
class ApplicationAdaptor final : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")

public:
    // Answers the calls on the connection, where the object is registered.
    ApplicationAdaptor(QObject& object, ControlledWindow& window, QDBusConnection connection);

public slots: // NOLINT(readability-redundant-access-specifiers): moc's section
    void Activate(const QVariantMap& platformData);
    void Open(const QStringList& uris, const QVariantMap& platformData, const QDBusMessage& call);
    void ActivateAction(const QString& name, const QVariantList& parameter,
                        const QVariantMap& platformData, const QDBusMessage& call);

private:
    void refuse(const QDBusMessage& call, QDBusError::ErrorType error, const QString& why);

    ControlledWindow& window_;
    QDBusConnection connection_;
};

} // namespace remote
