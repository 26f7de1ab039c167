// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "forms/Timer.h"

#include "forms/Ticker.h"

namespace forms {

// A thin handle that passes its calls on to the ticker it points to. It keeps no settings of its
// own, so copies of a handle act on the same ticker, which must outlive them.
void Timer::setEnabled(bool enabled) {
    ticker_->setTickerEnabled(enabled);
}

void Timer::setIntervalMs(int intervalMs) {
    ticker_->setTickerIntervalMs(intervalMs);
}

bool Timer::isEnabled() const {
    return ticker_->tickerEnabled();
}

int Timer::intervalMs() const {
    return ticker_->tickerIntervalMs();
}

void Timer::onTimer(std::function<void()> handler) {
    QObject::connect(ticker_, &QTimer::timeout, ticker_,
                     [handler = std::move(handler)] { handler(); });
}

} // namespace forms
