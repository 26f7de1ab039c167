// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/AlertSound.h"

namespace toolkit {

AlertKind alertKindFor(std::string_view platformName) {
    if (platformName == "xcb") {
        return AlertKind::DisplayBell;
    }
    // An empty name is silent too; "wayland" passes both tests and gets SoundTheme.
    if (platformName == "offscreen" || platformName == "minimal" || platformName.empty()) {
        return AlertKind::Silent;
    }
    return AlertKind::SoundTheme;
}

BackgroundAlert::BackgroundAlert(MakePlayer makePlayer)
    : thread_([this, makePlayer = std::move(makePlayer)](const std::stop_token& stop) {
          run(stop, makePlayer);
      }) {}

void BackgroundAlert::request() {
    {
        const std::scoped_lock lock(mutex_);
        requested_ = true;
    }
    wake_.notify_one();
}

void BackgroundAlert::run(const std::stop_token& stop, const MakePlayer& makePlayer) {
    const std::unique_ptr<AlertPlayer> player = makePlayer();
    std::unique_lock lock(mutex_);
    // wait() returns the predicate's value, so a request already pending when the thread is told
    // to stop is still played before the loop ends.
    while (wake_.wait(lock, stop, [this] { return requested_; })) {
        // Cleared before playing, so a request made during play() brings one more round. The lock
        // is released meanwhile, or request() would block until play() returns.
        requested_ = false;
        lock.unlock();
        player->play();
        lock.lock();
    }
}

} // namespace toolkit
