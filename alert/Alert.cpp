// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "alert/Alert.h"

#include "alert/AlertThreads.h"
#include "alert/Player.h"
#include "alert/PortalTheme.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QTimer>
#include <optional>

namespace alert {

// Starts the alert's threads after the first frame, or at the first alert if that comes sooner.
// It lives on the event thread: what is asked of the session bus is asked from here, and its
// answer is handed to the alert's thread with each alert.
class Alert::Starter final : public QObject {
    Q_OBJECT

public:
    explicit Starter(AlertPlatform platform) : platform_(platform) {
        QCoreApplication::instance()->installEventFilter(this);
    }

    void sound() {
        start();
        threads_->request(portalTheme_);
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
        if (threads_) {
            return;
        }
        if (platform_ == AlertPlatform::Wayland) {
            askPortal(*this, [this](std::string theme) { portalTheme_ = std::move(theme); });
        }
        threads_.emplace(answerBound, [platform = platform_,
                                       name = QCoreApplication::applicationName().toStdString()](
                                          AlertThreads& threads) {
            auto player = std::make_shared<Player>(platform, name, threads);
            return [player](const std::string& portalTheme) { player->play(portalTheme); };
        });
    }

    AlertPlatform platform_;
    std::string portalTheme_; // none until the portal answers
    std::optional<AlertThreads> threads_;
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
