// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "remote/ApplicationAdaptor.h"

#include <QDBusError>
#include <QDBusMessage>

#include <array>
#include <utility>

namespace remote {

namespace {

// The key Wayland desktops hand the token under that allows the window to come forward.
constexpr auto activationTokenKey = "activation-token";

// Clicks the button without asking buttonFor(), so the window's state doesn't filter the call:
// "start-over" during a running count still clicks StartOver, where RemoteKey::Next would press
// nothing.
void pressButton(ControlledWindow& window, Button button) {
    window.button(button).click();
}

// The act is a plain function pointer, so the lambdas in the table can capture nothing and get the
// window as their argument.
struct Action {
    QLatin1StringView name;
    void (*act)(ControlledWindow& window) = nullptr;
};

// Each action with what it does, in the window's own terms.
const std::array<Action, 6> actions{{
    {QLatin1StringView("stop"), [](ControlledWindow& w) { pressButton(w, Button::Stop); }},
    {QLatin1StringView("resume"), [](ControlledWindow& w) { pressButton(w, Button::Resume); }},
    {QLatin1StringView("start-over"),
     [](ControlledWindow& w) { pressButton(w, Button::StartOver); }},
    {QLatin1StringView("toggle"), [](ControlledWindow& w) { press(w, RemoteKey::Toggle); }},
    {QLatin1StringView("audience-view"),
     [](ControlledWindow& w) { w.form().toggleAudienceView(); }},
    {QLatin1StringView("full-screen"), [](ControlledWindow& w) { w.form().toggleFullScreen(); }},
}};

} // namespace

// The object becomes the adaptor's parent and deletes it; the window is held by reference and must
// outlive the adaptor.
ApplicationAdaptor::ApplicationAdaptor(QObject& object, ControlledWindow& window,
                                       QDBusConnection connection)
    : QDBusAbstractAdaptor(&object), window_(window), connection_(std::move(connection)) {}

// With no token in the data, the lookup gives an empty byte array, and bringForward() then leaves
// the environment alone.
void ApplicationAdaptor::Activate(const QVariantMap& platformData) {
    bringForward(window_, platformData.value(QLatin1StringView(activationTokenKey)).toByteArray());
}

// Qt fills in the trailing message itself; it is not among the arguments the caller sends, and the
// error reply is built from it.
void ApplicationAdaptor::Open(const QStringList& /*uris*/, const QVariantMap& /*platformData*/,
                              const QDBusMessage& call) {
    refuse(call, QDBusError::NotSupported, QStringLiteral("The timers open no files"));
}

void ApplicationAdaptor::ActivateAction(const QString& name, const QVariantList& parameter,
                                        const QVariantMap& /*platformData*/,
                                        const QDBusMessage& call) {
    // Tested before the name, so an unknown action sent with a parameter is refused for the
    // parameter.
    if (!parameter.isEmpty()) {
        refuse(call, QDBusError::InvalidArgs,
               QStringLiteral("Action \"%1\" takes no parameter").arg(name));
        return;
    }
    for (const Action& action : actions) {
        if (name == action.name) {
            // The action runs before the slot returns, so Qt's empty reply goes out only after it.
            action.act(window_);
            return;
        }
    }
    refuse(call, QDBusError::InvalidArgs, QStringLiteral("No action \"%1\"").arg(name));
}

// The error goes in place of the empty reply Qt would send.
void ApplicationAdaptor::refuse(const QDBusMessage& call, QDBusError::ErrorType error,
                                const QString& why) {
    // Has to be set before the slot returns, or Qt would send its own reply as well. Once set, the
    // caller gets no answer but the one sent here.
    call.setDelayedReply(true);
    connection_.send(call.createErrorReply(error, why));
}

} // namespace remote
