// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "selector/SelectorWindow.h"
#include "support/Faces.h"
#include "support/WindowProbe.h"
#include "support/WindowServices.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColor>
#include <QElapsedTimer>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRect>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <optional>

namespace {

// What the operator does: the steps WindowProbe::play knows.
using Script = QStringList;

// These three share one rectangle in the window, so a test has to ask which of them shows. The
// order here is the order in which visibleStartButton joins their names.
const QStringList startButtons{"Command1", "Command8", "Command9"};

// With no focus the result is an empty string, so a comparison with a control's name fails instead
// of dereferencing null.
QString focusedControl() {
    const QWidget* focused = QApplication::focusWidget();
    return focused != nullptr ? focused->objectName() : QString();
}

// The one stacked start button that shows, or all that show when there are several.
QString visibleStartButton(const WindowProbe& probe) {
    QStringList showing;
    for (const QString& name : startButtons) {
        if (probe.shows(name)) {
            showing << name;
        }
    }
    // Two visible buttons give "Command1,Command8" and none gives an empty string. Neither equals
    // a single expected name, so one comparison checks both which button shows and that it shows
    // alone.
    return showing.join(QLatin1Char(','));
}

// The colour that covers most of the area: a face or background, whatever caption is on it.
QColor dominantColour(const QImage& image, const QRect& area) {
    QHash<QRgb, int> counts;
    // QRect's bottom() and right() are the last row and column inside the area, hence <=. The area
    // must lie within the image and be measured in the image's own pixels.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            // The alpha byte is forced to opaque so that pixels that differ only in alpha count as
            // one colour: 0x0000FF00 and 0xFF00FF00 both land on 0xFF00FF00.
            ++counts[image.pixel(x, y) | 0xFF000000U];
        }
    }
    QRgb dominant = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        // On a tie the colour met first wins, and a QHash has no fixed order, so the result is
        // dependable only where one colour clearly covers more than each other one.
        if (it.value() > most) {
            most = it.value();
            dominant = it.key();
        }
    }
    return QColor::fromRgb(dominant);
}

// How many pixel columns lie between the first and the last that hold the colour.
int spanOfColour(const QImage& image, const QColor& colour) {
    // Starting values that no column can have: if the colour is never found, last stays below
    // first and the result is 0.
    int first = image.width();
    int last = -1;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (image.pixelColor(x, y) == colour) {
                first = std::min(first, x);
                last = std::max(last, x);
                // One matching pixel settles the column, so the rest of it need not be read.
                break;
            }
        }
    }
    // Both ends count: matches in columns 10 and 14 give 14 - 10 + 1 = 5, even if the columns
    // between hold no match.
    return last < first ? 0 : last - first + 1;
}

// Whether any of the label's text shows in its painted image, in the label's text colour.
bool showsText(QLabel& label) {
    const QImage image = label.grab().toImage();
    const QColor text = label.palette().color(QPalette::WindowText);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The match is exact. Smoothed edge pixels are blends of text and background and do
            // not count, so at least one pixel must be fully in the text colour.
            if (image.pixelColor(x, y) == text) {
                return true;
            }
        }
    }
    return false;
}

// A twip is 1/1440 inch, which makes 15 twips to a pixel at 96 dots per inch. The division drops
// remainders, but the rectangles in the widgets table all divide evenly: QRect(120, 120, 6015,
// 975) becomes 8, 8, 401, 65.
QRect twipsToPixels(const QRect& twips) {
    return {twips.x() / 15, twips.y() / 15, twips.width() / 15, twips.height() / 15};
}

} // namespace

// Drives a real SelectorWindow through scripts of operator steps and compares what it then shows.
// Qt Test runs init and cleanup around each row of a _data function, so rows do not share a
// window, while services_ is one object for the whole run. The scripts go through probe_, which
// also gives access to the captions, the text box, the visibility of controls and the ticker that
// the checks read.
class SelectorWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void window();
    void widgets_data();
    void widgets();
    void faces_data();
    void faces();
    void scenarios_data();
    void scenarios();
    void choosingLeavesTheRunningSecondAlone_data();
    void choosingLeavesTheRunningSecondAlone();
    void tabOrder_data();
    void tabOrder();
    void keyboard_data();
    void keyboard();
    void typedMarkupShowsAsPlainText();
    void unusualTypedText_data();
    void unusualTypedText();

