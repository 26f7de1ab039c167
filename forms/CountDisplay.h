// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "forms/WidgetHandle.h"

#include <string_view>

namespace forms {

class CountLabel;

// The count display: a label, made from a LabelDesign like the others, whose caption is the count.
// It looks as such a label does; a new caption repaints only the glyphs that changed.
class CountDisplay : public WidgetHandle {
public:
    void setCaption(std::string_view caption);

private:
    friend class Form;
    explicit CountDisplay(CountLabel& label);

    CountLabel* label_;
};

} // namespace forms
