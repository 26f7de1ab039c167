// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "countdown/NumberText.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <limits>
#include <system_error>

namespace countdown {

namespace {

constexpr bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}
constexpr bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// A number as scanned, reduced to 0.digits x 10^exponent with the leading zeros dropped, so that
// its magnitude is known before anything is converted.
struct ScannedNumber {
    bool found = false;    // the text has a leading number at all
    bool negative = false; //
    std::string digits;    // significant digits; empty when the number is zero
    std::int64_t exponent = 0;
    std::size_t end = 0; // where reading stopped
};

// Walks a text while skipping the blanks that may stand anywhere inside a number.
class BlankSkippingCursor {
public:
    explicit BlankSkippingCursor(std::string_view text) : text_(text) { skipBlanks(); }

    [[nodiscard]] bool atEnd() const { return position_ == text_.size(); }
    [[nodiscard]] char peek() const { return atEnd() ? '\0' : text_[position_]; }
    [[nodiscard]] std::size_t position() const { return position_; }
    void rewind(std::size_t position) { position_ = position; }
    void advance() {
        ++position_;
        skipBlanks();
    }
    bool take(char c) {
        if (peek() != c) {
            return false;
        }
        advance();
        return true;
    }

private:
    void skipBlanks() {
        while (!atEnd() && isBlank(text_[position_])) {
            ++position_;
        }
    }

    std::string_view text_;
    std::size_t position_ = 0;
};

// Exponents are summed with saturation: a text can hold more exponent digits than any integer, and
// far past the range of a double only the direction matters.
constexpr std::int64_t exponentLimit = std::int64_t{1} << 52;

std::int64_t saturatingAdd(std::int64_t a, std::int64_t b) {
    const std::int64_t sum = a + b; // both within +-exponentLimit, so this cannot overflow
    return sum > exponentLimit ? exponentLimit : (sum < -exponentLimit ? -exponentLimit : sum);
}

bool takeSign(BlankSkippingCursor& cursor) {
    if (cursor.take('-')) {
        return true;
    }
    cursor.take('+');
    return false;
}

void scanMantissa(BlankSkippingCursor& cursor, ScannedNumber& number) {
    bool pointSeen = false;
    std::int64_t digitsBeforePoint = 0;
    std::int64_t zerosAfterPoint = 0; // leading zeros of a number below one
    for (;;) {
        const char c = cursor.peek();
        if (c == '.' && !pointSeen) {
            pointSeen = true;
        } else if (isDigit(c)) {
            number.found = true;
            if (c != '0' || !number.digits.empty()) {
                number.digits.push_back(c);
                if (!pointSeen) {
                    ++digitsBeforePoint;
                }
            } else if (pointSeen) {
                ++zerosAfterPoint;
            }
        } else {
            break;
        }
        cursor.advance();
    }
    number.exponent = number.digits.empty()   ? 0
                      : digitsBeforePoint > 0 ? digitsBeforePoint
                                              : -zerosAfterPoint;
}

// An exponent counts only with at least one digit; otherwise reading ends before its letter.
void scanExponent(BlankSkippingCursor& cursor, ScannedNumber& number) {
    const std::size_t letter = cursor.position();
    if (!cursor.take('e') && !cursor.take('E')) {
        return;
    }
    const bool negative = takeSign(cursor);
    if (!isDigit(cursor.peek())) {
        cursor.rewind(letter);
        return;
    }
    std::int64_t exponent = 0;
    while (isDigit(cursor.peek())) {
        exponent = saturatingAdd(exponent * 10 > exponentLimit ? exponentLimit : exponent * 10,
                                 cursor.peek() - '0');
        cursor.advance();
    }
    number.exponent = saturatingAdd(number.exponent, negative ? -exponent : exponent);
}

ScannedNumber scanNumber(std::string_view text) {
    BlankSkippingCursor cursor(text);
    ScannedNumber number;
    number.negative = takeSign(cursor);
    scanMantissa(cursor, number);
    if (number.found) {
        scanExponent(cursor, number);
        number.end = cursor.position();
    }
    return number;
}

// 0.digits x 10^exponent as a double. Far outside the range the result is settled without
// converting, so that the exponent handed to from_chars stays small.
double magnitudeOf(const ScannedNumber& number) {
    constexpr double largest = std::numeric_limits<double>::max();
    constexpr std::int64_t overflowsAbove = std::numeric_limits<double>::max_exponent10 + 1;
    constexpr std::int64_t underflowsBelow = std::numeric_limits<double>::min_exponent10 - 20;
    if (number.digits.empty() || number.exponent < underflowsBelow) {
        return 0.0;
    }
    if (number.exponent > overflowsAbove) {
        return largest;
    }
    std::array<char, 24> exponentText{};
    const auto [exponentEnd, error] = std::to_chars(
        exponentText.data(), exponentText.data() + exponentText.size(), number.exponent);
    std::string normalised = "0.";
    normalised += number.digits;
    normalised += 'e';
    normalised.append(exponentText.data(), exponentEnd);

    double magnitude = 0.0;
    const auto result =
        std::from_chars(normalised.data(), normalised.data() + normalised.size(), magnitude);
    if (result.ec == std::errc::result_out_of_range) {
        return number.exponent > 0 ? largest : 0.0;
    }
    return magnitude;
}

double valueOf(const ScannedNumber& number) {
    if (!number.found) {
        return 0.0;
    }
    const double magnitude = magnitudeOf(number);
    return number.negative ? -magnitude : magnitude;
}

} // namespace

double readLeadingNumber(std::string_view text) {
    return valueOf(scanNumber(text));
}

std::string writeNumber(double value) {
    constexpr int significantDigits = 15;
    // A negative zero is still the whole number 0.
    const double written = value == 0.0 ? 0.0 : value;
    std::array<char, 32> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), written,
                                            std::chars_format::general, significantDigits);
    return {buffer.data(), end};
}

double readWholeNumber(std::string_view text) {
    const ScannedNumber number = scanNumber(text);
    return number.found && number.end == text.size() ? valueOf(number) : 0.0;
}

} // namespace countdown
