#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Sayaç authors
# SPDX-License-Identifier: GPL-3.0-or-later

# On a clean root with GNOME's desktop packages (gnome-core), as a school laptop has them, an
# ordinary user runs the README's commands from a copy of the checkout in their home: run.sh
# before sudo is installed, through su with root's password typed at a terminal; test.sh with
# sudo. They add packages and remove none, the sound server stays the one there, the user's home
# keeps its files and contents, and `setup.sh remove` then brings back the installed package names
# and the login screen's sessions of before. As root:
#
#   bash scripts/clean-root/setup-check.sh bookworm|trixie
#
# The lists of installed packages, the logs and the suite's evidence land in build-RELEASE/.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/lib/clean-root.sh
release=${1:-}
case $release in bookworm | trixie) ;; *) echo "usage: bash scripts/clean-root/setup-check.sh bookworm|trixie" >&2; exit 2 ;; esac

user=teacher
root_password=test-password
checkout=/home/$user/sayac

# The packages installed, one name a line, and of them the sound servers that speak PulseAudio's
# protocol (PulseAudio's own, PipeWire's), the one a desktop plays its sounds through.
installed() { # root
  in_root "$1" dpkg-query --show --showformat='${db:Status-Abbrev} ${binary:Package}\n' |
    awk '$1 == "ii" { print $2 }' | sort
}
sound_servers() { # root
  installed "$1" | { grep -E '^(pulseaudio|pipewire-pulse)(:|$)' || true; } | tr '\n' ' '
}
# The desktop sessions a login screen offers.
sessions() { # root
  local folder
  for folder in xsessions wayland-sessions; do
    if [ -d "$1/usr/share/$folder" ]; then (cd "$1/usr/share" && find "$folder" -name '*.desktop'); fi
  done | sort
}
# The user's home, file by file with its contents, the copy of the sources (with its build
# folders), the cache and the shell's history aside.
home_files() { # root
  (cd "$1/home/$user" && find . \( -path ./sayac -o -path ./.cache -o -name '.*_history' \) -prune -o \
    \( -type f -exec sha256sum {} + \) -o \( ! -path . -printf '%y %p\n' \) | sort -k2)
}

nothing_removed() { # root after
  local root=$1 after=$results/packages-after-$2.txt removed
  installed "$root" >"$after"
  echo "$(comm -13 "$results/packages-before.txt" "$after" | wc -l) packages added"
  removed=$(comm -23 "$results/packages-before.txt" "$after")
  [ -z "$removed" ] || { echo "FAIL: removed: $(echo $removed)"; return 1; }
  local now
  now=$(sound_servers "$root")
  [ "$now" = "$(cat "$results/sound-server.txt")" ] ||
    { echo "FAIL: the sound server was '$(cat "$results/sound-server.txt")', now '$now'"; return 1; }
  echo "nothing removed; the sound server is still ${now:-none}"
}

home_unchanged() { # root
  home_files "$1" >"$results/home-after.txt"
  diff "$results/home-before.txt" "$results/home-after.txt" ||
    { echo "FAIL: the commands changed the user's home (above: < before, > after)"; return 1; }
  echo "the user's home is as it was: $(wc -l <"$results/home-after.txt") files and folders"
}

# An ordinary user with a home, a copy of the checkout in it and settings of their own there, as
# an XFCE desktop keeps them; root has a password, for su.
make_user() { # root
  in_root "$1" useradd --create-home --shell /bin/bash "$user"
  echo "root:$root_password" | in_root "$1" chpasswd
  copy_source . "$1$checkout"
  local settings=$1/home/$user/.config/xfce4/xfconf/xfce-perchannel-xml
  mkdir -p "$settings" "$1/home/$user/.local/share/keyrings"
  printf '<?xml version="1.0" encoding="UTF-8"?>\n<channel name="xfwm4" version="1.0"/>\n' >"$settings/xfwm4.xml"
  in_root "$1" chown -R "$user:" "/home/$user"
}

