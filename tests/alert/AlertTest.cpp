// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "alert/Alert.h"
#include "alert/AlertThreads.h"
#include "alert/Player.h"
#include "alert/XSettings.h"

#include <QDeadlineTimer>
#include <QTest>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using alert::AlertPlatform;
using alert::EventSound;
using Bytes = std::vector<std::uint8_t>;
using OptionalText = std::optional<std::string>;

namespace {

// Only an alert that is broken reaches it: every verdict comes from what the alert did before.
constexpr int safetyNetMs = 60'000;

std::ptrdiff_t threadCount() {
    const std::filesystem::directory_iterator tasks("/proc/self/task");
    return std::distance(begin(tasks), end(tasks));
}

struct PlayerLog {
    std::atomic<int> started = 0;
    std::atomic<int> finished = 0;
};

// A sound call stuck until the test lets it go, as with a sound server that is slow to answer.
// It gives up after the safety net so that a faulty alert fails the test instead of hanging.
std::function<EventSound()> stuckCall(PlayerLog& log, std::shared_future<void> release) {
    return [&log, release = std::move(release)] {
        ++log.started;
        release.wait_for(std::chrono::milliseconds(safetyNetMs));
        ++log.finished;
        return EventSound::Played;
    };
}

// What the alert's thread makes its player with: one stuck in each sound until the release.
alert::AlertThreads::MakePlayer stuckPlayers(PlayerLog& log, std::promise<void>& release) {
    return [call = stuckCall(log, release.get_future().share())](alert::AlertThreads&) {
        return [call](const std::string&) { call(); };
    };
}

// For the calls' thread alone, asked by the test as the player would ask it.
alert::AlertThreads::Play idlePlayer(alert::AlertThreads& /*threads*/) {
    return [](const std::string&) {};
}

// How long a call is waited for. A stuck call is waited for this long, so it is kept short; a call
// that is not held up may still miss it on a loaded machine, so no verdict depends on its
// answering in time, only on its being made.
constexpr std::chrono::milliseconds callBound{300};

// Asks as every tick asks until the call is answered: once the calls' thread is free again, the
// call is made, and it answers unless the machine is too slow for the bound, when it is asked
// again.
bool answeredEventually(const std::function<EventSound()>& ask) {
    const QDeadlineTimer safetyNet(safetyNetMs);
    while (ask() != EventSound::Played) {
        if (safetyNet.hasExpired()) {
            return false;
        }
        QTest::qWait(10);
    }
    return true;
}

// The sound server and the bell as one alert meets them: each play gives the next of the
// scripted results, and what was asked is written down in order.
class ScriptedWays {
public:
    ScriptedWays(std::vector<EventSound> plays, bool serverAnswers)
        : plays_(std::move(plays)), serverAnswers_(serverAnswers) {}

    [[nodiscard]] alert::AlertWays ways() {
        return {.playTheme =
                    [this] {
                        asked += "play ";
                        return plays_.at(played_++);
                    },
                .reconnect =
                    [this] {
                        asked += "reconnect ";
                        return serverAnswers_;
                    },
                .ringBell = [this] { asked += "bell "; }};
    }

    std::string asked;

private:
    std::vector<EventSound> plays_;
    std::size_t played_ = 0;
    bool serverAnswers_;
};

// A settings manager's property in either byte order: the header, then each setting.
class SettingsProperty {
public:
    explicit SettingsProperty(bool mostSignificantFirst) : msb_(mostSignificantFirst) {
        bytes_ = {static_cast<std::uint8_t>(msb_ ? 1 : 0), 0, 0, 0};
        card32(7); // the manager's serial
        card32(0); // the number of settings, counted as they are added
    }

    SettingsProperty& integer(const std::string& name, std::uint32_t value) {
        header(0, name);
        card32(value);
        return *this;
    }
    SettingsProperty& colour(const std::string& name) {
        header(2, name);
        bytes_.insert(bytes_.end(), 8, 0xFF);
        return *this;
    }
    SettingsProperty& string(const std::string& name, const std::string& value) {
        header(1, name);
        card32(static_cast<std::uint32_t>(value.size()));
        text(value);
        return *this;
    }

    [[nodiscard]] Bytes bytes() const { return bytes_; }

private:
    void header(std::uint8_t type, const std::string& name) {
        ++count_;
        putNumber(8, count_, 4);
        bytes_.push_back(type);
        bytes_.push_back(0);
        putNumber(bytes_.size(), static_cast<std::uint32_t>(name.size()), 2);
        text(name);
        card32(3); // the serial of the setting's last change
    }
    void card32(std::uint32_t value) { putNumber(bytes_.size(), value, 4); }
    void text(const std::string& value) {
        bytes_.insert(bytes_.end(), value.begin(), value.end());
        bytes_.insert(bytes_.end(), (4 - value.size() % 4) % 4, 0);
    }
    // Writes at the position, appending where it is the end.
    void putNumber(std::size_t position, std::uint32_t value, std::size_t length) {
        if (position == bytes_.size()) {
            bytes_.insert(bytes_.end(), length, 0);
        }
        for (std::size_t index = 0; index < length; ++index) {
            const std::size_t shift = 8 * (msb_ ? length - 1 - index : index);
            bytes_[position + index] = static_cast<std::uint8_t>(value >> shift);
        }
    }

