// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QtGlobal>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>

namespace alert {

// How one call to the sound server went.
enum class EventSound { Played, NotInTheme, Failed, NoAnswer };

// Plays alerts on a thread of its own, so that asking for one never makes the event loop wait.
// Asks that come while an alert is being played fold into one.
class AlertThread {
public:
    using Play = std::function<void()>;
    // The player is made on the alert's thread, so that connecting to the display and the sound
    // server does not hold up the window either.
    using MakePlayer = std::function<Play()>;

    explicit AlertThread(MakePlayer makePlayer);
    ~AlertThread() = default; // the thread ends after the alert it is playing, if any
    Q_DISABLE_COPY_MOVE(AlertThread)

    // Returns at once.
    void request();

private:
    void run(const std::stop_token& stop, const MakePlayer& makePlayer);

    std::mutex mutex_;
    std::condition_variable_any wake_;
    bool requested_ = false;
    std::jthread thread_; // last: it ends before the state it uses
};

// Makes calls to the sound server on a thread of its own and waits for each no longer than a
// bound. A sound server that is stopped (not dead) takes a call and never answers it; the call is
// then NoAnswer, and so is every call asked while it still has not answered, without being made:
// a server that thaws answers the one call it held, so it plays at most one late sound, never a
// burst of the ones it missed.
class SoundCalls {
public:
    using Call = std::function<EventSound()>;

    explicit SoundCalls(std::chrono::milliseconds bound);
    // Waits for a call in progress no longer than the bound; one that is stuck is left to the end
    // of the process instead, so that closing the window still ends the program.
    ~SoundCalls();
    Q_DISABLE_COPY_MOVE(SoundCalls)

    // The call's own result, or NoAnswer.
    EventSound run(Call call);

private:
    // Shared with the thread, which may outlive this object.
    struct State {
        std::mutex mutex;
        std::condition_variable_any wake;
        Call call;         // asked and not yet taken by the thread
        bool busy = false; // a call asked and not yet answered
        EventSound result = EventSound::NoAnswer;
    };
    static void serve(const std::stop_token& stop, State& state);

    std::chrono::milliseconds bound_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
    std::jthread thread_;
};

} // namespace alert
