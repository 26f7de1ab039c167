// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/Application.h"
#include "fixedtimer/FixedTimerWindow.h"

// The joravent profile starts at "120", so an uninterrupted count expires on its 120th tick of
// 1000 ms.
int main(int argc, char* argv[]) {
    return app::runProgram<fixedtimer::FixedTimerWindow>("io.github.sayac.Joravent", argc, argv,
                                                         fixedtimer::joravent);
}
