// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QFont;
class QRect;
class QSize;

namespace fullscreen {

// The largest factor by which the design size, keeping its proportions, still fits the area; below
// 1 where the area is the smaller.
[[nodiscard]] double fitFactor(const QSize& design, const QSize& area);

// The rectangle scaled by its edges, so that widgets that touch in the design still touch.
[[nodiscard]] QRect scaled(const QRect& design, double factor);

// A rectangle of the size, centred in the area.
[[nodiscard]] QRect centred(const QSize& size, const QSize& area);

// The font drawn at factor times its size, laid out anew at that size.
[[nodiscard]] QFont scaled(const QFont& design, double factor);

// A line width scaled, never thinner than one pixel.
[[nodiscard]] int scaledLineWidth(int design, double factor);

} // namespace fullscreen
