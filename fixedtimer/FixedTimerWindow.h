// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "countdown/CountdownClock.h"
#include "fixedtimer/TimerProfile.h"
#include "toolkit/ClockBinding.h"
#include "toolkit/CommandButton.h"
#include "toolkit/CountDisplay.h"
#include "toolkit/Form.h"
#include "toolkit/Label.h"
#include "toolkit/Services.h"
#include "toolkit/Timer.h"

namespace fixedtimer {

// The window of a fixed-duration timer: it opens counting down from its profile's duration, and
// can be stopped, resumed and started over from the full duration.
class FixedTimerWindow {
public:
    FixedTimerWindow(const toolkit::Services& services, const TimerProfile& profile);

    void show() { Form1.show(); }

private:
    void startOver();

    TimerProfile profile_;
    toolkit::Form Form1;
    toolkit::Label Label3;           // the title
    toolkit::CountDisplay Label1;    // the count display
    toolkit::Label Label2;           // the expiry banner
    toolkit::CommandButton Command1; // start over
    toolkit::CommandButton Command2; // stop
    toolkit::CommandButton Command3; // resume
    toolkit::Timer Timer1;
    toolkit::ClockBinding binding_;
    countdown::CountdownClock clock_;
};

} // namespace fixedtimer
