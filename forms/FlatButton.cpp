// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "forms/FlatButton.h"

#include "forms/Twips.h"

#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>

namespace forms {

namespace {
// In twips like every other measure of a window, so that the caption's room grows with its font
// at every density.
constexpr int captionMarginTwips = 60;
constexpr int focusInsetTwips = 45;
} // namespace

FlatButton::FlatButton(QColor face, QWidget& parent) : QAbstractButton(&parent), face_(face) {
    setFocusPolicy(Qt::StrongFocus);
}

void FlatButton::takeDesign() {
    lines_.setDesign(font(), captionArea().width());
}

void FlatButton::setScale(double factor) {
    scale_ = factor;
    update();
}

int FlatButton::scaledPixels(int twips) const {
    return std::max(1, static_cast<int>(std::lround(twipsToPixels(twips) * scale_)));
}

void FlatButton::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), face_);
    paintEdge(painter);

    // A pressed button shows its caption an edge's width down and right, as a sunken face would.
    const int pressedShift = isDown() ? edgeWidth() : 0;
    const QRect area = captionArea();
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.drawText(area.translated(pressedShift, pressedShift), Qt::AlignCenter,
                     lines_.broken(text(), font(), area.width(), *this));

    if (hasFocus()) {
        paintFocusMark(painter);
    }
}

QRect FlatButton::captionArea() const {
    const int margin = scaledPixels(captionMarginTwips);
    return rect().adjusted(margin, margin, -margin, -margin);
}

int FlatButton::edgeWidth() const {
    return std::max(1, static_cast<int>(std::lround(scale_)));
}

// A one-pixel edge (at scale 1), doubled while pressed, so that a face in the window's own colour
// still reads as a button.
void FlatButton::paintEdge(QPainter& painter) const {
    const int width = edgeWidth() * (isDown() ? 2 : 1);
    const QColor shadow = palette().color(QPalette::Shadow);
    const QRect inner = rect().adjusted(width, width, -width, -width);
    painter.fillRect(QRect(rect().topLeft(), QSize(this->width(), width)), shadow);
    painter.fillRect(QRect(0, height() - width, this->width(), width), shadow);
    painter.fillRect(QRect(0, inner.top(), width, inner.height()), shadow);
    painter.fillRect(QRect(this->width() - width, inner.top(), width, inner.height()), shadow);
}

void FlatButton::paintFocusMark(QPainter& painter) const {
    painter.setPen(QPen(palette().color(QPalette::ButtonText), edgeWidth(), Qt::DotLine));
    const int inset = scaledPixels(focusInsetTwips);
    painter.drawRect(rect().adjusted(inset, inset, -inset - 1, -inset - 1));
}

} // namespace forms
