// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/ClockBinding.h"

#include "forms/Utf8.h"

namespace app {

ClockBinding::ClockBinding(forms::CountDisplay display, forms::Label banner, forms::Ticker& ticker,
                           alert::Alert& alert)
    : display_(display), banner_(banner), ticker_(ticker), alert_(alert) {
    // Signal to signal: setTickingEnabled emits nothing itself, so countingChanged follows the
    // ticker's own report, the same source counting() reads.
    connect(&ticker_, &forms::Ticker::runningChanged, this, &ClockBinding::countingChanged);
}

// Connecting passes on later changes only; the present count and banner state are not sent to the
// view here.
void ClockBinding::showAlsoOn(audience::AudienceView& view) const {
    connect(this, &ClockBinding::countChanged, &view, &audience::AudienceView::setCount);
    connect(this, &ClockBinding::bannerVisibleChanged, &view,
            &audience::AudienceView::setBannerVisible);
}

void ClockBinding::setCountCaption(std::string_view text) {
    display_.setCaption(text);
    // Stored before the signal, so that a slot calling count() already reads the new text.
    count_ = forms::toQString(text);
    emit countChanged(count_);
}

void ClockBinding::setBannerVisible(bool visible) {
    // Unlike the count, the visibility is not kept here; listeners learn it only from the signal.
    banner_.setVisible(visible);
    emit bannerVisibleChanged(visible);
}

void ClockBinding::setTickingEnabled(bool enabled) {
    ticker_.setEnabled(enabled);
}

void ClockBinding::setTickPeriodMs(int periodMs) {
    ticker_.setIntervalMs(periodMs);
}

void ClockBinding::beep() {
    alert_.sound();
}

} // namespace app
