#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Sayaç authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Gives every file in git that has no copyright and licence header yet the project's, in the
# comment style of its kind; files that cannot carry a comment are covered in .reuse/dep5, and the
# manual pages' troff comments are written by hand. `reuse lint` (scripts/lint.sh) checks the lot.
set -euo pipefail
cd "$(dirname "$0")/.."

copyright='2026 The Sayaç authors'
headers() { # licence reuse-option pathspec...
  local licence=$1 option=$2
  shift 2
  git ls-files -z -- "$@" | xargs -0 --no-run-if-empty reuse annotate --skip-existing \
    --template=compact --copyright="${copyright#* }" --year="${copyright%% *}" \
    --license="$licence" "$option"
}

# AppStream asks for its metadata under a licence like CC0-1.0.
headers CC0-1.0 --skip-unrecognised '*.metainfo.xml'
# Kinds that take comments but that reuse does not know by name, or would give a .license file.
headers GPL-3.0-or-later --style=python \
  '*.desktop' '*.dict' '*.clang-format' '*.clang-tidy' .ci/run debian/rules debian/control
# reuse would give an SVG file a separate .license file; it takes a comment below its declaration.
# (The tags are spelt in two halves here, so that reuse does not read them as this file's own.)
spdx=SPDX
git ls-files -z -- '*.svg' | while IFS= read -r -d '' svg; do
  if grep -q "$spdx-License-Identifier" "$svg"; then continue; fi
  where=1i
  if head -1 "$svg" | grep -q '^<?xml'; then where=1a; fi
  sed -i "$where <!-- $spdx-FileCopyrightText: $copyright -->\\n<!-- $spdx-License-Identifier: GPL-3.0-or-later -->" "$svg"
done
# The rest by what reuse knows of their kind; left out: the seed inputs, the licence texts, reuse's
# own folder, and the SVG files done above.
headers GPL-3.0-or-later --skip-unrecognised \
  ':!:tests/fuzz/corpus/*' ':!:LICENSES/*' ':!:.reuse/*' ':!:*.svg'
