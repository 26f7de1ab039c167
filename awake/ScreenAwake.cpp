// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "awake/ScreenAwake.h"

namespace awake {

ScreenAwake::ScreenAwake(AwakeHolds holds) : holds_(std::move(holds)) {}

ScreenAwake::~ScreenAwake() {
    fullScreen_ = false;
    update();
}

void ScreenAwake::setFullScreen(bool fullScreen) {
    fullScreen_ = fullScreen;
    update();
}

void ScreenAwake::setCounting(bool counting) {
    counting_ = counting;
    update();
}

void ScreenAwake::update() {
    const bool wanted = fullScreen_ && counting_;
    if (wanted == held_) {
        return;
    }
    held_ = wanted;
    for (const auto& hold : holds_) {
        if (held_) {
            hold->hold();
        } else {
            hold->release();
        }
    }
}

} // namespace awake
