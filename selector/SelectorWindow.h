// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "countdown/CountdownClock.h"
#include "toolkit/ClockBinding.h"
#include "toolkit/CommandButton.h"
#include "toolkit/CountDisplay.h"
#include "toolkit/Form.h"
#include "toolkit/Label.h"
#include "toolkit/Services.h"
#include "toolkit/TextBox.h"
#include "toolkit/Timer.h"

#include <string_view>

namespace selector {

// The window of the duration-selector timer. Choosing a duration (60, 90, 120 seconds or the typed
// one) only shows it and decides which of three stacked start buttons is visible; only a start
// button arms the ticker. Nothing counts until the first start.
class SelectorWindow {
public:
    explicit SelectorWindow(const toolkit::Services& services);

    void show() { Form1.show(); }

private:
    void startFromBox();
    void chooseFixed(std::string_view count, const toolkit::CommandButton& startButton);
    void chooseFromBox();
    void showOnlyStartButton(const toolkit::CommandButton& startButton);

    toolkit::Form Form1;
    toolkit::Label Label3;        // the title
    toolkit::CountDisplay Label1; // the count display
    toolkit::Label Label2;        // the expiry banner
    toolkit::Label Label4;
    toolkit::CommandButton Command4; // choose 60 seconds
    toolkit::CommandButton Command5; // choose 90 seconds
    toolkit::CommandButton Command6; // choose 120 seconds
    toolkit::Label Label5;
    toolkit::TextBox Text1;          // the typed duration
    toolkit::CommandButton Command7; // choose the typed duration
    toolkit::CommandButton Command1; // start the 60-second or the typed choice
    toolkit::CommandButton Command8; // start the 90-second choice
    toolkit::CommandButton Command9; // start the 120-second choice
    toolkit::CommandButton Command2; // stop
    toolkit::CommandButton Command3; // resume
    toolkit::Timer Timer1;
    toolkit::ClockBinding binding_;
    countdown::CountdownClock clock_;
};

} // namespace selector
