// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/ClockBinding.h"

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QString>
#include <QVariant>

namespace remote {

// The program's own interface: what the window shows, read-only, and each change of it as
// PropertiesChanged, from the very change the window's own widgets get.
class TimerAdaptor final : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "io.github.sayac.Timer")
    Q_PROPERTY(QString Text READ text)
    Q_PROPERTY(bool Counting READ counting)

public:
    // Announces the changes from path on the connection, where the object is registered.
    TimerAdaptor(QObject& object, const app::ClockBinding& binding, QDBusConnection connection,
                 QString path);

    [[nodiscard]] QString text() const { return binding_.count(); }
    [[nodiscard]] bool counting() const { return binding_.counting(); }

private:
    void announce(const QString& property, const QVariant& value);

    const app::ClockBinding& binding_;
    QDBusConnection connection_;
    QString path_;
};

} // namespace remote
