// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QElapsedTimer>
#include <QFont>
#include <QRect>
#include <QSize>
#include <QWidget>
#include <optional>
#include <vector>

namespace fullscreen {

// A program's top-level window. Its widgets live in a client area of the design size; outside
// full screen the client area fills the window, so that resizing or maximising it leaves every
// widget where it is. In full screen the whole client area is drawn scaled by one factor, the
// largest at which it fits the window, and centred on the window's own background: every widget's
// rectangle, font and border grow (or shrink) by that factor, as on a denser screen. The scale
// follows the window's full-screen state, whoever set it, and is worked out anew on every resize.
// Where no window manager shows windows full screen, the window covers its monitor itself and
// follows that monitor's changes.
//
// F11 (and the desktop's own full-screen shortcut) switches full screen on and off; Esc leaves it.
// A key held down counts once, however often it repeats.
class ScalingWindow final : public QWidget {
    Q_OBJECT

public:
    ScalingWindow(const QSize& clientSize, Qt::WindowFlags flags);

    // The parent of every widget of the window.
    [[nodiscard]] QWidget& clientArea() const { return *client_; }
    // Puts a widget of the client area at its design rectangle, with the font and border it has
    // now as its design ones.
    void place(QWidget& widget, const QRect& design);
    // What F11 does, for whatever else asks for it.
    void toggleFullScreen();

signals:
    // The window entered (true) or left (false) full screen, by a key or by the window manager's
    // own action.
    void fullScreenChanged(bool fullScreen);
    // The factor the client area is now drawn at, for widgets that draw more than their rectangle,
    // font and border at it.
    void scaleChanged(double factor);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Placed {
        QWidget* widget = nullptr;
        QRect design;
        std::optional<QFont> font; // none: the window's font, inherited
        int lineWidth = 0;
    };

    [[nodiscard]] std::optional<bool> fullScreenAskedBy(const QKeyEvent& event) const;
    [[nodiscard]] bool fullScreenAsked() const;
    void askFullScreen(bool fullScreen);
    void askPlatform(bool fullScreen, bool answerPending);
    void coverMonitor(bool fullScreen);
    [[nodiscard]] QRect windowedGeometry() const;
    void followMonitor();
    void applyScale();
    void scaleWidgets(double factor);

    QSize designSize_;
    QWidget* client_;
    std::vector<Placed> placed_;
    double factor_ = 1.0;
    bool fullScreen_ = false;
    bool lastAsked_ = false;
    QElapsedTimer sinceAsked_;
    QRect windowedGeometry_; // where the window was when it last went full screen
};

} // namespace fullscreen
