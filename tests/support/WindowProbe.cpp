// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WindowProbe.h"

#include "forms/CountLabel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>
#include <QWidget>

namespace {

QWidget* findForm() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String("Form1")) {
            return widget;
        }
    }
    // qFatal does not return, so no value is needed after it.
    qFatal("no window named Form1");
}

// Finds a child at any depth, hidden or not, by type and name together. A name that belongs to
// another type therefore also aborts the test program.
template <typename Widget> Widget& child(QWidget& form, const QString& name) {
    auto* widget = form.findChild<Widget*>(name);
    if (widget == nullptr) {
        qFatal("no widget named %s", qPrintable(name));
    }
    return *widget;
}

} // namespace

WindowProbe::WindowProbe() : form_(findForm()) {}

QLabel& WindowProbe::label(const QString& name) const {
    return child<QLabel>(*form_, name);
}

QAbstractButton& WindowProbe::button(const QString& name) const {
    return child<QAbstractButton>(*form_, name);
}

QLineEdit& WindowProbe::textBox(const QString& name) const {
    return child<QLineEdit>(*form_, name);
}

QTimer& WindowProbe::ticker() const {
    return child<QTimer>(*form_, QStringLiteral("Timer1"));
}

QString WindowProbe::caption(const QString& labelName) const {
    const QLabel& shown = label(labelName);
    // A CountLabel is asked for its count, and a plain label for its text.
    const auto* count = qobject_cast<const forms::CountLabel*>(&shown);
    return count != nullptr ? count->count() : shown.text();
}

bool WindowProbe::shows(const QString& name) const {
    return child<QWidget>(*form_, name).isVisible();
}

bool WindowProbe::fireTicker() const {
    QTimer& timer = ticker();
    if (!timer.isActive()) {
        return false;
    }
    // QTimer emits its timeout only for an event that carries its own id. sendEvent delivers it at
    // once, so the slots have run before this returns.
    QTimerEvent event(timer.timerId());
    QApplication::sendEvent(&timer, &event);
    return true;
}

void WindowProbe::click(const QString& buttonName) const {
    QAbstractButton& target = button(buttonName);
    QTest::mouseClick(&target, Qt::LeftButton, {}, target.rect().center());
}

void WindowProbe::play(const QStringList& script) const {
    for (const QString& step : script) {
        playStep(step);
        // A failed QVERIFY2 returns from the function it stands in, so play has to look for the
        // failure itself to stop the remaining steps.
        if (QTest::currentTestFailed()) {
            return;
        }
    }
}

void WindowProbe::playStep(const QString& step) const {
    if (step.startsWith(QLatin1String("type:"))) {
        QLineEdit& box = textBox(QStringLiteral("Text1"));
        // The step replaces the text rather than adding to it, so "type:" with nothing after it
        // empties the box.
        box.clear();
        QTest::keyClicks(&box, step.mid(5));
    } else if (step == QLatin1String("tick")) {
        fireTicks(1);
    } else if (step.startsWith(QLatin1String("ticks:"))) {
        fireTicks(step.mid(6).toInt());
    } else if (step == QLatin1String("Tab") || step == QLatin1String("Space")) {
        QWidget* focused = QApplication::focusWidget();
        QVERIFY2(focused != nullptr, "nothing has the focus");
        QTest::keyClick(focused, step == QLatin1String("Tab") ? Qt::Key_Tab : Qt::Key_Space);
    } else {
        // Any other step is a button's name. The check stops a script from pressing a start button
        // that is hidden behind its stack.
        QVERIFY2(shows(step), qPrintable(step + " is not showing"));
        click(step);
    }
}

void WindowProbe::fireTicks(int count) const {
    for (int i = 0; i < count; ++i) {
        // A tick on a stopped ticker fails the test, so "ticks:3" from a count of 2 fails at the
        // third.
        QVERIFY2(fireTicker(), "the ticker is not running");
    }
}
