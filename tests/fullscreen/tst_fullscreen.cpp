// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "forms/Form.h"
#include "support/OnMonitors.h"
#include "support/WindowProbe.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <cmath>
#include <vector>

namespace {

// Takes one window into full screen and back on simulated monitors and checks its geometry, fonts,
// borders, focus and signals. Window builds and shows the design, WindowProbe finds the widgets,
// and expected() works out from a design rectangle, a factor and a margin where each must sit.
// Tests switch through the window state itself or through key events sent to the focus widget.
// Window changes settle in the event loop, so state and geometry are mostly awaited with QTRY
// macros before the rest is compared.
constexpr forms::FontDesign labelFont{"DejaVu Sans", 24};
constexpr forms::FontDesign buttonFont{"DejaVu Sans", 13.5};
constexpr forms::FontDesign boxFont{"DejaVu Sans", 12};

// The design, 400 x 200 pixels at 96 dpi, and where each widget sits in it in pixels.
const QSize designSize(400, 200);
// These are the twips in Window divided by 15, so the two must change together: 300, 300, 3000,
// 1500 gives 20, 20, 200, 100.
const QRect label1(20, 20, 200, 100);
const QRect command1(240, 20, 120, 60);
const QRect command2(240, 100, 120, 60);
const QRect text1(20, 140, 200, 40);

// The form is declared first because the widget members are made from it in their initialisers.
struct Window {
    forms::Form form{{"form", {6000, 3000}}};
    forms::Label label = form.addLabel({"Label1",
                                        "7",
                                        {300, 300, 3000, 1500},
                                        {0xFF0000},
                                        {},
                                        labelFont,
                                        forms::Alignment::Centre,
                                        true});
    forms::CommandButton withFont =
        form.addCommandButton({"Command1", "A", {3600, 300, 1800, 900}, {0x00FFFF}, buttonFont});
    // With an empty font design the button uses the application's font, so its expected size is
    // read at run time.
    forms::CommandButton withWindowFont =
        form.addCommandButton({"Command2", "B", {3600, 1500, 1800, 900}, {0x00FFFF}, {}});
    forms::TextBox box = form.addTextBox({"Text1", {300, 2100, 3000, 600}, boxFont});
    // Holds each reported state in order; comparing the whole list catches a repeated signal as
    // well as a lost one.
    std::vector<bool> changes;

    Window() {
        form.setTabOrder({box, withFont, withWindowFont});
        // Connected before show(), so a change reported while the window opens would be recorded
        // too.
        QObject::connect(&form, &forms::Form::fullScreenChanged, &form,
                         [this](bool fullScreen) { changes.push_back(fullScreen); });
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&WindowProbe().form()));
    }
};

// Widgets sit in a client area inside the window, so geometry() alone would leave out the margin
// around it.
QRect onWindow(const QWidget& widget) {
    return {widget.mapTo(widget.window(), QPoint(0, 0)), widget.size()};
}

QRect expected(const QRect& design, double factor, QPoint margin) {
    const auto at = [factor](int length) { return static_cast<int>(std::lround(length * factor)); };
    return QRect(QPoint(at(design.left()), at(design.top())),
                 QPoint(at(design.left() + design.width()) - 1,
                        at(design.top() + design.height()) - 1))
        .translated(margin);
}

// The offscreen platform's monitors, side by side, one for each row of the scale table; the
// first is where windows open.
constexpr auto monitors = R"({"windowFrameMargins": false, "screens": [
    {"name": "1920 x 1080", "x": 0, "y": 0, "width": 1920, "height": 1080},
    {"name": "3840 x 2160", "x": 1920, "y": 0, "width": 3840, "height": 2160},
    {"name": "portrait", "x": 5760, "y": 0, "width": 1000, "height": 1600},
    {"name": "as high as the design", "x": 6760, "y": 0, "width": 1000, "height": 200},
    {"name": "smaller than the design", "x": 7760, "y": 0, "width": 300, "height": 300}]})";

