// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fixedtimer/FixedTimerWindow.h"
#include "selector/SelectorWindow.h"
#include "support/WindowProbe.h"
#include "support/WindowServices.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <xcb/xproto.h>

#include <algorithm>
#include <cstdint>
#include <optional>

namespace {

using Script = QStringList;

// The keyboard's codes for the keys, as X11 numbers them; the filter tells a key by its code.
constexpr quint32 pageUpCode = 112;
constexpr quint32 pageDownCode = 117;
constexpr quint32 f5Code = 71;
constexpr quint32 f11Code = 95;

// A key as the platform delivers it: to the window with the focus, which hands it on to the focused
// widget.
void sendKey(QEvent::Type type, int key, quint32 scanCode, bool autoRepeat = false,
             QWindow* window = QGuiApplication::focusWindow()) {
    QKeyEvent event(type, key, Qt::NoModifier, scanCode, 0, 0, QString(), autoRepeat);
    QGuiApplication::sendEvent(window, &event);
}

void pressAndRelease(int key, quint32 scanCode, QWindow* window = QGuiApplication::focusWindow()) {
    sendKey(QEvent::KeyPress, key, scanCode, false, window);
    sendKey(QEvent::KeyRelease, key, scanCode, false, window);
}

// An X key event as it comes off the display connection, before Qt reads it: whether the program
// takes it out of the stream.
bool xKeyEventDropped(std::uint8_t type, quint32 keycode, std::uint32_t time) {
    xcb_key_press_event_t event{};
    event.response_type = type;
    event.detail = static_cast<xcb_keycode_t>(keycode);
    event.time = time;
    qintptr result = 0;
    return QAbstractEventDispatcher::instance()->filterNativeEvent(
        QByteArrayLiteral("xcb_generic_event_t"), &event, &result);
}

QWidget* audienceView() {
    const QWidgetList windows = QApplication::topLevelWidgets();
    const auto found = std::ranges::find_if(windows, [](const QWidget* window) {
        return window->objectName() == QLatin1String("audienceView");
    });
    return found != windows.end() ? *found : nullptr;
}

QString focusedControl() {
    const QWidget* focused = QApplication::focusWidget();
    return focused != nullptr ? focused->objectName() : QString();
}

} // namespace

class RemoteKeysTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup();

    void keysAgainstTheWindowsState_data();
    void keysAgainstTheWindowsState();
    void keysActFromTheDurationBoxAndLeaveIt();
    void keysActInTheAudienceView();
    void aHeldKeyIsOnePress();
    void xRepeatsOfTheProgramsKeysAreDropped();
    void theWindowsOwnHeldKeyReachesItOnce();
    void aFloodEndsAsItsNumberSays_data();
    void aFloodEndsAsItsNumberSays();

private:
    void open(bool selector);

    WindowServices services_;
    std::optional<fixedtimer::FixedTimerWindow> fixedTimer_;
    std::optional<selector::SelectorWindow> selector_;
    std::optional<WindowProbe> probe_;
};

void RemoteKeysTest::open(bool selector) {
    if (selector) {
        selector_.emplace(services_.services());
        selector_->show();
    } else {
        fixedTimer_.emplace(services_.services(), fixedtimer::peldoran);
        fixedTimer_->show();
    }
    probe_.emplace();
    QVERIFY(QTest::qWaitForWindowActive(&probe_->form()));
}

void RemoteKeysTest::cleanup() {
    probe_.reset();
    fixedTimer_.reset();
    selector_.reset();
}

