// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/FlatButton.h"

#include "toolkit/Twips.h"

#include <QPainter>
#include <QPen>

namespace toolkit {

namespace {
// In twips like every other measure of a window, so that the caption's room grows with its font
// at every density.
constexpr int captionMarginTwips = 60;
constexpr int focusInsetTwips = 45;
} // namespace

FlatButton::FlatButton(QColor face, QWidget& parent) : QAbstractButton(&parent), face_(face) {
    setFocusPolicy(Qt::StrongFocus);
}

void FlatButton::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), face_);
    paintEdge(painter);

    // A pressed button shows its caption a pixel down and right, as a sunken face would.
    const int pressedShift = isDown() ? 1 : 0;
    const int margin = twipsToPixels(captionMarginTwips);
    const QRect captionArea =
        rect().adjusted(margin, margin, -margin, -margin).translated(pressedShift, pressedShift);
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.drawText(captionArea, Qt::AlignCenter | Qt::TextWordWrap, text());

    if (hasFocus()) {
        paintFocusMark(painter);
    }
}

// A one-pixel edge, doubled while pressed, so that a face in the window's own colour still reads
// as a button.
void FlatButton::paintEdge(QPainter& painter) const {
    painter.setPen(palette().color(QPalette::Shadow));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    if (isDown()) {
        painter.drawRect(rect().adjusted(1, 1, -2, -2));
    }
}

void FlatButton::paintFocusMark(QPainter& painter) const {
    painter.setPen(QPen(palette().color(QPalette::ButtonText), 1, Qt::DotLine));
    const int inset = twipsToPixels(focusInsetTwips);
    painter.drawRect(rect().adjusted(inset, inset, -inset - 1, -inset - 1));
}

} // namespace toolkit
