// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "alert/XDisplay.h"

#include "alert/XSettings.h"
#include "xcb/Requests.h"

#include <cstdint>
#include <utility>

namespace alert {

using xcb::getProperty;
using xcb::internAtom;
using xcb::propertyValues;
using xcb::XcbReply;

namespace {

// Far more than any desktop's settings; in 32-bit units, as the protocol counts.
constexpr std::uint32_t settingsMaxUnits = 1U << 16U;

} // namespace

// The settings manager owns the selection _XSETTINGS_S<screen> and publishes its settings on the
// selection owner's window. The names are looked up once; the owner on every alert, since the
// desktop's settings manager may be restarted.
XDisplay::XDisplay(Connection connection, int screen)
    : connection_(std::move(connection)),
      settingsSelection_(internAtom(connection_.get(), "_XSETTINGS_S" + std::to_string(screen))),
      settingsProperty_(internAtom(connection_.get(), "_XSETTINGS_SETTINGS")) {}

std::optional<XDisplay> XDisplay::open() {
    int screen = 0;
    Connection connection(xcb_connect(nullptr, &screen));
    // xcb hands back a connection object in an error state rather than none.
    if (xcb_connection_has_error(connection.get()) != 0) {
        return std::nullopt;
    }
    return XDisplay(std::move(connection), screen);
}

std::optional<std::string> XDisplay::soundThemeName() const {
    xcb_connection_t* connection = connection_.get();
    if (settingsSelection_ == XCB_ATOM_NONE || settingsProperty_ == XCB_ATOM_NONE) {
        return std::nullopt;
    }
    const XcbReply<xcb_get_selection_owner_reply_t> owner(xcb_get_selection_owner_reply(
        connection, xcb_get_selection_owner(connection, settingsSelection_), nullptr));
    if (!owner || owner->owner == XCB_WINDOW_NONE) {
        return std::nullopt;
    }
    const auto settings = getProperty(connection, owner->owner, settingsProperty_,
                                      settingsProperty_, settingsMaxUnits);
    return findStringSetting(propertyValues<std::uint8_t>(settings.get()), "Net/SoundThemeName");
}

void XDisplay::ringBell() const {
    xcb_bell(connection_.get(), 0);
    xcb_flush(connection_.get());
}

} // namespace alert
