// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The floor the timers are measured against: the least a Qt Widgets program pays to show a large
// number and change it once a second with a beep. One window, one 120 pt label, one precise
// 1000 ms timer that sounds the alert on every tick, through the same alert as the timers (the
// sound theme through the sound server, the X bell where none answers), so that the sound costs
// the floor what it costs them. With "--idle" the timer is never started: a bare idle Qt window.
#include "alert/Alert.h"

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include <string_view>

namespace {
constexpr int countPoints = 120;
constexpr int tickMs = 1000;
constexpr int startCount = 60;
constexpr QSize windowSize{373, 381}; // the fixed-duration window's client area at 96 dpi
} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    alert::Alert alert;
    const bool idle = argc > 1 && std::string_view(argv[1]) == "--idle";

    QWidget window;
    window.resize(windowSize);
    QLabel label(QString::number(startCount), &window);
    QFont font = label.font();
    font.setPointSize(countPoints);
    label.setFont(font);
    label.setAlignment(Qt::AlignCenter);
    label.setGeometry(window.rect());

    int count = startCount;
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &label, [&count, &label, &alert] {
        label.setNum(--count);
        alert.sound();
    });
    if (!idle) {
        timer.start(tickMs);
    }
    window.show();
    return QApplication::exec();
}
