// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>

class QTimer;

namespace forms {

class Ticker;

// The window's invisible ticker. It fires only while enabled with a non-zero interval, once per
// interval on the event thread. Ticks are scheduled from the previous deadline, not from when the
// last one was handled: tick k lands at the start plus k intervals, and a late tick is followed by
// no burst of catch-up ticks.
class Timer {
public:
    // Enabling a disabled ticker starts a fresh interval; enabling an enabled one changes nothing.
    void setEnabled(bool enabled);
    // 0 means it never fires. A running ticker starts a fresh interval.
    void setIntervalMs(int intervalMs);
    [[nodiscard]] bool isEnabled() const;
    [[nodiscard]] int intervalMs() const;

    void onTimer(std::function<void()> handler);

private:
    friend class Form;
    explicit Timer(Ticker& ticker) : ticker_(&ticker) {}

    Ticker* ticker_;
};

} // namespace forms
