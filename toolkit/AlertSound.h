// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <stop_token>
#include <string_view>
#include <thread>

namespace toolkit {

// How a display platform sounds the alert. X11 has a bell that its server rings and whose sound
// the desktop chooses; Wayland and the other display platforms have no bell, so the sound theme's
// alert is played instead; the offscreen and minimal platforms have no one to hear it.
enum class AlertKind { DisplayBell, SoundTheme, Silent };

[[nodiscard]] AlertKind alertKindFor(std::string_view platformName);

// Plays one alert sound. It may take its time: a round trip to the sound server, reading a file.
class AlertPlayer {
public:
    AlertPlayer() = default;
    virtual ~AlertPlayer() = default;
    AlertPlayer(const AlertPlayer&) = delete;
    AlertPlayer& operator=(const AlertPlayer&) = delete;
    AlertPlayer(AlertPlayer&&) = delete;
    AlertPlayer& operator=(AlertPlayer&&) = delete;

    virtual void play() = 0;
};

// Plays alerts on a thread of its own, so that asking for one never makes the event loop wait.
// Asks that come while a sound is being started fold into one: a stalled sound server is followed
// by one alert, not by a burst of the ones it missed.
class BackgroundAlert {
public:
    using MakePlayer = std::function<std::unique_ptr<AlertPlayer>()>;

    // The player is made on the alert's thread, so that connecting to the sound server does not
    // hold up the window either.
    explicit BackgroundAlert(MakePlayer makePlayer);

    // Returns at once.
    void request();

private:
    void run(const std::stop_token& stop, const MakePlayer& makePlayer);

    std::mutex mutex_;
    std::condition_variable_any wake_;
    bool requested_ = false;
    std::jthread thread_; // last, so that it stops and joins before the members it uses go
};

} // namespace toolkit
