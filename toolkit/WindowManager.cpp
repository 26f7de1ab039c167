// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/WindowManager.h"

#include <QGuiApplication>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <span>
#include <string_view>
#include <xcb/xcb.h>

namespace toolkit {

namespace {

// xcb allocates replies with malloc, so unique_ptr's default delete would be the wrong way to
// release them.
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); } // NOLINT(*-no-malloc): xcb's own
};
template <typename Reply> using ReplyPtr = std::unique_ptr<Reply, FreeReply>;

xcb_atom_t internAtom(xcb_connection_t* connection, std::string_view name) {
    // The 1 is only_if_exists: a name the server has never interned gives XCB_ATOM_NONE instead of
    // creating the atom.
    const ReplyPtr<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 1, static_cast<std::uint16_t>(name.size()), name.data()),
        nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

ReplyPtr<xcb_get_property_reply_t> property(xcb_connection_t* connection, xcb_window_t window,
                                            xcb_atom_t name, xcb_atom_t type) {
    // Counted in 32-bit units, so up to 16 KiB is read and a longer list is cut there.
    constexpr std::uint32_t longestList = 4096;
    return ReplyPtr<xcb_get_property_reply_t>(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, name, type, 0, longestList), nullptr));
}

// The span points into the reply's own memory, so callers keep the ReplyPtr in a local for as long
// as they read it.
template <typename Value> std::span<const Value> values(const xcb_get_property_reply_t* reply) {
    // A missing property comes back as a reply with format 0, a failed request as null; both give
    // an empty span.
    if (reply == nullptr || reply->format != 32) {
        return {};
    }
    // The length is in bytes: 12 bytes of 4-byte atoms make 3 values.
    return {static_cast<const Value*>(xcb_get_property_value(reply)),
            static_cast<std::size_t>(xcb_get_property_value_length(reply)) / sizeof(Value)};
}

// The window manager's check window, named on the root and naming itself, so that the name a
// window manager that has gone left behind does not count.
bool windowManagerRuns(xcb_connection_t* connection, xcb_window_t root) {
    const xcb_atom_t check = internAtom(connection, "_NET_SUPPORTING_WM_CHECK");
    const auto onRoot = property(connection, root, check, XCB_ATOM_WINDOW);
    const auto named = values<xcb_window_t>(onRoot.get());
    if (named.empty()) {
        return false;
    }
    // If the named window is already destroyed, the request fails, the reply is null and the
    // result is false.
    const auto onItself = property(connection, named.front(), check, XCB_ATOM_WINDOW);
    const auto itself = values<xcb_window_t>(onItself.get());
    return !itself.empty() && itself.front() == named.front();
}

bool supportsFullScreen(xcb_connection_t* connection, xcb_window_t root) {
    const auto supported =
        property(connection, root, internAtom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM);
    const xcb_atom_t fullScreen = internAtom(connection, "_NET_WM_STATE_FULLSCREEN");
    const auto atoms = values<xcb_atom_t>(supported.get());
    return std::ranges::find(atoms, fullScreen) != atoms.end();
}

} // namespace

// Needs a live QGuiApplication. On X11 it blocks for up to six round trips, as each reply is
// awaited before the next request goes out.
bool windowManagerShowsFullScreen() {
    // Other platforms offer an X11 interface too (offscreen does), without a connection of ours.
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (QGuiApplication::platformName() != QLatin1String("xcb") || x11 == nullptr ||
        x11->connection() == nullptr) {
        // With no X11 connection there is nothing to ask, so full screen is assumed to work.
        return true;
    }
    xcb_connection_t* connection = x11->connection();
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    // The running check comes first because _NET_SUPPORTED can also outlive the window manager
    // that set it.
    return windowManagerRuns(connection, root) && supportsFullScreen(connection, root);
}

} // namespace toolkit
