// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "countdown/CountdownClock.h"

#include <QStringList>
#include <QTest>

#include <string>
#include <vector>

using countdown::CountdownClock;

namespace {

// Writes down every outlet call in order, as "caption:59", "banner:1", "ticking:0", "period:1000",
// "beep".
class OutletRecorder final : public countdown::CountdownOutlets {
public:
    void setCountCaption(std::string_view text) override {
        calls << QStringLiteral("caption:") +
                     QString::fromUtf8(text.data(), qsizetype(text.size()));
    }
    void setBannerVisible(bool visible) override {
        calls << QStringLiteral("banner:%1").arg(visible ? 1 : 0);
    }
    void setTickingEnabled(bool enabled) override {
        calls << QStringLiteral("ticking:%1").arg(enabled ? 1 : 0);
    }
    void setTickPeriodMs(int periodMs) override {
        calls << QStringLiteral("period:%1").arg(periodMs);
    }
    void beep() override { calls << QStringLiteral("beep"); }

    QStringList takeCalls() { return std::exchange(calls, {}); }

    QStringList calls;
};

// Ticks n times and describes each tick as the text it wrote, with "!" when it beeped.
QStringList tickAndDescribe(CountdownClock& clock, OutletRecorder& outlets, int ticks) {
    QStringList written;
    for (int i = 0; i < ticks; ++i) {
        outlets.takeCalls();
        clock.tick();
        const QStringList calls = outlets.takeCalls();
        written << QString::fromStdString(clock.countText()) +
                       (calls.contains(QStringLiteral("beep")) ? QStringLiteral("!") : QString());
    }
    return written;
}

QString countdownFrom(int from, int beepBelow) {
    QStringList steps;
    for (int n = from - 1; n >= 0; --n) {
        steps << QString::number(n) + (n < beepBelow ? QStringLiteral("!") : QString());
    }
    return steps.join(u' ');
}

} // namespace

class CountdownClockTest : public QObject {
    Q_OBJECT

private slots:
    void startsSilentUntilStarted();
    void startWritesInOrder();
    void ticksFromStartText_data();
    void ticksFromStartText();
    void expiryWritesInOrder();
    void resumeBeforeAnyStartTicksNothing();
    void stopAndResumeGoOnFromFrozenCount();
    void resumeOnCountingClockChangesNothing();
    void resumeAfterExpiryGoesBelowZero();
    void showCountWhileCountingGoesOnFromNewText();
    void hideBannerTouchesNothingElse();
};

void CountdownClockTest::startsSilentUntilStarted() {
    OutletRecorder outlets;
    const CountdownClock clock(outlets);
    QCOMPARE(clock.countText(), std::string());
    QVERIFY(!clock.bannerVisible());
    QVERIFY(clock.tickingEnabled());
    QCOMPARE(clock.tickPeriodMs(), 0);
    QVERIFY(outlets.calls.isEmpty());
}

void CountdownClockTest::startWritesInOrder() {
    OutletRecorder outlets;
    CountdownClock clock(outlets);
    clock.start("60");
    QCOMPARE(outlets.takeCalls(),
             QStringList({"ticking:1", "period:1000", "caption:60", "banner:0"}));
}

void CountdownClockTest::ticksFromStartText_data() {
    QTest::addColumn<QString>("startText");
    QTest::addColumn<int>("ticks");
    QTest::addColumn<QString>("written"); // each tick's text, "!" where it beeped
    QTest::addColumn<bool>("expired");

    QTest::newRow("60 full ticks") << "60" << 60 << countdownFrom(60, 10) << true;
    QTest::newRow("10 beeps at once") << "10" << 1 << "9!" << false;
    QTest::newRow("11 writes 10 silently") << "11" << 2 << "10 9!" << false;
    QTest::newRow("5") << "5" << 5 << "4! 3! 2! 1! 0!" << true;
    QTest::newRow("1.0 expires at once") << "1.0" << 1 << "0!" << true;
    QTest::newRow("0 never expires") << "0" << 3 << "-1! -2! -3!" << false;
    QTest::newRow("abc reads 0") << "abc" << 2 << "-1! -2!" << false;
    QTest::newRow("empty reads 0") << "" << 1 << "-1!" << false;
    QTest::newRow("leading blank and unit") << " 30 sn" << 1 << "29" << false;
    QTest::newRow("fraction passes zero") << "2.5" << 4 << "1.5! 0.5! -0.5! -1.5!" << false;
    QTest::newRow("decimal comma ends the number") << "3,5" << 3 << "2! 1! 0!" << true;
    QTest::newRow("beyond a double stays a number")
        << "1e400" << 2 << "1.79769313486232e+308 1.79769313486232e+308" << false;
}

