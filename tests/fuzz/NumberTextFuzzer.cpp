// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

// Fuzzes the count's three conversions and the tick rule with any text a user could put on the
// display, checking what must hold for every text rather than chosen examples. Built only with
// SAYAC_FUZZ, by clang with libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer.

#include "countdown/CountdownClock.h"
#include "countdown/CountdownOutlets.h"
#include "countdown/NumberText.h"

#include <clocale>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <locale>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

using countdown::readLeadingNumber;
using countdown::readWholeNumber;
using countdown::writeNumber;

// A broken property ends the run with the text that broke it; libFuzzer keeps the input.
void require(bool holds, const char* property, std::string_view text) {
    if (!holds) {
        std::cerr << "property broken: " << property << "\n  text (" << text.size() << " bytes): \""
                  << text << "\"\n";
        std::abort();
    }
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Consumes a run of digits at position; false if there is none.
bool takeDigits(std::string_view text, std::size_t& position) {
    const std::size_t start = position;
    while (position < text.size() && isDigit(text[position])) {
        ++position;
    }
    return position > start;
}

// What a written count may look like: -?digits(.digits)?(e[+-]digits)? and nothing else, so no
// decimal comma, no digit grouping, no blank anywhere.
bool isPlainNumberText(std::string_view text) {
    std::size_t position = 0;
    if (position < text.size() && text[position] == '-') {
        ++position;
    }
    if (!takeDigits(text, position)) {
        return false;
    }
    if (position < text.size() && text[position] == '.') {
        ++position;
        if (!takeDigits(text, position)) {
            return false;
        }
    }
    if (position < text.size() && text[position] == 'e') {
        ++position;
        if (position == text.size() || (text[position] != '+' && text[position] != '-')) {
            return false;
        }
        ++position;
        if (!takeDigits(text, position)) {
            return false;
        }
    }
    return position == text.size();
}

bool isPlainWholeNumberText(std::string_view text) {
    const std::string_view digits = text.starts_with('-') ? text.substr(1) : text;
    return !digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos;
}

// Whatever the writer produced must read back the same by both readers, and write again to the
// very same text, so that a count on the display never drifts from one tick to the next.
double checkWrittenText(const std::string& written, std::string_view from) {
    require(isPlainNumberText(written), "a written count is plain digits with a full stop",
            written);
    const double whole = readWholeNumber(written);
    require(readLeadingNumber(written) == whole, "both readers read a written count alike", from);
    require(writeNumber(whole) == written, "a written count writes back to the same text", from);
    return whole;
}

// Any text a user could leave on the display: both readers end, and read a finite number.
void checkReading(std::string_view text) {
    const double leading = readLeadingNumber(text);
    const double whole = readWholeNumber(text);
    require(std::isfinite(leading), "the leading number of any text is finite", text);
    require(std::isfinite(whole), "the whole number of any text is finite", text);
    require(whole == 0.0 || whole == leading, "a text that is a whole number leads with it", text);
}

// The tick rule on its own: the text it writes, and what that text reads back as.
void checkTickRule(std::string_view text) {
    const double next = readLeadingNumber(text) - 1.0;
    const std::string written = writeNumber(next);
    const double readBack = checkWrittenText(written, text);
    if (next == std::trunc(next) && std::fabs(next) < 1e15) {
        require(isPlainWholeNumberText(written), "a whole count below 10^15 is plain digits", text);
        require(readBack == next, "a whole count reads back exactly", text);
    }
    require((written == "0") == (readBack == 0.0), "only the text \"0\" is a count of zero", text);
}

class RecordingOutlets final : public countdown::CountdownOutlets {
public:
    void setCountCaption(std::string_view text) override { caption = text; }
    void setBannerVisible(bool visible) override { bannerVisible = visible; }
    void setTickingEnabled(bool enabled) override { tickingEnabled = enabled; }
    void setTickPeriodMs(int periodMs) override { tickPeriodMs = periodMs; }
    void beep() override { ++beeps; }

    std::string caption;
    bool bannerVisible = false;
    bool tickingEnabled = true;
    int tickPeriodMs = 0;
    int beeps = 0;
};

// The real clock started from the text: every tick writes what the rule says, shows it, expires
// exactly on "0" and beeps exactly below 10; it is resumed after each tick, so that it also goes
// on past an expiry.
void checkClock(std::string_view text) {
    RecordingOutlets outlets;
    countdown::CountdownClock clock(outlets);
    clock.start(text);
    require(outlets.caption == text, "start shows the start text as it is", text);
    constexpr int ticks = 3;
    for (int tick = 0; tick < ticks; ++tick) {
        const std::string expected = writeNumber(readLeadingNumber(clock.countText()) - 1.0);
        const int beepsBefore = outlets.beeps;
        const bool bannerBefore = outlets.bannerVisible;
        clock.tick();
        require(clock.countText() == expected, "a tick writes the tick rule's text", text);
        require(outlets.caption == expected, "the display shows what the tick wrote", text);
        require(outlets.bannerVisible == (expected == "0" || bannerBefore),
                "the banner shows on 0 and nothing else hides or shows it", text);
        require(outlets.tickingEnabled == (expected != "0"), "ticking stops exactly on 0", text);
        require(outlets.beeps - beepsBefore == (readWholeNumber(expected) < 10.0 ? 1 : 0),
                "a tick beeps once exactly below 10", text);
        clock.resume();
    }
}

// The writer given any finite double, not only those a tick reaches: its text reads back the same
// by both readers and writes again to itself.
void checkWriting(const std::uint8_t* data, std::size_t size) {
    double value = 0.0;
    if (size < sizeof value) {
        return;
    }
    std::memcpy(&value, data, sizeof value);
    if (std::isfinite(value)) {
        const std::string written = writeNumber(value);
        checkWrittenText(written, written);
    }
}

} // namespace

// The users' desktops run a Turkish locale, whose decimal comma must change nothing.
extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    try {
        std::locale::global(std::locale("tr_TR.UTF-8"));
        std::setlocale(LC_ALL, "tr_TR.UTF-8");
    } catch (const std::runtime_error&) {
        std::cerr << "numbertext_fuzzer: the tr_TR.UTF-8 locale is missing (scripts/test.sh "
                     "compiles it); fuzzing under the C locale\n";
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    checkReading(text);
    checkTickRule(text);
    checkClock(text);
    checkWriting(data, size);
    return 0;
}
