// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QRect>
#include <QString>

#include <cstddef>
#include <optional>
#include <span>

namespace audience {

// A monitor as the display lists it: its name (kept when it goes and comes back, as a projector's
// output does) and where it lies on the desktop.
struct Monitor {
    QString name;
    QRect geometry;
};

// The X server may list, beside the real monitors, one of its whole screen: a monitor that overlaps
// every other, while at least two of those others lie apart. It is no monitor to show anything on.
[[nodiscard]] bool isWholeScreen(std::span<const Monitor> monitors, std::size_t monitor);

// The monitor the operator window is on: of the real monitors, the one holding most of it; none
// when it lies on none of them.
[[nodiscard]] std::optional<std::size_t> operatorsMonitor(std::span<const Monitor> monitors,
                                                          const QRect& operatorWindow);

// Whether a view on the monitor would lie over any of the operator's monitor.
[[nodiscard]] bool overlapsOperators(std::span<const Monitor> monitors, std::size_t monitor,
                                     const QRect& operatorWindow);

// The monitor the audience view belongs on apart from the operator's: a real monitor that does not
// overlap the operator's; of several, the one it last used during this run, else the one with the
// most pixels. None when there is no such monitor.
[[nodiscard]] std::optional<std::size_t> audienceMonitor(std::span<const Monitor> monitors,
                                                         const QRect& operatorWindow,
                                                         const QString& lastUsed);

// Where the audience view opens: its own monitor where there is one, else the one monitor there is
// (a laptop mirrored to a projector), which is the operator's.
[[nodiscard]] std::optional<std::size_t> openingMonitor(std::span<const Monitor> monitors,
                                                        const QRect& operatorWindow,
                                                        const QString& lastUsed);

} // namespace audience
