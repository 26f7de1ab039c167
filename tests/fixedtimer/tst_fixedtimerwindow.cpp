// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fixedtimer/FixedTimerWindow.h"
#include "support/Faces.h"
#include "support/WindowProbe.h"
#include "support/WindowServices.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <QTimer>

using fixedtimer::FixedTimerWindow;
using fixedtimer::TimerProfile;

// Lets the address of a profile travel through a test-data column and QFETCH. A row holds just the
// pointer, so the profile it names has to outlive the table.
Q_DECLARE_METATYPE(const TimerProfile*)

namespace {

// Renders the widget afresh into an image instead of reading the screen, so the point is in the
// widget's own coordinates with (0, 0) at its top left.
QColor pixelAt(QWidget& widget, QPoint point) {
    return widget.grab().toImage().pixelColor(point);
}

} // namespace

// Each test builds a window of its own from a profile, shows it, and then makes a WindowProbe,
// which finds the widgets by their object names. The tables hold the expected values, and QTest
// calls the test of the same name once for each row, so no count or clock carries over from one
// row to the next.
class FixedTimerWindowTest : public QObject {
    Q_OBJECT

private slots:
    void opensCountingFromProfile_data();
    void opensCountingFromProfile();
    void widgetsSitWhereTheyShould_data();
    void widgetsSitWhereTheyShould();
    void coloursAsPainted();
    void faces_data();
    void faces();
    void scenarios_data();
    void scenarios();
    void resumeTwiceDoesNotPostponeTick();

private:
    // One object serves all the rows, and as a member it outlives the windows, which are locals of
    // the tests.
    WindowServices services_;
};

// In all four rows the title label is wider than the room left for it and is cut off by the
// window's edge. For peldoran it spans 0 to 401 in a window 373 wide; for orvandel it starts at 8
// and ends at 409 in one 365 wide.
void FixedTimerWindowTest::opensCountingFromProfile_data() {
    QTest::addColumn<const TimerProfile*>("profile");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("startCount");
    QTest::addColumn<QSize>("clientSize");
    QTest::addColumn<QRect>("titleBounds");
    QTest::addColumn<QColor>("titleColour");

    // The titles' leading blanks are part of them.
    // clang-format off
    QTest::newRow("peldoran") << &fixedtimer::peldoran << " PELDORAN" << "60" << QSize(373, 381) << QRect(0, 8, 401, 41) << QColor(0x00FF00);
    QTest::newRow("ristemon") << &fixedtimer::ristemon << "RISTEMON" << "60" << QSize(373, 381) << QRect(0, 8, 401, 41) << QColor(0x00FF00);
    QTest::newRow("orvandel") << &fixedtimer::orvandel << "     ORVANDEL" << "90" << QSize(365, 381) << QRect(8, 8, 401, 41) << QColor(0x804000);
    QTest::newRow("joravent") << &fixedtimer::joravent << "   JORAVENT" << "120" << QSize(365, 381) << QRect(8, 8, 401, 41) << QColor(0x0000FF);
    // clang-format on
}

void FixedTimerWindowTest::opensCountingFromProfile() {
    QFETCH(const TimerProfile*, profile);
    QFETCH(QString, title);
    QFETCH(QString, startCount);
    QFETCH(QSize, clientSize);
    QFETCH(QRect, titleBounds);
    QFETCH(QColor, titleColour);

    FixedTimerWindow window(services_.services(), *profile);
    window.show();
    const WindowProbe probe;
    // Focus belongs to the active window: until this one is active, QApplication::focusWidget()
    // can be null and the last check would fail.
    QVERIFY(QTest::qWaitForWindowActive(&probe.form()));

    QCOMPARE(probe.form().windowTitle(), QStringLiteral("TELVUNIK"));
    QCOMPARE(probe.form().size(), clientSize);
    QVERIFY(probe.form().windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    const QLabel& titleLabel = probe.label(QStringLiteral("Label3"));
    QCOMPARE(titleLabel.text(), title);
    QCOMPARE(titleLabel.geometry(), titleBounds);
    QCOMPARE(titleLabel.palette().color(QPalette::WindowText), titleColour);

    QCOMPARE(probe.caption(QStringLiteral("Label1")), startCount);
    QVERIFY(!probe.shows(QStringLiteral("Label2")));
    // In milliseconds, so one tick is one second of the count.
    QCOMPARE(probe.ticker().interval(), 1000);
    QVERIFY(probe.ticker().isActive());
    // Compares addresses: the very button found by name must hold the focus. The space bar
    // scenario below relies on this opening focus.
    QCOMPARE(QApplication::focusWidget(), &probe.button(QStringLiteral("Command1")));
}

void FixedTimerWindowTest::widgetsSitWhereTheyShould_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("bounds");
    QTest::addColumn<QString>("caption");

    QTest::newRow("count display") << "Label1" << QRect(0, 56, 361, 185) << "60";
    // The banner is still hidden when the window opens, but a hidden widget keeps its geometry and
    // its text, so it can be checked like the others.
    QTest::newRow("expiry banner") << "Label2" << QRect(0, 248, 361, 65) << "SÜRE DOLDU";
    QTest::newRow("start over") << "Command1" << QRect(0, 320, 121, 57) << "BAŞTAN BAŞLA";
    QTest::newRow("stop") << "Command2" << QRect(128, 320, 113, 57) << "DURDUR";
    QTest::newRow("resume") << "Command3" << QRect(248, 320, 113, 57) << "DEVAM ET";
}

