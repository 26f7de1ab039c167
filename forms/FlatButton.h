// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAbstractButton>
#include <QColor>

namespace forms {

// A push button whose face is filled flat with its own colour and whose caption is centred and
// wraps at word boundaries. QPushButton can do neither without style sheets, which cost start-up.
class FlatButton final : public QAbstractButton {
    Q_OBJECT

public:
    FlatButton(QColor face, QWidget& parent);

    // The factor its window is drawn at: the caption's room, the edge and the focus mark grow by
    // it.
    void setScale(double factor);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintEdge(QPainter& painter) const;
    void paintFocusMark(QPainter& painter) const;

    [[nodiscard]] int scaledPixels(int twips) const;
    [[nodiscard]] int edgeWidth() const;

    QColor face_;
    double scale_ = 1.0;
};

} // namespace forms
