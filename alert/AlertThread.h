#pragma once

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>

namespace alert {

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
class AlertThread {
public:
    using MakePlayer = std::function<std::unique_ptr<AlertPlayer>()>;

    // The player is made on the alert's thread, so that connecting to the sound server does not
    // hold up the window either.
    explicit AlertThread(MakePlayer makePlayer);

    // Waits a moment for the thread to end. A player stuck in a call to a sound server that has
    // stopped answering is left to the end of the process instead, so that closing the window
    // still ends the program.
    ~AlertThread();
    AlertThread(const AlertThread&) = delete;
    AlertThread& operator=(const AlertThread&) = delete;
    AlertThread(AlertThread&&) = delete;
    AlertThread& operator=(AlertThread&&) = delete;

    // Returns at once.
    void request();

private:
    // Shared with the thread, which may outlive this object.
    struct State {
        std::mutex mutex;
        std::condition_variable_any wake;
        bool requested = false;
        bool finished = false;
    };
    static void run(const std::stop_token& stop, State& state, const MakePlayer& makePlayer);

    std::shared_ptr<State> state_ = std::make_shared<State>();
    std::jthread thread_;
};

} // namespace alert