    bool msb_;
    std::uint32_t count_ = 0;
    Bytes bytes_;
};

Bytes desktopSettings(bool mostSignificantFirst) {
    return SettingsProperty(mostSignificantFirst)
        .integer("Net/EnableEventSounds", 0)
        .colour("Gtk/Colour")
        .string("Net/ThemeName", "Adwaita")
        .string("Net/SoundThemeName", "iki-bip")
        .bytes();
}

} // namespace

class AlertTest : public QObject {
    Q_OBJECT

private slots:
    void choosesByPlatform_data() {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<AlertPlatform>("expected");
        QTest::newRow("X11") << "xcb" << AlertPlatform::X11;
        QTest::newRow("Wayland") << "wayland" << AlertPlatform::Wayland;
        QTest::newRow("Wayland over EGL") << "wayland-egl" << AlertPlatform::Wayland;
        QTest::newRow("a bare framebuffer") << "linuxfb" << AlertPlatform::OtherDisplay;
        QTest::newRow("EGL full screen") << "eglfs" << AlertPlatform::OtherDisplay;
        QTest::newRow("offscreen") << "offscreen" << AlertPlatform::Silent;
        QTest::newRow("minimal") << "minimal" << AlertPlatform::Silent;
        QTest::newRow("no display at all") << "" << AlertPlatform::Silent;
    }

    void choosesByPlatform() {
        QFETCH(QString, platform);
        QFETCH(AlertPlatform, expected);
        QCOMPARE(alert::alertPlatformFor(platform.toStdString()), expected);
    }

    // Where no one can hear it, no alert thread is started to play it.
    void silentWithoutAThread() {
        const auto threadsBefore = threadCount();
        alert::Alert alert;
        alert.sound();
        QCOMPARE(threadCount(), threadsBefore);
    }

    void choosesAfreshOnEveryAlert_data() {
        QTest::addColumn<std::vector<EventSound>>("plays");
        QTest::addColumn<bool>("serverAnswers");
        QTest::addColumn<QString>("asked");
        QTest::newRow("the theme plays") << std::vector{EventSound::Played} << true << "play ";
        // The server went away and came back: heard on this very alert, and only once.
        QTest::newRow("server restarted") << std::vector{EventSound::Failed, EventSound::Played}
                                          << true << "play reconnect play ";
        QTest::newRow("no sound server")
            << std::vector{EventSound::Failed} << false << "play reconnect bell ";
        QTest::newRow("a server that takes the connection but cannot play")
            << std::vector{EventSound::Failed, EventSound::Failed} << true
            << "play reconnect play bell ";
        // A healthy connection needs no new one; the theme simply has no alert.
        QTest::newRow("no alert in any theme")
            << std::vector{EventSound::NotInTheme} << true << "play bell ";
        // A stopped server would not answer a fresh connection either, and would sound twice
        // when it thaws.
        QTest::newRow("a server that does not answer")
            << std::vector{EventSound::NoAnswer} << true << "play bell ";
    }

    void choosesAfreshOnEveryAlert() {
        QFETCH(std::vector<EventSound>, plays);
        QFETCH(bool, serverAnswers);
        QFETCH(QString, asked);
        ScriptedWays script(plays, serverAnswers);
        alert::playAlert(script.ways());
        QCOMPARE(QString::fromStdString(script.asked), asked);
    }

    void requestReturnsWhileTheSoundIsStarting() {
        PlayerLog log;
        std::promise<void> release;
        {
            alert::AlertThreads alert(callBound, stuckPlayers(log, release));
            alert.request({});
            QCOMPARE(log.finished.load(), 0);
            QTRY_COMPARE_WITH_TIMEOUT(log.started.load(), 1, safetyNetMs);

            // Three more ticks while the server is stuck: each returns at once, and they fold
            // into the one alert that follows.
            alert.request({});
            alert.request({});
            alert.request({});
            QCOMPARE(log.finished.load(), 0);
            release.set_value();
        }
        QCOMPARE(log.started.load(), 2);
        QCOMPARE(log.finished.load(), 2);
    }

