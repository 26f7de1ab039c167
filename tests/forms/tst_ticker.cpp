// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "forms/Form.h"
#include "support/WindowProbe.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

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

private:
    [[nodiscard]] static int remainingMs() { return WindowProbe().ticker().remainingTime(); }

    std::unique_ptr<forms::Form> form_;
    forms::Ticker* ticker_ = nullptr;
    int fired_ = 0;
};

void TickerTest::init() {
    form_ = std::make_unique<forms::Form>(forms::FormDesign{"ticker", {1500, 1500}});
    ticker_ = &form_->addTicker("Timer1");
    fired_ = 0;
    ticker_->onTimer([this] { ++fired_; });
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

QTEST_MAIN(TickerTest)
#include "tst_ticker.moc"
