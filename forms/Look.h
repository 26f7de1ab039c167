// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

class QColor;
class QFont;
class QWidget;

namespace forms {

// A 24-bit colour written as in the window tables: Rgb{0xFF8000}.
struct Rgb {
    std::uint32_t value = 0;
};

// A font asked for by face name and size in points; fractional sizes (13.5, 8.25) are kept.
struct FontDesign {
    std::string_view face;
    double points = 0.0;
    bool bold = false;
    bool italic = false;
};

enum class Alignment { Left, Centre };

[[nodiscard]] QColor toQColor(Rgb colour);

// The named face where it is installed, and otherwise an installed face that carries the Turkish
// letters (the faces the windows ask for come from another platform).
[[nodiscard]] QFont toQFont(const FontDesign& design);

// Paints the widget's own background in the colour, and its text in textColour where one is given
// (the system's text colour otherwise).
void applyColours(QWidget& widget, Rgb background, std::optional<Rgb> textColour);

} // namespace forms
