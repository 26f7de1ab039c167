// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "countdown/CountdownOutlets.h"

#include <string>
#include <string_view>

namespace countdown {

// The seconds left, one tick at a time. The count lives only as the displayed text: every tick
// reads the number back out of countText, takes one off and writes the result back, so whatever
// text a window shows (typed text included) is the count the next tick goes on from.
class CountdownClock {
public:
    static constexpr int tickPeriodWhenStartedMs = 1000;

    // The outlets must outlive the clock. Their widgets are expected in the state the fields start
    // in: empty display, banner hidden, ticker enabled with period 0 (so nothing ticks yet).
    explicit CountdownClock(CountdownOutlets& outlets) : outlets_(outlets) {}

    // Counts from startText, a fresh second at a time: a start on a running clock restarts the
    // current second, so a new count always shows for a full second.
    void start(std::string_view startText);
    void stop();
    // Ticks again from the displayed count; on a clock already counting it changes nothing, so the
    // next tick is not postponed. Before any start the period is 0 and nothing ticks.
    void resume();
    void showCount(std::string_view text);
    void hideBanner();
    void tick();

    [[nodiscard]] const std::string& countText() const { return countText_; }
    [[nodiscard]] bool bannerVisible() const { return bannerVisible_; }
    [[nodiscard]] bool tickingEnabled() const { return tickingEnabled_; }
    [[nodiscard]] int tickPeriodMs() const { return tickPeriodMs_; }

private:
    void setCountText(std::string_view text);
    void setBannerVisible(bool visible);
    void setTickingEnabled(bool enabled);
    void setTickPeriodMs(int periodMs);

    CountdownOutlets& outlets_;
    std::string countText_;
    bool bannerVisible_ = false;
    bool tickingEnabled_ = true;
    int tickPeriodMs_ = 0;
};

} // namespace countdown
