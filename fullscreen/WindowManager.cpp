// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fullscreen/WindowManager.h"

#include "xcb/Requests.h"

#include <QGuiApplication>
#include <algorithm>
#include <cstdint>

namespace fullscreen {

namespace {

using xcb::getProperty;
using xcb::internAtom;
using xcb::propertyValues;

constexpr std::uint32_t longestList = 4096;

// The window manager's check window, named on the root and naming itself, so that the name a
// window manager that has gone left behind does not count.
bool windowManagerRuns(xcb_connection_t* connection, xcb_window_t root) {
    const xcb_atom_t check = internAtom(connection, "_NET_SUPPORTING_WM_CHECK");
    const auto onRoot = getProperty(connection, root, check, XCB_ATOM_WINDOW, longestList);
    const auto named = propertyValues<xcb_window_t>(onRoot.get());
    if (named.empty()) {
        return false;
    }
    const auto onItself =
        getProperty(connection, named.front(), check, XCB_ATOM_WINDOW, longestList);
    const auto itself = propertyValues<xcb_window_t>(onItself.get());
    return !itself.empty() && itself.front() == named.front();
}

bool supportsFullScreen(xcb_connection_t* connection, xcb_window_t root) {
    const auto supported = getProperty(connection, root, internAtom(connection, "_NET_SUPPORTED"),
                                       XCB_ATOM_ATOM, longestList);
    const xcb_atom_t fullScreen = internAtom(connection, "_NET_WM_STATE_FULLSCREEN");
    const auto atoms = propertyValues<xcb_atom_t>(supported.get());
    return std::ranges::find(atoms, fullScreen) != atoms.end();
}

} // namespace

bool windowManagerShowsFullScreen() {
    // Other platforms offer an X11 interface too (offscreen does), without a connection of ours.
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (QGuiApplication::platformName() != QLatin1String("xcb") || x11 == nullptr ||
        x11->connection() == nullptr) {
        return true;
    }
    xcb_connection_t* connection = x11->connection();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    return windowManagerRuns(connection, root) && supportsFullScreen(connection, root);
}

} // namespace fullscreen
