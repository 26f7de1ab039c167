// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <string_view>

namespace forms {

// The windows' and the clock's text is UTF-8; Qt holds it as UTF-16.
[[nodiscard]] inline QString toQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace forms
