// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "remote/KeyTable.h"

namespace remote {

// Maps a Qt key to a request, and the request together with the window's state to a button, so
// that different keys with one meaning share one rule. The functions keep no state of their own:
// stateOf() reads the clock afresh at each call. PageUp, for example, becomes Toggle, which
// buttonFor() turns into Stop while counting and Resume once stopped.
std::optional<RemoteKey> remoteKeyOf(int qtKey) {
    switch (qtKey) {
    case Qt::Key_PageUp:
    case Qt::Key_Back:
    case Qt::Key_MediaTogglePlayPause:
    case Qt::Key_MediaPlay:
    case Qt::Key_MediaPause:
        return RemoteKey::Toggle;
    case Qt::Key_PageDown:
    case Qt::Key_Forward:
    case Qt::Key_MediaNext:
        return RemoteKey::Next;
    case Qt::Key_MediaStop:
        return RemoteKey::Stop;
    default:
        return std::nullopt;
    }
}

std::optional<Button> buttonFor(RemoteKey key, WindowState state) {
    switch (key) {
    case RemoteKey::Toggle:
        switch (state) {
        case WindowState::Counting:
            return Button::Stop;
        case WindowState::Stopped:
            return Button::Resume;
        case WindowState::NeverStarted:
            return std::nullopt;
        }
        break;
    case RemoteKey::Next:
        // Both Stopped and NeverStarted give StartOver, so "next" can also begin the first count.
        return state == WindowState::Counting ? std::nullopt : std::optional(Button::StartOver);
    case RemoteKey::Stop:
        return state == WindowState::Counting ? std::optional(Button::Stop) : std::nullopt;
    }
    return std::nullopt;
}

WindowState stateOf(const countdown::CountdownClock& clock) {
    // Tested first, so a period of 0 means NeverStarted whatever tickingEnabled() says.
    if (clock.tickPeriodMs() == 0) {
        return WindowState::NeverStarted;
    }
    return clock.tickingEnabled() ? WindowState::Counting : WindowState::Stopped;
}

} // namespace remote
