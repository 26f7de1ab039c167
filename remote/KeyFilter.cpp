// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "remote/KeyFilter.h"

#include "xcb/Requests.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>

#include <optional>

// xcb's XKB header names a field "explicit", which C++ keeps for itself; included last.
// NOLINTNEXTLINE(cppcoreguidelines-macro-usage, bugprone-reserved-identifier)
#define explicit explicitComponents
#include <xcb/xkb.h>
#undef explicit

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

// Other platforms offer an X11 interface too (offscreen does), without a connection of ours.
xcb_connection_t* x11Connection() {
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (QGuiApplication::platformName() != QLatin1String("xcb") || x11 == nullptr) {
        return nullptr;
    }
    return x11->connection();
}

// For the toolkit's connection only, as XKB keeps the flag per client. A request of an extension
// the server lacks would close the connection, so it is asked only where XKB is there.
void askDetectableAutoRepeat() {
    xcb_connection_t* connection = x11Connection();
    if (connection == nullptr) {
        return;
    }
    const xcb_query_extension_reply_t* xkb = xcb_get_extension_data(connection, &xcb_xkb_id);
    if (xkb == nullptr || xkb->present == 0) {
        return;
    }
    const std::uint32_t flag = XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT;
    const xcb::XcbReply<xcb_xkb_per_client_flags_reply_t> reply(xcb_xkb_per_client_flags_reply(
        connection,
        xcb_xkb_per_client_flags(connection, XCB_XKB_ID_USE_CORE_KBD, flag, flag, 0, 0, 0),
        nullptr));
}

} // namespace

KeyFilter::KeyFilter(ControlledWindow& window) : window_(window) {
    askDetectableAutoRepeat();
    QCoreApplication::instance()->installEventFilter(this);
}

KeyFilter::~KeyFilter() {
    QCoreApplication::instance()->removeEventFilter(this);
}

// A key event reaches the program's window first and is handed on from there to the widget with
// the focus: it is taken at the window, once, before any widget sees it.
bool KeyFilter::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::ApplicationDeactivate:
        // The releases of keys held while another program takes the keyboard go to that program.
        keysDown_.clear();
        return false;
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
    const bool alreadyDown = !keysDown_.insert(keyIdentity(event)).second;
    if (event.isAutoRepeat() || alreadyDown) {
        return true;
    }
    if (remoteKey) {
        press(window_, *remoteKey);
        return true;
    }
    return false;
}

bool KeyFilter::released(const QKeyEvent& event) {
    if (!event.isAutoRepeat()) {
        keysDown_.erase(keyIdentity(event));
    }
    return remoteKeyOf(event.key()).has_value();
}

} // namespace remote
