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
#include "remote/ControlledWindow.h"
#include "remote/KeyTable.h"
#include "remote/RemoteControl.h"

namespace fixedtimer {

// The window of a fixed-duration timer: it opens counting down from its profile's duration, and
// can be stopped, resumed and started over from the full duration, from its buttons, a remote's
// keys or the session bus.
class FixedTimerWindow final : public remote::ControlledWindow {
public:
    FixedTimerWindow(const app::Services& services, const TimerProfile& profile);
    ~FixedTimerWindow() override = default;
    Q_DISABLE_COPY_MOVE(FixedTimerWindow)

    void show() { form_.show(); }

    [[nodiscard]] remote::WindowState state() const override { return remote::stateOf(clock_); }
    [[nodiscard]] forms::CommandButton& button(remote::Button button) override;
    [[nodiscard]] forms::Form& form() override { return form_; }
    [[nodiscard]] const app::ClockBinding& binding() const override { return binding_; }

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
    remote::RemoteControl remote_; // last: it drives all of the above
};

} // namespace fixedtimer
