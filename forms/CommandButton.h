// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "forms/Look.h"
#include "forms/Twips.h"
#include "forms/WidgetHandle.h"

#include <functional>
#include <optional>
#include <string_view>

namespace forms {

class FlatButton;

struct ButtonDesign {
    std::string_view name; // the control name, e.g. "Command1"
    std::string_view caption;
    TwipsRect bounds;
    Rgb face;
    std::optional<FontDesign> font; // none: the window's default font
    bool visible = true;
};

// A button with a flat face of its own colour. It raises Click on a mouse click and on the space
// bar while it has the focus; a hidden button neither draws nor takes clicks or focus.
class CommandButton : public WidgetHandle {
public:
    void onClick(std::function<void()> handler);
    // Raises Click as a mouse click does, but leaves the focus where it is.
    void click();

private:
    friend class Form;
    explicit CommandButton(FlatButton& button);

    FlatButton* button_;
};

} // namespace forms