void CountdownClockTest::ticksFromStartText() {
    QFETCH(QString, startText);
    QFETCH(int, ticks);
    QFETCH(QString, written);
    QFETCH(bool, expired);

    OutletRecorder outlets;
    CountdownClock clock(outlets);
    clock.start(startText.toStdString());
    QCOMPARE(tickAndDescribe(clock, outlets, ticks).join(u' '), written);
    QCOMPARE(clock.bannerVisible(), expired);
    QCOMPARE(clock.tickingEnabled(), !expired);
    QCOMPARE(clock.tickPeriodMs(), 1000);
}

// The tick writing "0" shows the banner, stops the ticker, and still beeps: the beep does not look
// at either.
void CountdownClockTest::expiryWritesInOrder() {
    OutletRecorder outlets;
    CountdownClock clock(outlets);
    clock.start("1");
    outlets.takeCalls();
    clock.tick();
    QCOMPARE(outlets.takeCalls(), QStringList({"caption:0", "banner:1", "ticking:0", "beep"}));
}

void CountdownClockTest::resumeBeforeAnyStartTicksNothing() {
    OutletRecorder outlets;
    CountdownClock clock(outlets);
    clock.resume();
    QCOMPARE(outlets.takeCalls(), QStringList({"ticking:1"}));
    QCOMPARE(clock.tickPeriodMs(), 0);
}

void CountdownClockTest::stopAndResumeGoOnFromFrozenCount() {
    OutletRecorder outlets;
    CountdownClock clock(outlets);
    clock.start("43");
    clock.tick();
    outlets.takeCalls();

    clock.stop();
    clock.stop();
    QCOMPARE(outlets.takeCalls(), QStringList({"ticking:0", "ticking:0"}));
    QCOMPARE(clock.countText(), "42");
    QCOMPARE(clock.tickPeriodMs(), 1000);

    clock.resume();
    QCOMPARE(outlets.takeCalls(), QStringList({"ticking:1"}));
    QCOMPARE(tickAndDescribe(clock, outlets, 1), QStringList({"41"}));
}

// Only the ticker's enabled flag is written, and the ticker leaves an enabled ticker's current
// second alone, so pressing resume twice does not postpone the next tick.
void CountdownClockTest::resumeOnCountingClockChangesNothing() {
    OutletRecorder outlets;
    CountdownClock clock(outlets);
    clock.start("20");
    outlets.takeCalls();
    clock.resume();
    QCOMPARE(outlets.takeCalls(), QStringList({"ticking:1"}));
    QCOMPARE(clock.countText(), "20");
}

void CountdownClockTest::resumeAfterExpiryGoesBelowZero() {
    OutletRecorder outlets;
    CountdownClock clock(outlets);
    clock.start("2");
    tickAndDescribe(clock, outlets, 2);
    QVERIFY(!clock.tickingEnabled());

    clock.resume();
    QCOMPARE(tickAndDescribe(clock, outlets, 2), QStringList({"-1!", "-2!"}));
    QVERIFY(clock.bannerVisible());
    QVERIFY(clock.tickingEnabled());
}

void CountdownClockTest::showCountWhileCountingGoesOnFromNewText() {
    OutletRecorder outlets;
    CountdownClock clock(outlets);
    clock.start("30");
    outlets.takeCalls();
    clock.showCount("90");
    QCOMPARE(outlets.takeCalls(), QStringList({"caption:90"}));
    QCOMPARE(tickAndDescribe(clock, outlets, 1), QStringList({"89"}));
}

void CountdownClockTest::hideBannerTouchesNothingElse() {
    OutletRecorder outlets;
    CountdownClock clock(outlets);
    clock.start("1");
    clock.tick();
    outlets.takeCalls();
    clock.hideBanner();
    QCOMPARE(outlets.takeCalls(), QStringList({"banner:0"}));
    QCOMPARE(clock.countText(), "0");
    QVERIFY(!clock.tickingEnabled());
}

QTEST_APPLESS_MAIN(CountdownClockTest)
#include "tst_countdownclock.moc"
