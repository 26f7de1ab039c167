// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "alert/Alert.h"

#include "alert/AlertPath.h"
#include "alert/AlertThread.h"
#include "alert/DesktopPlayer.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QTimer>
#include <optional>

namespace alert {

namespace {

// The application's alert, owned by the application object. Its thread starts after the first
// frame, or at the first alert if that comes sooner.
class ApplicationAlert final : public QObject {
    Q_OBJECT

public:
    explicit ApplicationAlert(QCoreApplication& application, AlertPlatform platform)
        : QObject(&application), platform_(platform) {
        application.installEventFilter(this);
    }

    void sound() {
        start();
        thread_->request();
    }

protected:
    // The first window's first expose is drawn at once; the alert starts right after that.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose) {
            QCoreApplication::instance()->removeEventFilter(this);
            QTimer::singleShot(0, this, &ApplicationAlert::start);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void start() {
        if (thread_) {
            return;
        }
        thread_.emplace(
            [platform = platform_, name = QCoreApplication::applicationName().toStdString()] {
                return std::make_unique<DesktopPlayer>(platform, name);
            });
    }

    AlertPlatform platform_;
    std::optional<AlertThread> thread_;
};

void installApplicationAlert() {
    const AlertPlatform platform = alertPlatformFor(QGuiApplication::platformName().toStdString());
    if (platform != AlertPlatform::Silent) {
        new ApplicationAlert(*QCoreApplication::instance(), platform);
    }
}

// Runs as the application object is made, once its display platform is known.
Q_COREAPP_STARTUP_FUNCTION(installApplicationAlert)

} // namespace

void sound() {
    if (auto* alert = QCoreApplication::instance()->findChild<ApplicationAlert*>(
            QString(), Qt::FindDirectChildrenOnly)) {
        alert->sound();
    }
}

} // namespace alert

#include "Alert.moc"
