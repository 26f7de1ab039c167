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
        // A string_view need not end in a zero byte, so its length is passed along; fromUtf8
        // copies the text, and the log stays valid when the clock's text changes.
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

    // Hands over the log and leaves it empty, so two takes split the calls into those before and
    // those after the first; calls nobody takes pile up.
    QStringList takeCalls() { return std::exchange(calls, {}); }

    QStringList calls;
};

// Ticks n times and describes each tick as the text it wrote, with "!" when it beeped.
QStringList tickAndDescribe(CountdownClock& clock, OutletRecorder& outlets, int ticks) {
    QStringList written;
    for (int i = 0; i < ticks; ++i) {
        // Whatever was logged earlier, such as the writes of start(), is dropped, so that a beep
        // found below belongs to this tick alone.
        outlets.takeCalls();
        clock.tick();
        const QStringList calls = outlets.takeCalls();
        written << QString::fromStdString(clock.countText()) +
                       (calls.contains(QStringLiteral("beep")) ? QStringLiteral("!") : QString());
    }
    return written;
}

// Builds the texts expected of a count from a whole number down to 0. The start itself is left out
// because no tick writes it, and the beep bound is exclusive: countdownFrom(3, 2) gives "2 1! 0!".
QString countdownFrom(int from, int beepBelow) {
    QStringList steps;
    for (int n = from - 1; n >= 0; --n) {
        steps << QString::number(n) + (n < beepBelow ? QStringLiteral("!") : QString());
    }
    return steps.join(u' ');
}

// Plays clock operations, between blanks: "start:60", "tick", "ticks:2", "stop", "resume",
// "show:90", "hideBanner".
void operate(CountdownClock& clock, const QString& script) {
    for (const QString& step : script.split(u' ', Qt::SkipEmptyParts)) {
        const QString argument = step.section(u':', 1);
        if (step.startsWith(QLatin1String("start:"))) {
            clock.start(argument.toStdString());
        } else if (step == QLatin1String("tick")) {
            clock.tick();
        } else if (step.startsWith(QLatin1String("ticks:"))) {
            // "ticks:2" also begins with "tick", which is why the single tick above is matched by
            // equality and not by prefix. An argument that is no number reads as 0 and ticks
            // nothing.
            for (int i = 0; i < argument.toInt(); ++i) {
                clock.tick();
            }
        } else if (step == QLatin1String("stop")) {
            clock.stop();
        } else if (step == QLatin1String("resume")) {
            clock.resume();
        } else if (step.startsWith(QLatin1String("show:"))) {
            clock.showCount(argument.toStdString());
        } else if (step == QLatin1String("hideBanner")) {
            clock.hideBanner();
        } else {
            // QFAIL returns from operate() alone: the calling test is marked as failed but goes on
            // with the clock as the earlier steps left it.
            QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
        }
    }
}

QString describeState(const CountdownClock& clock) {
    // Each arg() fills the lowest-numbered marker still left, so the calls must keep the order of
    // the fields. A clock not yet started has an empty text, as in "count: banner:0".
    return QStringLiteral("count:%1 banner:%2 ticking:%3 period:%4")
        .arg(QString::fromStdString(clock.countText()))
        .arg(clock.bannerVisible() ? 1 : 0)
        .arg(clock.tickingEnabled() ? 1 : 0)
        .arg(clock.tickPeriodMs());
}

} // namespace

// No ticker runs here: a second passes when a test calls tick() itself, and the outlets only
// record. Qt Test runs a _data slot first and then its partner once per row, pairing them by name.
class CountdownClockTest : public QObject {
    Q_OBJECT

private slots:
    void ticksFromStartText_data();
    void ticksFromStartText();
    void operations_data();
    void operations();
};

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
    // The first tick already goes from 0 to -1, so no tick writes "0" and the ticker stays on;
    // values below zero still beep, being under 10.
    QTest::newRow("0 never expires") << "0" << 3 << "-1! -2! -3!" << false;
    QTest::newRow("abc reads 0") << "abc" << 2 << "-1! -2!" << false;
    QTest::newRow("empty reads 0") << "" << 1 << "-1!" << false;
    QTest::newRow("leading blank and unit") << " 30 sn" << 1 << "29" << false;
    // The count steps from 0.5 to -0.5 without meeting 0, so it does not expire.
    QTest::newRow("fraction passes zero") << "2.5" << 4 << "1.5! 0.5! -0.5! -1.5!" << false;
    QTest::newRow("decimal comma ends the number") << "3,5" << 3 << "2! 1! 0!" << true;
    // 1e400 is read as the largest double, where taking 1 away is lost in rounding, so both ticks
    // write the same text and the count stays far above the beeping range.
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

