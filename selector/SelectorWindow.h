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
#include "forms/Ticker.h"

#include <string_view>

namespace selector {

// The window of the duration-selector timer. Choosing a duration (60, 90, 120 seconds or the typed
// one) only shows it and decides which of three stacked start buttons is visible; only a start
// button arms the ticker. Nothing counts until the first start.
class SelectorWindow {
public:
    explicit SelectorWindow(const app::Services& services);

    void show() { form_.show(); }

private:
    void startFromBox();
    void chooseFixed(std::string_view count, const forms::CommandButton& startButton);
    void chooseFromBox();
    void showOnlyStartButton(const forms::CommandButton& startButton);

    forms::Form form_;
    forms::Label titleLabel_;
    forms::CountDisplay countDisplay_;
    forms::Label expiryBanner_;
    forms::Label choicePrompt_;
    forms::CommandButton choose60Button_;
    forms::CommandButton choose90Button_;
    forms::CommandButton choose120Button_;
    forms::Label typingPrompt_;
    forms::TextBox durationBox_;
    forms::CommandButton chooseBoxButton_;
    forms::CommandButton start60OrTypedButton_;
    forms::CommandButton start90Button_;
    forms::CommandButton start120Button_;
    forms::CommandButton stopButton_;
    forms::CommandButton resumeButton_;
    forms::Ticker& ticker_;
    app::ClockBinding binding_;
    countdown::CountdownClock clock_;
};

} // namespace selector