private:
    // Declared before the window that is built from its services, so it is destroyed after that
    // window.
    WindowServices services_;
    // Optional, so that init can build a new window in place for each row and cleanup can destroy
    // it.
    std::optional<selector::SelectorWindow> window_;
    std::optional<WindowProbe> probe_;
};

// Every test and every row starts from a freshly opened window.
void SelectorWindowTest::init() {
    window_.emplace(services_.services());
    window_->show();
    // The probe is not handed the window, so it is created only once the window exists and is
    // shown.
    probe_.emplace();
    // Without an active window QApplication::focusWidget() is null, and the tab order and keyboard
    // tests would have no focus to compare.
    QVERIFY(QTest::qWaitForWindowActive(&probe_->form()));
}

void SelectorWindowTest::cleanup() {
    // The probe goes first because it hands out references to the window's widgets and ticker; it
    // should not outlive them.
    probe_.reset();
    window_.reset();
}

void SelectorWindowTest::window() {
    const QWidget& form = probe_->form();
    QCOMPARE(form.windowTitle(), QStringLiteral("VELBORIN"));
    // The size works out at 409 by 478 pixels.
    QCOMPARE(form.size(), QSize(6135 / 15, 7170 / 15));
    QVERIFY(!form.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(form.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
}

// One row for each control: its object name, opening caption, place and font. The values must be
// streamed in the order of the columns, and the column names must match the variables that
// widgets() fetches.
void SelectorWindowTest::widgets_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("twips");
    QTest::addColumn<QString>("face"); // empty: the window's default font
    QTest::addColumn<double>("points");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");

    const QString sans = QStringLiteral("MS Sans Serif");
    const QString verdana = QStringLiteral("Verdana");
    // All three stacked start buttons carry this caption, so only their object names tell them
    // apart.
    const QString start = QStringLiteral("SAYACI BAŞLAT");
    // clang-format off
    QTest::newRow("Label3") << "Label3" << "YARIŞMALAR VE MÜNAZARALAR İÇİN SAYAÇ" << QRect(120, 120, 6015, 975) << sans << 18.0 << true << false;
    QTest::newRow("Label1") << "Label1" << "" << QRect(120, 1080, 6015, 2655) << verdana << 125.25 << true << false;
    QTest::newRow("Label2") << "Label2" << "SÜRE DOLDU" << QRect(120, 3840, 6015, 975) << verdana << 39.75 << true << true;
    QTest::newRow("Label4") << "Label4" << "SÜRE SEÇİNİZ" << QRect(120, 4920, 1335, 735) << sans << 13.5 << false << false;
    // An empty face makes widgets() return before it reads the points and styles, so the 0.0 and
    // the two false values here only fill the columns.
    QTest::newRow("Command4") << "Command4" << "60 SN" << QRect(1560, 4920, 615, 735) << QString() << 0.0 << false << false;
    QTest::newRow("Command5") << "Command5" << "90 SN" << QRect(2280, 4920, 615, 735) << QString() << 0.0 << false << false;
    QTest::newRow("Command6") << "Command6" << "120 SN" << QRect(3000, 4920, 735, 735) << QString() << 0.0 << false << false;
    QTest::newRow("Label5") << "Label5" << "SÜREYİ SİZ BELİRLEYİNİZ" << QRect(120, 5760, 1335, 495) << sans << 8.25 << true << false;
    QTest::newRow("Text1") << "Text1" << "" << QRect(1560, 5760, 2055, 495) << sans << 13.5 << false << false;
    QTest::newRow("Command7") << "Command7" << "KUTUDA YAZILI SÜREYİ SEÇ" << QRect(3720, 5760, 1815, 615) << sans << 8.25 << true << false;
    QTest::newRow("Command1") << "Command1" << start << QRect(720, 6480, 1215, 615) << sans << 9.75 << true << false;
    QTest::newRow("Command8") << "Command8" << start << QRect(720, 6480, 1215, 615) << sans << 9.75 << true << false;
    QTest::newRow("Command9") << "Command9" << start << QRect(720, 6480, 1215, 615) << sans << 9.75 << true << false;
    QTest::newRow("Command2") << "Command2" << "DURDUR" << QRect(2160, 6480, 1215, 615) << sans << 9.75 << true << false;
    QTest::newRow("Command3") << "Command3" << "DEVAM ETTİR" << QRect(3720, 6480, 1335, 615) << sans << 9.75 << true << false;
    // clang-format on
}

void SelectorWindowTest::widgets() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QRect, twips);
    QFETCH(QString, face);
    QFETCH(double, points);
    QFETCH(bool, bold);
    QFETCH(bool, italic);

    const auto* widget = probe_->form().findChild<QWidget*>(name);
    QVERIFY(widget != nullptr);
    // Labels, buttons and line edits each have a "text" property, so one line reads the caption
    // whatever the control's class is.
    QCOMPARE(widget->property("text").toString(), caption);
    QCOMPARE(widget->geometry(), twipsToPixels(twips));
    if (face.isEmpty()) {
        // This attribute is set once a widget is given a font of its own. Checking it as well as
        // the font itself catches a control that was explicitly given a font equal to the default.
        QVERIFY(!widget->testAttribute(Qt::WA_SetFont));
        QCOMPARE(widget->font(), probe_->form().font());
        return;
    }
    checkFace(*widget, face, points, bold, italic);
}

