// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QtGlobal>

#include <memory>

namespace alert {

// The program's alert sound, made by the application object once the QApplication exists and
// ended before it. Wherever a sound server answers, X11 included, that is the desktop's sound
// theme's alert ("bell-window-system", else "bell"), played on a thread of the alert's own; where
// no sound can be played, the X bell on X11. The choice is made afresh for every alert, so a
// sound server that goes away, comes back or starts late is followed. The offscreen and minimal
// platforms stay silent.
//
// It connects to the sound server once the first window has been drawn, so that the first
// warning sounds on time without slowing the start.
class Alert {
public:
    Alert();
    ~Alert();
    Q_DISABLE_COPY_MOVE(Alert)

    // Returns at once: the event loop never waits for the sound.
    void sound();

private:
    class Starter;
    std::unique_ptr<Starter> starter_; // none where no one can hear the alert
};

} // namespace alert
