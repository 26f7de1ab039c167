// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "alert/Alert.h"
#include "app/Services.h"
#include "awake/ScreenAwake.h"

// The services a window test hands its windows, in place of the application object's: made after
// the test's QApplication, and silent on the offscreen platform the window tests run on. Without a
// launcher id, the windows stay off the session bus.
class WindowServices {
public:
    [[nodiscard]] app::Services services() { return {alert_, screenAwake_, {}}; }

private:
    alert::Alert alert_;
    awake::ScreenAwake screenAwake_{{}};
};
