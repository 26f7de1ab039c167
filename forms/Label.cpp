// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "forms/Label.h"

#include "forms/Utf8.h"

#include <QLabel>
#include <QString>

namespace forms {

Label::Label(QLabel& label) : WidgetHandle(label), label_(&label) {}

void Label::setCaption(std::string_view caption) {
    label_->setText(toQString(caption));
}

} // namespace forms
