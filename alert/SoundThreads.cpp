// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "alert/SoundThreads.h"

#include <utility>

namespace alert {

// Both worker loops sleep on a condition variable until a caller changes state under the mutex,
// then unlock for the slow work. An alert request only raises a flag; a sound call is handed over
// with busy set, and its result is ready once busy clears. A stop request ends either loop once
// nothing is pending.
AlertThread::AlertThread(MakePlayer makePlayer)
    : thread_([this, makePlayer = std::move(makePlayer)](const std::stop_token& stop) {
          run(stop, makePlayer);
      }) {}

void AlertThread::request() {
    {
        const std::scoped_lock lock(mutex_);
        requested_ = true;
    }
    wake_.notify_all();
}

void AlertThread::run(const std::stop_token& stop, const MakePlayer& makePlayer) {
    const Play play = makePlayer();
    std::unique_lock lock(mutex_);
    while (wake_.wait(lock, stop, [this] { return requested_; })) {
        // Cleared before playing, so three requests during one alert leave the flag set and give
        // one more.
        requested_ = false;
        lock.unlock();
        play();
        lock.lock();
    }
}

SoundCalls::SoundCalls(std::chrono::milliseconds bound)
    : bound_(bound),
      thread_([state = state_](const std::stop_token& stop) { serve(stop, *state); }) {}

// A thread with no call to answer ends as soon as it is asked to.
SoundCalls::~SoundCalls() {
    thread_.request_stop();
    std::unique_lock lock(state_->mutex);
    if (state_->wake.wait_for(lock, bound_, [this] { return !state_->busy; })) {
        // The thread needs this mutex to leave its wait; joining while holding it would deadlock.
        lock.unlock();
        thread_.join();
    } else {
        thread_.detach();
    }
}

EventSound SoundCalls::run(Call call) {
    std::unique_lock lock(state_->mutex);
    if (state_->busy) {
        return EventSound::NoAnswer;
    }
    state_->call = std::move(call);
    state_->busy = true;
    state_->wake.notify_all();
    // On timeout busy stays set until serve finishes the call, turning later calls away.
    if (!state_->wake.wait_for(lock, bound_, [this] { return !state_->busy; })) {
        return EventSound::NoAnswer;
    }
    return state_->result;
}

void SoundCalls::serve(const std::stop_token& stop, State& state) {
    std::unique_lock lock(state.mutex);
    while (state.wake.wait(lock, stop, [&state] { return static_cast<bool>(state.call); })) {
        // Emptied here, or the wait would run the same call again.
        const Call call = std::exchange(state.call, nullptr);
        lock.unlock();
        const EventSound result = call();
        lock.lock();
        state.result = result;
        state.busy = false;
        state.wake.notify_all();
    }
}

} // namespace alert
