// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "audience/TextPanel.h"

#include <QString>
#include <QWidget>

namespace audience {

// What the audience view shows and how: the count display's face and colours, the banner's, the
// banner's text and the window's title.
struct AudienceLook {
    TextLook count;
    TextLook banner;
    QString bannerText;
    QString title;
};

// The audience view's window: the count alone, as large as fits, and below it, while the banner
// shows, the banner as a band of a quarter of the height. It shows what it is told and owns no
// state; it has no controls, so a click only focuses it and a key does nothing here (the keys
// that open and close it are handled where it is opened).
class AudienceView final : public QWidget {
    Q_OBJECT

public:
    explicit AudienceView(const AudienceLook& look);

    [[nodiscard]] const TextPanel& countPanel() const { return *count_; }
    [[nodiscard]] const TextPanel& bannerPanel() const { return *banner_; }

public slots:
    void setCount(const QString& count);
    void setBannerVisible(bool visible);

signals:
    // The window manager closed the window (its close button, a close shortcut).
    void closedByUser();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange();

    TextPanel* count_;
    TextPanel* banner_;
};

} // namespace audience
