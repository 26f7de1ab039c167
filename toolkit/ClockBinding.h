// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "alert/Alert.h"
#include "countdown/CountdownOutlets.h"
#include "toolkit/CountDisplay.h"
#include "toolkit/Label.h"
#include "toolkit/Timer.h"

namespace toolkit {

// Binds a window's countdown clock to its count display, its expiry banner and its ticker, and to
// the program's alert sound.
class ClockBinding final : public countdown::CountdownOutlets {
public:
    ClockBinding(CountDisplay display, Label banner, Timer ticker, alert::Alert& alert)
        : display_(display), banner_(banner), ticker_(ticker), alert_(alert) {}

    void setCountCaption(std::string_view text) override;
    void setBannerVisible(bool visible) override;
    void setTickingEnabled(bool enabled) override;
    void setTickPeriodMs(int periodMs) override;
    void beep() override;

private:
    CountDisplay display_;
    Label banner_;
    Timer ticker_;
    alert::Alert& alert_;
};

} // namespace toolkit
