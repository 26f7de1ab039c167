// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/TextBox.h"

#include "toolkit/Utf8.h"

#include <QLineEdit>
#include <QString>

namespace toolkit {

// Keeps a pointer to the QLineEdit, which must outlive the handle.
TextBox::TextBox(QLineEdit& edit) : WidgetHandle(edit), edit_(&edit) {}

void TextBox::setText(std::string_view text) {
    edit_->setText(toQString(text));
}

std::string TextBox::text() const {
    // toStdString() gives UTF-8, whatever the locale's encoding is.
    return edit_->text().toStdString();
}

} // namespace toolkit
