// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QtGlobal>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>

namespace alert {

// How one call to the sound server went.
enum class EventSound { Played, NotInTheme, Failed, NoAnswer };

// The alert's two threads and the one lock they share. Alerts are played on the alert's thread,
// so that asking for one never makes the event loop wait; asks that come while an alert is being
// played fold into one. The alert's calls to the sound server are made on the calls' thread and
// waited for no longer than a bound, so that the alert's thread is free to ring the bell instead.
// A sound server that is stopped (not dead) takes a call and never answers it; the call is then
// NoAnswer, and so is every call asked while it still has not answered, without being made: a
// server that thaws answers the one call it held, so it plays at most one late sound, never a
// burst of the ones it missed.
class AlertThreads {
public:
    using Call = std::function<EventSound()>;
    // Plays one alert, given the sound theme that came with the ask.
    using Play = std::function<void(const std::string& theme)>;
    // The player is made on the alert's thread, so that connecting to the display and the sound
    // server does not hold up the window either; it makes its calls through these threads.
    using MakePlayer = std::function<Play(AlertThreads& threads)>;

    AlertThreads(std::chrono::milliseconds bound, MakePlayer makePlayer);
    // The alert's thread ends after the alert it is playing, if any. A call in progress is waited
    // for no longer than the bound; one that is stuck is left to the end of the process instead,
    // so that closing the window still ends the program.
    ~AlertThreads();
    Q_DISABLE_COPY_MOVE(AlertThreads)

    // Returns at once.
    void request(std::string theme);

    // The call's own result, or NoAnswer.
    EventSound call(Call call);

private:
    // Shared with the calls' thread, which may outlive this object.
    struct State {
        std::mutex mutex;
        std::condition_variable_any changed;
        std::optional<std::string> requested; // an alert asked for, with its theme
        Call call;                            // asked and not yet taken by the calls' thread
        bool busy = false;                    // a call asked and not yet answered
        EventSound result = EventSound::NoAnswer;
    };
    static void serveCalls(const std::stop_token& stop, State& state);
    void playAlerts(const std::stop_token& stop, const MakePlayer& makePlayer);

    std::chrono::milliseconds bound_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
    std::jthread calls_;
    std::jthread alerts_; // after the calls' thread, which its player uses from the start
};

} // namespace alert