    // A sound server that has stopped answering must not keep a closed window's program alive.
    void endsWithoutWaitingForAStuckSound() {
        PlayerLog log;
        std::promise<void> release;
        const auto threadsBefore = threadCount();
        {
            alert::AlertThreads calls(callBound, idlePlayer);
            QCOMPARE(calls.call(stuckCall(log, release.get_future().share())),
                     EventSound::NoAnswer);
        }
        QCOMPARE(log.finished.load(), 0);
        release.set_value(); // the server answers again: the thread left behind ends by itself
        QTRY_COMPARE_WITH_TIMEOUT(threadCount(), threadsBefore, safetyNetMs);
        QCOMPARE(log.finished.load(), 1);
    }

    // A stopped server holds the call it took; every tick while it is stopped is a call not made,
    // so that it thaws into one late sound, and the call after the thaw is made again.
    void aCallNotAnsweredHoldsOffTheNext() {
        PlayerLog stuck;
        PlayerLog later;
        std::promise<void> release;
        std::promise<void> free;
        free.set_value();
        const auto quickCall = stuckCall(later, free.get_future().share());
        alert::AlertThreads calls(callBound, idlePlayer);
        QCOMPARE(calls.call(stuckCall(stuck, release.get_future().share())), EventSound::NoAnswer);
        QCOMPARE(calls.call(quickCall), EventSound::NoAnswer);
        QCOMPARE(later.started.load(), 0);
        release.set_value();
        QVERIFY(answeredEventually([&] { return calls.call(quickCall); }));
        QCOMPARE(stuck.finished.load(), 1);
    }

    void oneAlertEachTickWhenTheServerKeepsUp() {
        PlayerLog log;
        std::promise<void> release;
        release.set_value();
        alert::AlertThreads alert(callBound, stuckPlayers(log, release));
        for (int tick = 1; tick <= 3; ++tick) {
            alert.request({});
            QTRY_COMPARE_WITH_TIMEOUT(log.finished.load(), tick, safetyNetMs);
        }
    }

    void playsTheFirstEventTheThemeHas_data() {
        QTest::addColumn<std::vector<EventSound>>("results");
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<EventSound>("outcome");
        QTest::newRow("theme has the window-system bell")
            << std::vector{EventSound::Played} << QStringList{"bell-window-system"}
            << EventSound::Played;
        QTest::newRow("theme has only the plain bell")
            << std::vector{EventSound::NotInTheme, EventSound::Played}
            << QStringList{"bell-window-system", "bell"} << EventSound::Played;
        QTest::newRow("theme has neither")
            << std::vector{EventSound::NotInTheme, EventSound::NotInTheme}
            << QStringList{"bell-window-system", "bell"} << EventSound::NotInTheme;
        // The sound may still have reached the server: trying the other one could sound twice.
        QTest::newRow("sound server failed")
            << std::vector{EventSound::Failed} << QStringList{"bell-window-system"}
            << EventSound::Failed;
    }

    void playsTheFirstEventTheThemeHas() {
        QFETCH(std::vector<EventSound>, results);
        QFETCH(QStringList, asked);
        QFETCH(EventSound, outcome);
        QStringList events;
        const EventSound result = alert::playAlertEvent([&](const char* eventId) {
            events << eventId;
            return results.at(events.size() - 1);
        });
        QCOMPARE(events, asked);
        QCOMPARE(result, outcome);
    }

    void readsTheDesktopsSoundTheme_data() {
        QTest::addColumn<Bytes>("property");
        QTest::addColumn<OptionalText>("theme");
        QTest::newRow("least significant byte first")
            << desktopSettings(false) << OptionalText("iki-bip");
        QTest::newRow("most significant byte first")
            << desktopSettings(true) << OptionalText("iki-bip");
        QTest::newRow("no sound theme named")
            << SettingsProperty(false).string("Net/ThemeName", "Adwaita").bytes() << OptionalText();
        QTest::newRow("named, but not as a string")
            << SettingsProperty(false).integer("Net/SoundThemeName", 1).bytes() << OptionalText();
        QTest::newRow("no property") << Bytes{} << OptionalText();
        QTest::newRow("an unknown byte order") << Bytes{7, 0, 0, 0, 0, 0, 0, 0} << OptionalText();
        const Bytes whole = desktopSettings(false);
        QTest::newRow("cut short inside the theme's name")
            << Bytes(whole.begin(), whole.end() - 4) << OptionalText();
        // A count far beyond the settings present must end at the data's end.
        Bytes overcounted = SettingsProperty(false).string("Net/ThemeName", "Adwaita").bytes();
        overcounted[8] = 0xFF;
        QTest::newRow("more settings counted than present") << overcounted << OptionalText();
    }

    void readsTheDesktopsSoundTheme() {
        QFETCH(Bytes, property);
        QFETCH(OptionalText, theme);
        QCOMPARE(alert::findStringSetting(property, "Net/SoundThemeName"), theme);
    }
};

QTEST_GUILESS_MAIN(AlertTest)
#include "AlertTest.moc"
