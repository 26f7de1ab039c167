// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "remote/ControlledWindow.h"

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QtGlobal>

#include <cstdint>
#include <optional>
#include <set>

class QKeyEvent;

namespace remote {

// The keys of a presenter remote and the media keys, for the whole program: they act in any of its
// windows (the audience view too) whatever widget has the focus, and never reach that widget, so
// they neither type into the duration box nor move its cursor.
//
// A held key is one press, for these keys and for the windows' own (F5, F11, Esc): its repeats go
// no further. The X server sends each repeat as a release and a press stamped with one time, which
// no hand can do. Qt marks them as a repeat only where it finds the press already queued behind
// the release, which a busy program misses; so such a press of one of these keys is dropped here
// before Qt reads it. Tracking which keys are down would not do: a release goes to the window with
// the focus, which is another once the press has closed the audience view.
class KeyFilter final : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT

public:
    explicit KeyFilter(ControlledWindow& window);
    ~KeyFilter() override;
    Q_DISABLE_COPY_MOVE(KeyFilter)

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool pressed(const QKeyEvent& event);

    struct XRelease {
        std::uint8_t keycode;
        std::uint32_t time;
    };

    ControlledWindow& window_;
    std::set<std::uint8_t> filteredKeycodes_; // the X keycodes these keys have been pressed on
    std::optional<XRelease> lastRelease_;
};

} // namespace remote
