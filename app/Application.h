// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "alert/Alert.h"
#include "app/Services.h"
#include "awake/ScreenAwake.h"

#include <QtGlobal>

#include <memory>
#include <string_view>

class QApplication;

namespace app {

// The program's toolkit session: created first, before any Form, and run once the window is shown.
// The event loop ends when the window is closed. It owns the services the windows use, made once
// the QApplication exists and ended before it.
//
// desktopId names the program's launcher (its desktop entry's file name without ".desktop"). On
// Wayland the windows carry it as their app id, by which a dock or task bar finds the launcher
// and shows its name and icon beside the window, and groups the two. On the session bus it is the
// program's name.
class Application {
public:
    Application(int& argc, char** argv, std::string_view desktopId);
    ~Application();
    Q_DISABLE_COPY_MOVE(Application)

    [[nodiscard]] Services services() { return {alert_, screenAwake_, desktopId_}; }

    int run();

private:
    std::string_view desktopId_;
    std::unique_ptr<QApplication> application_;
    alert::Alert alert_;
    awake::ScreenAwake screenAwake_; // on the toolkit's display connection, so ended before it
};

// A whole program: the toolkit session, then its one window made from its services and the
// arguments given, shown and run until it is closed.
template <typename Window, typename... WindowArguments>
int runProgram(std::string_view desktopId, int argc, char** argv,
               const WindowArguments&... arguments) {
    Application application(argc, argv, desktopId);
    Window window(application.services(), arguments...);
    window.show();
    return application.run();
}

} // namespace app
