// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <xcb/xcb.h>

#include <memory>
#include <mutex>
#include <optional>
#include <string>

class QObject;

namespace alert {

// Which sound theme the desktop names. An X11 desktop names it in its settings manager's
// XSettings ("Net/SoundThemeName"), read on every alert, since the desktop may change it; a
// Wayland desktop names it through the settings portal, asked once as the alert starts. Where none
// is named, the freedesktop theme, which every theme falls back to and which Debian installs.
class DesktopTheme {
public:
    // The portal's answer, once it has come.
    [[nodiscard]] std::string name() const;
    void setName(std::string theme);

private:
    mutable std::mutex mutex_; // the answer comes on the event thread, the alerts read it on theirs
    std::string named_;
};

// Asks the settings portal without waiting for the answer, which is given to theme on the
// thread of context, and only while context lives: no call to the bus outlives it, however slow
// the portal is to answer.
void askPortal(QObject& context, const std::shared_ptr<DesktopTheme>& theme);

// The X display the program shows on, over a connection of the alert's own, so that nothing here
// waits on or disturbs the toolkit's connection: its desktop's sound theme, and its bell.
class XDisplay {
public:
    // Nothing where the display named by DISPLAY cannot be opened.
    [[nodiscard]] static std::optional<XDisplay> open();

    [[nodiscard]] std::string soundThemeName() const;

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
