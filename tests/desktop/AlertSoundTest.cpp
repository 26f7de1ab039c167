// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/AlertSound.h"
#include "toolkit/Beep.h"
#include "toolkit/ThemeBell.h"

#include <QTest>
#include <atomic>
#include <chrono>
#include <dlfcn.h>
#include <future>
#include <string>
#include <utility>
#include <vector>

using toolkit::AlertKind;
using toolkit::EventSound;

namespace {

struct PlayerLog {
    std::atomic<int> started = 0;
    std::atomic<int> finished = 0;
};

// A player stuck in its sound call until the test lets it go, as with a sound server that is slow
// to answer. It gives up after a while so that a faulty alert fails the test instead of hanging.
class StuckPlayer final : public toolkit::AlertPlayer {
public:
    StuckPlayer(PlayerLog& log, std::shared_future<void> release)
        : log_(log), release_(std::move(release)) {}

    void play() override {
        ++log_.started;
        release_.wait_for(std::chrono::seconds(5));
        ++log_.finished;
    }

private:
    PlayerLog& log_;
    std::shared_future<void> release_;
};

} // namespace

class AlertSoundTest : public QObject {
    Q_OBJECT

private slots:
    void choosesByPlatform_data() {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<AlertKind>("kind");
        QTest::newRow("X11 rings its bell") << "xcb" << AlertKind::DisplayBell;
        QTest::newRow("Wayland has no bell") << "wayland" << AlertKind::SoundTheme;
        QTest::newRow("Wayland over EGL") << "wayland-egl" << AlertKind::SoundTheme;
        QTest::newRow("a bare framebuffer") << "linuxfb" << AlertKind::SoundTheme;
        QTest::newRow("EGL full screen") << "eglfs" << AlertKind::SoundTheme;
        QTest::newRow("offscreen") << "offscreen" << AlertKind::Silent;
        QTest::newRow("minimal") << "minimal" << AlertKind::Silent;
        QTest::newRow("no display at all") << "" << AlertKind::Silent;
    }

    void choosesByPlatform() {
        QFETCH(QString, platform);
        QFETCH(AlertKind, kind);
        QCOMPARE(toolkit::alertKindFor(platform.toStdString()), kind);
    }

    // Only the sound theme needs libcanberra: a program that beeps otherwise never loads it.
    void beepsWithoutLoadingTheSoundLibrary() {
        toolkit::beep();
        QVERIFY(dlopen("libcanberra.so.0", RTLD_NOW | RTLD_NOLOAD) == nullptr);
    }

    void requestReturnsWhileTheSoundIsStarting() {
        PlayerLog log;
        std::promise<void> release;
        {
            toolkit::BackgroundAlert alert([&log, released = release.get_future().share()] {
                return std::make_unique<StuckPlayer>(log, released);
            });
            alert.request();
            QCOMPARE(log.finished.load(), 0);
            QTRY_COMPARE(log.started.load(), 1);

            // Three more ticks while the server is stuck: each returns at once, and they fold
            // into the one alert that follows.
            alert.request();
            alert.request();
            alert.request();
            QCOMPARE(log.finished.load(), 0);
            release.set_value();
        }
        QCOMPARE(log.started.load(), 2);
        QCOMPARE(log.finished.load(), 2);
    }

    void oneAlertEachTickWhenTheServerKeepsUp() {
        PlayerLog log;
        std::promise<void> release;
        release.set_value();
        toolkit::BackgroundAlert alert([&log, released = release.get_future().share()] {
            return std::make_unique<StuckPlayer>(log, released);
        });
        for (int tick = 1; tick <= 3; ++tick) {
            alert.request();
            QTRY_COMPARE(log.finished.load(), tick);
        }
    }

    void playsTheFirstEventTheThemeHas_data() {
        QTest::addColumn<std::vector<EventSound>>("results");
        QTest::addColumn<int>("tries");
        QTest::newRow("theme has the window-system bell") << std::vector{EventSound::Played} << 1;
        QTest::newRow("theme has only the plain bell")
            << std::vector{EventSound::NotInTheme, EventSound::Played} << 2;
        QTest::newRow("theme has neither")
            << std::vector{EventSound::NotInTheme, EventSound::NotInTheme} << 2;
        // The sound may still have reached the server: trying the other one could sound twice.
        QTest::newRow("sound server failed") << std::vector{EventSound::Failed} << 1;
    }

    void playsTheFirstEventTheThemeHas() {
        QFETCH(std::vector<EventSound>, results);
        QFETCH(int, tries);
        std::vector<std::string> asked;
        toolkit::playAlertEvent([&](const char* eventId) {
            asked.emplace_back(eventId);
            return asked.size() <= results.size() ? results[asked.size() - 1] : EventSound::Played;
        });
        QCOMPARE(static_cast<int>(asked.size()), tries);
        QCOMPARE(asked.front(), "bell-window-system");
        if (tries == 2) {
            QCOMPARE(asked.back(), "bell");
        }
    }
};

QTEST_GUILESS_MAIN(AlertSoundTest)
#include "AlertSoundTest.moc"
