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
#include "remote/ControlledWindow.h"
#include "remote/KeyTable.h"
#include "remote/RemoteControl.h"

#include <string_view>

namespace selector {

// The window of the duration-selector timer. Choosing a duration (60, 90, 120 seconds or the typed
// one) only shows it and decides which of three stacked start buttons is visible; only a start
// button arms the ticker. Nothing counts until the first start. A remote's keys and the session
// bus press its buttons too; the start button they press is the visible one.
class SelectorWindow final : public remote::ControlledWindow {
public:
    explicit SelectorWindow(const app::Services& services);
    ~SelectorWindow() override = default;
    Q_DISABLE_COPY_MOVE(SelectorWindow)

    void show() { form_.show(); }

    [[nodiscard]] remote::WindowState state() const override { return remote::stateOf(clock_); }
    [[nodiscard]] forms::CommandButton& button(remote::Button button) override;
    [[nodiscard]] forms::Form& form() override { return form_; }
    [[nodiscard]] const app::ClockBinding& binding() const override { return binding_; }

private:
    void startFromBox();
    void chooseFixed(std::string_view count, forms::CommandButton& startButton);
    void chooseFromBox();
    void showOnlyStartButton(forms::CommandButton& startButton);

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
    forms::CommandButton* visibleStartButton_ = &start60OrTypedButton_;
    forms::CommandButton stopButton_;
    forms::CommandButton resumeButton_;
    forms::Ticker& ticker_;
    app::ClockBinding binding_;
    countdown::CountdownClock clock_;
    remote::RemoteControl remote_; // last: it drives all of the above
};

} // namespace selector
