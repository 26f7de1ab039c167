// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "selector/SelectorWindow.h"
#include "toolkit/Application.h"

int main(int argc, char* argv[]) {
    return toolkit::runProgram<selector::SelectorWindow>("io.github.sayac.Velborin", argc, argv);
}
