// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/Label.h"

#include <QLabel>
#include <QString>

namespace toolkit {

// Keeps a pointer to the QLabel, which must outlive the handle.
Label::Label(QLabel& label) : WidgetHandle(label), label_(&label) {}

void Label::setCaption(std::string_view caption) {
    // A string_view need not end in a null, so its length is passed along.
    label_->setText(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
}

std::string Label::caption() const {
    return label_->text().toStdString();
}

} // namespace toolkit
