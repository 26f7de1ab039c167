// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "remote/KeyFilter.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <optional>

namespace remote {

namespace {

// The keys the windows act on themselves: the audience view, full screen, and leaving either.
bool isWindowKey(int key) {
    return key == Qt::Key_F5 || key == Qt::Key_F11 || key == Qt::Key_Escape;
}

// The key as the keyboard knows it, whatever the modifiers make of it meanwhile; a key made up by
// a program has no scan code, and goes by its Qt key.
std::uint64_t keyIdentity(const QKeyEvent& event) {
    constexpr std::uint64_t synthetic = std::uint64_t{1} << 32U;
    return event.nativeScanCode() != 0 ? event.nativeScanCode()
                                       : synthetic | static_cast<std::uint32_t>(event.key());
}

} // namespace

KeyFilter::KeyFilter(ControlledWindow& window) : window_(window) {
    QCoreApplication::instance()->installEventFilter(this);
}

KeyFilter::~KeyFilter() {
    QCoreApplication::instance()->removeEventFilter(this);
}

// A key event reaches the program's window first and is handed on from there to the widget with
// the focus: it is taken at the window, once, before any widget sees it.
bool KeyFilter::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
        return watched->isWindowType() && pressed(dynamic_cast<const QKeyEvent&>(*event));
    case QEvent::KeyRelease:
        return watched->isWindowType() && released(dynamic_cast<const QKeyEvent&>(*event));
    default:
        return false;
    }
}

bool KeyFilter::pressed(const QKeyEvent& event) {
    const std::optional<RemoteKey> remoteKey = remoteKeyOf(event.key());
    if (!remoteKey && !isWindowKey(event.key())) {
        return false;
    }
    const bool repeatedPress = lastRelease_ && lastRelease_->key == keyIdentity(event) &&
                               lastRelease_->time == event.timestamp();
    if (event.isAutoRepeat() || repeatedPress) {
        return true;
    }
    if (remoteKey) {
        press(window_, *remoteKey);
        return true;
    }
    return false;
}

bool KeyFilter::released(const QKeyEvent& event) {
    lastRelease_ = Release{keyIdentity(event), event.timestamp()};
    return remoteKeyOf(event.key()).has_value();
}

} // namespace remote
