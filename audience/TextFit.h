// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QString>

namespace audience {

// A text laid out on one line to fill an area: its font at the size that fits, and the baseline
// origin that centres it.
struct FittedText {
    QFont font;
    QPointF origin;
};

// The face at the largest size at which the text, on one line, fits the area. What is fitted is
// the text's advance and the height of the digits, together with its own ink: so while only its
// digits change ("59", "58") it keeps its size and place, and a longer text gets smaller rather
// than cut or wrapped.
[[nodiscard]] FittedText fitText(const QString& text, const QFont& face, const QRectF& area);

// The box fitText fits, relative to the text's baseline origin.
[[nodiscard]] QRectF fittedBox(const QString& text, const QFont& font);

} // namespace audience
