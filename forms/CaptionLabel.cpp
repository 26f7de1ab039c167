// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "forms/CaptionLabel.h"

#include <QPainter>
#include <QStyle>

namespace forms {

namespace {

Qt::LayoutDirection direction(const QString& text) {
    return text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
}

} // namespace

CaptionLabel::CaptionLabel(QWidget& parent) : QLabel(&parent) {}

// The room's width is the same for every text: an indent takes from the one side aligned to.
void CaptionLabel::takeDesign() {
    lines_.setDesign(font(), textRoom(QString()).width());
}

void CaptionLabel::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    paintCaption(painter, text());
}

void CaptionLabel::paintCaption(QPainter& painter, const QString& text) {
    drawFrame(&painter);
    style()->drawItemText(&painter, textRoom(text), textFlags(text), palette(), isEnabled(),
                          shownLines(text), foregroundRole());
}

QString CaptionLabel::shownLines(const QString& text) const {
    if (!wordWrap()) {
        return text;
    }
    return lines_.broken(text, font(), textRoom(text).width(), *this);
}

int CaptionLabel::textFlags(const QString& text) const {
    const Qt::LayoutDirection textDirection = direction(text);
    return static_cast<int>(QStyle::visualAlignment(textDirection, alignment())) |
           Qt::TextExpandTabs |
           (textDirection == Qt::LeftToRight ? Qt::TextForceLeftToRight : Qt::TextForceRightToLeft);
}

// A label indents its text from the sides it is aligned to; by half an "x" when it is framed and
// no indent is set.
QRect CaptionLabel::textRoom(const QString& text) const {
    const int edge = margin();
    QRect room = contentsRect().adjusted(edge, edge, -edge, -edge);
    int inset = indent();
    if (inset < 0 && frameWidth() > 0) {
        inset = fontMetrics().horizontalAdvance(u'x') / 2 - edge;
    }
    if (inset > 0) {
        const Qt::Alignment align = QStyle::visualAlignment(direction(text), alignment());
        room.adjust(align.testFlag(Qt::AlignLeft) ? inset : 0,
                    align.testFlag(Qt::AlignTop) ? inset : 0,
                    align.testFlag(Qt::AlignRight) ? -inset : 0,
                    align.testFlag(Qt::AlignBottom) ? -inset : 0);
    }
    return room;
}

} // namespace forms
