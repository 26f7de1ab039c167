#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Sayaç authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Shows that the tests catch real faults: builds deliberately broken copies of the source in a
# temporary folder, each with its own tests, and runs against each its unit and no-display tests
# (ctest -L 'unit|nodisplay') and the whole end-to-end suite (ctest -L e2e).
#
#   tests/e2e/mutants.sh
#
# An unchanged copy must pass both; each broken copy must fail at least one, and the script says
# which tests caught it. It exits 0 only when that holds for all of them. It is the test `mutants`
# (ctest --preset mutants), about half an hour: a build and the end-to-end suite for each copy.
# Each suite runs CTEST_PARALLEL_LEVEL tests at once (16 unless set: the end-to-end tests wait for
# the clock, not for the processor).
#
# The broken copies:
#   beep-at-10           the warning beep sounds at 10 too (at most 10 instead of less than 10)
#   banner-hidden        the expiry banner never shows
#   decimal-comma        the count is written with a comma as the decimal point
#   tick-drift           the ticker is re-armed after each tick's handling, so every handling
#                        pushes the later ticks back
#   fit-wrong-side       full screen scales by the side with the room to spare, so the window
#                        overflows the monitor
#   awake-never-released the screen, once held awake, is never let go
set -euo pipefail

source_dir=$(cd "$(dirname "$0")/../.." && pwd)
source "$source_dir/scripts/lib/copy-source.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Replaces one exact piece of source, which must occur exactly once, so that a change of the
# source cannot leave a copy silently unbroken.
mutate() {
    local copy=$1 file=$2 before=$3 after=$4
    /usr/bin/python3 - "$copy/$file" "$before" "$after" <<'EOF'
import sys
path, before, after = sys.argv[1:]
text = open(path, encoding="utf-8").read()
if text.count(before) != 1:
    sys.exit(f"{path}: expected exactly one {before!r}; update the mutation")
open(path, "w", encoding="utf-8").write(text.replace(before, after))
EOF
}

break_copy() {
    local name=$1 copy=$2
    case "$name" in
        unchanged) ;;
        beep-at-10)
            mutate "$copy" countdown/CountdownClock.cpp \
                'readWholeNumber(countText_) < beepBelow' 'readWholeNumber(countText_) <= beepBelow' ;;
        banner-hidden)
            mutate "$copy" countdown/CountdownClock.cpp \
                'setBannerVisible(true);' 'setBannerVisible(false);' ;;
        decimal-comma)
            mutate "$copy" countdown/NumberText.cpp \
                'return {buffer.data(), end};' \
                'std::string text{buffer.data(), end};
    for (char& c : text) {
        if (c == '"'"'.'"'"') {
            c = '"'"','"'"';
        }
    }
    return text;' ;;
        tick-drift)
            mutate "$copy" forms/Ticker.cpp \
                'timer_.setTimerType(Qt::PreciseTimer);' 'timer_.setTimerType(Qt::PreciseTimer);
    timer_.setSingleShot(true);'
            mutate "$copy" forms/Ticker.cpp \
                '[handler = std::move(handler)] { handler(); }' \
                '[this, handler = std::move(handler)] {
        handler();
        if (enabled_ && intervalMs_ > 0) {
            timer_.start(intervalMs_);
        }
    }' ;;
        fit-wrong-side)
            mutate "$copy" fullscreen/ScaleFit.cpp \
                'return std::min(static_cast<double>(area.width())' \
                'return std::max(static_cast<double>(area.width())' ;;
        awake-never-released)
            mutate "$copy" awake/ScreenAwake.cpp \
                'hold->hold();
        } else {
            hold->release();
        }' 'hold->hold();
        }' ;;
    esac
}

# Builds one copy with its tests, broken as its name says.
build_copy() {
    local name=$1
    local copy=$work/$name
    copy_source "$source_dir" "$copy"
    break_copy "$name" "$copy"
    cmake -S "$copy" -B "$copy/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        >"$work/$name.build.log"
    cmake --build "$copy/build" >>"$work/$name.build.log"
}

# Runs the tests of one label expression in one copy's build; returns ctest's status.
run_tests() {
    local name=$1 suite=$2 labels=$3
    E2E_ARTIFACTS_DIR=$work/$name.artifacts \
        ctest --test-dir "$work/$name/build" -L "$labels" -j "${CTEST_PARALLEL_LEVEL:-16}" \
        --output-on-failure >"$work/$name.$suite.log" 2>&1
}

# The tests that failed, each failed check once (a table's rows taken together), and ctest's count.
summarise() {
    local log=$work/$1.$2.log
    grep -E '^ *[0-9]+/[0-9]+ Test' "$log" | grep -v ' Passed ' | sed 's/^/      /' || true
    grep -hE '^(FAIL!  :|[a-zA-Z.]*(CheckFailed|Error):)' "$log" |
        sed -E 's/^(FAIL!  : [A-Za-z_:]+)\([^)]+\)/\1(...)/' | cut -c1-150 | sort -u |
        sed 's/^/        /' || true
    grep -E 'tests passed' "$log" | sed 's/^/      /'
}

verdict=0
for name in unchanged beep-at-10 banner-hidden decimal-comma tick-drift fit-wrong-side \
    awake-never-released; do
    echo "== $name"
    start=$SECONDS
    build_copy "$name"
    caught=()
    for suite in unit e2e; do
        labels='^e2e$'
        [ "$suite" = unit ] && labels='^(unit|nodisplay)$'
        if run_tests "$name" "$suite" "$labels"; then
            echo "   $suite: passed"
        else
            echo "   $suite: failed"
            caught+=("$suite")
        fi
        summarise "$name" "$suite"
    done
    if [ "$name" = unchanged ]; then
        if [ ${#caught[@]} -eq 0 ]; then
            echo "   passed, as it must ($((SECONDS - start)) s)"
        else
            echo "   FAILED, but an unchanged copy must pass ($((SECONDS - start)) s)"
            verdict=1
        fi
    elif [ ${#caught[@]} -gt 0 ]; then
        echo "   caught by ${caught[*]} ($((SECONDS - start)) s)"
    else
        echo "   NOT CAUGHT: every test passed on a broken copy ($((SECONDS - start)) s)"
        verdict=1
    fi
done
exit $verdict
