// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QTimer>

#include <functional>
#include <string_view>

namespace forms {

// The window's invisible ticker. It fires only while enabled with a non-zero interval, once per
// interval on the event thread; a bare QTimer with interval 0 fires continuously instead. Ticks
// are scheduled from the previous deadline, not from when the last one was handled: tick k lands
// at the start plus k intervals, and a late tick is followed by no burst of catch-up ticks. It
// belongs to its Form (Qt's parent ownership).
class Ticker final : public QObject {
    Q_OBJECT

public:
    // Enabling a disabled ticker starts a fresh interval; enabling an enabled one changes nothing.
    void setEnabled(bool enabled);
    // 0 means it never fires. A running ticker starts a fresh interval.
    void setIntervalMs(int intervalMs);
    [[nodiscard]] bool isEnabled() const { return enabled_; }
    [[nodiscard]] bool isRunning() const { return timer_.isActive(); }

    void onTimer(std::function<void()> handler);

signals:
    // The ticker started firing (true) or stopped (false): enabled with a non-zero interval or not.
    void runningChanged(bool running);

private:
    friend class Form;
    // The control name goes to the timer that fires, where the tests find it.
    Ticker(QObject& parent, std::string_view name);

    void restart();

    QTimer timer_;
    bool enabled_ = true;
    int intervalMs_ = 0;
};

} // namespace forms
