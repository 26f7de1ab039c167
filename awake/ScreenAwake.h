// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QtGlobal>

class QObject;

#include <memory>
#include <vector>

namespace awake {

// One way of keeping the screen from blanking, asked of one part of the desktop. Each is chosen
// so that the desktop lets go of it by itself when the program ends, however it ends. hold() is
// called only while released and release() only while held; neither waits on the desktop.
class AwakeHold {
public:
    AwakeHold() = default;
    virtual ~AwakeHold() = default;
    Q_DISABLE_COPY_MOVE(AwakeHold)

    virtual void hold() = 0;
    virtual void release() = 0;
};

using AwakeHolds = std::vector<std::unique_ptr<AwakeHold>>;

// Keeps the screensaver and the monitor's power saving from blanking the screen while the program
// counts and the hall sees it: its window full screen and not minimised, or its audience view
// shown, so that a hall reads the count to its end. Held exactly while that is true, released as
// soon as it ends and when this object ends.
class ScreenAwake {
public:
    explicit ScreenAwake(AwakeHolds holds);
    ~ScreenAwake();
    Q_DISABLE_COPY_MOVE(ScreenAwake)

    void setFullScreen(bool fullScreen);
    // The audience view shows the count on a monitor of its own, whatever the window does.
    void setAudienceViewShown(bool shown);
    // A minimised window shows nothing, so there is no screen to keep awake for it.
    void setMinimised(bool minimised);
    // Follows the top-level widget's minimised state, from now on and for as long as it lives.
    void followMinimised(QObject& window);
    // Counting is the window's ticker running.
    void setCounting(bool counting);
    [[nodiscard]] bool held() const { return held_; }

private:
    void update();

    AwakeHolds holds_;
    bool fullScreen_ = false;
    bool audienceViewShown_ = false;
    bool minimised_ = false;
    bool counting_ = false;
    bool held_ = false;
};

// The holds the platform the toolkit runs on offers: on X11 the X server's own screensaver
// suspended for this program's connection, and on X11 and Wayland alike the desktop's
// screensaver and portal inhibitions over the session bus; none on a platform without a screen
// (offscreen). Made once the toolkit has started.
[[nodiscard]] AwakeHolds platformAwakeHolds();

} // namespace awake
