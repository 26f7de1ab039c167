// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "forms/CountLabel.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>

#include <algorithm>

namespace forms {

namespace {

// The characters of the texts the clock writes ("59", "-1", "1.5e-07"). Each is a glyph of its own
// that no neighbour joins or reshapes, so a glyph changes or moves only where its characters do.
// Any other text is repainted whole.
bool isNumberText(const QString& text) {
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) {
        return (c >= u'0' && c <= u'9') || c == u'-' || c == u'+' || c == u'.' || c == u'e';
    });
}

Qt::LayoutDirection direction(const QString& text) {
    return text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
}

qsizetype commonHead(const QString& one, const QString& other) {
    return std::mismatch(one.cbegin(), one.cend(), other.cbegin(), other.cend()).first -
           one.cbegin();
}

qsizetype commonTail(const QString& one, const QString& other) {
    return std::mismatch(one.crbegin(), one.crend(), other.crbegin(), other.crend()).first -
           one.crbegin();
}

} // namespace

CountLabel::CountLabel(QWidget& parent) : QLabel(&parent) {}

void CountLabel::setCount(const QString& text) {
    if (text == count_) {
        return;
    }
    const QRect changed = changedArea(count_, text);
    count_ = text;
    setAccessibleName(text);
    update(changed);
}

// As a label paints plain text: the frame, then the text in the room its frame, margin and indent
// leave, in the foreground colour.
void CountLabel::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    drawFrame(&painter);
    style()->drawItemText(&painter, textRoom(count_), textFlags(count_), palette(), isEnabled(),
                          count_, foregroundRole());
}

int CountLabel::textFlags(const QString& text) const {
    const Qt::LayoutDirection textDirection = direction(text);
    return static_cast<int>(QStyle::visualAlignment(textDirection, alignment())) |
           Qt::TextExpandTabs | (wordWrap() ? Qt::TextWordWrap : 0) |
           (textDirection == Qt::LeftToRight ? Qt::TextForceLeftToRight : Qt::TextForceRightToLeft);
}

// A label indents its text from the sides it is aligned to; by half an "x" when it is framed and
// no indent is set.
QRect CountLabel::textRoom(const QString& text) const {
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

// Where either text has ink that the other does not share. Between texts of one width only the
// characters after their common head and before their common tail move or change; otherwise all
// of both. A glyph's ink is taken from its outline's bounds, with a pixel around for the
// antialiasing and the rounding between layout and rasterisation.
QRect CountLabel::changedArea(const QString& before, const QString& after) const {
    if (!isNumberText(before) || !isNumberText(after)) {
        return rect();
    }
    // Number texts run left to right, so both are laid out in the same room with the same flags.
    const QFontMetricsF metrics(font(), this);
    const QRectF room = textRoom(after);
    const int flags = textFlags(after);
    const QRectF was = metrics.boundingRect(room, flags, before);
    const QRectF is = metrics.boundingRect(room, flags, after);
    if (std::max(was.height(), is.height()) >= 2 * metrics.height()) {
        return rect(); // a line broke, after a minus sign
    }
    qsizetype head = 0;
    qsizetype tail = 0;
    if (was == is) {
        head = commonHead(before, after);
        tail = std::min(commonTail(before, after), std::min(before.size(), after.size()) - head);
    }
    // The ink of the characters from head to the tail, placed where the line draws them.
    const auto ink = [&metrics, head, tail](const QString& text, const QRectF& line) {
        const QString changed = text.mid(head, text.size() - tail - head);
        if (changed.isEmpty()) {
            return QRectF();
        }
        const QPointF origin(line.left() + metrics.horizontalAdvance(text, static_cast<int>(head)),
                             line.top() + metrics.ascent());
        return metrics.tightBoundingRect(changed).translated(origin);
    };
    const QRectF changed = ink(before, was).united(ink(after, is));
    return changed.adjusted(-1, -1, 1, 1).toAlignedRect() & rect();
}

} // namespace forms
