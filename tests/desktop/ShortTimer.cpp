// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/Application.h"
#include "fixedtimer/FixedTimerWindow.h"

// The fixed-duration window counting from 12: two quiet ticks, then the ten warning ticks, so that
// a recording of the whole count stays short. It has no launcher of its own.
namespace {
constexpr fixedtimer::TimerProfile shortCount{"TELVUNIK", "KISA", {0x00FF00}, 0, 5595, "12"};
}

int main(int argc, char* argv[]) {
    return app::runProgram<fixedtimer::FixedTimerWindow>("shorttimer", argc, argv, shortCount);
}
