// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "remote/ServedObject.h"

#include <utility>

namespace remote {

ServedObject::ServedObject(QDBusConnection connection, QString name, QString path)
    : connection_(std::move(connection)), name_(std::move(name)), path_(std::move(path)) {}

ServedObject::~ServedObject() {
    if (serves_) {
        connection_.unregisterService(name_);
        connection_.unregisterObject(path_);
    }
}

// The object is there before the name is: a call that comes as soon as the name shows finds it.
bool ServedObject::serve() {
    if (!connection_.registerObject(path_, &object_, QDBusConnection::ExportAdaptors)) {
        return false;
    }
    serves_ = connection_.registerService(name_);
    if (!serves_) {
        connection_.unregisterObject(path_);
    }
    return serves_;
}

} // namespace remote
