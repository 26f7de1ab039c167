// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "alert/Alert.h"
#include "audience/AudienceView.h"
#include "countdown/CountdownOutlets.h"
#include "forms/CountDisplay.h"
#include "forms/Label.h"
#include "forms/Ticker.h"

#include <QObject>
#include <QString>

namespace app {

// Binds a window's countdown clock to its count display, its expiry banner and its ticker, and to
// the program's alert sound. Whatever else shows the state (a second window, the session bus)
// follows it here, from the very change the window's own widgets get, so that nothing keeps a
// count of its own.
class ClockBinding final : public QObject, public countdown::CountdownOutlets {
    Q_OBJECT

public:
    ClockBinding(forms::CountDisplay display, forms::Label banner, forms::Ticker& ticker,
                 alert::Alert& alert);

    void setCountCaption(std::string_view text) override;
    void setBannerVisible(bool visible) override;
    void setTickingEnabled(bool enabled) override;
    void setTickPeriodMs(int periodMs) override;
    void beep() override;

    [[nodiscard]] const QString& count() const { return count_; }
    [[nodiscard]] bool counting() const { return ticker_.isRunning(); }

    // The audience view shows the count and the banner from here on, as the window's own do.
    void showAlsoOn(audience::AudienceView& view) const;

signals:
    // Each after the window's own widget has it.
    void countChanged(const QString& count);
    void bannerVisibleChanged(bool visible);
    void countingChanged(bool counting);

private:
    forms::CountDisplay display_;
    forms::Label banner_;
    forms::Ticker& ticker_;
    alert::Alert& alert_;
    QString count_;
};

} // namespace app
