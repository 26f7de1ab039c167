// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

struct xcb_connection_t;

namespace alert {

// The X display the program shows on, seen from the alert's thread over a connection of its own,
// so that nothing here waits on or disturbs the toolkit's connection: the sound theme the desktop
// names, and the display's bell.
class XDisplay {
public:
    // Nothing where the display named by DISPLAY cannot be opened.
    [[nodiscard]] static std::optional<XDisplay> open();

    // The XSettings "Net/SoundThemeName" of the desktop's settings manager; nothing where no
    // settings manager runs or it names no theme. Asked afresh each time: the desktop may change
    // it.
    [[nodiscard]] std::optional<std::string> soundThemeName() const;

    // Returns once the request is on its way: the X server rings the bell on its own.
    void ringBell() const;

private:
    struct Disconnect {
        void operator()(xcb_connection_t* connection) const;
    };
    XDisplay(std::unique_ptr<xcb_connection_t, Disconnect> connection, int screen);

    std::unique_ptr<xcb_connection_t, Disconnect> connection_;
    std::uint32_t settingsSelection_; // the atoms of the settings manager's selection and property
    std::uint32_t settingsProperty_;
};

} // namespace alert