// Returns null if no monitor has the name, which the caller must check.
QScreen* monitorNamed(const QString& name) {
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->name() == name) {
            return screen;
        }
    }
    return nullptr;
}

// Goes to the focus widget rather than the window, so the window has to act on a key that a child
// receives first. Some widget must have focus.
void pressKey(Qt::Key key) {
    QTest::keyClick(QApplication::focusWidget(), key);
}

// A key held down as the X server repeats it: the press, then for each repeat a release and a
// press both marked as repeated, then the release.
void holdKey(Qt::Key key, int repeats) {
    // Looked up once, so the whole sequence reaches one widget even if a switch were to move the
    // focus.
    QWidget* focus = QApplication::focusWidget();
    const auto send = [focus, key](QEvent::Type type, bool repeated) {
        QKeyEvent event(type, key, Qt::NoModifier, QString(), repeated);
        QApplication::sendEvent(focus, &event);
    };
    send(QEvent::KeyPress, false);
    for (int repeat = 0; repeat < repeats; ++repeat) {
        send(QEvent::KeyRelease, true);
        send(QEvent::KeyPress, true);
    }
    send(QEvent::KeyRelease, false);
}

} // namespace

class FullScreenTest : public QObject {
    Q_OBJECT

private slots:
    void wholeWindowScalesToFit_data();
    void wholeWindowScalesToFit();
    void leavingGivesTheWindowBack_data();
    void leavingGivesTheWindowBack();
    void switchingKeepsTheTextBoxAndFocus();
    void escapeOutsideFullScreenIsTheBoxs();
    void pressesEndInTheStateTheirCountSays_data();
    void pressesEndInTheStateTheirCountSays();
};

// The factor is the smaller of width / 400 and height / 200, and the margin is half of what is
// left over. For 1920 x 1080 that is min(4.8, 5.4) = 4.8; the client area is 960 high, leaving
// (1080 - 960) / 2 = 60 above it. Row names must match the monitor names, since the test finds its
// monitor by the row's tag.
void FullScreenTest::wholeWindowScalesToFit_data() {
    QTest::addColumn<double>("factor");
    QTest::addColumn<QPoint>("margin");
    QTest::addColumn<int>("lineWidth");
    QTest::newRow("1920 x 1080") << 4.8 << QPoint(0, 60) << 5;
    QTest::newRow("3840 x 2160") << 9.6 << QPoint(0, 120) << 10;
    // A border of 2.5 pixels rounds up to 3.
    QTest::newRow("portrait") << 2.5 << QPoint(0, 550) << 3;
    // The one row where height decides: 200 / 200 = 1 is less than 1000 / 400 = 2.5, so the margin
    // is at the sides.
    QTest::newRow("as high as the design") << 1.0 << QPoint(300, 0) << 1;
    QTest::newRow("smaller than the design") << 0.75 << QPoint(0, 75) << 1;
}

