// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "audience/TextPanel.h"

#include <QPainter>

#include <utility>

namespace audience {

namespace {

// Room left round the text, as a share of the panel's width and height, so that no glyph touches
// the monitor's edge, where a projector may crop.
constexpr double sideMargin = 0.03;
constexpr double topMargin = 0.05;

QRectF textArea(const QRect& panel) {
    const QRectF area(panel);
    return area.adjusted(area.width() * sideMargin, area.height() * topMargin,
                         -area.width() * sideMargin, -area.height() * topMargin);
}

} // namespace

TextPanel::TextPanel(TextLook look, QWidget& parent) : QLabel(&parent), look_(std::move(look)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    setTextFormat(Qt::PlainText);
    setAccessibleName(QString());
}

void TextPanel::setShownText(const QString& text) {
    if (text == text_) {
        return;
    }
    text_ = text;
    if (isVisible()) {
        setAccessibleName(text);
    }
    drawnFit_.reset();
    update();
}

FittedText TextPanel::fitted() const {
    return fitText(text_, look_.font, textArea(rect()));
}

void TextPanel::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), look_.background);
    if (text_.isEmpty()) {
        return;
    }
    painter.setRenderHint(QPainter::TextAntialiasing);
    if (!drawnFit_) {
        drawnFit_ = fitted();
    }
    painter.setFont(drawnFit_->font);
    painter.setPen(look_.text);
    painter.drawText(drawnFit_->origin, text_);
}

void TextPanel::showEvent(QShowEvent* event) {
    QLabel::showEvent(event);
    setAccessibleName(text_);
}

void TextPanel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    drawnFit_.reset();
}

} // namespace audience
