// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "forms/Look.h"
#include "forms/Twips.h"
#include "forms/WidgetHandle.h"

#include <optional>
#include <string_view>

class QLabel;

namespace forms {

struct LabelDesign {
    std::string_view name; // the control name, e.g. "Label1"
    std::string_view caption;
    TwipsRect bounds;
    Rgb background;
    std::optional<Rgb> textColour = std::nullopt; // none: the system's text colour
    FontDesign font;
    Alignment alignment = Alignment::Left;
    bool border = false; // a single line around the label
    bool visible = true;
};

// A caption on an opaque background. The caption is always plain text, never markup, because it
// can be whatever the operator typed; it wraps at word boundaries and is clipped at the bounds.
class Label : public WidgetHandle {
public:
    void setCaption(std::string_view caption);

private:
    friend class Form;
    explicit Label(QLabel& label);

    QLabel* label_;
};

} // namespace forms
