// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "remote/RemoteControl.h"

#include "forms/Utf8.h"

namespace remote {

RemoteControl::RemoteControl(ControlledWindow& window, std::string_view desktopId) : keys_(window) {
    if (!desktopId.empty()) {
        bus_.emplace(QDBusConnection::sessionBus(), forms::toQString(desktopId), window);
    }
}

} // namespace remote
