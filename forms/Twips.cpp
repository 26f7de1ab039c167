// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "forms/Twips.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QSize>
#include <cmath>

namespace forms {

namespace {

constexpr double twipsPerInch = 1440.0;
constexpr double standardDpi = 96.0;

// Fonts are sized in points of the screen's logical inch, so positions are measured in that same
// inch. With Qt's own density scaling (the default) the logical inch is 96 pixels on every screen
// and Qt multiplies by the device pixel ratio; where that scaling is turned off and the logical
// inch grows instead (QT_ENABLE_HIGHDPI_SCALING=0), the widgets grow with their fonts.
double logicalDpi() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->logicalDotsPerInch() : standardDpi;
}

} // namespace

int twipsToPixels(int twips) {
    return static_cast<int>(std::lround(twips * logicalDpi() / twipsPerInch));
}

QRect toPixels(const TwipsRect& rect) {
    return {twipsToPixels(rect.left), twipsToPixels(rect.top), twipsToPixels(rect.width),
            twipsToPixels(rect.height)};
}

QSize toPixels(const TwipsSize& size) {
    return {twipsToPixels(size.width), twipsToPixels(size.height)};
}

} // namespace forms
