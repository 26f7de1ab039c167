// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fullscreen/ScaleFit.h"

#include <QFont>
#include <QRect>
#include <QSize>
#include <algorithm>
#include <cmath>

namespace fullscreen {

namespace {
// Rounds to the nearest pixel, halves away from zero. A coordinate gives the same pixel wherever
// it is scaled, which is what lets shared edges meet.
int scaledLength(int length, double factor) {
    return static_cast<int>(std::lround(length * factor));
}
} // namespace

double fitFactor(const QSize& design, const QSize& area) {
    // An empty design would divide by zero below; an empty area would give no usable factor.
    if (design.isEmpty() || area.isEmpty()) {
        return 1.0;
    }
    // A 400 by 300 design in 1920 by 1080 allows 4.8 across but 3.6 down, so 3.6 is taken.
    return std::min(static_cast<double>(area.width()) / design.width(),
                    static_cast<double>(area.height()) / design.height());
}

QRect scaled(const QRect& design, double factor) {
    // At factor 1.5, spans 0 to 5 and 5 to 10 become 0 to 8 and 8 to 15: widths 8 and 7, where
    // scaling the width itself would give 8 twice and overlap.
    const int left = scaledLength(design.left(), factor);
    const int top = scaledLength(design.top(), factor);
    return {left, top, scaledLength(design.left() + design.width(), factor) - left,
            scaledLength(design.top() + design.height(), factor) - top};
}

QRect centred(const QSize& size, const QSize& area) {
    return {(area.width() - size.width()) / 2, (area.height() - size.height()) / 2, size.width(),
            size.height()};
}

QFont scaled(const QFont& design, double factor) {
    QFont font = design;
    // Qt reports a point size of -1 for a font set in pixels; that one is scaled by its pixel
    // size, kept at 1 or more because Qt rejects zero.
    if (design.pointSizeF() > 0) {
        font.setPointSizeF(design.pointSizeF() * factor);
    } else {
        font.setPixelSize(std::max(1, scaledLength(design.pixelSize(), factor)));
    }
    return font;
}

int scaledLineWidth(int design, double factor) {
    return std::max(1, scaledLength(design, factor));
}

} // namespace fullscreen
