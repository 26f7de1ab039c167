// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "remote/ControlledWindow.h"

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QtGlobal>

namespace remote {

// The window on a bus, under the launcher's id as its name, at the path made of that id
// (io.github.sayac.Peldoran at /io/github/sayac/Peldoran), with the desktop's application interface
// and the program's own. The name is taken only where no other program holds it: a second
// instance leaves it to the first and runs as before, unreachable, as it does without a bus.
class BusService {
public:
    BusService(QDBusConnection connection, const QString& desktopId, ControlledWindow& window);
    ~BusService();
    Q_DISABLE_COPY_MOVE(BusService)

    // Whether the window answers on the bus under its name.
    [[nodiscard]] bool serves() const { return serves_; }

private:
    QDBusConnection connection_;
    QString name_;
    QString path_;
    QObject object_; // what the interfaces are served on
    bool serves_ = false;
};

} // namespace remote
