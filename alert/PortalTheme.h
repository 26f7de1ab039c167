// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>
#include <string>

class QObject;

namespace alert {

// Which sound theme a Wayland desktop names: it says so through the settings portal, asked once as
// the alert starts. (An X11 desktop names it in XSettings: see XDisplay.)
//
// Asks the settings portal without waiting for the answer, which is given to answered on the
// thread of context, and only while context lives: no call to the bus outlives it, however slow
// the portal is to answer. Nothing is answered where the portal names no theme.
void askPortal(QObject& context, std::function<void(std::string theme)> answered);

} // namespace alert
