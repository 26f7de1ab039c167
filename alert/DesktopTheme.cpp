// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "alert/DesktopTheme.h"

#include "alert/XSettings.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QObject>
#include <QVariant>

#include <xcb/xcb.h>

#include <cstdlib>
#include <span>
#include <string_view>
#include <utility>

namespace alert {

namespace {

constexpr std::string_view fallbackTheme = "freedesktop";

// A portal that has to be started first is given a moment, not the bus's default of 25 s.
constexpr int portalTimeoutMs = 1000;

// Read wraps the value in one variant more than the setting's own; unwrap whatever comes.
QVariant unwrapped(QVariant value) {
    while (value.userType() == qMetaTypeId<QDBusVariant>()) {
        value = qvariant_cast<QDBusVariant>(value).variant();
    }
    return value;
}

std::optional<std::string> themeIn(const QDBusMessage& reply) {
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        return std::nullopt;
    }
    const QVariant theme = unwrapped(reply.arguments().constFirst());
    if (theme.userType() != QMetaType::QString || theme.toString().isEmpty()) {
        return std::nullopt;
    }
    return theme.toString().toStdString();
}

template <typename Reply> struct FreeReply {
    void operator()(Reply* reply) const { std::free(reply); } // NOLINT(*-no-malloc): xcb's replies
};
template <typename Reply> using ReplyPtr = std::unique_ptr<Reply, FreeReply<Reply>>;

xcb_atom_t internAtom(xcb_connection_t* connection, std::string_view name) {
    const ReplyPtr<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.data()),
        nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// Far more than any desktop's settings; in 32-bit units, as the protocol counts.
constexpr std::uint32_t settingsMaxUnits = 1U << 16U;

} // namespace

std::string DesktopTheme::name() const {
    const std::scoped_lock lock(mutex_);
    return named_.empty() ? std::string(fallbackTheme) : named_;
}

void DesktopTheme::setName(std::string theme) {
    const std::scoped_lock lock(mutex_);
    named_ = std::move(theme);
}

void askPortal(QObject& context, const std::shared_ptr<DesktopTheme>& theme) {
    QDBusMessage read = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.portal.Desktop"),
        QStringLiteral("/org/freedesktop/portal/desktop"),
        QStringLiteral("org.freedesktop.portal.Settings"), QStringLiteral("Read"));
    read << QStringLiteral("org.gnome.desktop.sound") << QStringLiteral("theme-name");
    auto* answer = new QDBusPendingCallWatcher(
        QDBusConnection::sessionBus().asyncCall(read, portalTimeoutMs), &context);
    QObject::connect(answer, &QDBusPendingCallWatcher::finished, &context, [answer, theme] {
        if (std::optional<std::string> named = themeIn(answer->reply())) {
            theme->setName(std::move(*named));
        }
        answer->deleteLater();
    });
}

void XDisplay::Disconnect::operator()(xcb_connection_t* connection) const {
    xcb_disconnect(connection);
}

// The settings manager owns the selection _XSETTINGS_S<screen> and publishes its settings on the
// selection owner's window. The names are looked up once; the owner on every alert, since the
// desktop's settings manager may be restarted.
XDisplay::XDisplay(std::unique_ptr<xcb_connection_t, Disconnect> connection, int screen)
    : connection_(std::move(connection)),
      settingsSelection_(internAtom(connection_.get(), "_XSETTINGS_S" + std::to_string(screen))),
      settingsProperty_(internAtom(connection_.get(), "_XSETTINGS_SETTINGS")) {}

std::optional<XDisplay> XDisplay::open() {
    int screen = 0;
    std::unique_ptr<xcb_connection_t, Disconnect> connection(xcb_connect(nullptr, &screen));
    // xcb hands back a connection object in an error state rather than none.
    if (xcb_connection_has_error(connection.get()) != 0) {
        return std::nullopt;
    }
    return XDisplay(std::move(connection), screen);
}

std::string XDisplay::soundThemeName() const {
    std::optional<std::string> theme = namedTheme();
    return theme && !theme->empty() ? std::move(*theme) : std::string(fallbackTheme);
}

std::optional<std::string> XDisplay::namedTheme() const {
    xcb_connection_t* connection = connection_.get();
    if (settingsSelection_ == XCB_ATOM_NONE || settingsProperty_ == XCB_ATOM_NONE) {
        return std::nullopt;
    }
    const ReplyPtr<xcb_get_selection_owner_reply_t> owner(xcb_get_selection_owner_reply(
        connection, xcb_get_selection_owner(connection, settingsSelection_), nullptr));
    if (!owner || owner->owner == XCB_WINDOW_NONE) {
        return std::nullopt;
    }
    const ReplyPtr<xcb_get_property_reply_t> property(
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0, owner->owner, settingsProperty_,
                                                settingsProperty_, 0, settingsMaxUnits),
                               nullptr));
    if (!property || property->format != 8) {
        return std::nullopt;
    }
    const std::span value(static_cast<const std::uint8_t*>(xcb_get_property_value(property.get())),
                          static_cast<std::size_t>(xcb_get_property_value_length(property.get())));
    return findStringSetting(value, "Net/SoundThemeName");
}

void XDisplay::ringBell() const {
    xcb_bell(connection_.get(), 0);
    xcb_flush(connection_.get());
}

} // namespace alert
