// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "remote/BusService.h"

#include "remote/ApplicationAdaptor.h"
#include "remote/TimerAdaptor.h"

#include <utility>

namespace remote {

namespace {

QString pathOf(const QString& desktopId) {
    return QLatin1Char('/') + QString(desktopId).replace(QLatin1Char('.'), QLatin1Char('/'));
}

} // namespace

// The object is there before the name is: a call that comes as soon as the name shows finds it.
BusService::BusService(QDBusConnection connection, const QString& desktopId,
                       ControlledWindow& window)
    : connection_(std::move(connection)), name_(desktopId), path_(pathOf(desktopId)) {
    if (!connection_.isConnected()) {
        return;
    }
    new ApplicationAdaptor(object_, window, connection_);
    new TimerAdaptor(object_, window.binding(), connection_, path_);
    if (!connection_.registerObject(path_, &object_, QDBusConnection::ExportAdaptors)) {
        return;
    }
    serves_ = connection_.registerService(name_);
    if (!serves_) {
        connection_.unregisterObject(path_);
    }
}

BusService::~BusService() {
    if (serves_) {
        connection_.unregisterService(name_);
        connection_.unregisterObject(path_);
    }
}

} // namespace remote
