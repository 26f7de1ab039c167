/*
 * Runs a player on a thread of its own, driven by two flags under one mutex: request() raises
 * requested, which run() lowers before each play, and finished tells the destructor whether to
 * join or detach.
 */
#include "alert/AlertThread.h"

#include <chrono>

namespace alert {

namespace {

// Far longer than any sound takes to start on a server that answers.
constexpr std::chrono::milliseconds endGrace{250};

} // namespace

AlertThread::AlertThread(MakePlayer makePlayer)
    : thread_([state = state_, makePlayer = std::move(makePlayer)](const std::stop_token& stop) {
          run(stop, *state, makePlayer);
          {
              const std::scoped_lock lock(state->mutex);
              state->finished = true;
          }
          state->wake.notify_all();
      }) {}

AlertThread::~AlertThread() {
    thread_.request_stop();
    std::unique_lock lock(state_->mutex);
    if (state_->wake.wait_for(lock, endGrace, [this] { return state_->finished; })) {
        lock.unlock();
        thread_.join();
    } else {
        // Without this, jthread's own destructor would join and wait out the stuck player.
        thread_.detach();
    }
}

void AlertThread::request() {
    {
        const std::scoped_lock lock(state_->mutex);
        state_->requested = true;
    }
    state_->wake.notify_all();
}

void AlertThread::run(const std::stop_token& stop, State& state, const MakePlayer& makePlayer) {
    const std::unique_ptr<AlertPlayer> player = makePlayer();
    std::unique_lock lock(state.mutex);
    // A stop that finds a request pending still returns true, so that alert is played before the
    // loop ends.
    while (state.wake.wait(lock, stop, [&state] { return state.requested; })) {
        state.requested = false;
        lock.unlock();
        player->play();
        lock.lock();
    }
}

} // namespace alert
