// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/Beep.h"

#include "toolkit/AlertSound.h"
#include "toolkit/ThemeBell.h"

#include <QApplication>
#include <QGuiApplication>
#include <QObject>
#include <optional>

namespace toolkit {

namespace {

// The application's alert sound, chosen once for its display platform as the application starts
// and owned by the application object.
class ApplicationAlert final : public QObject {
    Q_OBJECT

public:
    explicit ApplicationAlert(QCoreApplication& application)
        : QObject(&application),
          kind_(alertKindFor(QGuiApplication::platformName().toStdString())) {
        if (kind_ == AlertKind::SoundTheme) {
            themeAlert_.emplace([name = QCoreApplication::applicationName().toStdString()] {
                return std::make_unique<ThemeBell>(name);
            });
        }
    }

    void sound() {
        switch (kind_) {
        case AlertKind::DisplayBell:
            // The X server rings the bell on its own; the request returns at once.
            QApplication::beep();
            break;
        case AlertKind::SoundTheme:
            themeAlert_->request();
            break;
        case AlertKind::Silent:
            break;
        }
    }

private:
    AlertKind kind_;
    std::optional<BackgroundAlert> themeAlert_;
};

void installApplicationAlert() {
    new ApplicationAlert(*QCoreApplication::instance());
}

// Runs as the application object is made, once its display platform is known.
Q_COREAPP_STARTUP_FUNCTION(installApplicationAlert)

} // namespace

void beep() {
    if (auto* alert = QCoreApplication::instance()->findChild<ApplicationAlert*>(
            QString(), Qt::FindDirectChildrenOnly)) {
        alert->sound();
    }
}

} // namespace toolkit

#include "Beep.moc"
