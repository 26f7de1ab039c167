#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Sayaç authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Shows that the end-to-end suite catches real faults: builds deliberately broken copies of the
# programs in a temporary folder and runs the whole suite (ctest -L e2e) against each.
#
#   tests/e2e/mutants.sh [BUILD_DIR]
#
# BUILD_DIR is a build of this source with the tests (default: build/, as the default preset makes
# it); the suite is taken from there and pointed at each copy's installed programs through
# E2E_PROGRAM_DIR. An unchanged copy must pass; each broken copy must fail. The script exits 0
# only when that holds for all of them. It is the test `mutants` (ctest --preset mutants), about
# ten minutes, four times the end-to-end suite. The suite runs CTEST_PARALLEL_LEVEL tests at once
# (16 unless set: they wait for the clock, not for the processor).
#
# The broken copies:
#   beep-at-10      the warning beep sounds at 10 too (at most 10 instead of less than 10)
#   banner-hidden   the expiry banner never shows
#   decimal-comma   the count is written with a comma as the decimal point
set -euo pipefail

source_dir=$(cd "$(dirname "$0")/../.." && pwd)
source "$source_dir/scripts/lib/copy-source.sh"
suite_build=$(cd "${1:-$source_dir/build}" && pwd)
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
    esac
}

# Builds and installs the programs of one copy; prints the folder of its programs.
build_copy() {
    local name=$1 copy=$work/$name
    copy_source "$source_dir" "$copy"
    break_copy "$name" "$copy"
    cmake -S "$copy" -B "$copy/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DBUILD_TESTING=OFF >"$work/$name.build.log"
    cmake --build "$copy/build" >>"$work/$name.build.log"
    cmake --install "$copy/build" --prefix "$copy/install" >>"$work/$name.build.log"
    echo "$copy/install/bin"
}

# Runs the suite against one copy; prints ctest's verdict lines and returns its status.
run_suite() {
    local name=$1 programs=$2
    E2E_PROGRAM_DIR=$programs E2E_ARTIFACTS_DIR=$work/$name.artifacts \
        ctest --test-dir "$suite_build" -L e2e -j "${CTEST_PARALLEL_LEVEL:-16}" --output-on-failure \
        >"$work/$name.ctest.log" 2>&1
}

summarise() {
    local name=$1
    grep -E '^ *[0-9]+/[0-9]+ Test' "$work/$name.ctest.log" | grep -v ' Passed ' | sed 's/^/    /' || true
    grep -hE '^[a-zA-Z.]*(CheckFailed|Error):' "$work/$name.ctest.log" | sort -u | cut -c1-150 |
        sed 's/^/      /' || true
    grep -E 'tests passed|Total Test time' "$work/$name.ctest.log" | sed 's/^/    /'
}

cmake --build "$suite_build" >/dev/null
verdict=0
for name in unchanged beep-at-10 banner-hidden decimal-comma; do
    echo "== $name"
    programs=$(build_copy "$name")
    if run_suite "$name" "$programs"; then
        outcome=passed
    else
        outcome=failed
    fi
    summarise "$name"
    if [ "$name" = unchanged ]; then
        expected=passed
    else
        expected=failed
    fi
    if [ "$outcome" = "$expected" ]; then
        echo "   suite $outcome, as it must"
    else
        echo "   suite $outcome, but it must have $expected"
        verdict=1
    fi
done
exit $verdict
