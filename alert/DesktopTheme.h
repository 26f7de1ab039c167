// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QtGlobal>

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

class QObject;
struct xcb_connection_t;

namespace alert {

// Which sound theme the desktop names. An X11 desktop names it in its settings manager's
// XSettings ("Net/SoundThemeName"), read over a connection of the alert's own on every alert,
// since the desktop may change it; a Wayland desktop names it through the settings portal on the
// session bus, asked once as the alert starts. Where none is named, the freedesktop theme, which
// every theme falls back to and which Debian installs.
class DesktopTheme {
public:
    [[nodiscard]] std::string name() const;

    // The portal's answer, given from the thread that asked.
    void setName(std::string theme);

private:
    mutable std::mutex mutex_;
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

    // The settings manager's theme, or the fallback.
    [[nodiscard]] std::string soundThemeName() const;

    // Returns once the request is on its way: the X server rings the bell on its own.
    void ringBell() const;

private:
    struct Disconnect {
        void operator()(xcb_connection_t* connection) const;
    };
    XDisplay(std::unique_ptr<xcb_connection_t, Disconnect> connection, int screen);
    [[nodiscard]] std::optional<std::string> namedTheme() const;

    std::unique_ptr<xcb_connection_t, Disconnect> connection_;
    std::uint32_t settingsSelection_; // the atoms of the settings manager's selection and property
    std::uint32_t settingsProperty_;
};

} // namespace alert
