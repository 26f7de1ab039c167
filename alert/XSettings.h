// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace alert {

// Finds a string setting in the value of the _XSETTINGS_SETTINGS property, as an X11 desktop's
// settings manager publishes it (the desktop's sound theme is "Net/SoundThemeName"). Nothing for a
// setting that is missing, is not a string, or for data that is cut short or malformed.
[[nodiscard]] std::optional<std::string> findStringSetting(std::span<const std::uint8_t> settings,
                                                           std::string_view name);

} // namespace alert
