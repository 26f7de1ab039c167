// SPDX-FileCopyrightText: 2026 The Sayaç authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "alert/DesktopTheme.h"

#include "alert/XSettings.h"
#include "alert/Xcb.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QObject>
#include <QVariant>

#include <string_view>
#include <utility>

namespace alert {

namespace {

constexpr std::string_view fallbackTheme = "freedesktop";

std::string orFallback(std::optional<std::string> theme) {
    return theme && !theme->empty() ? std::move(*theme) : std::string(fallbackTheme);
}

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

// Far more than any desktop's settings; in 32-bit units, as the protocol counts.
constexpr std::uint32_t settingsMaxUnits = 1U << 16U;

} // namespace

std::string DesktopTheme::name() const {
    const std::scoped_lock lock(mutex_);
    return orFallback(named_);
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

// The settings manager owns the selection _XSETTINGS_S<screen> and publishes its settings on the
// selection owner's window. The names are looked up once; the owner on every alert, since the
// desktop's settings manager may be restarted.
XDisplay::XDisplay(Connection connection, int screen)
    : connection_(std::move(connection)),
      settingsSelection_(internAtom(connection_.get(), "_XSETTINGS_S" + std::to_string(screen))),
      settingsProperty_(internAtom(connection_.get(), "_XSETTINGS_SETTINGS")) {}

std::optional<XDisplay> XDisplay::open() {
    int screen = 0;
    Connection connection(xcb_connect(nullptr, &screen));
    // xcb hands back a connection object in an error state rather than none.
    if (xcb_connection_has_error(connection.get()) != 0) {
        return std::nullopt;
    }
    return XDisplay(std::move(connection), screen);
}

std::string XDisplay::soundThemeName() const {
    xcb_connection_t* connection = connection_.get();
    if (settingsSelection_ == XCB_ATOM_NONE || settingsProperty_ == XCB_ATOM_NONE) {
        return std::string(fallbackTheme);
    }
    const XcbReply<xcb_get_selection_owner_reply_t> owner(xcb_get_selection_owner_reply(
        connection, xcb_get_selection_owner(connection, settingsSelection_), nullptr));
    if (!owner || owner->owner == XCB_WINDOW_NONE) {
        return std::string(fallbackTheme);
    }
    const auto settings = getProperty(connection, owner->owner, settingsProperty_,
                                      settingsProperty_, settingsMaxUnits);
    return orFallback(
        findStringSetting(propertyValues<std::uint8_t>(settings.get()), "Net/SoundThemeName"));
}

void XDisplay::ringBell() const {
    xcb_bell(connection_.get(), 0);
    xcb_flush(connection_.get());
}

} // namespace alert
