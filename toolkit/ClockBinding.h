// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "countdown/CountdownOutlets.h"
#include "toolkit/Label.h"
#include "toolkit/Timer.h"

namespace toolkit {

// Binds a window's countdown clock to its count display, its expiry banner and its ticker, and to
// the system's alert sound.
class ClockBinding final : public countdown::CountdownOutlets {
public:
    ClockBinding(Label display, Label banner, Timer ticker)
        : display_(display), banner_(banner), ticker_(ticker) {}

    void setCountCaption(std::string_view text) override;
    void setBannerVisible(bool visible) override;
    void setTickingEnabled(bool enabled) override;
    void setTickPeriodMs(int periodMs) override;
    void beep() override;

private:
    Label display_;
    Label banner_;
    Timer ticker_;
};

} // namespace toolkit
