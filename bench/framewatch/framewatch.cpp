// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

// framewatch: starts a program on $DISPLAY and reports, from the X server's side, when its window
// first showed the frame it settles on, and the program's memory at that moment.
//
// Usage: framewatch [--settle MS] [--timeout MS] [--follow MS] [--save FILE.ppm]
//                   [--expect RRGGBB,...] -- PROGRAM [ARGS...]
//
// The clock starts just before the program is forked. Every time the server reports damage to the
// program's top-level window the window's pixels are read back; the frame the window settles on
// is the first one that holds every --expect colour (faces, backgrounds, the count's digits) and
// then stays unchanged for --settle milliseconds (300 unless told). Its time is when the damage
// that completed it was reported. A frame that keeps changing (a count that ticks) settles on the
// first count that stays up for the settle time.
//
// With --follow the watcher goes on after the settled frame until MS after exec, and reports
// every frame the window shows as it is seen, so that a count's changes on screen can be set
// beside what else happened meanwhile (the sounds of its ticks). It then prints, at once:
//   pid PID
// and for each distinct frame, the settled one and those before it included:
//   change MS server MS
// the first MS as the others below, the second the X server's own time stamp of the damage that
// showed the frame (0 for what was drawn before the window was followed): its milliseconds of
// CLOCK_MONOTONIC, taken as it drew, so the watcher's own delays do not count.
//
// Output, one line on standard output at the end:
//   frame MS first MS frames N rss KB pss KB cpu MS start MS
// MS are milliseconds from exec: "frame" the settled frame, "first" the first pixels drawn; N the
// number of distinct frames seen up to the settled one; rss/pss from /proc/PID/smaps_rollup when
// the frame has settled, and cpu (the CPU time of all its threads, ended ones too) up to the
// settled frame, or with --follow up to its end; "start" is the exec itself on CLOCK_MONOTONIC,
// the clock the other programs of the machine read too. The program is then ended with SIGTERM
// (SIGKILL after two seconds). Exit status 0 on success, 1 when nothing settled before --timeout
// (5000 unless told), 2 on a bad argument or display.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

#include <csignal>
#include <ctime>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iomanip>
#include <iostream>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

double monotonicMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

struct Options {
    double settleMs = 300;
    double timeoutMs = 5000;
    double followMs = 0;
    std::string savePath;
    std::vector<std::uint32_t> expected; // colours a complete frame shows
    std::vector<char*> command;          // null-terminated for execvp
};

// "FF0000,0000FF": colours as in the window tables.
bool parseColours(std::string_view list, std::vector<std::uint32_t>& colours) {
    while (!list.empty()) {
        const std::string_view colour = list.substr(0, list.find(','));
        std::uint32_t value = 0;
        const auto [end, error] =
            std::from_chars(colour.data(), colour.data() + colour.size(), value, 16);
        if (error != std::errc{} || end != colour.data() + colour.size()) {
            return false;
        }
        colours.push_back(value);
        list.remove_prefix(std::min(list.size(), colour.size() + 1));
    }
    return true;
}

std::optional<Options> parseOptions(std::span<char*> arguments) {
    Options options;
    std::size_t i = 1;
    for (; i < arguments.size() && std::string_view(arguments[i]) != "--"; ++i) {
        const std::string_view name = arguments[i];
        if (i + 1 >= arguments.size()) {
            return std::nullopt;
        }
        const char* value = arguments[++i];
        if (name == "--settle") {
            options.settleMs = std::strtod(value, nullptr);
        } else if (name == "--timeout") {
            options.timeoutMs = std::strtod(value, nullptr);
        } else if (name == "--follow") {
            options.followMs = std::strtod(value, nullptr);
        } else if (name == "--save") {
            options.savePath = value;
        } else if (name == "--expect") {
            if (!parseColours(value, options.expected)) {
                return std::nullopt;
            }
        } else {
            return std::nullopt;
        }
    }
    for (++i; i < arguments.size(); ++i) {
        options.command.push_back(arguments[i]);
    }
    if (options.command.empty()) {
        return std::nullopt;
    }
    options.command.push_back(nullptr);
    return options;
}

struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};
using DisplayPtr = std::unique_ptr<Display, DisplayCloser>;

struct ImageDestroyer {
    void operator()(XImage* image) const { XDestroyImage(image); }
};
using ImagePtr = std::unique_ptr<XImage, ImageDestroyer>;