// The same window on a denser screen: every rectangle, font and border by one factor, the client
// area centred, on the monitor that holds the window. The scale follows the window's state, here
// set as a window manager's own full-screen action would.
void FullScreenTest::wholeWindowScalesToFit() {
    QFETCH(double, factor);
    QFETCH(QPoint, margin);
    QFETCH(int, lineWidth);
    const QScreen* monitor = monitorNamed(QString::fromUtf8(QTest::currentDataTag()));
    QVERIFY(monitor != nullptr);
    Window window;
    const WindowProbe probe;
    const double windowPoints = QApplication::font().pointSizeF();
    probe.form().move(monitor->geometry().topLeft());
    // The window must have arrived on the monitor before it goes full screen, or it could fill the
    // one it came from.
    QTRY_COMPARE(probe.form().screen(), monitor);
    probe.form().showFullScreen();
    QTRY_COMPARE(probe.form().geometry(), monitor->geometry());
    QVERIFY(probe.form().isFullScreen());

    const QLabel& label = probe.label(QStringLiteral("Label1"));
    QCOMPARE(onWindow(label), expected(label1, factor, margin));
    QCOMPARE(onWindow(probe.button(QStringLiteral("Command1"))),
             expected(command1, factor, margin));
    QCOMPARE(onWindow(probe.button(QStringLiteral("Command2"))),
             expected(command2, factor, margin));
    QCOMPARE(onWindow(probe.textBox(QStringLiteral("Text1"))), expected(text1, factor, margin));
    // The label's parent is the client area, which must be the whole design scaled and centred.
    QCOMPARE(onWindow(*label.parentWidget()), expected(QRect({0, 0}, designSize), factor, margin));

    QCOMPARE(label.font().pointSizeF(), 24 * factor);
    QCOMPARE(probe.button(QStringLiteral("Command1")).font().pointSizeF(), 13.5 * factor);
    QCOMPARE(probe.button(QStringLiteral("Command2")).font().pointSizeF(), windowPoints * factor);
    QCOMPARE(probe.textBox(QStringLiteral("Text1")).font().pointSizeF(), 12 * factor);
    QCOMPARE(label.lineWidth(), lineWidth);
    // The button's edge as thick as the label's border, the face right inside it.
    QAbstractButton& button = probe.button(QStringLiteral("Command1"));
    const QImage face = button.grab().toImage();
    const int middle = face.height() / 2;
    // The middle row avoids the corners. At 4.8 the edge fills columns 0 to 4 and the face starts
    // at column 5.
    QCOMPARE(face.pixel(lineWidth - 1, middle), button.palette().color(QPalette::Shadow).rgb());
    QCOMPARE(face.pixel(lineWidth, middle), QColor(0x00, 0xFF, 0xFF).rgb());
    QCOMPARE(window.changes, std::vector<bool>{true});
}

void FullScreenTest::leavingGivesTheWindowBack_data() {
    QTest::addColumn<bool>("maximised");
    QTest::newRow("normal") << false;
    QTest::newRow("maximised") << true;
}

void FullScreenTest::leavingGivesTheWindowBack() {
    QFETCH(bool, maximised);
    Window window;
    const WindowProbe probe;
    QWidget& form = probe.form();
    // Away from the monitor's corner, so that a window put back at the origin would be noticed.
    form.move(50, 40);
    if (maximised) {
        form.showMaximized();
    }
    // One condition for both rows: wait until maximising has changed the size, or until the normal
    // window has its design size. Only then is the geometry worth remembering.
    QTRY_COMPARE(form.size() != designSize, maximised);
    const QRect before = form.geometry();
    const double windowPoints = QApplication::font().pointSizeF();

    pressKey(Qt::Key_F11);
    QTRY_VERIFY(form.isFullScreen());
    // Without this wait the later checks could pass on a label that had never been scaled.
    QTRY_VERIFY(probe.label(QStringLiteral("Label1")).geometry() != label1);
    pressKey(Qt::Key_F11);
    QTRY_VERIFY(!form.isFullScreen());

    QTRY_COMPARE(form.geometry(), before);
    QCOMPARE(form.isMaximized(), maximised);
    const QLabel& label = probe.label(QStringLiteral("Label1"));
    // The client area fills the window again without a margin. When maximised it is larger than
    // the design, yet the widgets stay at their design places and sizes.
    QCOMPARE(label.parentWidget()->geometry(), form.rect());
    QCOMPARE(label.geometry(), label1);
    QCOMPARE(probe.button(QStringLiteral("Command2")).geometry(), command2);
    QCOMPARE(label.font().pointSizeF(), 24.0);
    QCOMPARE(probe.button(QStringLiteral("Command2")).font().pointSizeF(), windowPoints);
    QCOMPARE(label.lineWidth(), 1);
    QCOMPARE(window.changes, (std::vector<bool>{true, false}));
}

