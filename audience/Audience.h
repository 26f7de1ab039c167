// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "audience/AudienceView.h"

#include <QObject>
#include <QPointer>
#include <QScreen>
#include <QString>

#include <memory>

class QWidget;

namespace audience {

// The audience view of one operator window: opened and closed by F5 (and Shift+F5, what presenter
// remotes send) from either window, closed by Esc before Esc leaves the operator window's full
// screen, and full screen on a monitor apart from the operator's (see MonitorChoice.h). It
// follows the monitors: when its monitor goes, or the operator window comes onto it, it moves to
// another or, with none left but the operator's, hides and waits until one comes. It is never
// lost while open, and never lies over the operator window but where there is one monitor only.
//
// Open or closed is the only state it keeps: presses act at once, each on the state the press
// before left, so that any number of them ends where their count says. A key held down is one
// press.
class Audience final : public QObject {
    Q_OBJECT

public:
    Audience(QWidget& operatorWindow, const AudienceLook& look);
    ~Audience() override;
    Q_DISABLE_COPY_MOVE(Audience)

    [[nodiscard]] AudienceView& view() const { return *view_; }
    void toggle();
    [[nodiscard]] bool isOpen() const { return open_; }
    // Open and on a monitor, not waiting for one.
    [[nodiscard]] bool shows() const { return monitor_ != nullptr; }

signals:
    void showsChanged(bool shows);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    [[nodiscard]] bool handlesKey(const QKeyEvent& event);
    void open();
    void close();
    void follow();
    void showOn(QScreen& monitor);
    void keepCovering();
    void wait();
    void monitorRemoved(const QScreen* monitor);
    void setMonitor(QScreen* monitor);

    QWidget& operator_;
    std::unique_ptr<AudienceView> view_;
    bool open_ = false;
    bool sharing_ = false;      // on the operator's monitor, the only one there was
    QString lastUsed_;          // the monitor it last showed on during this run
    QPointer<QScreen> monitor_; // where it shows; none while closed or waiting
};

} // namespace audience
