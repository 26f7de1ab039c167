// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/CountLabel.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>

#include <algorithm>

namespace toolkit {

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

// The columns, over the whole height, that hold ink of either text where the two differ. Between
// texts of one width only the characters after their common head and before their common tail
// move or change; otherwise the whole width of both. The columns reach out by as far as any of
// the glyphs' ink reaches beyond its advance, and a pixel for the rounding between layout and
// rasterisation.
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
    qreal left = std::min(was.left(), is.left());
    qreal right = std::max(was.right(), is.right());
    if (was == is) {
        const qsizetype head = commonHead(before, after);
        const qsizetype tail =
            std::min(commonTail(before, after), std::min(before.size(), after.size()) - head);
        const auto at = [&metrics, &was](const QString& text, qsizetype characters) {
            return was.left() + metrics.horizontalAdvance(text, static_cast<int>(characters));
        };
        left = std::min(at(before, head), at(after, head));
        right = std::max(at(before, before.size() - tail), at(after, after.size() - tail));
    }
    qreal overhang = 1;
    for (const QString* text : {&before, &after}) {
        for (const QChar c : *text) {
            overhang =
                std::max({overhang, 1 - metrics.leftBearing(c), 1 - metrics.rightBearing(c)});
        }
    }
    const QRectF columns(QPointF(left - overhang, 0), QPointF(right + overhang, height()));
    return columns.toAlignedRect() & rect();
}

} // namespace toolkit
