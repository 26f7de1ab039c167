// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "forms/Form.h"
#include "support/WindowProbe.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <memory>

// The ticker's rules against the real event loop. A timer never fires early, so lower bounds are
// exact; upper bounds leave room for a busy machine.
class TickerTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void intervalZeroNeverFires();
    void disabledTickerIsSilent();
    void firesOncePerInterval();
    void enablingStartsFreshInterval();
    void enablingEnabledTickerKeepsCurrentInterval();
    void settingIntervalStartsFreshInterval();
    void handlingDoesNotDelayTheNextTick();

private:
    [[nodiscard]] static int remainingMs() { return WindowProbe().ticker().remainingTime(); }

    std::unique_ptr<forms::Form> form_;
    forms::Ticker* ticker_ = nullptr;
    int fired_ = 0;
    // Each tick's handling keeps the event thread busy this long, as the window's handler does.
    std::chrono::milliseconds handling_{0};
    std::chrono::steady_clock::time_point lastHandled_;
};

void TickerTest::init() {
    form_ = std::make_unique<forms::Form>(forms::FormDesign{"ticker", {1500, 1500}});
    ticker_ = &form_->addTicker("Timer1");
    fired_ = 0;
    handling_ = {};
    ticker_->onTimer([this] {
        ++fired_;
        const auto busyUntil = std::chrono::steady_clock::now() + handling_;
        while (std::chrono::steady_clock::now() < busyUntil) {
        }
        lastHandled_ = std::chrono::steady_clock::now();
    });
}

void TickerTest::cleanup() {
    ticker_ = nullptr;
    form_.reset();
}

// A bare QTimer with interval 0 fires on every pass of the event loop.
void TickerTest::intervalZeroNeverFires() {
    QVERIFY(ticker_->isEnabled());
    ticker_->setIntervalMs(0);
    QTest::qWait(200);
    QCOMPARE(fired_, 0);
}

void TickerTest::disabledTickerIsSilent() {
    ticker_->setEnabled(false);
    ticker_->setIntervalMs(20);
    ticker_->setEnabled(false);
    QTest::qWait(200);
    QCOMPARE(fired_, 0);
}

void TickerTest::firesOncePerInterval() {
    QElapsedTimer elapsed;
    elapsed.start();
    ticker_->setIntervalMs(50);
    QTRY_VERIFY_WITH_TIMEOUT(fired_ >= 4, 5000);
    QVERIFY(elapsed.elapsed() >= 4 * 50 - 1);
}

void TickerTest::enablingStartsFreshInterval() {
    ticker_->setIntervalMs(400);
    QTest::qWait(200);
    ticker_->setEnabled(false);
    QElapsedTimer sinceEnabled;
    sinceEnabled.start();
    ticker_->setEnabled(true);
    QVERIFY(remainingMs() > 300);
    QTRY_COMPARE_WITH_TIMEOUT(fired_, 1, 5000);
    QVERIFY(sinceEnabled.elapsed() >= 390);
}

// So that pressing resume twice does not postpone the next tick.
void TickerTest::enablingEnabledTickerKeepsCurrentInterval() {
    ticker_->setIntervalMs(2000);
    QTest::qWait(300);
    ticker_->setEnabled(true);
    QVERIFY(remainingMs() <= 1750);
}

// So that a new start always shows its count for a full second.
void TickerTest::settingIntervalStartsFreshInterval() {
    ticker_->setIntervalMs(2000);
    QTest::qWait(300);
    ticker_->setIntervalMs(2000);
    QVERIFY(remainingMs() > 1900);
}

// Each tick's handling takes half an interval. Ticks kept to their deadlines end the tenth near ten
// intervals plus one handling; a ticker re-armed after its handler is late by one handling more at
// every tick. The pass line lies halfway between the two, so load alone cannot decide it.
void TickerTest::handlingDoesNotDelayTheNextTick() {
    using namespace std::chrono_literals;
    constexpr int ticks = 10;
    constexpr auto interval = 200ms;
    handling_ = 100ms;
    const auto onSchedule = ticks * interval + handling_;
    const auto drifting = ticks * (interval + handling_);
    const auto start = std::chrono::steady_clock::now();
    ticker_->setIntervalMs(static_cast<int>(interval.count()));
    QTRY_VERIFY_WITH_TIMEOUT(fired_ >= ticks, 60000);
    ticker_->setEnabled(false);
    const auto tookMs = std::chrono::duration_cast<std::chrono::milliseconds>(lastHandled_ - start);
    QVERIFY2(tookMs < (onSchedule + drifting) / 2,
             qPrintable(QStringLiteral("%1 ticks took %2 ms").arg(ticks).arg(tookMs.count())));
}

QTEST_MAIN(TickerTest)
#include "tst_ticker.moc"
