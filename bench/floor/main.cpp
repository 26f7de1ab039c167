// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

// The floor the timers are measured against: the least a Qt Widgets program pays to show a large
// number and change it once a second with a beep. One window, one 120 pt label, one precise
// 1000 ms timer that sounds the alert on every tick, through the same alert as the timers (the
// sound theme through the sound server, the X bell where none answers), so that the sound costs
// the floor what it costs them.
//
//   --idle      the timer is never started: a bare idle Qt window.
//   --warnings  the alert sounds only from 9 down to 0, as the fixed timers warn.
//   --audience  a second top-level, a bare label of the same number in the count display's face
//               and colours, at the size the view fits it to, full screen on a monitor that does
//               not hold the window: the least a second, monitor-sized view of the count costs.
#include "alert/Alert.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QPalette>
#include <QScreen>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <memory>

namespace {
constexpr int countPoints = 120;
constexpr int tickMs = 1000;
constexpr int startCount = 60;
constexpr int lastWarning = 9;
constexpr QSize windowSize{373, 381}; // the fixed-duration window's client area at 96 dpi
// The count display's look in the fixed timers' window table.
const QStringList countFaces{"Verdana", "DejaVu Sans"};
constexpr QRgb countFace = 0xFF0000;
constexpr QRgb countDigits = 0x0000FF;
constexpr int probePixels = 1000; // a size to measure the text at, then scaled
const QString digits = QStringLiteral("0123456789");
constexpr double sideMargin = 0.03;
constexpr double topMargin = 0.05;

struct Options {
    bool idle = false;
    bool warningsOnly = false;
    bool audience = false;
};

Options readOptions(const QStringList& arguments) {
    return {.idle = arguments.contains("--idle"),
            .warningsOnly = arguments.contains("--warnings"),
            .audience = arguments.contains("--audience")};
}

// The monitor for the audience label: one that does not hold the window's corner (so neither the
// window's own monitor nor one of the whole X screen), else the window's.
QScreen* audienceScreen(const QWidget& window) {
    const QPoint corner = window.geometry().topLeft();
    const QList<QScreen*> screens = QGuiApplication::screens();
    const auto apart = std::find_if(screens.cbegin(), screens.cend(), [corner](const QScreen* s) {
        return !s->geometry().contains(corner);
    });
    return apart != screens.cend() ? *apart : window.screen();
}

// The pixel size at which the text's advance and its digits' height fill the room as far as they
// fit, in either direction: the size the audience view gives the same text on the same monitor.
int fillingPixelSize(QFont font, const QString& text, const QSize& room) {
    font.setPixelSize(probePixels);
    const QFontMetrics metrics(font);
    const double scale =
        std::min(static_cast<double>(room.width()) / metrics.horizontalAdvance(text),
                 static_cast<double>(room.height()) / metrics.tightBoundingRect(digits).height());
    return static_cast<int>(probePixels * scale);
}

// The monitor less the margin the audience view leaves round its text, where a projector may crop.
QSize textRoom(const QSize& monitor) {
    return {static_cast<int>(monitor.width() * (1 - 2 * sideMargin)),
            static_cast<int>(monitor.height() * (1 - 2 * topMargin))};
}

std::unique_ptr<QLabel> makeAudienceLabel(const QWidget& window) {
    auto label = std::make_unique<QLabel>(QString::number(startCount));
    QScreen* screen = audienceScreen(window);
    QFont font;
    font.setFamilies(countFaces);
    font.setBold(true);
    font.setPixelSize(fillingPixelSize(font, label->text(), textRoom(screen->geometry().size())));
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, QColor(countFace));
    palette.setColor(QPalette::WindowText, QColor(countDigits));
    label->setPalette(palette);
    label->setAutoFillBackground(true);
    label->setScreen(screen);
    // Without a window manager nothing makes a full-screen window the monitor's size.
    label->setGeometry(screen->geometry());
    return label;
}
} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    alert::Alert alert;
    const Options options = readOptions(QApplication::arguments());

    QWidget window;
    window.resize(windowSize);
    QLabel label(QString::number(startCount), &window);
    QFont font = label.font();
    font.setPointSize(countPoints);
    label.setFont(font);
    label.setAlignment(Qt::AlignCenter);
    label.setGeometry(window.rect());
    window.show();
    const std::unique_ptr<QLabel> audience = options.audience ? makeAudienceLabel(window) : nullptr;
    if (audience) {
        audience->showFullScreen();
    }

    int count = startCount;
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &label, [&] {
        const QString text = QString::number(--count);
        label.setText(text);
        if (audience) {
            audience->setText(text);
        }
        if (!options.warningsOnly || (count >= 0 && count <= lastWarning)) {
            alert.sound();
        }
    });
    if (!options.idle) {
        timer.start(tickMs);
    }
    return QApplication::exec();
}
