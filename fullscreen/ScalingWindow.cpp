// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fullscreen/ScalingWindow.h"

#include "fullscreen/ScaleFit.h"
#include "fullscreen/WindowManager.h"

#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QScreen>
#include <QWindow>
#include <cmath>

namespace fullscreen {

namespace {

// The window manager answers a full-screen request asynchronously, and Qt takes each answer as the
// window's state when it comes. A press this soon after the one before is taken to build on what
// that press asked for, not on an answer that may still be the one to a press before it.
constexpr qint64 answerWaitMs = 1000;

QSize scaledSize(const QSize& design, double factor) {
    return {static_cast<int>(std::lround(design.width() * factor)),
            static_cast<int>(std::lround(design.height() * factor))};
}

bool isFullScreenKey(const QKeyEvent& event) {
    return (event.key() == Qt::Key_F11 && event.modifiers() == Qt::NoModifier) ||
           event.matches(QKeySequence::FullScreen);
}

} // namespace

ScalingWindow::ScalingWindow(const QSize& clientSize, Qt::WindowFlags flags)
    : QWidget(nullptr, flags), designSize_(clientSize), client_(new QWidget(this)) {
    client_->setObjectName(QStringLiteral("clientArea"));
    resize(clientSize);
    const auto watch = [this](const QScreen* monitor) {
        connect(monitor, &QScreen::geometryChanged, this, &ScalingWindow::followMonitor);
    };
    for (const QScreen* monitor : QGuiApplication::screens()) {
        watch(monitor);
    }
    connect(qGuiApp, &QGuiApplication::screenAdded, this, watch);
    // Queued: Qt moves the windows of a monitor that has gone once everyone has heard of it.
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, &ScalingWindow::followMonitor,
            Qt::QueuedConnection);
}

void ScalingWindow::place(QWidget& widget, const QRect& design) {
    const auto* frame = qobject_cast<QFrame*>(&widget);
    placed_.push_back(
        {&widget, design,
         widget.testAttribute(Qt::WA_SetFont) ? std::optional(widget.font()) : std::nullopt,
         frame != nullptr ? frame->lineWidth() : 0});
    widget.setGeometry(scaled(design, factor_));
}

void ScalingWindow::toggleFullScreen() {
    askFullScreen(!fullScreenAsked());
}

void ScalingWindow::keyPressEvent(QKeyEvent* event) {
    const std::optional<bool> asked = fullScreenAskedBy(*event);
    if (!asked) {
        QWidget::keyPressEvent(event);
    } else if (!event->isAutoRepeat()) {
        askFullScreen(*asked);
    }
}

// The window's own keys and the full-screen state each asks for; none for a key that is not the
// window's. A held key is one press: its repeats are the window's too, and ask nothing.
std::optional<bool> ScalingWindow::fullScreenAskedBy(const QKeyEvent& event) const {
    if (isFullScreenKey(event)) {
        return !fullScreenAsked();
    }
    if (event.key() == Qt::Key_Escape && fullScreenAsked()) {
        return false;
    }
    return std::nullopt;
}

void ScalingWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    applyScale();
}

void ScalingWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) {
        applyScale();
    }
}

bool ScalingWindow::fullScreenAsked() const {
    if (sinceAsked_.isValid() && !sinceAsked_.hasExpired(answerWaitMs)) {
        return lastAsked_;
    }
    return isFullScreen();
}

// Only the full-screen state changes, so that leaving gives back a maximised window maximised
// and a normal one at its size and place.
void ScalingWindow::askFullScreen(bool fullScreen) {
    const bool answerPending = sinceAsked_.isValid() && !sinceAsked_.hasExpired(answerWaitMs);
    lastAsked_ = fullScreen;
    sinceAsked_.start();
    if (fullScreen && !isFullScreen()) {
        // What the window gives itself back if it leaves full screen with nothing else to do it,
        // as when the window manager has gone meanwhile: a maximised one keeps its size.
        windowedGeometry_ = geometry();
    }
    switch (whoShowsFullScreen()) {
    case FullScreenBy::WindowManager:
        askWindowManagerFullScreen(*this, fullScreen);
        break;
    case FullScreenBy::WindowItself:
        coverMonitor(fullScreen);
        break;
    case FullScreenBy::Platform:
        askPlatform(fullScreen, answerPending);
        break;
    }
}

// Qt asks the platform only for a state that differs from the one it last heard of.
void ScalingWindow::askPlatform(bool fullScreen, bool answerPending) {
    const Qt::WindowStates states = windowState();
    if (states.testFlag(Qt::WindowFullScreen) == fullScreen && answerPending) {
        // A late answer shows the state asked for now, while the opposite request of the press
        // before may still be on its way: ask for both, so that the last request is this one.
        setWindowState(states ^ Qt::WindowFullScreen);
    }
    setWindowState(windowState().setFlag(Qt::WindowFullScreen, fullScreen));
}

// Where nothing on the display shows windows full screen, the window covers its monitor itself.
// Qt takes a new geometry as leaving full screen, so the geometry comes before the state on the
// way in and after it on the way out.
void ScalingWindow::coverMonitor(bool fullScreen) {
    if (fullScreen) {
        setGeometry(screen()->geometry());
        setWindowState(windowState() | Qt::WindowFullScreen);
    } else {
        setWindowState(windowState() & ~Qt::WindowFullScreen);
        setGeometry(windowedGeometry());
    }
    keepFullScreenState(*this, fullScreen);
}

// Where the window went full screen by the window manager's own action, it has not seen its
// place, and a place on a monitor that has gone since is none: then the design size it opens at,
// in the middle of its monitor.
QRect ScalingWindow::windowedGeometry() const {
    if (windowedGeometry_.isValid() &&
        QGuiApplication::screenAt(windowedGeometry_.center()) != nullptr) {
        return windowedGeometry_;
    }
    const QRect monitor = screen()->geometry();
    return centred(designSize_, monitor.size()).translated(monitor.topLeft());
}

// A window covering its monitor itself follows the monitor's geometry, as a window manager would
// re-fit it; once its monitor has gone, it covers the one Qt has put it on.
void ScalingWindow::followMonitor() {
    if (isFullScreen() && whoShowsFullScreen() == FullScreenBy::WindowItself) {
        // The native window's geometry, which keeps the full-screen state, where the widget's
        // own would take the move as leaving full screen.
        windowHandle()->setGeometry(screen()->geometry());
    }
}

void ScalingWindow::applyScale() {
    const bool fullScreen = isFullScreen();
    const double factor = fullScreen ? fitFactor(designSize_, size()) : 1.0;
    client_->setGeometry(fullScreen ? centred(scaledSize(designSize_, factor), size()) : rect());
    if (factor != factor_) {
        scaleWidgets(factor);
    }
    if (fullScreen != fullScreen_) {
        fullScreen_ = fullScreen;
        emit fullScreenChanged(fullScreen);
    }
}

void ScalingWindow::scaleWidgets(double factor) {
    factor_ = factor;
    client_->setFont(factor == 1.0 ? QFont() : scaled(font(), factor));
    for (const Placed& placed : placed_) {
        placed.widget->setGeometry(scaled(placed.design, factor));
        if (placed.font) {
            placed.widget->setFont(scaled(*placed.font, factor));
        }
        if (auto* frame = qobject_cast<QFrame*>(placed.widget)) {
            frame->setLineWidth(scaledLineWidth(placed.lineWidth, factor));
        }
    }
    emit scaleChanged(factor);
}

} // namespace fullscreen
