// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string_view>

// The X requests that the alert and the window-manager code both make over xcb. xcb hands each
// reply over to be freed; here it is owned like any other value.
namespace xcb {

struct FreeXcbReply {
    void operator()(void* reply) const { std::free(reply); } // NOLINT(*-no-malloc): xcb's own
};
template <typename Reply> using XcbReply = std::unique_ptr<Reply, FreeXcbReply>;

// XCB_ATOM_NONE where the server does not answer.
inline xcb_atom_t internAtom(xcb_connection_t* connection, std::string_view name) {
    const XcbReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data()),
        nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// At most maxUnits 32-bit units of the window's property, as the protocol counts.
inline XcbReply<xcb_get_property_reply_t> getProperty(xcb_connection_t* connection,
                                                      xcb_window_t window, xcb_atom_t name,
                                                      xcb_atom_t type, std::uint32_t maxUnits) {
    return XcbReply<xcb_get_property_reply_t>(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, name, type, 0, maxUnits), nullptr));
}

// The property's values; none where there is no property or its values are not of this size.
template <typename Value>
std::span<const Value> propertyValues(const xcb_get_property_reply_t* reply) {
    if (reply == nullptr || reply->format != 8 * sizeof(Value)) {
        return {};
    }
    return {static_cast<const Value*>(xcb_get_property_value(reply)),
            static_cast<std::size_t>(xcb_get_property_value_length(reply)) / sizeof(Value)};
}

} // namespace xcb
