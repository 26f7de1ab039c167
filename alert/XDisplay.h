// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <xcb/xcb.h>

#include <memory>
#include <optional>
#include <string>

namespace alert {

// The X display the program shows on, over a connection of the alert's own, so that nothing here
// waits on or disturbs the toolkit's connection: its desktop's sound theme, and its bell.
class XDisplay {
public:
    // Nothing where the display named by DISPLAY cannot be opened.
    [[nodiscard]] static std::optional<XDisplay> open();

    // As the desktop's settings manager names it in XSettings ("Net/SoundThemeName"), read on
    // every alert, since the desktop may change it or restart its settings manager. Nothing where
    // none is named.
    [[nodiscard]] std::optional<std::string> soundThemeName() const;

    // Returns once the request is on its way: the X server rings the bell on its own.
    void ringBell() const;

private:
    struct Disconnect {
        void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
    };
    using Connection = std::unique_ptr<xcb_connection_t, Disconnect>;
    XDisplay(Connection connection, int screen);

    Connection connection_;
    xcb_atom_t settingsSelection_; // the settings manager's selection and the property it sets
    xcb_atom_t settingsProperty_;
};

} // namespace alert
