// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "remote/KeyFilter.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <xcb/xproto.h>

#include <optional>

namespace remote {

namespace {

// The keys the windows act on themselves: the audience view, full screen, and leaving either.
bool isWindowKey(int key) {
    return key == Qt::Key_F5 || key == Qt::Key_F11 || key == Qt::Key_Escape;
}

constexpr std::uint8_t eventKind(const xcb_generic_event_t& event) {
    constexpr std::uint8_t sentByAClient = 0x80;
    return event.response_type & static_cast<std::uint8_t>(~sentByAClient);
}

} // namespace

KeyFilter::KeyFilter(ControlledWindow& window) : window_(window) {
    QCoreApplication::instance()->installEventFilter(this);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

KeyFilter::~KeyFilter() {
    QCoreApplication::instance()->removeNativeEventFilter(this);
    QCoreApplication::instance()->removeEventFilter(this);
}

// Key presses and releases share one layout in X; only the type tells them apart.
bool KeyFilter::nativeEventFilter(const QByteArray& eventType, void* message, qintptr* /*result*/) {
    if (eventType != QByteArrayLiteral("xcb_generic_event_t")) {
        return false;
    }
    const auto& event = *static_cast<const xcb_key_press_event_t*>(message);
    switch (eventKind(*static_cast<const xcb_generic_event_t*>(message))) {
    case XCB_KEY_RELEASE:
        lastRelease_ = XRelease{event.detail, event.time};
        return false;
    case XCB_KEY_PRESS:
        return filteredKeycodes_.contains(event.detail) && lastRelease_ &&
               lastRelease_->keycode == event.detail && lastRelease_->time == event.time;
    default:
        return false;
    }
}

// A key event reaches the program's window first and is handed on from there to the widget with
// the focus: it is taken at the window, once, before any widget sees it.
bool KeyFilter::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
        return watched->isWindowType() && pressed(dynamic_cast<const QKeyEvent&>(*event));
    case QEvent::KeyRelease:
        // The remote's keys go no further on the way up either.
        return watched->isWindowType() &&
               remoteKeyOf(dynamic_cast<const QKeyEvent&>(*event).key()).has_value();
    default:
        return false;
    }
}

bool KeyFilter::pressed(const QKeyEvent& event) {
    const std::optional<RemoteKey> remoteKey = remoteKeyOf(event.key());
    if (!remoteKey && !isWindowKey(event.key())) {
        return false;
    }
    if (event.nativeScanCode() != 0 && event.nativeScanCode() <= 0xFF) {
        filteredKeycodes_.insert(static_cast<std::uint8_t>(event.nativeScanCode()));
    }
    if (event.isAutoRepeat()) {
        return true;
    }
    if (remoteKey) {
        press(window_, *remoteKey);
        return true;
    }
    return false;
}

} // namespace remote
