// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "forms/TextBox.h"

#include "forms/Utf8.h"

#include <QLineEdit>
#include <QString>

namespace forms {

// Sets and reads the text of a QLineEdit it only points to, so text() returns the current content,
// edits included, as UTF-8.
TextBox::TextBox(QLineEdit& edit) : WidgetHandle(edit), edit_(&edit) {}

void TextBox::setText(std::string_view text) {
    edit_->setText(toQString(text));
}

std::string TextBox::text() const {
    return edit_->text().toStdString();
}

} // namespace forms
