// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "audience/TextFit.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace audience {

namespace {

// The size the text is measured at first; a font's metrics scale almost linearly this large, and
// the size found is checked at itself.
constexpr int measuringPixels = 1000;
constexpr int tries = 4;

QFont atPixels(const QFont& face, int pixels) {
    QFont font = face;
    font.setPixelSize(std::max(pixels, 1));
    return font;
}

double fitRatio(const QRectF& box, const QRectF& area) {
    return std::min(area.width() / box.width(), area.height() / box.height());
}

} // namespace

QRectF fittedBox(const QString& text, const QFont& font) {
    const QFontMetricsF metrics(font);
    const QRectF digits = metrics.tightBoundingRect(QStringLiteral("0123456789"));
    const QRectF line(0, digits.top(), metrics.horizontalAdvance(text), digits.height());
    return line.united(metrics.tightBoundingRect(text));
}

FittedText fitText(const QString& text, const QFont& face, const QRectF& area) {
    QFont font = atPixels(face, measuringPixels);
    QRectF box = fittedBox(text, font);
    if (text.isEmpty() || box.isEmpty() || area.isEmpty()) {
        return {font, area.center()};
    }
    int pixels = static_cast<int>(std::floor(measuringPixels * fitRatio(box, area)));
    for (int tried = 0; tried < tries; ++tried) {
        font = atPixels(face, pixels);
        box = fittedBox(text, font);
        const double ratio = fitRatio(box, area);
        if (ratio >= 1.0 || pixels <= 1) {
            break;
        }
        pixels = static_cast<int>(std::floor(pixels * ratio)) - 1;
    }
    return {font, area.center() - box.center()};
}

} // namespace audience
