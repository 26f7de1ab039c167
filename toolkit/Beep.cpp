// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/Beep.h"

#include "alert/Alert.h"

namespace toolkit {

void beep() {
    alert::sound();
}

} // namespace toolkit
