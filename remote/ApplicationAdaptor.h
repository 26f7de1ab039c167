// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "remote/ControlledWindow.h"

#include <QDBusAbstractAdaptor>
#include <QDBusContext>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

namespace remote {

// The desktop's own interface for a program that runs once (what the launchers' actions call):
// bring the window forward, and its actions "stop", "resume" and "start-over" (always those
// buttons, since a call is deliberate), "toggle" (as PageUp), "full-screen" (as F11). The programs
// open no files, and their actions take no parameter.
class ApplicationAdaptor final : public QDBusAbstractAdaptor, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")

public:
    ApplicationAdaptor(QObject& object, ControlledWindow& window);

public slots: // NOLINT(readability-redundant-access-specifiers): moc's section
    void Activate(const QVariantMap& platformData);
    void Open(const QStringList& uris, const QVariantMap& platformData);
    void ActivateAction(const QString& name, const QVariantList& parameter,
                        const QVariantMap& platformData);

private:
    ControlledWindow& window_;
};

} // namespace remote
