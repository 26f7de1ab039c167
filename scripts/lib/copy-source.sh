# shellcheck shell=bash
# SPDX-FileCopyrightText: 2026 The Sayaç authors
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced only: copy_source SOURCE DEST copies the project's files as the working tree holds them.

# From a checkout, the files as its working tree holds them, changes not yet committed included:
# those git tracks, less the ones deleted, and the new ones it does not ignore, so that build
# folders stay behind. A copy without git is taken whole.
copy_source() { # source dest
  local source=$1 dest=$2
  mkdir -p "$dest"
  if [ ! -e "$source/.git" ]; then
    cp -a "$source/." "$dest"
    return
  fi
  (cd "$source" && git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' file; do
      if [ -e "$file" ]; then printf '%s\0' "$file"; fi
    done | tar --null --files-from=- -cf -) | tar -xf - -C "$dest"
}
