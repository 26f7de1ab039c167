// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QtGlobal>

namespace remote {

// An object on a bus at a path, under a name, from serve() for as long as it lives. The interfaces'
// adaptors are made on object() before. The name is taken only where no other program holds it;
// without the name the object is not served either.
class ServedObject {
public:
    ServedObject(QDBusConnection connection, QString name, QString path);
    ~ServedObject();
    Q_DISABLE_COPY_MOVE(ServedObject)

    [[nodiscard]] QObject& object() { return object_; }
    [[nodiscard]] const QString& path() const { return path_; }

    // Whether the object answers on the bus under its name now.
    bool serve();
    [[nodiscard]] bool serves() const { return serves_; }

private:
    QDBusConnection connection_;
    QString name_;
    QString path_;
    QObject object_;
    bool serves_ = false;
};

} // namespace remote
