// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/TextBox.h"

#include <QLineEdit>
#include <QString>

namespace toolkit {

TextBox::TextBox(QLineEdit& edit) : WidgetHandle(edit), edit_(&edit) {}

void TextBox::setText(std::string_view text) {
    edit_->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

std::string TextBox::text() const {
    return edit_->text().toStdString();
}

} // namespace toolkit
