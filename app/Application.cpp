// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/Application.h"

#include "forms/Utf8.h"

#include <QApplication>
#include <QByteArray>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QString>

#include <fontconfig/fontconfig.h>
#include <pthread.h>
#include <sched.h>

#include <cstdio>
#include <cstdlib>
#include <thread>

namespace app {

namespace {

// What the user reads when the program is started where no window can be shown, e.g. from a
// console without a desktop: one line, naming the display it tried.
QByteArray noDisplayLine() {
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
    return QCoreApplication::applicationName().toUtf8() +
           ": ekran açılamadı, pencere gösterilemiyor (no display: " + tried + ")\n";
}

// Qt ends a start without a display with a fatal message and an abort. While the toolkit starts,
// the only fatal message is that one, so it is turned into the line above and status 1.
// std::_Exit, not std::exit: the exit handlers must not run on a half-built application.
void startupMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg) {
        std::fputs(noDisplayLine().constData(), stderr);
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

std::unique_ptr<QApplication> startToolkit(int& argc, char** argv) {
    const FontConfigurationReader fontConfiguration;
    const StartupMessages startup;
    return std::make_unique<QApplication>(argc, argv);
}

} // namespace

Application::Application(int& argc, char** argv, std::string_view desktopId)
    : application_(startToolkit(argc, argv)), screenAwake_(awake::platformAwakeHolds()) {
    QGuiApplication::setDesktopFileName(forms::toQString(desktopId));
}

Application::~Application() = default;

// A member, not static: running needs the session this object holds.
int Application::run() { // NOLINT(readability-convert-member-functions-to-static)
    return QApplication::exec();
}

} // namespace app