void FixedTimerWindowTest::widgetsSitWhereTheyShould() {
    QFETCH(QString, name);
    QFETCH(QRect, bounds);
    QFETCH(QString, caption);

    FixedTimerWindow window(services_.services(), fixedtimer::peldoran);
    window.show();
    const WindowProbe probe;
    const QWidget* widget = probe.form().findChild<QWidget*>(name);
    // findChild() gives null for an unknown name. QVERIFY then leaves the test before the pointer
    // is used.
    QVERIFY(widget != nullptr);
    QCOMPARE(widget->geometry(), bounds);
    // Labels and buttons have no common accessor for their text, so the widget's real type decides
    // which probe call reads it.
    const bool isLabel = qobject_cast<const QLabel*>(widget) != nullptr;
    QCOMPARE(isLabel ? probe.caption(name) : probe.button(name).text(), caption);

    // Nothing moves when the window grows.
    probe.form().resize(800, 700);
    // The window has grown from 373 x 381, so a layout or a scaling step would show here as
    // changed bounds.
    QCOMPARE(widget->geometry(), bounds);
}

// Reads painted pixels rather than palettes, so a style that ignores the palette is noticed. The
// numbers are 0xRRGGBB: 0xFF0000 is red and 0x0000FF blue.
void FixedTimerWindowTest::coloursAsPainted() {
    FixedTimerWindow window(services_.services(), fixedtimer::joravent);
    window.show();
    const WindowProbe probe;
    QLabel& display = probe.label(QStringLiteral("Label1"));
    // Near the corner, inside the border and away from the centre where the digits are.
    QCOMPARE(pixelAt(display, {5, 5}), QColor(0xFF0000));
    QCOMPARE(pixelAt(display, {0, 100}), QColor(0x0000FF)); // the single-line border
    QCOMPARE(pixelAt(probe.label(QStringLiteral("Label3")), {2, 2}), QColor(0xFFFFC0));
    for (const char* name : {"Command1", "Command2", "Command3"}) {
        // A few pixels in, past the edge that the style draws around a button.
        QCOMPARE(pixelAt(probe.button(QString::fromLatin1(name)), {6, 6}), QColor(0x00FFFF));
    }
}

void FixedTimerWindowTest::faces_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("face");
    // A double, because the buttons' 13.5 points would not survive in an integer.
    QTest::addColumn<double>("points");
    QTest::addColumn<bool>("bold");

    QTest::newRow("title") << "Label3"
                           << "MS Sans Serif" << 24.0 << false;
    QTest::newRow("count display") << "Label1"
                                   << "Verdana" << 120.0 << true;
    QTest::newRow("expiry banner") << "Label2"
                                   << "MS Sans Serif" << 39.0 << false;
    QTest::newRow("start over") << "Command1"
                                << "MS Sans Serif" << 13.5 << false;
    QTest::newRow("stop") << "Command2"
                          << "MS Sans Serif" << 13.5 << false;
    QTest::newRow("resume") << "Command3"
                            << "MS Sans Serif" << 13.5 << false;
}

void FixedTimerWindowTest::faces() {
    QFETCH(QString, name);
    QFETCH(QString, face);
    QFETCH(double, points);
    QFETCH(bool, bold);

    FixedTimerWindow window(services_.services(), fixedtimer::joravent);
    window.show();
    const WindowProbe probe;
    checkFace(*probe.form().findChild<QWidget*>(name), face, points, bold, false);
}

