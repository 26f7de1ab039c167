#include "toolkit/Application.h"

#include <QApplication>
#include <QByteArray>
#include <QLoggingCategory>
#include <QString>

#include <cstdio>
#include <cstdlib>

namespace toolkit {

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
    StartupMessages(const StartupMessages&) = delete;
    StartupMessages& operator=(const StartupMessages&) = delete;
    StartupMessages(StartupMessages&&) = delete;
    StartupMessages& operator=(StartupMessages&&) = delete;

private:
    QtMessageHandler previous_;
};

std::unique_ptr<QApplication> startToolkit(int& argc, char** argv) {
    const StartupMessages startup;
    return std::make_unique<QApplication>(argc, argv);
}

} // namespace

Application::Application(int& argc, char** argv) : application_(startToolkit(argc, argv)) {}

Application::~Application() = default;

// A member, not static: running needs the session this object holds.
int Application::run() { // NOLINT(readability-convert-member-functions-to-static)
    return QApplication::exec();
}

} // namespace toolkit
