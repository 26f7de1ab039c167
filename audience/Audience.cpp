// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "audience/Audience.h"

#include "audience/MonitorChoice.h"
#include "fullscreen/WindowManager.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QWidget>

#include <vector>

namespace audience {

namespace {

bool isToggleKey(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    return event.key() == Qt::Key_F5 &&
           (modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier);
}

std::vector<Monitor> monitorsOf(const QList<QScreen*>& screens) {
    std::vector<Monitor> monitors;
    monitors.reserve(screens.size());
    for (const QScreen* screen : screens) {
        monitors.push_back({screen->name(), screen->geometry()});
    }
    return monitors;
}

// Where the operator window lies. A Wayland client is not told where its windows are, only on
// which monitor: there, all of that monitor.
QRect operatorArea(const QWidget& window) {
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        return window.screen()->geometry();
    }
    return window.geometry();
}

} // namespace

Audience::Audience(QWidget& operatorWindow, const AudienceLook& look)
    : operator_(operatorWindow), view_(std::make_unique<AudienceView>(look)) {
    operator_.installEventFilter(this);
    view_->installEventFilter(this);
    connect(view_.get(), &AudienceView::closedByUser, this, &Audience::close);
    const auto watch = [this](const QScreen* monitor) {
        connect(monitor, &QScreen::geometryChanged, this, &Audience::follow);
    };
    for (const QScreen* monitor : QGuiApplication::screens()) {
        watch(monitor);
    }
    connect(qGuiApp, &QGuiApplication::screenAdded, this, [this, watch](const QScreen* monitor) {
        watch(monitor);
        follow();
    });
    // At once, before Qt moves the windows of the monitor that went onto another, which may be
    // the operator's; where it goes next is worked out once everyone has heard of the change.
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, &Audience::monitorRemoved);
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, &Audience::follow,
            Qt::QueuedConnection);
}

Audience::~Audience() {
    operator_.removeEventFilter(this);
}

void Audience::toggle() {
    if (open_) {
        close();
    } else {
        open();
    }
}

bool Audience::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* key = dynamic_cast<const QKeyEvent*>(event);
        return key != nullptr && handlesKey(*key);
    }
    case QEvent::Move:
    case QEvent::Resize:
        if (watched == &operator_) {
            follow();
        } else {
            keepCovering();
        }
        return false;
    default:
        return false;
    }
}

// F5 from either window, and Esc while the view shows (one waiting for a monitor is not seen, so
// Esc goes on to full screen); their repeats are theirs too, and do nothing.
bool Audience::handlesKey(const QKeyEvent& event) {
    const bool ours = isToggleKey(event) || (event.key() == Qt::Key_Escape && shows());
    if (ours && !event.isAutoRepeat()) {
        toggle();
    }
    return ours;
}

void Audience::open() {
    open_ = true;
    const QList<QScreen*> screens = QGuiApplication::screens();
    const std::vector<Monitor> monitors = monitorsOf(screens);
    const QRect operatorWindow = operatorArea(operator_);
    const auto chosen = openingMonitor(monitors, operatorWindow, lastUsed_);
    if (!chosen) {
        wait();
        return;
    }
    sharing_ = overlapsOperators(monitors, *chosen, operatorWindow);
    showOn(*screens[static_cast<qsizetype>(*chosen)]);
}

void Audience::close() {
    open_ = false;
    sharing_ = false;
    view_->hide();
    setMonitor(nullptr);
}

// Stays where it is while its monitor is its own (or, shared, the only one), and otherwise goes
// to one that is, or waits for one.
void Audience::follow() {
    if (!open_) {
        return;
    }
    const QList<QScreen*> screens = QGuiApplication::screens();
    const std::vector<Monitor> monitors = monitorsOf(screens);
    const QRect operatorWindow = operatorArea(operator_);
    const auto own = audienceMonitor(monitors, operatorWindow, lastUsed_);
    const qsizetype current = monitor_ != nullptr ? screens.indexOf(monitor_.data()) : -1;
    if (current >= 0) {
        const bool stays =
            sharing_
                ? !own
                : !overlapsOperators(monitors, static_cast<std::size_t>(current), operatorWindow);
        if (stays) {
            if (view_->geometry() != monitor_->geometry()) {
                showOn(*monitor_);
            }
            return;
        }
    }
    sharing_ = false;
    if (own) {
        showOn(*screens[static_cast<qsizetype>(*own)]);
    } else {
        wait();
    }
}

// The window leaves any monitor it was on before it is put on another, so that a window manager
// takes it full screen afresh there.
void Audience::showOn(QScreen& monitor) {
    view_->hide();
    view_->setWindowState(Qt::WindowNoState);
    view_->setScreen(&monitor);
    view_->setGeometry(monitor.geometry());
    switch (fullscreen::whoShowsFullScreen()) {
    case fullscreen::FullScreenBy::WindowItself:
        // Nothing on the display shows windows full screen: the borderless window covers its
        // monitor, and says it is full screen for a window manager that starts later.
        view_->setWindowState(Qt::WindowFullScreen);
        view_->show();
        fullscreen::keepFullScreenState(*view_, true);
        break;
    case fullscreen::FullScreenBy::WindowManager:
    case fullscreen::FullScreenBy::Platform:
        // Where a window manager refuses, the borderless window stays where it asked to be:
        // covering its monitor.
        view_->showFullScreen();
        break;
    }
    lastUsed_ = monitor.name();
    setMonitor(&monitor);
}

// A window manager may take full screen as more than the monitor (one that knows only the whole
// X screen) or another monitor: then the view leaves its full screen and covers its monitor as a
// borderless window, as where the manager refuses.
void Audience::keepCovering() {
    if (monitor_ == nullptr || view_->geometry() == monitor_->geometry()) {
        return;
    }
    if (view_->isFullScreen() &&
        fullscreen::whoShowsFullScreen() == fullscreen::FullScreenBy::WindowManager) {
        fullscreen::askWindowManagerFullScreen(*view_, false);
    } else if (!view_->isFullScreen()) {
        view_->setGeometry(monitor_->geometry());
    }
}

void Audience::wait() {
    view_->hide();
    setMonitor(nullptr);
}

void Audience::monitorRemoved(const QScreen* monitor) {
    if (monitor == monitor_) {
        wait();
    }
}

void Audience::setMonitor(QScreen* monitor) {
    const bool showed = shows();
    monitor_ = monitor;
    if (shows() != showed) {
        emit showsChanged(shows());
    }
}

} // namespace audience
