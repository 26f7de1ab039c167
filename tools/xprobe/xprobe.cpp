// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

// xprobe: listens for the X server's bell through XKB and prints one line per bell.
//
// Usage: xprobe [SECONDS]
//   Connects to $DISPLAY, asks the server for XKB BellNotify events and runs until killed, or for
//   SECONDS (a decimal number) when given, then exits with status 0. Exit status 1 when the
//   display or XKB cannot be used, 2 on a bad argument.
//
// Output on standard output, one line each, flushed at once:
//   ready                 the selection is in force: every bell rung from now on is reported
//   bell SERVER_MS MONO_MS
//                         one bell; SERVER_MS is the X server's time stamp of the bell in
//                         milliseconds (the server's clock, wrapping at 2^32), MONO_MS this
//                         process's CLOCK_MONOTONIC time at receipt (std::chrono::steady_clock),
//                         in milliseconds with three decimals
// Nothing else is written to standard output; errors go to standard error.

#include <X11/XKBlib.h>
#include <X11/Xlib.h>

#include <poll.h>

#include <charconv>
#include <chrono>
#include <iomanip>
#include <iostream>
#include <memory>
#include <optional>
#include <string_view>

namespace {

using Milliseconds = std::chrono::duration<double, std::milli>;

double monotonicMs() {
    return Milliseconds(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::optional<double> parseSeconds(std::string_view text) {
    double seconds = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    if (error != std::errc{} || end != text.data() + text.size() || !(seconds >= 0)) {
        return std::nullopt;
    }
    return seconds;
}

struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};
using DisplayPtr = std::unique_ptr<Display, DisplayCloser>;

DisplayPtr openWithXkb(int& xkbEventBase) {
    int major = XkbMajorVersion;
    int minor = XkbMinorVersion;
    int errorBase = 0;
    int reason = 0;
    DisplayPtr display{XkbOpenDisplay(nullptr, &xkbEventBase, &errorBase, &major, &minor, &reason)};
    if (!display) {
        std::cerr << "xprobe: cannot open the display with XKB (reason " << reason << ")\n";
    }
    return display;
}

void printPendingBells(Display* display, int xkbEventBase) {
    while (XPending(display) > 0) {
        XkbEvent event{};
        XNextEvent(display, &event.core);
        if (event.type == xkbEventBase && event.any.xkb_type == XkbBellNotify) {
            std::cout << "bell " << event.bell.time << ' ' << std::fixed << std::setprecision(3)
                      << monotonicMs() << std::endl;
        }
    }
}

// Waits for bells until the deadline, if any, passes or the server goes away.
void listen(Display* display, int xkbEventBase, std::optional<double> deadlineMs) {
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    for (;;) {
        printPendingBells(display, xkbEventBase);
        int timeoutMs = -1;
        if (deadlineMs) {
            const double left = *deadlineMs - monotonicMs();
            if (left <= 0) {
                return;
            }
            timeoutMs = static_cast<int>(left) + 1;
        }
        if (poll(&connection, 1, timeoutMs) > 0 &&
            (connection.revents & (POLLERR | POLLHUP)) != 0) {
            return;
        }
    }
}

} // namespace

int main(int argc, char* argv[]) {
    std::optional<double> deadlineMs;
    if (argc > 2) {
        std::cerr << "usage: xprobe [SECONDS]\n";
        return 2;
    }
    if (argc == 2) {
        const std::string_view argument = argv[1];
        const auto seconds = parseSeconds(argument);
        if (!seconds) {
            std::cerr << "xprobe: not a duration in seconds: " << argument << '\n';
            return 2;
        }
        deadlineMs = monotonicMs() + *seconds * 1e3;
    }

    int xkbEventBase = 0;
    const DisplayPtr display = openWithXkb(xkbEventBase);
    if (!display) {
        return 1;
    }
    if (XkbSelectEvents(display.get(), XkbUseCoreKbd, XkbBellNotifyMask, XkbBellNotifyMask) ==
        False) {
        std::cerr << "xprobe: the server refused XKB bell notifications\n";
        return 1;
    }
    XSync(display.get(), False);
    std::cout << "ready" << std::endl;

    listen(display.get(), xkbEventBase, deadlineMs);
    return 0;
}
