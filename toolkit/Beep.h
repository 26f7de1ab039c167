// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace toolkit {

// Sounds the system's alert sound and returns at once: the event loop never waits for it. The
// alert subsystem (alert/) chooses how: the desktop's sound theme through its sound server, or
// the X bell where no sound can be played.
void beep();

} // namespace toolkit
