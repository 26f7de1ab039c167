// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/ClockBinding.h"

namespace app {

// Forwards each of the countdown's calls straight to one form part or the alert, remembering
// nothing and filtering no repeats.
void ClockBinding::setCountCaption(std::string_view text) {
    display_.setCaption(text);
}

void ClockBinding::setBannerVisible(bool visible) {
    banner_.setVisible(visible);
}

// The ticker is held by reference, so it must outlive this object.
void ClockBinding::setTickingEnabled(bool enabled) {
    ticker_.setEnabled(enabled);
}

void ClockBinding::setTickPeriodMs(int periodMs) {
    ticker_.setIntervalMs(periodMs);
}

void ClockBinding::beep() {
    alert_.sound();
}

} // namespace app