void CountdownClockTest::operations_data() {
    QTest::addColumn<QString>("before"); // operations before the one under test
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("calls");   // what the operation writes to the outlets, in order
    QTest::addColumn<QString>("written"); // each following tick's text, "!" where it beeped
    QTest::addColumn<QString>("state");   // the clock's state after those ticks

    // clang-format off
    QTest::newRow("nothing until started") << "" << "" << "" << "" << "count: banner:0 ticking:1 period:0";
    QTest::newRow("start writes in order") << "" << "start:60" << "ticking:1 period:1000 caption:60 banner:0" << "59" << "count:59 banner:0 ticking:1 period:1000";
    // The tick writing "0" shows the banner, stops the ticker, and still beeps: the beep does not
    // look at either.
    QTest::newRow("expiry writes in order") << "start:1" << "tick" << "caption:0 banner:1 ticking:0 beep" << "" << "count:0 banner:1 ticking:0 period:1000";
    // resume() writes the enabled flag and no period, so the period stays 0 until a start sets
    // 1000.
    QTest::newRow("resume before any start ticks nothing") << "" << "resume" << "ticking:1" << "" << "count: banner:0 ticking:1 period:0";
    QTest::newRow("stop twice freezes the count") << "start:43 tick" << "stop stop" << "ticking:0 ticking:0" << "" << "count:42 banner:0 ticking:0 period:1000";
    QTest::newRow("resume goes on from the frozen count") << "start:43 tick stop" << "resume" << "ticking:1" << "41" << "count:41 banner:0 ticking:1 period:1000";
    // Only the ticker's enabled flag is written, and the ticker leaves an enabled ticker's current
    // second alone, so pressing resume twice does not postpone the next tick.
    QTest::newRow("resume on a counting clock changes nothing") << "start:20" << "resume" << "ticking:1" << "" << "count:20 banner:0 ticking:1 period:1000";
    // The banner from the expiry stays up, since neither resume() nor the ticks after it hide it,
    // while the count moves on from 0 to -1 and -2.
    QTest::newRow("resume after expiry goes below zero") << "start:2 ticks:2" << "resume" << "ticking:1" << "-1! -2!" << "count:-2 banner:1 ticking:1 period:1000";
    QTest::newRow("new text while counting counts on from it") << "start:30" << "show:90" << "caption:90" << "89" << "count:89 banner:0 ticking:1 period:1000";
    QTest::newRow("hiding the banner touches nothing else") << "start:1 tick" << "hideBanner" << "banner:0" << "" << "count:0 banner:0 ticking:0 period:1000";
    // clang-format on
}

void CountdownClockTest::operations() {
    QFETCH(QString, before);
    QFETCH(QString, operation);
    QFETCH(QString, calls);
    QFETCH(QString, written);
    QFETCH(QString, state);

    OutletRecorder outlets;
    CountdownClock clock(outlets);
    QVERIFY(outlets.calls.isEmpty()); // a clock just made writes nothing
    operate(clock, before);
    // Drops what the preparation wrote, so that the comparison sees the calls of the operation
    // alone.
    outlets.takeCalls();
    operate(clock, operation);
    QCOMPARE(outlets.takeCalls().join(u' '), calls);
    // The row's expected texts set the number of ticks: "-1! -2!" means two, an empty column none,
    // and then the state compared is the one the operation left.
    const int ticks = static_cast<int>(written.split(u' ', Qt::SkipEmptyParts).size());
    QCOMPARE(tickAndDescribe(clock, outlets, ticks).join(u' '), written);
    QCOMPARE(describeState(clock), state);
}

QTEST_APPLESS_MAIN(CountdownClockTest)
#include "tst_countdownclock.moc"