// Faces and backgrounds as they are painted on the window, so that of the three stacked start
// buttons only the visible one can show.
void SelectorWindowTest::faces_data() {
    // The script brings the named control into view before its colour is sampled; for controls
    // visible at opening it is empty.
    QTest::addColumn<Script>("script");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QColor>("colour");

    // clang-format off
    QTest::newRow("Command1 at opening") << Script{} << "Command1" << QColor(0x00FF00);
    QTest::newRow("Command8 after 90 SN") << Script{"Command5"} << "Command8" << QColor(0x00FF00);
    // Command9 has a darker green than Command1 and Command8, so the wrong start button on top
    // would show up as a wrong colour here.
    QTest::newRow("Command9 after 120 SN") << Script{"Command6"} << "Command9" << QColor(0x00C000);
    QTest::newRow("Command1 after 120 SN, 60 SN") << Script{"Command6", "Command4"} << "Command1" << QColor(0x00FF00);
    QTest::newRow("Command1 after 120 SN, typed choice") << Script{"Command6", "type:5", "Command7"} << "Command1" << QColor(0x00FF00);
    QTest::newRow("Command2") << Script{} << "Command2" << QColor(0xFF0000);
    QTest::newRow("Command3") << Script{} << "Command3" << QColor(0xFFFF00);
    QTest::newRow("Command4") << Script{} << "Command4" << QColor(0xFFE0C0);
    QTest::newRow("Command5") << Script{} << "Command5" << QColor(0x8080FF);
    QTest::newRow("Command6") << Script{} << "Command6" << QColor(0xFFC0FF);
    QTest::newRow("Command7") << Script{} << "Command7" << QColor(0x404000);
    QTest::newRow("Label3") << Script{} << "Label3" << QColor(0xFF8000);
    QTest::newRow("Label1") << Script{} << "Label1" << QColor(0xC0FFC0);
    // The banner is hidden until a count expires, so the script runs the shortest one: 1, then one
    // tick to 0.
    QTest::newRow("Label2 after expiry") << Script{"type:1", "Command1", "tick"} << "Label2" << QColor(0x008080);
    QTest::newRow("Label4") << Script{} << "Label4" << QColor(0xC0FFFF);
    QTest::newRow("Label5") << Script{} << "Label5" << QColor(0xFFC080);
    // clang-format on
}

void SelectorWindowTest::faces() {
    QFETCH(Script, script);
    QFETCH(QString, name);
    QFETCH(QColor, colour);

    PLAY(script);
    // Checked before sampling, because the area of a hidden control would yield the colour of
    // whatever is painted there instead.
    QVERIFY(probe_->shows(name));
    const QRect area = probe_->form().findChild<QWidget*>(name)->geometry();
    // The whole form is grabbed rather than the control, since grabbing a single button would
    // paint it even if another one covered it.
    const QImage image = probe_->form().grab().toImage();
    QCOMPARE(dominantColour(image, area), colour);
}

