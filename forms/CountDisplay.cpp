// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "forms/CountDisplay.h"

#include "forms/CountLabel.h"
#include "forms/Utf8.h"

namespace forms {

CountDisplay::CountDisplay(CountLabel& label) : WidgetHandle(label), label_(&label) {}

void CountDisplay::setCaption(std::string_view caption) {
    label_->setCount(toQString(caption));
}

} // namespace forms
