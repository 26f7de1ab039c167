// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fullscreen/WindowManager.h"

#include "xcb/Requests.h"

#include <QGuiApplication>
#include <QWidget>
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <iterator>
#include <vector>

namespace fullscreen {

namespace {

using xcb::getProperty;
using xcb::internAtom;
using xcb::propertyValues;

constexpr std::uint32_t longestList = 4096;

// _NET_WM_STATE's actions, and its source of a request: a program, not a pager.
constexpr std::uint32_t removeState = 0;
constexpr std::uint32_t addState = 1;
constexpr std::uint32_t fromApplication = 1;

// Other platforms offer an X11 interface too (offscreen does), without a connection of ours.
xcb_connection_t* x11Connection() {
    // Null stands for "not on X11" throughout: whoShowsFullScreen then answers Platform, and the
    // two functions that change state do nothing.
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (QGuiApplication::platformName() != QLatin1String("xcb") || x11 == nullptr) {
        return nullptr;
    }
    return x11->connection();
}

xcb_window_t rootOf(xcb_connection_t* connection) {
    // Takes the root of the display's first screen, as the iterator is not advanced. The manager's
    // properties are read from this root and the requests are sent to it.
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

// The window manager's check window, named on the root and naming itself, so that the name a
// window manager that has gone left behind does not count.
bool windowManagerRuns(xcb_connection_t* connection, xcb_window_t root) {
    const xcb_atom_t check = internAtom(connection, "_NET_SUPPORTING_WM_CHECK");
    const auto onRoot = getProperty(connection, root, check, XCB_ATOM_WINDOW, longestList);
    const auto named = propertyValues<xcb_window_t>(onRoot.get());
    if (named.empty()) {
        return false;
    }
    // The root's property outlives the manager that set it, but the check window goes with its
    // owner. If the id has since been reused, the new window is not expected to name itself, so
    // the comparison below fails.
    const auto onItself =
        getProperty(connection, named.front(), check, XCB_ATOM_WINDOW, longestList);
    const auto itself = propertyValues<xcb_window_t>(onItself.get());
    return !itself.empty() && itself.front() == named.front();
}

// Looks for the full-screen atom in the list the manager publishes on the root; an empty list
// means no. The list can also be left behind by a manager that has gone, so it counts only
// together with windowManagerRuns.
bool supportsFullScreen(xcb_connection_t* connection, xcb_window_t root) {
    const auto supported = getProperty(connection, root, internAtom(connection, "_NET_SUPPORTED"),
                                       XCB_ATOM_ATOM, longestList);
    const xcb_atom_t fullScreen = internAtom(connection, "_NET_WM_STATE_FULLSCREEN");
    const auto atoms = propertyValues<xcb_atom_t>(supported.get());
    return std::ranges::find(atoms, fullScreen) != atoms.end();
}

} // namespace

FullScreenBy whoShowsFullScreen() {
    xcb_connection_t* connection = x11Connection();
    if (connection == nullptr) {
        return FullScreenBy::Platform;
    }
    const xcb_window_t root = rootOf(connection);
    // A manager that runs without supporting full screen counts as none: the window then covers
    // its monitor itself.
    return windowManagerRuns(connection, root) && supportsFullScreen(connection, root)
               ? FullScreenBy::WindowManager
               : FullScreenBy::WindowItself;
}

void askWindowManagerFullScreen(const QWidget& window, bool fullScreen) {
    xcb_connection_t* connection = x11Connection();
    if (connection == nullptr) {
        return;
    }
    // The five values in the order the message type lays down: the action, the state to change, a
    // second state (none here), the source of the request, and an unused zero.
    const std::array<std::uint32_t, 5> request{fullScreen ? addState : removeState,
                                               internAtom(connection, "_NET_WM_STATE_FULLSCREEN"),
                                               XCB_ATOM_NONE, fromApplication, 0};
    // Format 32 makes the data five 32-bit values. The window field names the window to change,
    // although the event itself is sent to the root.
    const xcb_client_message_event_t message{.response_type = XCB_CLIENT_MESSAGE,
                                             .format = 32,
                                             .sequence = 0,
                                             .window = static_cast<xcb_window_t>(window.winId()),
                                             .type = internAtom(connection, "_NET_WM_STATE"),
                                             .data =
                                                 std::bit_cast<xcb_client_message_data_t>(request)};
    // xcb_send_event takes the event as raw bytes and reads 32 of them, the size of this struct.
    const auto bytes = std::bit_cast<std::array<char, sizeof(message)>>(message);
    // A window manager listens on the root with these two masks, so they are what delivers the
    // message to it. Nothing is waited for: the state changes when the manager acts.
    xcb_send_event(connection, 0, rootOf(connection),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   bytes.data());
    // xcb buffers requests; without the flush this one could wait until something else sends the
    // buffer.
    xcb_flush(connection);
}

void keepFullScreenState(const QWidget& window, bool fullScreen) {
    xcb_connection_t* connection = x11Connection();
    if (connection == nullptr) {
        return;
    }
    const auto id = static_cast<xcb_window_t>(window.winId());
    const xcb_atom_t state = internAtom(connection, "_NET_WM_STATE");
    const xcb_atom_t fullScreenState = internAtom(connection, "_NET_WM_STATE_FULLSCREEN");
    // The property is replaced as a whole below, so the present states are read first to carry the
    // others over.
    const auto reply = getProperty(connection, id, state, XCB_ATOM_ATOM, longestList);
    std::vector<xcb_atom_t> states;
    // Dropping the state before adding it back keeps it from being listed twice: a list of
    // maximised and full screen stays at two entries when entering, and keeps only maximised when
    // leaving.
    std::ranges::remove_copy(propertyValues<xcb_atom_t>(reply.get()), std::back_inserter(states),
                             fullScreenState);
    if (fullScreen) {
        states.push_back(fullScreenState);
    }
    // The length counts 32-bit items, not bytes. With no states left, the property is written
    // empty.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, state, XCB_ATOM_ATOM, 32,
                        static_cast<std::uint32_t>(states.size()), states.data());
    xcb_flush(connection);
}

} // namespace fullscreen