// Each row gives a script and the five things it must leave behind: the display, the box, the
// expiry banner, the visible start button and whether the ticker runs. A digit sequence after
// "ticks:" is the number of ticks to play.
void SelectorWindowTest::scenarios_data() {
    QTest::addColumn<Script>("script");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("banner");
    QTest::addColumn<QString>("startButton");
    QTest::addColumn<bool>("counting");

    // clang-format off
    QTest::newRow("opening: nothing shown, nothing counts") << Script{} << "" << "" << false << "Command1" << false;
    QTest::newRow("DEVAM ETTİR before any start does nothing") << Script{"Command3"} << "" << "" << false << "Command1" << false;

    // Choosing a fixed duration empties the box, so the typed 45 is gone afterwards. The typed
    // choice further down leaves the box as it is.
    QTest::newRow("60 SN") << Script{"type:45", "Command4"} << "60" << "" << false << "Command1" << false;
    QTest::newRow("90 SN") << Script{"type:45", "Command5"} << "90" << "" << false << "Command8" << false;
    QTest::newRow("120 SN") << Script{"type:45", "Command6"} << "120" << "" << false << "Command9" << false;
    QTest::newRow("typed choice") << Script{"type:45", "Command7"} << "45" << "45" << false << "Command1" << false;
    QTest::newRow("typed choice after 90 SN") << Script{"Command5", "type:45", "Command7"} << "45" << "45" << false << "Command1" << false;
    QTest::newRow("60 SN after 120 SN") << Script{"Command6", "Command4"} << "60" << "" << false << "Command1" << false;

    // An empty box means 60 when Command1 starts the count. The empty typed choice below differs:
    // there the display itself goes blank.
    QTest::newRow("empty box starts at 60") << Script{"Command1"} << "60" << "" << false << "Command1" << true;
    QTest::newRow("empty box, one tick") << Script{"Command1", "tick"} << "59" << "" << false << "Command1" << true;
    QTest::newRow("typed choice started") << Script{"type:45", "Command7", "Command1", "tick"} << "44" << "45" << false << "Command1" << true;
    // Command1 reads the box at the moment it is pressed, so 45 wins over the earlier 60 although
    // Command7 was never used.
    QTest::newRow("typed after 60 SN, not chosen") << Script{"Command4", "type:45", "Command1"} << "45" << "45" << false << "Command1" << true;
    QTest::newRow("box read afresh on each press") << Script{"type:45", "Command1", "tick", "type:20", "Command1"} << "20" << "20" << false << "Command1" << true;
    QTest::newRow("box emptied again means 60") << Script{"type:45", "Command1", "tick", "type:", "Command1"} << "60" << "" << false << "Command1" << true;
    // The text goes to the display exactly as typed, leading blank included. Only the first tick
    // turns it into a number: 30 is read from the front, the letters are dropped, and 29 is shown.
    QTest::newRow("box taken untrimmed") << Script{"type: 30 sn", "Command1"} << " 30 sn" << " 30 sn" << false << "Command1" << true;
    QTest::newRow("untrimmed box counts from its number") << Script{"type: 30 sn", "Command1", "tick"} << "29" << " 30 sn" << false << "Command1" << true;
    // Command8 and Command9 start from their own durations. The 45 stays in the box, but the count
    // goes from 90 to 89.
    QTest::newRow("90 start ignores the box") << Script{"Command5", "type:45", "Command8", "tick"} << "89" << "45" << false << "Command8" << true;
    QTest::newRow("120 start ignores the box") << Script{"Command6", "type:7", "Command9", "tick"} << "119" << "7" << false << "Command9" << true;
    QTest::newRow("letters show as typed") << Script{"type:abc", "Command7", "Command1"} << "abc" << "abc" << false << "Command1" << true;
    // Letters count as 0, so the ticks give -1 and then -2. No tick lands on 0, so the banner
    // stays hidden and the count goes on.
    QTest::newRow("letters count below zero") << Script{"type:abc", "Command7", "Command1", "ticks:2"} << "-2" << "abc" << false << "Command1" << true;

    // A choice while counting replaces the number and the start button but does not stop the
    // ticker; the next tick goes on from the new number, 90 to 89.
    QTest::newRow("90 SN while counting") << Script{"Command1", "ticks:30", "Command5"} << "90" << "" << false << "Command8" << true;
    QTest::newRow("90 SN while counting, next tick") << Script{"Command1", "ticks:30", "Command5", "tick"} << "89" << "" << false << "Command8" << true;
    QTest::newRow("typed choice while counting") << Script{"Command6", "Command9", "type:45", "Command7", "tick"} << "44" << "45" << false << "Command1" << true;
    QTest::newRow("empty typed choice while counting") << Script{"Command1", "tick", "Command7"} << "" << "" << false << "Command1" << true;
    // A blank display counts as 0, so one tick gives -1, not 59: the default of 60 belongs to the
    // start button and not to the tick.
    QTest::newRow("empty typed choice, next tick") << Script{"Command1", "tick", "Command7", "tick"} << "-1" << "" << false << "Command1" << true;
    // The counterpart of the rows above: a choice does not set a stopped ticker going.
    QTest::newRow("a choice while stopped stays stopped") << Script{"Command1", "Command2", "Command5"} << "90" << "" << false << "Command8" << false;

    QTest::newRow("DURDUR freezes") << Script{"Command1", "tick", "Command2"} << "59" << "" << false << "Command1" << false;
    QTest::newRow("DEVAM ETTİR goes on") << Script{"Command1", "tick", "Command2", "Command3", "tick"} << "58" << "" << false << "Command1" << true;

    // From 2, the ticks show 1 and then 0. Reaching 0 shows the banner and stops the ticker in the
    // same step.
    QTest::newRow("expiry") << Script{"type:2", "Command1", "ticks:2"} << "0" << "2" << true << "Command1" << false;
    // After expiry a typed choice changes the number but leaves the banner up, whereas the fixed
    // choices in the next rows take it down.
    QTest::newRow("typed choice after expiry keeps the banner") << Script{"type:1", "Command1", "tick", "type:45", "Command7"} << "45" << "45" << true << "Command1" << false;
    QTest::newRow("60 SN after expiry hides the banner") << Script{"type:1", "Command1", "tick", "Command4"} << "60" << "" << false << "Command1" << false;
    QTest::newRow("120 SN after expiry hides the banner") << Script{"type:1", "Command1", "tick", "Command6"} << "120" << "" << false << "Command9" << false;
    QTest::newRow("start hides the banner kept by a typed choice") << Script{"type:1", "Command1", "tick", "Command7", "Command1"} << "1" << "1" << false << "Command1" << true;
    // Resuming after expiry goes on from 0 to -1. The banner stays up and the ticker runs, so
    // going below zero does not count as a second expiry.
    QTest::newRow("DEVAM ETTİR after expiry goes below zero") << Script{"type:1", "Command1", "tick", "Command3", "tick"} << "-1" << "1" << true << "Command1" << true;
    // clang-format on
}

