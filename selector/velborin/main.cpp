// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/Application.h"
#include "selector/SelectorWindow.h"

int main(int argc, char* argv[]) {
    return app::runProgram<selector::SelectorWindow>("io.github.sayac.Velborin", argc, argv);
}
