// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "remote/BusService.h"
#include "remote/ControlledWindow.h"
#include "remote/KeyFilter.h"

#include <QtGlobal>

#include <optional>
#include <string_view>

namespace remote {

// A window driven from outside its widgets: by the remote's keys in any window of the program, and
// from the user's own session bus under the launcher's id. Without a launcher id (a window made
// on its own) or without a session bus, only the keys.
class RemoteControl {
public:
    RemoteControl(ControlledWindow& window, std::string_view desktopId);
    Q_DISABLE_COPY_MOVE(RemoteControl)
    ~RemoteControl() = default;

private:
    KeyFilter keys_;
    std::optional<BusService> bus_;
};

} // namespace remote
