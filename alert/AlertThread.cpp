#include "alert/AlertThread.h"

namespace alert {

AlertThread::AlertThread(MakePlayer makePlayer)
    : thread_([this, makePlayer = std::move(makePlayer)](const std::stop_token& stop) {
          run(stop, makePlayer);
      }) {}

void AlertThread::request() {
    {
        const std::scoped_lock lock(mutex_);
        requested_ = true;
    }
    wake_.notify_one();
}

void AlertThread::run(const std::stop_token& stop, const MakePlayer& makePlayer) {
    const std::unique_ptr<AlertPlayer> player = makePlayer();
    std::unique_lock lock(mutex_);
    while (wake_.wait(lock, stop, [this] { return requested_; })) {
        requested_ = false;
        lock.unlock();
        player->play();
        lock.lock();
    }
}

} // namespace alert
