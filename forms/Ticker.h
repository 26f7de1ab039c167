// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QTimer>

namespace forms {

// A precise QTimer with the ticker's own enabled flag and interval: a bare QTimer with interval 0
// fires continuously, where a ticker with interval 0 never fires.
class Ticker final : public QTimer {
    Q_OBJECT

public:
    explicit Ticker(QObject& parent);

    void setTickerEnabled(bool enabled);
    void setTickerIntervalMs(int intervalMs);
    [[nodiscard]] bool tickerEnabled() const { return enabled_; }
    [[nodiscard]] int tickerIntervalMs() const { return intervalMs_; }

signals:
    // The ticker started firing (true) or stopped (false): enabled with a non-zero interval or not.
    void runningChanged(bool running);

private:
    void restart();

    bool enabled_ = true;
    int intervalMs_ = 0;
};

} // namespace forms
