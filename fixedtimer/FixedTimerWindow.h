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
#include "forms/Timer.h"

namespace fixedtimer {

// The window of a fixed-duration timer: it opens counting down from its profile's duration, and
// can be stopped, resumed and started over from the full duration.
class FixedTimerWindow {
public:
    FixedTimerWindow(const app::Services& services, const TimerProfile& profile);

    void show() { Form1.show(); }

private:
    void startOver();

    TimerProfile profile_;
    forms::Form Form1;
    forms::Label Label3;           // the title
    forms::CountDisplay Label1;    // the count display
    forms::Label Label2;           // the expiry banner
    forms::CommandButton Command1; // start over
    forms::CommandButton Command2; // stop
    forms::CommandButton Command3; // resume
    forms::Timer Timer1;
    app::ClockBinding binding_;
    countdown::CountdownClock clock_;
};

} // namespace fixedtimer
