// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "forms/Look.h"

#include <QAbstractButton>
#include <QColor>
#include <QRect>

namespace forms {

// A push button whose face is filled flat with its own colour and whose caption is centred and
// wraps at word boundaries (QPushButton can do neither without style sheets, which cost start-up),
// at every size where it wraps at the design size.
class FlatButton final : public QAbstractButton {
    Q_OBJECT

public:
    FlatButton(QColor face, QWidget& parent);

    // Takes the font and size the button has now as its design ones.
    void takeDesign();

    // The factor its window is drawn at: the caption's room, the edge and the focus mark grow by
    // it.
    void setScale(double factor);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintEdge(QPainter& painter) const;
    void paintFocusMark(QPainter& painter) const;

    [[nodiscard]] QRect captionArea() const;
    [[nodiscard]] int scaledPixels(int twips) const;
    [[nodiscard]] int edgeWidth() const;

    QColor face_;
    CaptionLines lines_;
    double scale_ = 1.0;
};

} // namespace forms
