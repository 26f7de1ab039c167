// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/Application.h"

#include "forms/Utf8.h"

#include <QApplication>
#include <QByteArray>
#include <QGuiApplication>
#include <QList>
#include <QLoggingCategory>
#include <QString>

#include <fontconfig/fontconfig.h>
#include <pthread.h>
#include <sched.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <span>
#include <string_view>
#include <thread>

namespace app {

namespace {

// What the user reads when the program is started where no window can be shown, e.g. from a
// console without a desktop: one line, naming the display it tried.
QByteArray noDisplayLine(const QByteArray& programName) {
    const QByteArray x11 = qgetenv("DISPLAY");
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    QByteArray tried;
    if (!x11.isEmpty()) {
        tried += "DISPLAY=\"" + x11 + '"';
    }
    if (!wayland.isEmpty()) {
        tried += (tried.isEmpty() ? "" : ", ") + ("WAYLAND_DISPLAY=\"" + wayland + '"');
    }
    if (tried.isEmpty()) {
        tried = "DISPLAY and WAYLAND_DISPLAY are not set";
    }
    return programName + ": ekran açılamadı, pencere gösterilemiyor (no display: " + tried + ")\n";
}

// Qt ends a start without a display with a fatal message and an abort. While the toolkit starts,
// the only fatal message is that one, so it is turned into the line above and status 1.
// std::_Exit, not std::exit: the exit handlers must not run on a half-built application.
void startupMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg) {
        std::fputs(noDisplayLine(QCoreApplication::applicationName().toUtf8()).constData(), stderr);
        std::_Exit(1);
    }
    std::fputs((qFormatLogMessage(type, context, message) + u'\n').toLocal8Bit().constData(),
               stderr);
}

// For as long as the toolkit starts: the fatal message handled as above, and every other message
// kept back. Those all come from the platform plugins trying displays (which one failed, which
// plugin could not load, which socket was missing), which the line above sums up for the user.
// QT_LOGGING_RULES still shows them to whoever asks.
class StartupMessages {
public:
    StartupMessages() : previous_(qInstallMessageHandler(startupMessage)) {
        QLoggingCategory::setFilterRules(QStringLiteral("*=false"));
    }
    ~StartupMessages() {
        QLoggingCategory::setFilterRules(QString());
        qInstallMessageHandler(previous_);
    }
    Q_DISABLE_COPY_MOVE(StartupMessages)

private:
    QtMessageHandler previous_;
};

// Whether the X server that DISPLAY names accepts a connection, authorisation included.
bool xServerAnswers() {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        return false;
    }
    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection(
        xcb_connect(nullptr, nullptr), &xcb_disconnect);
    return xcb_connection_has_error(connection.get()) == 0;
}

// Whether a Wayland compositor listens on the socket that WAYLAND_DISPLAY names (wayland-0 by
// default), in XDG_RUNTIME_DIR unless it is a whole path.
bool compositorAnswers() {
    const QByteArray name = qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
                                ? QByteArrayLiteral("wayland-0")
                                : qgetenv("WAYLAND_DISPLAY");
    const QByteArray runtimeDir = qgetenv("XDG_RUNTIME_DIR");
    if (!name.startsWith('/') && runtimeDir.isEmpty()) {
        return false;
    }
    const QByteArray path = name.startsWith('/') ? name : runtimeDir + '/' + name;
    sockaddr_un address{};
    if (static_cast<std::size_t>(path.size()) >= sizeof address.sun_path) {
        return false;
    }
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0) {
        return false;
    }
    // The socket API's own way to pass an address.
    // NOLINTBEGIN(cppcoreguidelines-pro-type-reinterpret-cast)
    const bool answered =
        ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    // NOLINTEND(cppcoreguidelines-pro-type-reinterpret-cast)
    ::close(socket);
    return answered;
}

// Whether Qt shows its windows through a display server, X11's or Wayland's, as it does unless it
// is told to use another platform (the window tests' offscreen one, for instance).
bool platformIsDisplayServer(std::span<char*> arguments) {
    const auto platformArgument = [](std::string_view argument) {
        return argument == "-platform" || argument == "--platform";
    };
    if (std::ranges::any_of(arguments, platformArgument)) {
        return false;
    }
    const QList<QByteArray> platforms = qgetenv("QT_QPA_PLATFORM").split(';');
    return std::ranges::all_of(platforms, [](const QByteArray& platform) {
        const QByteArray name = platform.split(':').constFirst();
        return name.isEmpty() || name == "xcb" || name.startsWith("wayland");
    });
}

// Reading the font configuration is the largest single cost of a start-up, and it needs nothing
// of the display. So it is read on a thread of its own while this one connects to the display and
// loads the platform plug-ins; Qt's font database then finds it read (fontconfig keeps one
// configuration per process). Where only one processor is available it is left to Qt.
//
// The kernel places a new thread on its parent's processor and moves it only at its next load
// balancing, milliseconds later: by then the work is done, in turns with this thread instead of
// beside it. So the reader is sent to the other processors at once.
class FontConfigurationReader {
public:
    FontConfigurationReader() {
        cpu_set_t others;
        if (sched_getaffinity(0, sizeof others, &others) != 0) {
            return;
        }
        if (const int current = sched_getcpu(); current >= 0) {
            CPU_CLR(current, &others);
        }
        if (CPU_COUNT(&others) == 0) {
            return;
        }
        reader_ = std::jthread([] { FcInit(); });
        pthread_setaffinity_np(reader_.native_handle(), sizeof others, &others);
    }

private:
    std::jthread reader_;
};

// The display is tried before anything else starts. Where no display server answers, Qt would
// still load its platform plug-ins, and those that fail read the font configuration on their way
// out, whose own complaints (a home without a writable cache, for one) would stand beside the one
// line that says what is wrong. So the program says it itself and ends, before the toolkit starts;
// std::exit is safe here, since nothing of the toolkit exists yet.
void endUnlessADisplayAnswers(std::span<char*> arguments) {
    // The compositor first: on a Wayland desktop DISPLAY may name an X server that is started only
    // when a client connects, for nothing here.
    if (platformIsDisplayServer(arguments) && !compositorAnswers() && !xServerAnswers()) {
        const std::string_view path = arguments.empty() ? "" : arguments.front();
        const std::string_view name = path.substr(path.rfind('/') + 1);
        std::fputs(
            noDisplayLine(QByteArray(name.data(), static_cast<qsizetype>(name.size()))).constData(),
            stderr);
        std::exit(1); // NOLINT(concurrency-mt-unsafe): no other thread has started
    }
}

std::unique_ptr<QApplication> startToolkit(int& argc, char** argv) {
    endUnlessADisplayAnswers(std::span(argv, static_cast<std::size_t>(argc)));
    const FontConfigurationReader fontConfiguration;
    const StartupMessages startup;
    return std::make_unique<QApplication>(argc, argv);
}

} // namespace

Application::Application(int& argc, char** argv, std::string_view desktopId)
    : desktopId_(desktopId), application_(startToolkit(argc, argv)),
      screenAwake_(awake::platformAwakeHolds()) {
    QGuiApplication::setDesktopFileName(forms::toQString(desktopId));
}

Application::~Application() = default;

// A member, not static: running needs the session this object holds.
int Application::run() { // NOLINT(readability-convert-member-functions-to-static)
    return QApplication::exec();
}

} // namespace app
