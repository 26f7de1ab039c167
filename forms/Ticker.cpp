// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "forms/Ticker.h"

namespace forms {

Ticker::Ticker(QObject& parent) : QTimer(&parent) {
    setTimerType(Qt::PreciseTimer);
}

void Ticker::setTickerEnabled(bool enabled) {
    if (enabled != enabled_) {
        enabled_ = enabled;
        restart();
    }
}

void Ticker::setTickerIntervalMs(int intervalMs) {
    intervalMs_ = intervalMs;
    restart();
}

// QTimer::start on a running timer begins a fresh interval.
void Ticker::restart() {
    const bool wasRunning = isActive();
    if (enabled_ && intervalMs_ > 0) {
        start(intervalMs_);
    } else {
        stop();
    }
    if (isActive() != wasRunning) {
        emit runningChanged(isActive());
    }
}

} // namespace forms
