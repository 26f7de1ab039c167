// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "forms/Look.h"

#include <string_view>

namespace fixedtimer {

// What makes one fixed-duration program differ from the other three, fixed when it is built.
struct TimerProfile {
    std::string_view caption; // window caption
    std::string_view title;   // caption of the title label; its leading blanks are part of it
    forms::Rgb titleColour;
    int titleLeft;   // twips
    int clientWidth; // twips
    std::string_view startCount;
};

// clang-format off
inline constexpr TimerProfile peldoran{"TELVUNIK", " PELDORAN",      {0x00FF00}, 0,   5595, "60"};
inline constexpr TimerProfile ristemon{"TELVUNIK", "RISTEMON",       {0x00FF00}, 0,   5595, "60"};
inline constexpr TimerProfile orvandel{"TELVUNIK", "     ORVANDEL",  {0x804000}, 120, 5475, "90"};
inline constexpr TimerProfile joravent{"TELVUNIK", "   JORAVENT",    {0x0000FF}, 120, 5475, "120"};
// clang-format on

} // namespace fixedtimer
