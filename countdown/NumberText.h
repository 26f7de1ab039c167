// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>

// The three conversions a tick makes between the displayed count and a number. None of them looks
// at the locale: the users' desktops run a Turkish locale, whose decimal comma must never leak into
// what is read or written.
namespace countdown {

// The number at the head of the text. Blanks, tabs and line feeds are skipped wherever they stand
// ("1 2" reads 12); any other character that cannot continue the number ends it, carriage returns,
// no-break spaces and non-ASCII digits included. The grammar:
//
//     [+|-] digits-with-at-most-one-full-stop [(e|E) [+|-] digits]
//
// The mantissa needs at least one digit (".5" reads 0.5, "5." reads 5, "." reads 0). An exponent
// letter without digits after it is not part of the number ("1e" and "1e+" read 1). Radix prefixes
// such as "&H" are not read: they start with a character that is no number, so they read 0, as do
// "inf", "nan", the empty text and anything else without a leading number.
//
// A magnitude beyond a double reads as the largest finite double of its sign, so the count it
// leads to can be written and read back; one below the smallest reads as 0. Reading is linear in
// the length of the text.
[[nodiscard]] double readLeadingNumber(std::string_view text);

// The text a tick writes back. Whole numbers below 10^15 in magnitude are plain digits with a
// leading minus when negative ("59", "0", "-1"); fractions use the full stop; at most 15
// significant digits, in exponent form ("1e+15", "1.5e-07") where plain digits would need more.
// Both readers read every such text back to one value. The value must be finite, which every
// value read by readLeadingNumber, less one, is.
[[nodiscard]] std::string writeNumber(double value);

// The whole text as one number, by the same grammar; 0 if anything but blanks follows the number.
// It is given only what writeNumber wrote, and reads back exactly the value of that text.
[[nodiscard]] double readWholeNumber(std::string_view text);

} // namespace countdown
