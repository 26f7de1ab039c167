// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "forms/CountLabel.h"

#include <QFontMetricsF>
#include <QPainter>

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

qsizetype commonHead(const QString& one, const QString& other) {
    return std::mismatch(one.cbegin(), one.cend(), other.cbegin(), other.cend()).first -
           one.cbegin();
}

qsizetype commonTail(const QString& one, const QString& other) {
    return std::mismatch(one.crbegin(), one.crend(), other.crbegin(), other.crend()).first -
           one.crbegin();
}

} // namespace

CountLabel::CountLabel(QWidget& parent) : CaptionLabel(parent) {}

void CountLabel::setCount(const QString& text) {
    if (text == count_) {
        return;
    }
    const QRect changed = changedArea(count_, text);
    count_ = text;
    setAccessibleName(text);
    update(changed);
}

void CountLabel::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    paintCaption(painter, count_);
}

// Where either text has ink that the other does not share. Between texts of one width only the
// characters after their common head and before their common tail move or change; otherwise all
// of both. A glyph's ink is taken from its outline's bounds, with a pixel around for the
// antialiasing and the rounding between layout and rasterisation.
QRect CountLabel::changedArea(const QString& before, const QString& after) const {
    if (!isNumberText(before) || !isNumberText(after)) {
        return rect();
    }
    if (shownLines(before).contains(u'\n') || shownLines(after).contains(u'\n')) {
        return rect(); // a line broke, after a minus sign
    }
    // Number texts run left to right, so both are laid out in the same room with the same flags.
    const QFontMetricsF metrics(font(), this);
    const QRectF room = textRoom(after);
    const int flags = textFlags(after);
    const QRectF was = metrics.boundingRect(room, flags, before);
    const QRectF is = metrics.boundingRect(room, flags, after);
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
