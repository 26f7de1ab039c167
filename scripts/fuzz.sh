#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Sayaç authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the fuzz target of the count's number conversions with clang and libFuzzer, and fuzzes it
# for SECONDS (60 unless given), starting from the committed seed corpus. Ends non-zero on any
# finding, which is kept in the build folder's findings/.
#   bash scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
case "$seconds" in
  '' | *[!0-9]* | 0) echo "usage: bash scripts/fuzz.sh [SECONDS], a whole number above 0" >&2; exit 2 ;;
esac
build_dir=${FUZZ_BUILD_DIR:-build-fuzz}

cmake -S . -B "$build_dir" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DBUILD_TESTING=OFF -DSAYAC_FUZZ=ON >/dev/null
cmake --build "$build_dir" --target numbertext_fuzzer

# New inputs go to the build folder's corpus; the committed seeds are only read. Texts are at most
# 32,767 characters, as many as the typed-duration box takes.
mkdir -p "$build_dir/corpus" "$build_dir/findings"
log="$build_dir/fuzz.log"
echo "fuzzing the number conversions for $seconds s"
if ! "$build_dir/tests/fuzz/numbertext_fuzzer" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=32767 \
    -dict=tests/fuzz/numbertext.dict -artifact_prefix="$build_dir/findings/" -print_final_stats=1 \
    "$build_dir/corpus" tests/fuzz/corpus >"$log" 2>&1; then
  tail -n 60 "$log"
  echo "fuzz: FINDING, see $log and $build_dir/findings/" >&2
  exit 1
fi
executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
# The fuzzer's own corpus at the end, as "inputs/size"; the folder also keeps inputs it replaced.
corpus=$(sed -n 's/.*DONE .* corp: \([0-9]*\)\/\([0-9]*[A-Za-z]*\) .*/\1 inputs, \2/p' "$log")
echo "fuzz: $executions executions in $seconds s ($((executions / seconds))/s), corpus of $corpus, no finding"