// The window reached by the steps, the key pressed, and then the ticks: what the display shows and
// whether it counts. After the key, a tick tells a count that goes on from one started afresh.
void RemoteKeysTest::keysAgainstTheWindowsState_data() {
    QTest::addColumn<bool>("selector");
    QTest::addColumn<Script>("before");
    QTest::addColumn<int>("key");
    QTest::addColumn<Script>("after");
    QTest::addColumn<QString>("display");
    QTest::addColumn<bool>("counting");

    const bool fixed = false;
    const bool velborin = true;
    // clang-format off
    QTest::newRow("counting, PageUp: DURDUR") << fixed << Script{"tick"} << int{Qt::Key_PageUp} << Script{} << "59" << false;
    QTest::newRow("stopped, XF86Back: DEVAM ET") << fixed << Script{"tick", "Command2"} << int{Qt::Key_Back} << Script{"tick"} << "58" << true;
    QTest::newRow("expired, play/pause: DEVAM ET into overtime") << fixed << Script{"ticks:60"} << int{Qt::Key_MediaTogglePlayPause} << Script{"tick"} << "-1" << true;
    QTest::newRow("counting, PageDown: nothing") << fixed << Script{"tick"} << int{Qt::Key_PageDown} << Script{"tick"} << "58" << true;
    QTest::newRow("stopped, XF86Forward: BAŞTAN BAŞLA") << fixed << Script{"tick", "Command2"} << int{Qt::Key_Forward} << Script{} << "60" << true;
    QTest::newRow("expired, next: BAŞTAN BAŞLA") << fixed << Script{"ticks:60"} << int{Qt::Key_MediaNext} << Script{} << "60" << true;
    QTest::newRow("counting, stop: DURDUR") << fixed << Script{"tick"} << int{Qt::Key_MediaStop} << Script{} << "59" << false;
    QTest::newRow("stopped, stop: nothing") << fixed << Script{"tick", "Command2"} << int{Qt::Key_MediaStop} << Script{} << "59" << false;
    QTest::newRow("never started, PageUp: nothing") << velborin << Script{"Command5"} << int{Qt::Key_PageUp} << Script{} << "90" << false;
    QTest::newRow("never started, PageDown: the typed duration's start") << velborin << Script{"type:45"} << int{Qt::Key_PageDown} << Script{"tick"} << "44" << true;
    QTest::newRow("never started, PageDown: 90 SN's start") << velborin << Script{"Command5"} << int{Qt::Key_PageDown} << Script{"tick"} << "89" << true;
    QTest::newRow("stopped, PageDown: 120 SN's start") << velborin << Script{"Command6", "Command9", "tick", "Command2"} << int{Qt::Key_PageDown} << Script{} << "120" << true;
    QTest::newRow("stopped, PageUp: DEVAM ETTİR") << velborin << Script{"Command1", "tick", "Command2"} << int{Qt::Key_PageUp} << Script{"tick"} << "58" << true;
    // clang-format on
}

void RemoteKeysTest::keysAgainstTheWindowsState() {
    QFETCH(bool, selector);
    QFETCH(Script, before);
    QFETCH(int, key);
    QFETCH(Script, after);
    QFETCH(QString, display);
    QFETCH(bool, counting);

    open(selector);
    PLAY(before);
    pressAndRelease(key, 0);
    PLAY(after);
    QCOMPARE(probe_->caption(QStringLiteral("Label1")), display);
    QCOMPARE(probe_->ticker().isActive(), counting);
}

// Where the operator was typing, the keys act and the box keeps its text, its cursor and the focus.
void RemoteKeysTest::keysActFromTheDurationBoxAndLeaveIt() {
    open(true);
    PLAY(Script{"type:45"});
    QLineEdit& box = probe_->textBox(QStringLiteral("Text1"));
    box.setFocus();
    box.setCursorPosition(1);

    pressAndRelease(Qt::Key_PageDown, pageDownCode);
    QCOMPARE(probe_->caption(QStringLiteral("Label1")), QStringLiteral("45"));
    QVERIFY(probe_->ticker().isActive());
    pressAndRelease(Qt::Key_PageUp, pageUpCode);
    QVERIFY(!probe_->ticker().isActive());

    QCOMPARE(box.text(), QStringLiteral("45"));
    QCOMPARE(box.cursorPosition(), 1);
    QCOMPARE(focusedControl(), QStringLiteral("Text1"));
}

// The view is a window of its own, which the keys reach as they reach the operator's.
void RemoteKeysTest::keysActInTheAudienceView() {
    open(false);
    pressAndRelease(Qt::Key_F5, f5Code);
    QWidget* view = audienceView();
    QVERIFY(view != nullptr && view->isVisible());

    pressAndRelease(Qt::Key_PageUp, pageUpCode, view->windowHandle());
    QVERIFY(!probe_->ticker().isActive());
}

