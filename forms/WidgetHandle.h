// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QWidget;

namespace forms {

// A window's widget as its handlers see it. The widget itself belongs to its Form (Qt's parent
// ownership); a handle only refers to it and must not outlive the Form.
class WidgetHandle {
public:
    void setVisible(bool visible);

protected:
    explicit WidgetHandle(QWidget& widget) : widget_(&widget) {}

    [[nodiscard]] QWidget& widget() const { return *widget_; }

private:
    friend class Form;
    QWidget* widget_;
};

} // namespace forms