// The window may go away while it is read; such errors only mean there is no frame to read.
extern "C" int ignoreErrors(Display* /*display*/, XErrorEvent* /*error*/) {
    return 0;
}

// The benchmark's display has 24-bit colour, held in 32 bits a pixel.
std::uint32_t pixelAt(const XImage& image, int x, int y) {
    std::uint32_t pixel = 0;
    std::memcpy(&pixel,
                image.data + static_cast<std::ptrdiff_t>(y) * image.bytes_per_line +
                    static_cast<std::ptrdiff_t>(x) * 4,
                sizeof pixel);
    return pixel & 0xFFFFFFU;
}

struct FrameSummary {
    std::uint64_t hash = 14695981039346656037ULL;
    bool complete = false; // every expected colour shows
};

// Read as the frames come, so it must keep up with them: while one frame is summarised, the
// damage of the next waits unread and is timed late. A frame is mostly runs of one colour, so
// each run's colour is looked for among the expected ones once, not each of its pixels.
FrameSummary summarise(const XImage& image, const std::vector<std::uint32_t>& expected) {
    FrameSummary summary;
    std::vector<std::uint32_t> unseen = expected;
    std::optional<std::uint32_t> run;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const std::uint32_t pixel = pixelAt(image, x, y);
            summary.hash = (summary.hash ^ pixel) * 1099511628211ULL;
            if (!unseen.empty() && pixel != run) {
                run = pixel;
                std::erase(unseen, pixel);
            }
        }
    }
    summary.complete = unseen.empty();
    return summary;
}

void savePpm(const XImage& image, const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << image.width << ' ' << image.height << "\n255\n";
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const std::uint32_t pixel = pixelAt(image, x, y);
            const std::array<char, 3> rgb{static_cast<char>((pixel >> 16) & 0xFF),
                                          static_cast<char>((pixel >> 8) & 0xFF),
                                          static_cast<char>(pixel & 0xFF)};
            out.write(rgb.data(), rgb.size());
        }
    }
}

long smapsField(pid_t pid, std::string_view field) {
    std::ifstream smaps("/proc/" + std::to_string(pid) + "/smaps_rollup");
    std::string line;
    while (std::getline(smaps, line)) {
        if (line.starts_with(field) && line.size() > field.size() && line[field.size()] == ':') {
            return std::strtol(line.c_str() + field.size() + 1, nullptr, 10);
        }
    }
    return -1;
}

// User and system time of a reaped child, in milliseconds.
double cpuMs(const rusage& usage) {
    const auto ms = [](const timeval& time) {
        return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_usec) / 1e3;
    };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// Ends the program and returns the CPU time of its whole life, from the kernel's account of the
// reaped child: it counts threads that had already ended too, which reading the live threads
// under /proc would miss. The program sits idle once its frame has settled, and a Qt program dies
// on SIGTERM at once, so this is the CPU time up to the settled frame.
double endProgram(pid_t pid) {
    kill(pid, SIGTERM);
    const double deadline = monotonicMs() + 2000;
    rusage usage{};
    while (monotonicMs() < deadline) {
        if (wait4(pid, nullptr, WNOHANG, &usage) == pid) {
            return cpuMs(usage);
        }
        usleep(10000);
    }
    kill(pid, SIGKILL);
    wait4(pid, nullptr, 0, &usage);
    return cpuMs(usage);
}

// Follows the program's top-level window and the frames it shows; tells each new one to
// `changed`, with the time it was seen and the server's time stamp of its damage.
class Watcher {
public:
    using Changed = std::function<void(double, Time)>;

    Watcher(Display& display, int damageEventBase, std::vector<std::uint32_t> expected,
            Changed changed)
        : display_(display), damageEventBase_(damageEventBase), expected_(std::move(expected)),
          changed_(std::move(changed)) {}

    void handle(const XEvent& event, double now) {
        if (event.type == MapNotify && window_ == None && event.xmap.override_redirect == False) {
            window_ = event.xmap.window;
            XDamageCreate(&display_, window_, XDamageReportNonEmpty);
            readFrame(now, CurrentTime); // anything drawn before the damage was asked for
        } else if (event.type == damageEventBase_ + XDamageNotify) {
            XDamageNotifyEvent damage{};
            std::memcpy(&damage, &event, sizeof damage); // Xlib's event union, read as DAMAGE's
            XDamageSubtract(&display_, damage.damage, None, None);
            readFrame(now, damage.timestamp);
        }
    }

