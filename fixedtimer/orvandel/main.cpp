// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fixedtimer/FixedTimerWindow.h"
#include "toolkit/Application.h"

// The orvandel profile starts at "90", so the first beep comes on the 81st tick, which writes "9".
int main(int argc, char* argv[]) {
    return toolkit::runProgram<fixedtimer::FixedTimerWindow>("io.github.sayac.Orvandel", argc, argv,
                                                             fixedtimer::orvandel);
}
