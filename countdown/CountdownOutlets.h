// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string_view>

namespace countdown {

// Where a CountdownClock writes every change the moment it happens. A window binds these to its
// count display, its expiry banner and its ticker; a test binds them to a recorder.
class CountdownOutlets {
public:
    virtual ~CountdownOutlets() = default;

    virtual void setCountCaption(std::string_view text) = 0;
    virtual void setBannerVisible(bool visible) = 0;
    virtual void setTickingEnabled(bool enabled) = 0;
    virtual void setTickPeriodMs(int periodMs) = 0;
    virtual void beep() = 0;

protected:
    CountdownOutlets() = default;
    CountdownOutlets(const CountdownOutlets&) = default;
    CountdownOutlets(CountdownOutlets&&) = default;
    CountdownOutlets& operator=(const CountdownOutlets&) = default;
    CountdownOutlets& operator=(CountdownOutlets&&) = default;
};

} // namespace countdown