void SelectorWindowTest::scenarios() {
    QFETCH(Script, script);
    QFETCH(QString, display);
    QFETCH(QString, box);
    QFETCH(bool, banner);
    QFETCH(QString, startButton);
    QFETCH(bool, counting);

    PLAY(script);
    QCOMPARE(probe_->caption("Label1"), display);
    QCOMPARE(probe_->textBox("Text1").text(), box);
    QCOMPARE(probe_->shows("Label2"), banner);
    // Compares the joined names, so a leftover second start button fails the row too.
    QCOMPARE(visibleStartButton(*probe_), startButton);
    QCOMPARE(probe_->ticker().isActive(), counting);
}

// A choice while counting neither restarts the current second nor postpones the next tick.
void SelectorWindowTest::choosingLeavesTheRunningSecondAlone_data() {
    QTest::addColumn<Script>("choice");

    QTest::newRow("60 SN") << Script{"Command4"};
    QTest::newRow("90 SN") << Script{"Command5"};
    QTest::newRow("120 SN") << Script{"Command6"};
    QTest::newRow("typed choice") << Script{"type:45", "Command7"};
}

void SelectorWindowTest::choosingLeavesTheRunningSecondAlone() {
    QFETCH(Script, choice);

    // Long enough that a restarted timer, with about 1000 ms left, is easily told from a running
    // one with about 600 ms left.
    constexpr int waitMs = 400;
    QElapsedTimer sinceStart;
    PLAY(Script{"Command1"});
    // Started after the press, so the ticker has been running for at least as long as this clock
    // shows.
    sinceStart.start();
    QTest::qWait(waitMs);
    PLAY(choice);
    // Close to a full second the next tick may already have fired and begun a new interval, whose
    // remaining time would look like a restart. The row is skipped then, since a failure would
    // prove nothing.
    if (sinceStart.elapsed() >= 900) {
        QSKIP("the machine was too slow to tell a running second from a fresh one");
    }
    QVERIFY(probe_->ticker().isActive());
    // The limit is 1000 - 400 + 100 = 700 ms: the rest of the running second plus 100 ms of
    // tolerance. A choice that restarted the second would leave nearly 1000.
    QVERIFY2(probe_->ticker().remainingTime() <= 1000 - waitMs + 100,
             qPrintable(QString::number(probe_->ticker().remainingTime())));
}

