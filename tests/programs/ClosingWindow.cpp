// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Runs a fixed-duration program as its main does, lets it count past a tick and closes its window
// as the user does: the event loop must end with status 0 and the closed window must leave no
// widget behind. Under SAYAC_SANITIZE anything else it leaves behind is a leak report at exit.

#include "fixedtimer/FixedTimerWindow.h"
#include "toolkit/Application.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <iostream>

namespace {

constexpr int countingMs = 1500; // past the first one-second tick

void closeWindowsLater() {
    QTimer::singleShot(countingMs, [] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            window->close();
        }
    });
}

} // namespace

int main(int argc, char* argv[]) {
    toolkit::Application application(argc, argv, "io.github.sayac.Peldoran");
    int status = 0;
    {
        fixedtimer::FixedTimerWindow window(application.services(), fixedtimer::peldoran);
        window.show();
        closeWindowsLater();
        status = application.run();
    }
    if (const auto left = QApplication::allWidgets().size(); left != 0) {
        std::cerr << left << " widgets outlived their closed window\n";
        return 1;
    }
    return status;
}
