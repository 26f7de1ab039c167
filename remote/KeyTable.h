// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "countdown/CountdownClock.h"

#include <QtCore/qnamespace.h>

#include <optional>

namespace remote {

// What a presenter remote or a media key asks for, whatever key it sends: "previous" (PageUp,
// XF86Back, play/pause), "next" (PageDown, XF86Forward, media next) or "stop" (media stop).
enum class RemoteKey { Toggle, Next, Stop };

enum class WindowState { Counting, Stopped, NeverStarted };

// The window's buttons that a key or a call from outside can press.
enum class Button { Stop, Resume, StartOver };

// What the key asks for; none for a key that is not a remote's. Only keys that no layout turns into
// letters: on the Turkish layouts "." and "b", which some remotes send, arrive as other letters.
[[nodiscard]] std::optional<RemoteKey> remoteKeyOf(int qtKey);

// The button a key presses in a state, if any. No press of "next" loses a running count, and
// nothing resumes a count that never started.
[[nodiscard]] std::optional<Button> buttonFor(RemoteKey key, WindowState state);

// A clock ticks once started and not stopped since; before its first start its period is 0.
[[nodiscard]] WindowState stateOf(const countdown::CountdownClock& clock);

} // namespace remote
