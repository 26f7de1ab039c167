// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "alert/AlertThreads.h"

#include <utility>

namespace alert {

AlertThreads::AlertThreads(std::chrono::milliseconds bound, MakePlayer makePlayer)
    : bound_(bound),
      calls_([state = state_](const std::stop_token& stop) { serveCalls(stop, *state); }),
      alerts_([this, makePlayer = std::move(makePlayer)](const std::stop_token& stop) {
          playAlerts(stop, makePlayer);
      }) {}

// A calls' thread with no call to answer ends as soon as it is asked to.
AlertThreads::~AlertThreads() {
    alerts_.request_stop();
    // Joined first, while the calls' thread still runs: the player may be waiting in call(), which
    // gives up after the bound. playAlerts uses this object, so its thread cannot be left behind.
    alerts_.join();
    calls_.request_stop();
    std::unique_lock lock(state_->mutex);
    if (state_->changed.wait_for(lock, bound_, [this] { return !state_->busy; })) {
        lock.unlock();
        calls_.join();
    } else {
        // The detached thread touches only State, which its own shared_ptr keeps alive.
        calls_.detach();
    }
}

void AlertThreads::request(std::string theme) {
    {
        const std::scoped_lock lock(state_->mutex);
        state_->requested = std::move(theme);
    }
    // Both threads and call() wait on this one condition variable, so notifying one could wake the
    // wrong waiter.
    state_->changed.notify_all();
}

EventSound AlertThreads::call(Call call) {
    std::unique_lock lock(state_->mutex);
    if (state_->busy) {
        return EventSound::NoAnswer;
    }
    state_->call = std::move(call);
    state_->busy = true;
    state_->changed.notify_all();
    if (!state_->changed.wait_for(lock, bound_, [this] { return !state_->busy; })) {
        // busy stays true after a timeout; serveCalls clears it once the late answer comes.
        return EventSound::NoAnswer;
    }
    return state_->result;
}

void AlertThreads::playAlerts(const std::stop_token& stop, const MakePlayer& makePlayer) {
    // Runs before the lock is taken, as a player being made may use call(), which locks the same
    // mutex.
    const Play play = makePlayer(*this);
    std::unique_lock lock(state_->mutex);
    while (state_->changed.wait(lock, stop, [this] { return state_->requested.has_value(); })) {
        const std::string theme = *std::exchange(state_->requested, std::nullopt);
        lock.unlock();
        play(theme);
        lock.lock();
    }
}

void AlertThreads::serveCalls(const std::stop_token& stop, State& state) {
    std::unique_lock lock(state.mutex);
    while (state.changed.wait(lock, stop, [&state] { return static_cast<bool>(state.call); })) {
        // Taken out, so the next wait cannot serve it twice; busy stays true until the result is
        // stored.
        const Call call = std::exchange(state.call, nullptr);
        lock.unlock();
        const EventSound result = call();
        lock.lock();
        state.result = result;
        state.busy = false;
        state.changed.notify_all();
    }
}

} // namespace alert
