// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "forms/Ticker.h"

#include "forms/Utf8.h"

namespace forms {

// Drives one precise QTimer from an enabled flag and an interval; the setters store these and
// leave starting and stopping to restart(). A new ticker is enabled with interval 0, so the first
// positive interval starts it.
Ticker::Ticker(QObject& parent, std::string_view name) : QObject(&parent), timer_(this) {
    timer_.setObjectName(toQString(name));
    timer_.setTimerType(Qt::PreciseTimer);
}

void Ticker::setEnabled(bool enabled) {
    if (enabled != enabled_) {
        enabled_ = enabled;
        restart();
    }
}

void Ticker::setIntervalMs(int intervalMs) {
    intervalMs_ = intervalMs;
    restart();
}

void Ticker::onTimer(std::function<void()> handler) {
    connect(&timer_, &QTimer::timeout, this, [handler = std::move(handler)] { handler(); });
}

// QTimer::start on a running timer begins a fresh interval.
void Ticker::restart() {
    const bool wasRunning = timer_.isActive();
    if (enabled_ && intervalMs_ > 0) {
        timer_.start(intervalMs_);
    } else {
        timer_.stop();
    }
    // Going from 1000 to 500 ms while running emits nothing: the timer was active before and still
    // is.
    if (timer_.isActive() != wasRunning) {
        emit runningChanged(timer_.isActive());
    }
}

} // namespace forms
