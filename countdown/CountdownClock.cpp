// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "countdown/CountdownClock.h"

#include "countdown/NumberText.h"

namespace countdown {

namespace {
// Warning beeps sound on the ticks that write 9 down to 0; the tick writing 10 is silent.
constexpr double beepBelow = 10.0;
// Expiry is the written text being exactly this, never a numeric comparison: a count that steps
// past zero without landing on it (2.5, 0, text without a number) keeps going below zero.
constexpr std::string_view expiredText = "0";
} // namespace

void CountdownClock::start(std::string_view startText) {
    setTickingEnabled(true);
    setTickPeriodMs(tickPeriodWhenStartedMs);
    setCountText(startText);
    setBannerVisible(false);
}

void CountdownClock::stop() {
    setTickingEnabled(false);
}

void CountdownClock::resume() {
    setTickingEnabled(true);
}

void CountdownClock::showCount(std::string_view text) {
    setCountText(text);
}

void CountdownClock::hideBanner() {
    setBannerVisible(false);
}

void CountdownClock::tick() {
    setCountText(writeNumber(readLeadingNumber(countText_) - 1.0));
    if (countText_ == expiredText) {
        setBannerVisible(true);
        setTickingEnabled(false);
    }
    if (readWholeNumber(countText_) < beepBelow) {
        outlets_.beep();
    }
}

void CountdownClock::setCountText(std::string_view text) {
    countText_ = text;
    outlets_.setCountCaption(countText_);
}

void CountdownClock::setBannerVisible(bool visible) {
    bannerVisible_ = visible;
    outlets_.setBannerVisible(visible);
}

void CountdownClock::setTickingEnabled(bool enabled) {
    tickingEnabled_ = enabled;
    outlets_.setTickingEnabled(enabled);
}

void CountdownClock::setTickPeriodMs(int periodMs) {
    tickPeriodMs_ = periodMs;
    outlets_.setTickPeriodMs(periodMs);
}

} // namespace countdown
