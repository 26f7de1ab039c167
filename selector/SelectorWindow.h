// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/ClockBinding.h"
#include "app/Services.h"
#include "countdown/CountdownClock.h"
#include "forms/CommandButton.h"
#include "forms/CountDisplay.h"
#include "forms/Form.h"
#include "forms/Label.h"
#include "forms/TextBox.h"
#include "forms/Timer.h"

#include <string_view>

namespace selector {

// The window of the duration-selector timer. Choosing a duration (60, 90, 120 seconds or the typed
// one) only shows it and decides which of three stacked start buttons is visible; only a start
// button arms the ticker. Nothing counts until the first start.
class SelectorWindow {
public:
    explicit SelectorWindow(const app::Services& services);

    void show() { Form1.show(); }

private:
    void startFromBox();
    void chooseFixed(std::string_view count, const forms::CommandButton& startButton);
    void chooseFromBox();
    void showOnlyStartButton(const forms::CommandButton& startButton);

    forms::Form Form1;
    forms::Label Label3;        // the title
    forms::CountDisplay Label1; // the count display
    forms::Label Label2;        // the expiry banner
    forms::Label Label4;
    forms::CommandButton Command4; // choose 60 seconds
    forms::CommandButton Command5; // choose 90 seconds
    forms::CommandButton Command6; // choose 120 seconds
    forms::Label Label5;
    forms::TextBox Text1;          // the typed duration
    forms::CommandButton Command7; // choose the typed duration
    forms::CommandButton Command1; // start the 60-second or the typed choice
    forms::CommandButton Command8; // start the 90-second choice
    forms::CommandButton Command9; // start the 120-second choice
    forms::CommandButton Command2; // stop
    forms::CommandButton Command3; // resume
    forms::Timer Timer1;
    app::ClockBinding binding_;
    countdown::CountdownClock clock_;
};

} // namespace selector