# run.sh where sudo is missing, at a terminal: set-up goes on through su, which asks for root's
# password once, and apt asks before it installs. The timer it starts, with no display in the root,
# says so in its one line and ends with 1: then everything before it went through.
run_through_su() { # root
  local status=0
  python3 - "$root_password" "$results/run.log" chroot "$1" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin \
    LANG=C.UTF-8 TERM=dumb DEBIAN_FRONTEND=noninteractive runuser -u "$user" -- \
    bash -c "cd $checkout && bash scripts/run.sh" <<'EOF' || status=$?
import os, pty, re, signal, sys

# On a pseudo-terminal: the command's output to the log, root's password typed when su asks, and
# yes to every question; the command's own status, or 124 when it has not ended within an hour.
password, log, command = sys.argv[1], sys.argv[2], sys.argv[3:]
pid, terminal = pty.fork()
if pid == 0:
    os.execvp(command[0], command)
signal.signal(signal.SIGALRM, lambda *_: (os.kill(pid, signal.SIGKILL), sys.exit(124)))
signal.alarm(3600)
answers = {rb"Password: *$": password.encode() + b"\n", rb"\[[Yy]/[Nn]\] *$": b"y\n"}
asked = dict.fromkeys(answers, 0)
seen = b""
with open(log, "wb") as out:
    while True:
        try:
            chunk = os.read(terminal, 4096)
        except OSError:
            break
        if not chunk:
            break
        out.write(chunk)
        seen = (seen + chunk)[-200:]
        for prompt, answer in answers.items():
            if re.search(prompt, seen):
                asked[prompt] += 1
                os.write(terminal, answer)
                seen = b""
status = os.waitstatus_to_exitcode(os.waitpid(pid, 0)[1])
print(f"root's password asked for {asked[rb'Password: *$']} time(s)")
sys.exit(status if asked[rb"Password: *$"] == 1 else 3)
EOF
  tail -3 "$results/run.log"
  grep -q 'sudo is not installed' "$results/run.log" ||
    { echo "FAIL: run.sh did not say that it goes on through su"; return 1; }
  [ "$status" -eq 1 ] && grep -q 'ekran açılamadı' "$results/run.log" ||
    { tail -30 "$results/run.log"; echo "FAIL: run.sh ended with $status (log: $results/run.log)"; return 1; }
}

# The user gets sudo, as an administrator sets it up; what that adds is no part of set-up's.
give_sudo() { # root
  apt_in "$1" install -y --no-install-recommends sudo >/dev/null
  echo "$user ALL=(ALL) NOPASSWD: ALL" >"$1/etc/sudoers.d/$user"
  chmod 440 "$1/etc/sudoers.d/$user"
}

# setup.sh remove, as the user, through sudo: the installed package names are those of before
# set-up (and sudo's), and so are the login screen's sessions.
remove_added() { # root
  in_root "$1" runuser -u "$user" -- env CI=1 bash -c "cd $checkout && bash scripts/setup.sh remove" \
    >"$results/remove.log" 2>&1 || { tail -30 "$results/remove.log"; echo "FAIL: setup.sh remove failed"; return 1; }
  grep -E '^(Kept|Set-up added)' "$results/remove.log" || true
  installed "$1" >"$results/packages-after-remove.txt"
  local expected
  expected=$(sort -u "$results/packages-before.txt" "$results/packages-sudo.txt")
  diff <(echo "$expected") "$results/packages-after-remove.txt" ||
    { echo "FAIL: the installed packages differ from before set-up (above: < before, > after)"; return 1; }
  sessions "$1" | diff "$results/sessions-before.txt" - ||
    { echo "FAIL: the login screen's sessions differ from before set-up"; return 1; }
  echo "the package names and the sessions are those of before set-up ($(wc -l <"$results/sessions-before.txt") sessions)"
}

setup_check() {
  local root=$work/root
  results=build-$release
  rm -rf "$results" && mkdir -p "$results"
  stage "$release: clean root with GNOME's packages (gnome-core)" root_create "$release" "$root" gnome-core
  root_mount "$root"
  stage "$release: an ordinary user, with a copy of the checkout" make_user "$root"
  installed "$root" >"$results/packages-before.txt"
  sound_servers "$root" >"$results/sound-server.txt"
  sessions "$root" >"$results/sessions-before.txt"
  home_files "$root" >"$results/home-before.txt"
  echo "$(wc -l <"$results/packages-before.txt") packages, sound server: $(cat "$results/sound-server.txt")"
  stage "$release: bash scripts/run.sh, without sudo" run_through_su "$root"
  stage "$release: nothing removed by run.sh" nothing_removed "$root" run
  stage "$release: sudo for the user" give_sudo "$root"
  comm -13 "$results/packages-after-run.txt" <(installed "$root") >"$results/packages-sudo.txt"
  local status=0
  run_suite "$release" "$root" "$user" || status=$?
  stage "$release: nothing removed by test.sh" nothing_removed "$root" test || status=1
  stage "$release: the user's home as it was" home_unchanged "$root" || status=1
  stage "$release: bash scripts/setup.sh remove" remove_added "$root" || status=1
  return "$status"
}

clean_root_work "$release"
setup_check
