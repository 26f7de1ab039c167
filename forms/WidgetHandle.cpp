// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "forms/WidgetHandle.h"

#include <QWidget>

namespace forms {

void WidgetHandle::setVisible(bool visible) {
    widget_->setVisible(visible);
}

} // namespace forms