    [[nodiscard]] bool settled(double now, double settleMs) const {
        return frame_ && complete_ && now - changedAt_ >= settleMs;
    }
    [[nodiscard]] double changedAt() const { return changedAt_; }
    [[nodiscard]] double firstAt() const { return firstAt_; }
    [[nodiscard]] int frames() const { return frames_; }
    [[nodiscard]] const XImage* frame() const { return frame_.get(); }

private:
    void readFrame(double now, Time serverTime) {
        Window root = None;
        int x = 0;
        int y = 0;
        unsigned width = 0;
        unsigned height = 0;
        unsigned border = 0;
        unsigned depth = 0;
        if (XGetGeometry(&display_, window_, &root, &x, &y, &width, &height, &border, &depth) ==
            0) {
            return;
        }
        ImagePtr image{XGetImage(&display_, window_, 0, 0, width, height, AllPlanes, ZPixmap)};
        if (!image || image->bits_per_pixel != 32) {
            return;
        }
        const FrameSummary summary = summarise(*image, expected_);
        if (frame_ && summary.hash == hash_) {
            return;
        }
        if (!frame_) {
            firstAt_ = now;
        }
        hash_ = summary.hash;
        complete_ = summary.complete;
        changedAt_ = now;
        frame_ = std::move(image);
        ++frames_;
        changed_(now, serverTime);
    }

    Display& display_;
    int damageEventBase_;
    std::vector<std::uint32_t> expected_;
    Changed changed_;
    Window window_ = None;
    ImagePtr frame_;
    std::uint64_t hash_ = 0;
    bool complete_ = false;
    double changedAt_ = 0;
    double firstAt_ = 0;
    int frames_ = 0;
};

} // namespace

int main(int argc, char* argv[]) {
    const std::optional<Options> options =
        parseOptions(std::span<char*>(argv, static_cast<std::size_t>(argc)));
    if (!options) {
        std::cerr << "usage: framewatch [--settle MS] [--timeout MS] [--follow MS] "
                     "[--save FILE.ppm] [--expect RRGGBB,...] -- PROGRAM [ARGS...]\n";
        return 2;
    }
    const DisplayPtr display{XOpenDisplay(nullptr)};
    int damageEventBase = 0;
    int damageErrorBase = 0;
    if (!display || XDamageQueryExtension(display.get(), &damageEventBase, &damageErrorBase) == 0) {
        std::cerr << "framewatch: no display with the DAMAGE extension\n";
        return 2;
    }
    XSetErrorHandler(ignoreErrors);
    XSelectInput(display.get(), DefaultRootWindow(display.get()), SubstructureNotifyMask);
    XSync(display.get(), False);

    const double start = monotonicMs();
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(options->command[0], options->command.data());
        _exit(127);
    }

    const bool following = options->followMs > 0;
    if (following) {
        std::cout << "pid " << pid << std::endl;
    }
    Watcher watcher(*display, damageEventBase, options->expected, [&](double now, Time serverTime) {
        if (following) {
            std::cout << std::fixed << std::setprecision(3) << "change " << now - start
                      << " server " << serverTime << std::endl;
        }
    });
    pollfd connection{ConnectionNumber(display.get()), POLLIN, 0};
    const auto watchUntil = [&](const auto& done) {
        while (!done()) {
            while (XPending(display.get()) > 0) {
                XEvent event{};
                XNextEvent(display.get(), &event);
                watcher.handle(event, monotonicMs());
            }
            poll(&connection, 1, 5);
        }
    };
    watchUntil([&] {
        const double now = monotonicMs();
        return watcher.settled(now, options->settleMs) || now - start >= options->timeoutMs;
    });

    const bool settled = watcher.settled(monotonicMs(), options->settleMs);
    const long rss = smapsField(pid, "Rss");
    const long pss = smapsField(pid, "Pss");
    if (!settled) {
        endProgram(pid);
        std::cerr << "framewatch: no complete settled frame within " << options->timeoutMs
                  << " ms\n";
        return 1;
    }
    if (!options->savePath.empty()) {
        savePpm(*watcher.frame(), options->savePath);
    }
    const double frameMs = watcher.changedAt() - start;
    const double firstMs = watcher.firstAt() - start;
    const int frames = watcher.frames();
    watchUntil([&] { return monotonicMs() - start >= options->followMs; });
    const double cpu = endProgram(pid);
    std::cout << std::fixed << std::setprecision(3) << "frame " << frameMs << " first " << firstMs
              << " frames " << frames << " rss " << rss << " pss " << pss << " cpu " << cpu
              << " start " << start << '\n';
    return 0;
}