// Repeats as Qt marks them; and a key pressed again after its release went to a window that had
// gone meanwhile, which is a fresh press all the same.
void RemoteKeysTest::aHeldKeyIsOnePress() {
    open(false);
    sendKey(QEvent::KeyPress, Qt::Key_PageUp, pageUpCode);
    for (int repeat = 0; repeat < 5; ++repeat) {
        sendKey(QEvent::KeyRelease, Qt::Key_PageUp, pageUpCode, true);
        sendKey(QEvent::KeyPress, Qt::Key_PageUp, pageUpCode, true);
    }
    sendKey(QEvent::KeyRelease, Qt::Key_PageUp, pageUpCode);
    QVERIFY(!probe_->ticker().isActive());

    sendKey(QEvent::KeyPress, Qt::Key_PageUp, pageUpCode);
    QVERIFY(probe_->ticker().isActive());
    sendKey(QEvent::KeyPress, Qt::Key_PageUp, pageUpCode);
    QVERIFY(!probe_->ticker().isActive());
}

// Where Qt misses a repeat, the X server's own stamp tells it: a release and a press of one key at
// one time. Only the program's keys are taken out; a letter held in the box repeats as ever.
void RemoteKeysTest::xRepeatsOfTheProgramsKeysAreDropped() {
    constexpr std::uint8_t press = XCB_KEY_PRESS;
    constexpr std::uint8_t release = XCB_KEY_RELEASE;
    constexpr quint32 letterCode = 38;

    open(false);
    pressAndRelease(Qt::Key_PageUp, pageUpCode);
    QVERIFY(!probe_->ticker().isActive());
    QVERIFY(!xKeyEventDropped(release, pageUpCode, 1000));
    QVERIFY(xKeyEventDropped(press, pageUpCode, 1000));
    QVERIFY(!xKeyEventDropped(release, pageUpCode, 1040));
    QVERIFY(xKeyEventDropped(press, pageUpCode, 1040));
    // Released, and pressed again a hand's time later.
    QVERIFY(!xKeyEventDropped(release, pageUpCode, 1100));
    QVERIFY(!xKeyEventDropped(press, pageUpCode, 1300));

    QVERIFY(!xKeyEventDropped(release, letterCode, 2000));
    QVERIFY(!xKeyEventDropped(press, letterCode, 2000));
}

// F11 goes on to the window, which shows itself full screen, and its repeats do not: each would
// toggle full screen again.
void RemoteKeysTest::theWindowsOwnHeldKeyReachesItOnce() {
    open(false);
    sendKey(QEvent::KeyPress, Qt::Key_F11, f11Code);
    for (int repeat = 0; repeat < 5; ++repeat) {
        sendKey(QEvent::KeyRelease, Qt::Key_F11, f11Code, true);
        sendKey(QEvent::KeyPress, Qt::Key_F11, f11Code, true);
    }
    sendKey(QEvent::KeyRelease, Qt::Key_F11, f11Code);
    QVERIFY(probe_->form().windowState().testFlag(Qt::WindowFullScreen));
}

// However many presses come at once, each one counts, and the count changes only on ticks.
void RemoteKeysTest::aFloodEndsAsItsNumberSays_data() {
    QTest::addColumn<int>("presses");
    QTest::addColumn<bool>("counting");

    QTest::newRow("200: as before") << 200 << true;
    QTest::newRow("201: stopped") << 201 << false;
}

void RemoteKeysTest::aFloodEndsAsItsNumberSays() {
    QFETCH(int, presses);
    QFETCH(bool, counting);

    open(false);
    PLAY(Script{"tick"});
    for (int press = 0; press < presses; ++press) {
        pressAndRelease(Qt::Key_PageUp, pageUpCode);
    }
    QCOMPARE(probe_->ticker().isActive(), counting);
    QCOMPARE(probe_->caption(QStringLiteral("Label1")), QStringLiteral("59"));
}

QTEST_MAIN(RemoteKeysTest)
#include "RemoteKeysTest.moc"
