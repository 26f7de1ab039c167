// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/ClockBinding.h"
#include "forms/CommandButton.h"
#include "forms/Form.h"
#include "remote/KeyTable.h"

#include <QByteArray>

namespace remote {

// What a program's window offers to be driven from outside its own widgets: by the keys of a
// presenter remote whatever widget has the focus, and from the session bus.
class ControlledWindow {
public:
    virtual ~ControlledWindow() = default;
    [[nodiscard]] virtual WindowState state() const = 0;
    // The button as the operator sees it: where several lie on top of one another, the visible one.
    [[nodiscard]] virtual forms::CommandButton& button(Button button) = 0;
    [[nodiscard]] virtual forms::Form& form() = 0;
    [[nodiscard]] virtual const app::ClockBinding& binding() const = 0;

protected:
    ControlledWindow() = default;
    Q_DISABLE_COPY_MOVE(ControlledWindow)
};

// Presses the button the key asks for in the window's state, if any, as a click would.
void press(ControlledWindow& window, RemoteKey key);

// Brings the window forward where the desktop allows it; on Wayland with the activation token the
// caller was handed, when there is one.
void bringForward(ControlledWindow& window, const QByteArray& activationToken);

} // namespace remote
