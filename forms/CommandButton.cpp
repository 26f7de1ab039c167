// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "forms/CommandButton.h"

#include "forms/FlatButton.h"

namespace forms {

// Passes a button's clicks to handlers and lets code raise the same click, through a widget it
// points to but does not delete.
CommandButton::CommandButton(FlatButton& button) : WidgetHandle(button), button_(&button) {}

void CommandButton::onClick(std::function<void()> handler) {
    // The button is also the context object, so its destruction ends the connection; each call
    // adds another handler.
    QObject::connect(button_, &QAbstractButton::clicked, button_,
                     [handler = std::move(handler)] { handler(); });
}

void CommandButton::click() {
    button_->click();
}

} // namespace forms
