// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "awake/ScreenAwake.h"
#include "forms/Form.h"
#include "support/WindowProbe.h"

#include <QString>
#include <QTest>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

namespace {

// Writes each call it gets into the one log all the holds of a test share.
class RecordedHold final : public awake::AwakeHold {
public:
    RecordedHold(QString& log, char name) : log_(&log), name_(name) {}
    void hold() override { *log_ += QStringLiteral("%1+ ").arg(name_); }
    void release() override { *log_ += QStringLiteral("%1- ").arg(name_); }

private:
    QString* log_;
    char name_;
};

} // namespace

// When the screen is held awake, decided without a desktop: what the holds are asked, in order.
class ScreenAwakeTest : public QObject {
    Q_OBJECT

private slots:
    void holdsExactlyWhileFullScreenAndCounting_data();
    void holdsExactlyWhileFullScreenAndCounting();
    void windowHoldsWhileItsTickerRunsFullScreen();
};

void ScreenAwakeTest::holdsExactlyWhileFullScreenAndCounting_data() {
    QTest::addColumn<QString>("events");
    QTest::addColumn<QString>("calls");
    // F/f: the window enters/leaves full screen; M/m: it is minimised/given back; C/c: the ticker
    // starts/stops; A/a: the audience view comes onto a monitor/leaves it; x: the program ends.
    // clang-format off
    QTest::newRow("full screen, then the count starts") << "F C" << "a+ b+ ";
    QTest::newRow("counting, then full screen") << "C F" << "a+ b+ ";
    QTest::newRow("full screen, not counting") << "F" << "";
    QTest::newRow("counting, windowed") << "C" << "";
    QTest::newRow("leaving full screen") << "C F f" << "a+ b+ a- b- ";
    QTest::newRow("the count stops or expires") << "F C c" << "a+ b+ a- b- ";
    QTest::newRow("the program ends while held") << "F C x" << "a+ b+ a- b- ";
    QTest::newRow("the program ends released") << "F C f x" << "a+ b+ a- b- ";
    QTest::newRow("told twice, held once") << "F C F C" << "a+ b+ ";
    QTest::newRow("released twice, released once") << "F C c c f" << "a+ b+ a- b- ";
    QTest::newRow("held again on the next count") << "F C c C" << "a+ b+ a- b- a+ b+ ";
    QTest::newRow("back to full screen, still counting") << "F C f F x" << "a+ b+ a- b- a+ b+ a- b- ";
    QTest::newRow("minimised while held") << "F C M" << "a+ b+ a- b- ";
    QTest::newRow("given back from minimised") << "F C M m" << "a+ b+ a- b- a+ b+ ";
    QTest::newRow("full screen and counting while minimised") << "M F C" << "";
    QTest::newRow("counting stops while minimised") << "F C M c m" << "a+ b+ a- b- ";
    QTest::newRow("audience view, windowed") << "A C" << "a+ b+ ";
    QTest::newRow("audience view while minimised") << "M A C" << "a+ b+ ";
    QTest::newRow("audience view goes, windowed") << "A C a" << "a+ b+ a- b- ";
    QTest::newRow("audience view goes, full screen") << "F A C a" << "a+ b+ ";
    // clang-format on
}

void ScreenAwakeTest::holdsExactlyWhileFullScreenAndCounting() {
    QFETCH(QString, events);
    QFETCH(QString, calls);
    QString log;
    awake::AwakeHolds holds;
    holds.push_back(std::make_unique<RecordedHold>(log, 'a'));
    holds.push_back(std::make_unique<RecordedHold>(log, 'b'));
    std::optional<awake::ScreenAwake> awake(std::in_place, std::move(holds));
    for (const QString& event : events.split(u' ', Qt::SkipEmptyParts)) {
        if (event == u'x') {
            awake.reset();
            continue;
        }
        const bool on = event.front().isUpper();
        if (event.compare(u"F", Qt::CaseInsensitive) == 0) {
            awake->setFullScreen(on);
        } else if (event.compare(u"A", Qt::CaseInsensitive) == 0) {
            awake->setAudienceViewShown(on);
        } else if (event.compare(u"M", Qt::CaseInsensitive) == 0) {
            awake->setMinimised(on);
        } else {
            awake->setCounting(on);
        }
        QCOMPARE(awake->held(), log.count(u'+') > log.count(u'-'));
    }
    QCOMPARE(log, calls);
}

// The window tells the hold when it enters and leaves full screen and when its ticker starts and
// stops, however that happens; another part that follows full screen too takes nothing from it.
void ScreenAwakeTest::windowHoldsWhileItsTickerRunsFullScreen() {
    QString log;
    awake::AwakeHolds holds;
    holds.push_back(std::make_unique<RecordedHold>(log, 'a'));
    awake::ScreenAwake awake(std::move(holds));
    forms::Form form(forms::FormDesign{"awake", {1500, 1500}});
    forms::Ticker& ticker = form.addTicker("Timer1");
    ticker.setIntervalMs(1000);
    form.keepScreenAwake(awake);
    std::vector<bool> fullScreenChanges;
    QObject::connect(&form, &forms::Form::fullScreenChanged, &form,
                     [&](bool fullScreen) { fullScreenChanges.push_back(fullScreen); });
    form.show();
    QWidget& window = WindowProbe().form();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    window.showFullScreen();
    QTRY_COMPARE(log, QStringLiteral("a+ "));
    ticker.setEnabled(false);
    QCOMPARE(log, QStringLiteral("a+ a- "));
    ticker.setEnabled(true);
    ticker.setIntervalMs(0);
    QCOMPARE(log, QStringLiteral("a+ a- a+ a- "));
    ticker.setIntervalMs(1000);
    window.showNormal();
    QTRY_COMPARE(log, QStringLiteral("a+ a- a+ a- a+ a- "));
    QCOMPARE(fullScreenChanges, (std::vector<bool>{true, false}));

    // Minimised while it counts full screen, and given back.
    window.showFullScreen();
    QTRY_COMPARE(log, QStringLiteral("a+ a- a+ a- a+ a- a+ "));
    window.showMinimized();
    QTRY_COMPARE(log, QStringLiteral("a+ a- a+ a- a+ a- a+ a- "));
    window.showFullScreen();
    QTRY_COMPARE(log, QStringLiteral("a+ a- a+ a- a+ a- a+ a- a+ "));
}

QTEST_MAIN(ScreenAwakeTest)
#include "tst_screenawake.moc"
