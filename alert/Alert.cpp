// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "alert/Alert.h"

#include "alert/DesktopTheme.h"
#include "alert/Player.h"
#include "alert/SoundThreads.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QTimer>
#include <optional>

namespace alert {

// Starts the alert's thread after the first frame, or at the first alert if that comes sooner.
// It lives on the event thread: what is asked of the session bus is asked from here.
class Alert::Starter final : public QObject {
    Q_OBJECT

public:
    explicit Starter(AlertPlatform platform) : platform_(platform) {
        QCoreApplication::instance()->installEventFilter(this);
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
            QTimer::singleShot(0, this, &Starter::start);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void start() {
        if (thread_) {
            return;
        }
        if (platform_ == AlertPlatform::Wayland) {
            askPortal(*this, portalTheme_);
        }
        thread_.emplace([platform = platform_, theme = portalTheme_,
                         name = QCoreApplication::applicationName().toStdString()] {
            auto player = std::make_shared<Player>(platform, theme, name);
            return [player] { player->play(); };
        });
    }

    AlertPlatform platform_;
    std::shared_ptr<DesktopTheme> portalTheme_ = std::make_shared<DesktopTheme>();
    std::optional<AlertThread> thread_;
};

Alert::Alert() {
    const AlertPlatform platform = alertPlatformFor(QGuiApplication::platformName().toStdString());
    if (platform != AlertPlatform::Silent) {
        starter_ = std::make_unique<Starter>(platform);
    }
}

Alert::~Alert() = default;

void Alert::sound() {
    if (starter_) {
        starter_->sound();
    }
}

} // namespace alert

#include "Alert.moc"
