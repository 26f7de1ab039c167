// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "remote/ControlledWindow.h"

#include <QObject>
#include <QtGlobal>

#include <cstdint>
#include <set>

class QKeyEvent;

namespace remote {

// The keys of a presenter remote and the media keys, for the whole program: they act in any of its
// windows (the audience view too) whatever widget has the focus, and never reach that widget, so
// they neither type into the duration box nor move its cursor.
//
// A held key is one press, for these keys and for the windows' own (F5, F11, Esc): its repeats go
// no further. A repeat is what Qt marks as one, or a press of a key that is already down. On X11
// the server is asked not to send the release that precedes each repeat ("detectable auto-repeat"):
// Qt recognises a repeat only by finding the next press already queued behind that release, which
// a busy program misses, and a held key would then arrive as pairs of fresh presses.
class KeyFilter final : public QObject {
    Q_OBJECT

public:
    explicit KeyFilter(ControlledWindow& window);
    ~KeyFilter() override;
    Q_DISABLE_COPY_MOVE(KeyFilter)

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool pressed(const QKeyEvent& event);
    bool released(const QKeyEvent& event);

    ControlledWindow& window_;
    std::set<std::uint64_t> keysDown_;
};

} // namespace remote
