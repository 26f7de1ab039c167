// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "remote/KeyTable.h"

#include <QList>
#include <QTest>

#include <optional>

using remote::Button;
using remote::WindowState;

// The test columns carry their values through Qt's meta-type system, so both types are declared to
// it here. The macro has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(WindowState)
Q_DECLARE_METATYPE(std::optional<Button>)

namespace {

// The keys as the remotes send them.
const QList<int> toggleKeys{Qt::Key_PageUp, Qt::Key_Back, Qt::Key_MediaTogglePlayPause,
                            Qt::Key_MediaPlay, Qt::Key_MediaPause};
const QList<int> nextKeys{Qt::Key_PageDown, Qt::Key_Forward, Qt::Key_MediaNext};
// Kept apart from the toggle keys because it works one way: it stops a count but does not resume a
// stopped one.
const QList<int> stopKeys{Qt::Key_MediaStop};

} // namespace

// Tests the remote's lookup in its two steps: remoteKeyOf turns a Qt key code into a remote key or
// nothing, and buttonFor turns that key and the window's state into a button or nothing. No window
// is opened.
class KeyTableTest : public QObject {
    Q_OBJECT

private slots:
    void keys_data();
    void keys();
    void lettersAndTheWindowsOwnKeysAreNoRemoteKeys_data();
    void lettersAndTheWindowsOwnKeysAreNoRemoteKeys();
};

// One row for each row of the remote's table: the keys, the window's state, the button pressed.
void KeyTableTest::keys_data() {
    QTest::addColumn<QList<int>>("qtKeys");
    QTest::addColumn<WindowState>("state");
    QTest::addColumn<std::optional<Button>>("button");

    // A typed empty optional, because a streamed value must have exactly its column's type; a bare
    // std::nullopt would not match.
    const std::optional<Button> nothing;
    // clang-format off
    QTest::newRow("PageUp, XF86Back, play/pause: counting → DURDUR") << toggleKeys << WindowState::Counting << std::optional(Button::Stop);
    // Expiry has no state of its own in the table: an expired count is looked up as Stopped.
    QTest::newRow("PageUp, XF86Back, play/pause: stopped or expired → DEVAM ET") << toggleKeys << WindowState::Stopped << std::optional(Button::Resume);
    QTest::newRow("PageUp, XF86Back, play/pause: never started → nothing") << toggleKeys << WindowState::NeverStarted << nothing;
    QTest::newRow("PageDown, XF86Forward, next: counting → nothing") << nextKeys << WindowState::Counting << nothing;
    QTest::newRow("PageDown, XF86Forward, next: stopped or expired → BAŞTAN BAŞLA") << nextKeys << WindowState::Stopped << std::optional(Button::StartOver);
    QTest::newRow("PageDown, XF86Forward, next: never started → SAYACI BAŞLAT") << nextKeys << WindowState::NeverStarted << std::optional(Button::StartOver);
    QTest::newRow("stop: counting → DURDUR") << stopKeys << WindowState::Counting << std::optional(Button::Stop);
    QTest::newRow("stop: stopped → nothing") << stopKeys << WindowState::Stopped << nothing;
    QTest::newRow("stop: never started → nothing") << stopKeys << WindowState::NeverStarted << nothing;
    // clang-format on
}

void KeyTableTest::keys() {
    QFETCH(QList<int>, qtKeys);
    QFETCH(WindowState, state);
    QFETCH(std::optional<Button>, button);

    for (const int qtKey : qtKeys) {
        const std::optional<remote::RemoteKey> key = remote::remoteKeyOf(qtKey);
        // On failure this returns from the test, so the dereference below is reached only with a
        // value. The message gives the key in hexadecimal.
        QVERIFY2(key.has_value(), qPrintable(QString::number(qtKey, 16)));
        QCOMPARE(remote::buttonFor(*key, state), button);
    }
}

// A remote's "." and "b" arrive as letters on the Turkish layouts, and the windows handle their
// own keys.
void KeyTableTest::lettersAndTheWindowsOwnKeysAreNoRemoteKeys_data() {
    QTest::addColumn<int>("qtKey");

    // The braces turn the enumerator into an int, the type the column was declared with.
    QTest::newRow("b") << int{Qt::Key_B};
    QTest::newRow(".") << int{Qt::Key_Period};
    QTest::newRow("ç") << int{Qt::Key_Ccedilla};
    QTest::newRow("space") << int{Qt::Key_Space};
    QTest::newRow("Enter") << int{Qt::Key_Return};
    QTest::newRow("F5") << int{Qt::Key_F5};
    QTest::newRow("Esc") << int{Qt::Key_Escape};
}

void KeyTableTest::lettersAndTheWindowsOwnKeysAreNoRemoteKeys() {
    QFETCH(int, qtKey);

    QCOMPARE(remote::remoteKeyOf(qtKey), std::nullopt);
}

QTEST_APPLESS_MAIN(KeyTableTest)
#include "KeyTableTest.moc"