// Expected values count down from peldoran's 60. Command1 starts over, Command2 stops and Command3
// resumes. A step holds no blank inside it, since the script is split at blanks; a repeated tick
// is therefore written "ticks:5".
void FixedTimerWindowTest::scenarios_data() {
    QTest::addColumn<QString>("script"); // steps of WindowProbe::play, between blanks
    QTest::addColumn<QString>("display");
    QTest::addColumn<bool>("bannerShown");
    QTest::addColumn<bool>("ticking");

    QTest::newRow("first tick") << "tick"
                                << "59" << false << true;
    // The sixtieth tick brings 60 to 0, and that same tick shows the banner and stops the ticker.
    QTest::newRow("expires at zero and stops") << "ticks:60"
                                               << "0" << true << false;
    QTest::newRow("start over while counting") << "ticks:5 Command1"
                                               << "60" << false << true;
    QTest::newRow("start over counts on") << "ticks:5 Command1 tick"
                                          << "59" << false << true;
    QTest::newRow("start over after expiry hides banner") << "ticks:60 Command1"
                                                          << "60" << false << true;
    QTest::newRow("stop freezes") << "ticks:3 Command2"
                                  << "57" << false << false;
    QTest::newRow("stop twice changes nothing") << "ticks:3 Command2 Command2"
                                                << "57" << false << false;
    // Three ticks give 57, which the stop keeps; resuming does not change it, and the next tick
    // gives 56.
    QTest::newRow("resume goes on from frozen value") << "ticks:3 Command2 Command3 tick"
                                                      << "56" << false << true;
    // The second resume must neither take a second off nor add another: the one tick still gives
    // 56, not 55.
    QTest::newRow("resume twice changes nothing") << "ticks:3 Command2 Command3 Command3 tick"
                                                  << "56" << false << true;
    // Expiry leaves 0 with the ticker stopped. Resuming starts it again, and two ticks give -1 and
    // -2; the banner stays, and passing below zero does not stop the clock a second time.
    QTest::newRow("resume after expiry goes below zero") << "ticks:60 Command3 tick tick"
                                                         << "-2" << true << true;
    QTest::newRow("stop below zero") << "ticks:60 Command3 tick Command2"
                                     << "-1" << true << false;
    // Names no button: the key goes to whichever widget has the focus, which is Command1 on
    // opening, so 58 returns to 60.
    QTest::newRow("space bar starts over from opening focus") << "ticks:2 Space"
                                                              << "60" << false << true;
}

void FixedTimerWindowTest::scenarios() {
    QFETCH(QString, script);
    QFETCH(QString, display);
    QFETCH(bool, bannerShown);
    QFETCH(bool, ticking);

    // The profile must be the one that starts at 60, as the table's displays are worked out from
    // it.
    FixedTimerWindow window(services_.services(), fixedtimer::peldoran);
    window.show();
    const WindowProbe probe;
    QVERIFY(QTest::qWaitForWindowActive(&probe.form()));
    probe.play(script.split(u' '));
    // A check that fails inside play() returns from play() alone. Without this test the
    // comparisons below would run on a script played halfway and add misleading failures.
    if (QTest::currentTestFailed()) {
        return;
    }
    QCOMPARE(probe.caption(QStringLiteral("Label1")), display);
    QCOMPARE(probe.shows(QStringLiteral("Label2")), bannerShown);
    QCOMPARE(probe.ticker().isActive(), ticking);
}

// "DEVAM ET" on a running clock leaves the current second alone.
void FixedTimerWindowTest::resumeTwiceDoesNotPostponeTick() {
    FixedTimerWindow window(services_.services(), fixedtimer::orvandel);
    window.show();
    const WindowProbe probe;
    // Lets part of the first second pass while events are still handled, so the ticker keeps
    // running.
    QTest::qWait(300);
    probe.click(QStringLiteral("Command3"));
    // About 700 of the 1000 ms are left if the click did not touch the timer, and the limit allows
    // 50 more. A restarted timer would have close to 1000 left.
    QVERIFY(probe.ticker().remainingTime() <= 750);
}

// Widgets need a QApplication, which this macro creates before running the tests.
QTEST_MAIN(FixedTimerWindowTest)
#include "tst_fixedtimerwindow.moc"
