// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>
#include <string>

namespace alert {

// The sound theme the desktop names through the settings portal on the session bus, where one
// answers: how a Wayland desktop shares its settings with programs of every toolkit. Nothing where
// no portal answers in time or it names no theme.
[[nodiscard]] std::optional<std::string> portalSoundThemeName();

} // namespace alert
