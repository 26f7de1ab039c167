// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "forms/Look.h"
#include "forms/Twips.h"
#include "forms/WidgetHandle.h"

#include <string>
#include <string_view>

class QLineEdit;

namespace forms {

struct TextBoxDesign {
    std::string_view name; // the control name, e.g. "Text1"
    TwipsRect bounds;
    FontDesign font;
};

// Single-line editable plain text, set and read as a whole; starts empty.
class TextBox : public WidgetHandle {
public:
    void setText(std::string_view text);
    [[nodiscard]] std::string text() const;

private:
    friend class Form;
    explicit TextBox(QLineEdit& edit);

    QLineEdit* edit_;
};

} // namespace forms
