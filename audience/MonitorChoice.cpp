// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "audience/MonitorChoice.h"

namespace audience {

namespace {

qint64 pixels(const QRect& area) {
    // Widened before multiplying, since 65536 by 32768 pixels already overflows a 32-bit int.
    return area.isEmpty() ? 0 : qint64{area.width()} * area.height();
}

bool overlap(const Monitor& one, const Monitor& other) {
    // Monitors side by side share no pixel (0 to 1919, then 1920 on), so touching edges are no
    // overlap.
    return one.geometry.intersects(other.geometry);
}

// The first of the real monitors with the largest measure, where it is above zero.
template <typename Measure>
std::optional<std::size_t> largest(std::span<const Monitor> monitors, Measure measure) {
    std::optional<std::size_t> found;
    qint64 most = 0;
    for (std::size_t index = 0; index < monitors.size(); ++index) {
        // Counted in, a whole screen of 3840x1080 would outgrow both its 1920x1080 monitors and
        // hold any window on them.
        const qint64 size = isWholeScreen(monitors, index) ? 0 : measure(index);
        if (size > most) {
            most = size;
            found = index;
        }
    }
    return found;
}

} // namespace

bool isWholeScreen(std::span<const Monitor> monitors, std::size_t monitor) {
    bool othersApart = false;
    for (std::size_t one = 0; one < monitors.size(); ++one) {
        if (one == monitor) {
            continue;
        }
        if (!overlap(monitors[monitor], monitors[one])) {
            return false;
        }
        // Each pair is compared once. Two mirrored monitors leave no pair of others to lie apart,
        // so both stay real.
        for (std::size_t other = one + 1; other < monitors.size(); ++other) {
            othersApart =
                othersApart || (other != monitor && !overlap(monitors[one], monitors[other]));
        }
    }
    return othersApart;
}

std::optional<std::size_t> operatorsMonitor(std::span<const Monitor> monitors,
                                            const QRect& operatorWindow) {
    return largest(monitors, [&](std::size_t index) {
        return pixels(monitors[index].geometry.intersected(operatorWindow));
    });
}

bool overlapsOperators(std::span<const Monitor> monitors, std::size_t monitor,
                       const QRect& operatorWindow) {
    const std::optional<std::size_t> operators = operatorsMonitor(monitors, operatorWindow);
    // False for every monitor when the operator window is on none; true for the operator's own,
    // which overlaps itself.
    return operators && overlap(monitors[monitor], monitors[*operators]);
}

std::optional<std::size_t> audienceMonitor(std::span<const Monitor> monitors,
                                           const QRect& operatorWindow, const QString& lastUsed) {
    const auto isOwn = [&](std::size_t index) {
        return !isWholeScreen(monitors, index) &&
               !overlapsOperators(monitors, index, operatorWindow);
    };
    for (std::size_t index = 0; index < monitors.size(); ++index) {
        // The name wins over size, but only while that monitor is still apart from the operator's.
        // Before the first showing lastUsed is empty and must not match a nameless monitor.
        if (!lastUsed.isEmpty() && monitors[index].name == lastUsed && isOwn(index)) {
            return index;
        }
    }
    return largest(monitors, [&](std::size_t index) {
        // Zero rules a monitor out, as largest takes only sizes above it.
        return isOwn(index) ? pixels(monitors[index].geometry) : 0;
    });
}

std::optional<std::size_t> openingMonitor(std::span<const Monitor> monitors,
                                          const QRect& operatorWindow, const QString& lastUsed) {
    if (const auto own = audienceMonitor(monitors, operatorWindow, lastUsed)) {
        return own;
    }
    // Reached with a result when each real monitor overlaps the operator's, as when mirrored. No
    // result at all means no real monitor has any pixels, and Audience::open then waits.
    if (const auto operators = operatorsMonitor(monitors, operatorWindow)) {
        return operators;
    }
    return largest(monitors, [&](std::size_t index) { return pixels(monitors[index].geometry); });
}

} // namespace audience