void FullScreenTest::switchingKeepsTheTextBoxAndFocus() {
    Window window;
    const WindowProbe probe;
    QVERIFY(QTest::qWaitForWindowActive(&probe.form()));
    QLineEdit& box = probe.textBox(QStringLiteral("Text1"));
    QTest::keyClicks(&box, QStringLiteral("12345"));
    // Selects "234" and leaves the cursor behind it, at 4.
    box.setSelection(1, 3);
    QCOMPARE(QApplication::focusWidget(), &box);

    // F11 enters and Escape leaves. The box is checked right after each key, without waiting, so
    // focus, text and selection may not be lost even briefly.
    for (const Qt::Key key : {Qt::Key_F11, Qt::Key_Escape}) {
        pressKey(key);
        QCOMPARE(QApplication::focusWidget(), &box);
        QCOMPARE(box.text(), QStringLiteral("12345"));
        QCOMPARE(box.selectedText(), QStringLiteral("234"));
        QCOMPARE(box.cursorPosition(), 4);
    }
    QTRY_VERIFY(!probe.form().isFullScreen());
    QCOMPARE(window.changes, (std::vector<bool>{true, false}));
    // The box comes first in the tab order though it was added last, so reaching Command1 shows
    // that the order survived both switches.
    pressKey(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), &probe.button(QStringLiteral("Command1")));
}

// Outside full screen Esc is not the window's: the box keeps its text and the window its state.
void FullScreenTest::escapeOutsideFullScreenIsTheBoxs() {
    Window window;
    const WindowProbe probe;
    QLineEdit& box = probe.textBox(QStringLiteral("Text1"));
    box.setFocus();
    QTest::keyClicks(&box, QStringLiteral("45"));
    QTest::keyClick(&box, Qt::Key_Escape);
    QCOMPARE(box.text(), QStringLiteral("45"));
    QVERIFY(!probe.form().isFullScreen());
    // An empty list also rules out a quick switch there and back, which the final state would
    // hide.
    QVERIFY(window.changes.empty());
}

void FullScreenTest::pressesEndInTheStateTheirCountSays_data() {
    QTest::addColumn<int>("presses");
    QTest::addColumn<int>("repeats"); // of each press, while the key is held
    QTest::newRow("one") << 1 << 0;
    QTest::newRow("two") << 2 << 0;
    QTest::newRow("forty-nine") << 49 << 0;
    QTest::newRow("fifty") << 50 << 0;
    // Taken as presses, the 31 repeats would make 32, an even count that ends in the normal window
    // instead of full screen.
    QTest::newRow("held for a second") << 1 << 31;
    // Here the repeats would turn 3 presses into 6, again the wrong parity.
    QTest::newRow("three held briefly") << 3 << 1;
}

// Only presses count: a held key's repeats, taken as presses, would end in the other state.
void FullScreenTest::pressesEndInTheStateTheirCountSays() {
    QFETCH(int, presses);
    QFETCH(int, repeats);
    Window window;
    const WindowProbe probe;
    QVERIFY(QApplication::focusWidget() != nullptr);
    // Nothing waits between presses, so a press may arrive before the previous switch has settled
    // and must still count.
    for (int press = 0; press < presses; ++press) {
        holdKey(Qt::Key_F11, repeats);
    }
    const bool fullScreen = presses % 2 == 1;
    QTRY_COMPARE(probe.form().isFullScreen(), fullScreen);
    // The scale has to end up matching the window's state, not just the state itself be right.
    QTRY_COMPARE(probe.label(QStringLiteral("Label1")).geometry() != label1, fullScreen);
}

// Replaces QTEST_MAIN, which takes just the test class and has no place for the monitor list.
int main(int argc, char** argv) {
    return runOnMonitors<FullScreenTest>(monitors, argc, argv);
}
#include "tst_fullscreen.moc"
