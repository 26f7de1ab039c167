// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "remote/TimerAdaptor.h"

#include "remote/PropertiesChanged.h"

#include <QVariantMap>

#include <utility>

namespace remote {

// Turns each change signal of the binding into its own announcement, so countingChanged(true) goes
// out as the one-entry map {Counting: true}.
TimerAdaptor::TimerAdaptor(QObject& object, const app::ClockBinding& binding,
                           QDBusConnection connection, QString path)
    : QDBusAbstractAdaptor(&object), binding_(binding), connection_(std::move(connection)),
      path_(std::move(path)) {
    // Having this as context ends the connection with the adaptor, so the lambda never runs on a
    // destroyed one.
    connect(&binding_, &app::ClockBinding::countChanged, this,
            [this](const QString& count) { announce(QStringLiteral("Text"), count); });
    connect(&binding_, &app::ClockBinding::countingChanged, this,
            [this](bool counting) { announce(QStringLiteral("Counting"), counting); });
}

// The interface and property names must match the header's Q_CLASSINFO and Q_PROPERTY, or clients
// cannot match them.
void TimerAdaptor::announce(const QString& property, const QVariant& value) {
    announceChanged(connection_, path_, QStringLiteral("io.github.sayac.Timer"),
                    {{property, value}});
}

} // namespace remote
