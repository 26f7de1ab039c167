// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Runs a fixed-duration program as its main does, lets it count past a tick (or as many
// milliseconds as its argument says, or until a line comes on standard input where the argument is
// --on-input) and closes its window as the user does: the event loop must end with status 0, the
// closed window must leave no widget behind and the ended application no thread. Under
// SAYAC_SANITIZE anything else it leaves behind is a leak report at exit.

#include "app/Application.h"
#include "fixedtimer/FixedTimerWindow.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr int pastTheFirstTickMs = 1500;

void closeWindows() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        window->close();
    }
}

// The threads the program started itself and that still run: they carry the program's name,
// where Qt names the threads it starts (its bus connection's ends only with the process). The
// main thread is one of them.
int ownThreads() {
    const auto nameOf = [](const std::filesystem::path& task) {
        std::ifstream comm(task / "comm");
        std::string name;
        std::getline(comm, name);
        return name;
    };
    const std::string program = nameOf("/proc/self");
    int count = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        count += nameOf(task.path()) == program ? 1 : 0;
    }
    return count;
}

} // namespace

int main(int argc, char* argv[]) {
    int status = 0;
    {
        app::Application application(argc, argv, "io.github.sayac.Peldoran");
        {
            fixedtimer::FixedTimerWindow window(application.services(), fixedtimer::peldoran);
            window.show();
            // A caller that closes on input waits for what it has to see happen first (a
            // question asked of the desktop, say), however long a busy machine takes to get there.
            std::optional<QSocketNotifier> input;
            if (argc > 1 && std::string_view(argv[1]) == "--on-input") {
                input.emplace(STDIN_FILENO, QSocketNotifier::Read);
                QObject::connect(&*input, &QSocketNotifier::activated, closeWindows);
            } else {
                QTimer::singleShot(argc > 1 ? std::atoi(argv[1]) : pastTheFirstTickMs,
                                   closeWindows);
            }
            status = application.run();
        }
        if (const auto left = QApplication::allWidgets().size(); left != 0) {
            std::cerr << left << " widgets outlived their closed window\n";
            return 1;
        }
    }
    if (const int left = ownThreads() - 1; left != 0) {
        std::cerr << left << " threads outlived the application\n";
        return 1;
    }
    return status;
}
