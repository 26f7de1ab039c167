// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "alert/Alert.h"
#include "countdown/CountdownOutlets.h"
#include "forms/CountDisplay.h"
#include "forms/Label.h"
#include "forms/Ticker.h"

namespace app {

// Binds a window's countdown clock to its count display, its expiry banner and its ticker, and to
// the program's alert sound.
class ClockBinding final : public countdown::CountdownOutlets {
public:
    ClockBinding(forms::CountDisplay display, forms::Label banner, forms::Ticker& ticker,
                 alert::Alert& alert)
        : display_(display), banner_(banner), ticker_(ticker), alert_(alert) {}

    void setCountCaption(std::string_view text) override;
    void setBannerVisible(bool visible) override;
    void setTickingEnabled(bool enabled) override;
    void setTickPeriodMs(int periodMs) override;
    void beep() override;

private:
    forms::CountDisplay display_;
    forms::Label banner_;
    forms::Ticker& ticker_;
    alert::Alert& alert_;
};

} // namespace app
