// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "alert/Alert.h"
#include "awake/ScreenAwake.h"

#include <string_view>

namespace app {

// What the application object makes and owns for the windows, handed to each window as it is
// made. They all outlive every window; a test that makes windows on its own makes them first.
struct Services {
    alert::Alert& alert;
    awake::ScreenAwake& screenAwake;
    // The program's launcher id, its name on the session bus; none for a window made on its own.
    std::string_view desktopId;
};

} // namespace app