// Hidden start buttons are passed over, and the keys go round to the first one again.
void SelectorWindowTest::tabOrder_data() {
    // The first name in a round is where the focus stands after the script, and each further name
    // is one press of Tab. The eight visible controls make nine entries, because the round ends
    // where it began.
    QTest::addColumn<Script>("script");
    QTest::addColumn<QStringList>("focusRound");

    // clang-format off
    QTest::newRow("at opening") << Script{}
        << QStringList{"Command1", "Command2", "Command3", "Command4", "Command5", "Command6", "Text1", "Command7", "Command1"};
    // Pressing Command5 moves the focus there, so the round starts at it. Command8 comes after
    // Command7, not in the place of the now hidden Command1.
    QTest::newRow("with Command8 showing") << Script{"Command5"}
        << QStringList{"Command5", "Command6", "Text1", "Command7", "Command8", "Command2", "Command3", "Command4", "Command5"};
    QTest::newRow("with Command9 showing") << Script{"Command6"}
        << QStringList{"Command6", "Text1", "Command7", "Command9", "Command2", "Command3", "Command4", "Command5", "Command6"};
    // clang-format on
}

void SelectorWindowTest::tabOrder() {
    QFETCH(Script, script);
    QFETCH(QStringList, focusRound);

    PLAY(script);
    QCOMPARE(focusedControl(), focusRound.first());
    // The first entry was compared before any Tab was pressed, so the loop begins with the second.
    for (const QString& next : focusRound.mid(1)) {
        PLAY(Script{"Tab"});
        QCOMPARE(focusedControl(), next);
    }
}

// The keys go to whichever control has the focus, so each row also states where the focus must end
// up.
void SelectorWindowTest::keyboard_data() {
    QTest::addColumn<Script>("keys");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("startButton");
    QTest::addColumn<bool>("counting");

    // From Command1 to Command5 ("90 SN"), and from there on to Command8.
    const Script fourTabs{"Tab", "Tab", "Tab", "Tab"};
    // clang-format off
    QTest::newRow("space at opening starts at 60") << Script{"Space"} << "Command1" << "60" << "Command1" << true;
    // Two tabs lead from Command1 to Command3. The space presses it, but with no count to resume
    // the display stays blank.
    QTest::newRow("space on DEVAM ETTİR before a start") << Script{"Tab", "Tab", "Space"} << "Command3" << "" << "Command1" << false;
    QTest::newRow("space on 90 SN") << fourTabs + Script{"Space"} << "Command5" << "90" << "Command8" << false;
    // The first space makes Command8 visible and so puts it in the tab order. Four more tabs pass
    // Command6, Text1 and Command7 and reach it; the second space starts at 90 and the tick gives
    // 89.
    QTest::newRow("space on 90 SN, then on its start") << fourTabs + Script{"Space"} + fourTabs + Script{"Space", "tick"} << "Command8" << "89" << "Command8" << true;
    // Filling the box by a script step leaves the focus on Command1, so the space starts the count
    // with the typed 45.
    QTest::newRow("typed, then space on SAYACI BAŞLAT") << Script{"type:45", "Space"} << "Command1" << "45" << "Command1" << true;
    // clang-format on
}

void SelectorWindowTest::keyboard() {
    QFETCH(Script, keys);
    QFETCH(QString, focus);
    QFETCH(QString, display);
    QFETCH(QString, startButton);
    QFETCH(bool, counting);

    PLAY(keys);
    QCOMPARE(focusedControl(), focus);
    QCOMPARE(probe_->caption("Label1"), display);
    QCOMPARE(visibleStartButton(*probe_), startButton);
    QCOMPARE(probe_->ticker().isActive(), counting);
}

