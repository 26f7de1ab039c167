// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

// What one tick costs, and what reading a count of the longest text a box holds costs: the tick
// path must stay in the microseconds and reading must stay linear in the length of the text.
#include "countdown/CountdownClock.h"
#include "countdown/CountdownOutlets.h"
#include "countdown/NumberText.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace {

// Outlets that only keep the caption from being optimised away: the clock's own cost, no widgets.
class TrivialOutlets final : public countdown::CountdownOutlets {
public:
    void setCountCaption(std::string_view text) override { benchmark::DoNotOptimize(text.data()); }
    void setBannerVisible(bool /*visible*/) override {}
    void setTickingEnabled(bool /*enabled*/) override {}
    void setTickPeriodMs(int /*periodMs*/) override {}
    void beep() override {}
};

// The longest text a single-line box holds by default.
constexpr std::int64_t longestText = 32767;

// Counts from a seven-digit number, so that every tick reads, writes and compares a full count
// and none of them ever expires.
void tickFromSevenDigits(benchmark::State& state) {
    TrivialOutlets outlets;
    countdown::CountdownClock clock(outlets);
    clock.start("9999999");
    for (auto _ : state) {
        clock.tick();
    }
}
BENCHMARK(tickFromSevenDigits);

// A minute's count, as the windows show it, restarted when it runs out.
void tickAMinute(benchmark::State& state) {
    TrivialOutlets outlets;
    countdown::CountdownClock clock(outlets);
    clock.start("60");
    int left = 60;
    for (auto _ : state) {
        clock.tick();
        if (--left == 0) {
            clock.start("60");
            left = 60;
        }
    }
}
BENCHMARK(tickAMinute);

void readText(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(countdown::readLeadingNumber(text));
    }
    state.SetComplexityN(static_cast<std::int64_t>(text.size()));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

// All digits: every character is part of the number, far beyond the range of a double.
void readDigits(benchmark::State& state) {
    readText(state, std::string(static_cast<std::size_t>(state.range(0)), '7'));
}
BENCHMARK(readDigits)->RangeMultiplier(8)->Range(8, longestText)->Complexity(benchmark::oN);

// Blanks between digits, which are skipped wherever they stand.
void readSpacedDigits(benchmark::State& state) {
    std::string text;
    while (text.size() < static_cast<std::size_t>(state.range(0))) {
        text += text.size() % 2 == 0 ? '3' : ' ';
    }
    readText(state, text);
}
BENCHMARK(readSpacedDigits)->RangeMultiplier(8)->Range(8, longestText)->Complexity(benchmark::oN);

// A fraction with every digit significant: the whole mantissa goes to the conversion.
void readLongFraction(benchmark::State& state) {
    std::string text = "1.";
    text.resize(static_cast<std::size_t>(state.range(0)), '5');
    readText(state, text);
}
BENCHMARK(readLongFraction)->RangeMultiplier(8)->Range(8, longestText)->Complexity(benchmark::oN);

// A short number at the end of a long run of blanks and line feeds.
void readAfterBlanks(benchmark::State& state) {
    std::string text(static_cast<std::size_t>(state.range(0)) - 2, ' ');
    for (std::size_t i = 0; i < text.size(); i += 3) {
        text[i] = '\n';
    }
    text += "45";
    readText(state, text);
}
BENCHMARK(readAfterBlanks)->RangeMultiplier(8)->Range(8, longestText)->Complexity(benchmark::oN);

} // namespace

BENCHMARK_MAIN();
