// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

class QAbstractButton;
class QLabel;
class QLineEdit;
class QTimer;
class QWidget;

// Reaches a shown window's widgets by their control names, as a user would see them.
class WindowProbe {
public:
    // The program's one top-level window, Form1.
    WindowProbe();

    [[nodiscard]] QWidget& form() const { return *form_; }
    [[nodiscard]] QLabel& label(const QString& name) const;
    [[nodiscard]] QAbstractButton& button(const QString& name) const;
    [[nodiscard]] QLineEdit& textBox(const QString& name) const;
    [[nodiscard]] QTimer& ticker() const;

    // A label's text; the count display's count.
    [[nodiscard]] QString caption(const QString& labelName) const;
    // Whether the widget shows on the window: its own flag, the window being shown.
    [[nodiscard]] bool shows(const QString& name) const;

    // Delivers one timer event to Timer1, as the event loop does once a second; false when the
    // ticker is not running, so that nothing is fired that would not fire.
    [[nodiscard]] bool fireTicker() const;
    // A left click at the centre of the button, as a user makes it.
    void click(const QString& buttonName) const;

    // Plays what the operator does, one step per entry, and stops at the first step that fails:
    //   "Command4"  a click on that button, which must be showing (only a shown button is clicked)
    //   "type:45"   the box Text1 emptied and the text typed into it ("type:" only empties it)
    //   "Tab"       the tab key, "Space" the space bar, pressed on the widget with the focus
    //   "tick"      one tick of the running ticker, "ticks:30" that many
    void play(const QStringList& script) const;

private:
    void playStep(const QString& step) const;
    void fireTicks(int count) const;

    QWidget* form_;
};

// Plays a script on the test's probe_; a failed step ends the test function, as QVERIFY does,
// which only a macro can do.
// NOLINTNEXTLINE(cppcoreguidelines-macro-usage)
#define PLAY(script)                                                                               \
    do {                                                                                           \
        probe_->play(script);                                                                      \
        if (QTest::currentTestFailed()) {                                                          \
            return;                                                                                \
        }                                                                                          \
    } while (false)
