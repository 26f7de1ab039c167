// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/ClockBinding.h"
#include "app/Services.h"
#include "countdown/CountdownClock.h"
#include "fixedtimer/TimerProfile.h"
#include "forms/CommandButton.h"
#include "forms/CountDisplay.h"
#include "forms/Form.h"
#include "forms/Label.h"
#include "forms/Ticker.h"

namespace fixedtimer {

// The window of a fixed-duration timer: it opens counting down from its profile's duration, and
// can be stopped, resumed and started over from the full duration.
class FixedTimerWindow {
public:
    FixedTimerWindow(const app::Services& services, const TimerProfile& profile);

    void show() { form_.show(); }

private:
    void startOver();

    TimerProfile profile_;
    forms::Form form_;
    forms::Label titleLabel_;
    forms::CountDisplay countDisplay_;
    forms::Label expiryBanner_;
    forms::CommandButton startOverButton_;
    forms::CommandButton stopButton_;
    forms::CommandButton resumeButton_;
    forms::Ticker& ticker_;
    app::ClockBinding binding_;
    countdown::CountdownClock clock_;
};

} // namespace fixedtimer