// Typed markup is shown character for character: rendered as markup, "<b>7</b>" would be one
// bold 7, no wider than the 7 itself.
void SelectorWindowTest::typedMarkupShowsAsPlainText() {
    QLabel& display = probe_->label("Label1");
    // Must equal the display's text colour exactly, since spanOfColour counts only exact matches.
    const QColor textColour(0xFF0000);

    // The extra parentheses keep the macro from taking the comma inside the braces as the end of
    // its argument.
    PLAY((Script{"type:7", "Command7"}));
    // The width of a lone 7 is measured from the same label, so the comparison does not depend on
    // which font the machine provides.
    const int sevenWidth = spanOfColour(display.grab().toImage(), textColour);
    PLAY((Script{"type:<b>7</b>", "Command7"}));
    QCOMPARE(probe_->caption("Label1"), QStringLiteral("<b>7</b>"));
    QCOMPARE(probe_->textBox("Text1").text(), QStringLiteral("<b>7</b>"));
    // Without this, a display that painted no text in this colour would give 0, and the next check
    // would ask for hardly anything.
    QVERIFY(sevenWidth > 0);
    // Shown as plain text there are eight characters, well over twice the width of one; rendered
    // as markup the span would stay near that of a single 7.
    QVERIFY(spanOfColour(display.grab().toImage(), textColour) > 2 * sevenWidth);

    PLAY((Script{"Command1", "tick"}));
    // The text begins with "<" and not with a digit, so it counts as 0 and the tick gives -1. The
    // 7 inside is not picked out.
    QCOMPARE(probe_->caption("Label1"), QStringLiteral("-1"));
}

// Whatever is put into the box is shown, painted and counted without a crash or a hang.
void SelectorWindowTest::unusualTypedText_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("afterTwoTicks");

    // The largest finite double, written with 15 significant digits. Numbers beyond the range are
    // held at it, and two ticks leave it unchanged because subtracting 1 is far below the
    // precision of a double that large.
    const QString largest = QStringLiteral("1.79769313486232e+308");
    QTest::newRow("ten thousand nines") << QString(10000, QLatin1Char('9')) << largest;
    // Blanks between digits are passed over when the number is read: the 3000 nines form one huge
    // number. Reading only the first 9 would give 7 after two ticks.
    QTest::newRow("nines between blanks") << QStringLiteral("9 ").repeated(3000) << largest;
    QTest::newRow("exponent beyond a double") << QStringLiteral("1e999999999999") << largest;
    // Too small for a double, the number becomes 0, and two ticks make it -2, just as for text
    // without a leading number.
    QTest::newRow("exponent below a double") << QStringLiteral("1e-999999999999") << "-2";
    QTest::newRow("five thousand letters") << QString(5000, QLatin1Char('a')) << "-2";
    QTest::newRow("Turkish words") << QStringLiteral("ÇĞİŞÜ çğışü ").repeated(500) << "-2";
}

void SelectorWindowTest::unusualTypedText() {
    QFETCH(QString, typed);
    QFETCH(QString, afterTwoTicks);

    QLineEdit& box = probe_->textBox("Text1");
    box.setText(typed); // pasted: typing ten thousand keys would only slow the test
    PLAY(Script{"Command7"});
    // The caption must hold the whole text even where the label is far too narrow to show it.
    QCOMPARE(probe_->caption("Label1"), typed);
    // A correct caption alone does not prove that anything is visible, so the painted label is
    // searched for text pixels, both for the raw text and again after the ticks.
    QVERIFY(showsText(probe_->label("Label1")));
    PLAY((Script{"Command1", "ticks:2"}));
    QVERIFY(showsText(probe_->label("Label1")));
    QCOMPARE(probe_->caption("Label1"), afterTwoTicks);
    // Neither choosing, starting nor ticking may alter what was put in. The longest row has 10000
    // characters, below QLineEdit's default limit of 32767, so the box does not cut it by default.
    QCOMPARE(box.text(), typed);
}

// Provides the QApplication that widgets need before the first window is built.
QTEST_MAIN(SelectorWindowTest)
#include "SelectorWindowTest.moc"
