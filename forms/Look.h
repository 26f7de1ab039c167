// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>

#include <cstdint>
#include <optional>
#include <string_view>

class QColor;
class QPaintDevice;
class QString;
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

// The line breaks a caption has at the design size, kept at every size it is drawn at. A font's
// metrics don't scale linearly (hinting, rounding), so a caption laid out afresh at another size
// can wrap where it did not: one that just fits on a line at the design size goes to two at some
// factors, beside another that stays on one.
class CaptionLines {
public:
    // The font and the width of the caption's room at the design size.
    void setDesign(const QFont& font, int width);

    // The text with a line break wherever it wraps at word boundaries in the design room, and
    // without the spaces it wraps at, to be drawn without wrapping at any size. Until a design is
    // set, the room is the one given, in the font given.
    [[nodiscard]] QString broken(const QString& text, const QFont& font, int width,
                                 const QPaintDevice& device) const;

private:
    struct Room {
        QFont font;
        int width = 0;
    };
    std::optional<Room> design_;
};

} // namespace forms
